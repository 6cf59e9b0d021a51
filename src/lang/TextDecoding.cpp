/*
 * Converts the bytes of a language file to UTF-8 in one of three ways, which DecodeLanguageBytes
 * chooses from a byte-order mark or a validity test. Every decoder builds its output with
 * AppendUtf8. The UTF-16 path and the marked UTF-8 path put U+FFFD in place of malformed input.
 * Utf8SequenceLength is shared by the validity test and by the repairing copy, so the two agree on
 * what is well-formed.
 */
#include "lang/TextDecoding.h"

#include <cstdint>

namespace tz {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Encodes by range into 1 to 4 bytes. For example, U+20AC gives E2 82 AC. Callers pass only values
// without surrogates and up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Bytes 0x80..0x9F of Windows-1252; the five unassigned ones map to the control character of the
// same value, as Windows itself converts them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        // Bytes below 0x80 and from 0xA0 up equal their code points, so 0xE9 becomes U+00E9,
        // written C3 A9. Only 0x80..0x9F need the table.
        AppendUtf8(out, (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string DecodeUtf16Le(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                     (static_cast<uint8_t>(bytes[i + 1]) << 8));
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        // A high surrogate is paired only when a whole second unit follows it.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate half without its partner becomes U+FFFD. A low unit after an unmatched high
        // unit is handled on its own in the next step.
        AppendUtf8(out, (u >= 0xD800 && u < 0xE000) ? kReplacement : char32_t{u});
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);  // half a character at the end
    return out;
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is malformed
// (bad lead byte, missing continuation, overlong form, surrogate, beyond U+10FFFF).
size_t Utf8SequenceLength(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // The narrowed second-byte ranges refuse overlong forms (E0, F0), surrogates (ED) and values
    // beyond U+10FFFF (F4). Lead bytes C0, C1 and F5 and above fall to the final else.
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is checked before any continuation byte is read, so a sequence cut short at the
    // end never reads past the view.
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t length = Utf8SequenceLength(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::string CheckUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const size_t length = Utf8SequenceLength(bytes);
        if (length == 0) {
            AppendUtf8(out, kReplacement);
            // Only one byte is dropped, so the next byte is tried as a fresh start: C3 41 gives
            // U+FFFD and then "A".
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

}  // namespace

std::string DecodeLanguageBytes(std::string_view bytes) {
    // The mark is removed before decoding, so it never reaches the parser as text.
    if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16Le(bytes.substr(2));
    if (bytes.starts_with("\xEF\xBB\xBF")) return CheckUtf8(bytes.substr(3));
    // Editors on Linux write UTF-8 without a mark; 8-bit text with accents is almost never
    // valid UTF-8 by chance.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    // Every byte has a mapping, so this last choice always gives a result.
    return DecodeWindows1252(bytes);
}

}  // namespace tz
