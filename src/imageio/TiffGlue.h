#pragma once

#include <tiffio.h>

#include <cstdarg>
#include <memory>
#include <string>

namespace tz {

// What libtiff's client interface needs alike from the TIFF reader and writer.

// The first message of an error libtiff reports; the reader's and the writer's states start
// with it, and its address is the user data of the open options' handlers.
struct TiffError {
    std::string error;
};

// The open options' handlers: errors kept in the TiffError, warnings passed over.
int RecordTiffError(TIFF*, void* tiffError, const char*, const char* format, va_list args);
int IgnoreTiffWarning(TIFF*, void*, const char*, const char*, va_list);

// No memory mapping: every read and write goes through the client's procedures.
int NoMapping(thandle_t, tdata_t*, toff_t*);
void NoUnmapping(thandle_t, tdata_t, toff_t);

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct TiffOptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// Open options whose handlers report into `error`; empty when libtiff has no memory.
std::unique_ptr<TIFFOpenOptions, TiffOptionsFree> TiffOpenOptions(TiffError& error);

}  // namespace tz
