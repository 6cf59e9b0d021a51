#pragma once

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

#include "app/Status.h"

namespace tz {

// libjpeg reports a fatal error by calling error_exit, which by default ends the process. This
// manager jumps back to the setjmp in `jump` instead and keeps the message. The function calling
// setjmp must hold only trivially destructible locals, so that the jump skips no destructor.
// The end-of-data warning counts as fatal too: a truncated file must not load as a grey-filled
// picture. Other warnings are ignored, as picture viewers do.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code;
    char message[JMSG_LENGTH_MAX];
};

// Sets `manager` up and returns the pointer to store in cinfo.err.
jpeg_error_mgr* UseJpegErrorManager(JpegErrorManager& manager);

// The failure libjpeg reported: OutOfMemory when it ran out of memory, TooLarge for a picture
// beyond JPEG's size limit, `kind` otherwise.
Status JpegFailure(const JpegErrorManager& manager, ErrorKind kind);

}  // namespace tz
