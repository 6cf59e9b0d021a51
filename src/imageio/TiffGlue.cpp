/*
 * Shared libtiff plumbing for the TIFF reader and writer: open options whose handlers store errors
 * and drop warnings, plus memory-mapping callbacks that decline.
 */
#include "imageio/TiffGlue.h"

#include <cstdio>

namespace tz {

int RecordTiffError(TIFF*, void* tiffError, const char*, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    auto* error = static_cast<TiffError*>(tiffError);
    // vsnprintf cuts messages to 511 characters. Only the first message is kept; later ones leave
    // it unchanged.
    if (error->error.empty()) error->error = text;
    return 1;
}

int IgnoreTiffWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

int NoMapping(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void NoUnmapping(thandle_t, tdata_t, toff_t) {}

std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> TiffOpenOptions(TiffError& error) {
    std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options) return options;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), RecordTiffError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreTiffWarning, nullptr);
    return options;
}

}  // namespace tz
