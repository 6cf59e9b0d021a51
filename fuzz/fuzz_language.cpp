// Language files: decoding the bytes (UTF-16LE, UTF-8 or Windows-1252) and parsing the entries.
// The decoded text must be valid UTF-8 whatever the bytes were, and no entry may pass the length
// limit.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "base/TextUtil.h"
#include "lang/TextDecoding.h"
#include "workspace/LanguageIO.h"

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80   ? 1
                              : lead < 0xC2 ? 0
                              : lead < 0xE0 ? 2
                              : lead < 0xF0 ? 3
                              : lead < 0xF5 ? 4
                                            : 0;
        if (length == 0 || i + length > text.size()) return false;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t shortest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void RequireSound(const tz::TextTables& tables) {
    for (const tz::TextTable* table :
         {&tables.InterfaceTexts, &tables.TooltipTexts, &tables.InformationTexts}) {
        for (const std::string& text : *table) {
            tz::fuzz::Require(IsValidUtf8(text), "a language entry is not valid UTF-8");
            tz::fuzz::Require(tz::CharacterCount(text) <= tz::kMaxTextLength,
                              "a language entry is longer than the limit");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = tz::DecodeLanguageBytes(bytes);
    tz::fuzz::Require(IsValidUtf8(text), "decoded language text is not valid UTF-8");
    RequireSound(tz::ParseLanguageText(text));
    // Text that skipped decoding must not harm the parser either.
    tz::ParseLanguageText(bytes);
    return 0;
}
