#pragma once

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

#include "base/Status.h"

namespace tz {

// libjpeg reports a fatal error by calling error_exit, which by default ends the process. This
// manager jumps back to the setjmp in `jump` instead and keeps the message. The function calling
// setjmp must hold only trivially destructible locals, so that the jump skips no destructor.
// At the end of the data libjpeg goes on with a made-up end marker. Reaching it is fine as long
// as nothing more is wanted (the decoder reads ahead, and some files lack only their end
// marker); any warning after it means that data was missing and counts as fatal, so a truncated
// file does not load as a grey-filled picture. Other warnings are ignored, as picture viewers do.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code;
    char message[JMSG_LENGTH_MAX];
    bool endOfData;      // the data ran out
    int scanComponents;  // components named by the scan headers read so far
};

// Sets `manager` up and returns the pointer to store in cinfo.err.
jpeg_error_mgr* UseJpegErrorManager(JpegErrorManager& manager);

// After all rows were read: whether the scans read covered the whole picture, which a file that
// ends between two scans does not (its rows come out without the later scans). False also
// keeps the truncation message for JpegFailure.
bool AllScansRead(jpeg_decompress_struct& cinfo, JpegErrorManager& manager);

// The failure libjpeg reported: OutOfMemory when it ran out of memory, TooLarge for a picture
// beyond JPEG's size limit, `kind` otherwise.
Status JpegFailure(const JpegErrorManager& manager, ErrorKind kind);

}  // namespace tz
