/*
 * Routes libjpeg's fatal errors and its end-of-data warning back to the caller's setjmp with the
 * message kept, and prints nothing; JpegFailure then turns the saved code into a Status.
 */
#include "app/io/JpegError.h"

#include <jerror.h>

#include <string>

namespace tz {
namespace {

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    manager->code = cinfo->err->msg_code;
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) JumpBack(cinfo);
    // Other warnings, which have negative levels, are only counted; trace messages at level 0 or
    // above are dropped.
    if (level < 0) ++cinfo->err->num_warnings;
}

void Silent(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* UseJpegErrorManager(JpegErrorManager& manager) {
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = JumpBack;
    manager.pub.emit_message = OnMessage;
    manager.pub.output_message = Silent;
    manager.code = 0;
    manager.message[0] = '\0';
    return &manager.pub;
}

Status JpegFailure(const JpegErrorManager& manager, ErrorKind kind) {
    if (manager.code == JERR_OUT_OF_MEMORY) kind = ErrorKind::OutOfMemory;
    if (manager.code == JERR_IMAGE_TOO_BIG) kind = ErrorKind::TooLarge;
    return Status::Error(kind, manager.message);
}

}  // namespace tz
