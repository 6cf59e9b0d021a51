/*
 * Replaces libjpeg's error callbacks: a fatal error keeps its code and text and longjmps to the
 * manager's `jump`, trace messages count scan components, and the first end-of-data warning sets
 * endOfData, after which any warning is fatal; AllScansRead and JpegFailure later read those
 * fields.
 */
#include "imageio/jpeg/JpegError.h"

#include <jerror.h>

#include <string>

namespace tz {
namespace {

// Valid because UseJpegErrorManager hands out &manager.pub, the struct's first member.
JpegErrorManager& ManagerOf(j_common_ptr cinfo) {
    return *reinterpret_cast<JpegErrorManager*>(cinfo->err);
}

void KeepMessage(j_common_ptr cinfo) {
    JpegErrorManager& manager = ManagerOf(cinfo);
    manager.code = cinfo->err->msg_code;
    (*cinfo->err->format_message)(cinfo, manager.message);
}

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
    KeepMessage(cinfo);
    std::longjmp(ManagerOf(cinfo).jump, 1);
}

// libjpeg passes -1 for warnings and 0 or more for trace messages, which arrive here unfiltered by
// trace level.
void OnMessage(j_common_ptr cinfo, int level) {
    JpegErrorManager& manager = ManagerOf(cinfo);
    if (level >= 0) {
        if (cinfo->err->msg_code == JTRC_SOS_COMPONENT) ++manager.scanComponents;
        return;
    }
    if (manager.endOfData) {
        // Replaces the later warning's code so the kept message reports the early end.
        cinfo->err->msg_code = JWRN_JPEG_EOF;  // what really went wrong
        JumpBack(cinfo);
    }
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) manager.endOfData = true;
    ++cinfo->err->num_warnings;
}

// Every coefficient of every component at full precision, as the last scans of a progressive
// file leave them.
bool AllCoefficientsWhole(const jpeg_decompress_struct& cinfo) {
    // coef_bits is 0 where a coefficient has received all its bits.
    for (int c = 0; c < cinfo.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (cinfo.coef_bits[c][k] != 0) return false;
    return true;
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
    manager.endOfData = false;
    manager.scanComponents = 0;
    return &manager.pub;
}

bool AllScansRead(jpeg_decompress_struct& cinfo, JpegErrorManager& manager) {
    if (!manager.endOfData) return true;  // the file went on to its end marker
    // A sequential file names every component in exactly one scan.
    const bool whole = cinfo.progressive_mode ? AllCoefficientsWhole(cinfo)
                                              : manager.scanComponents >= cinfo.num_components;
    if (whole) return true;
    // Sets the code whose text KeepMessage formats; the cast works because the struct starts with
    // libjpeg's common fields.
    cinfo.err->msg_code = JWRN_JPEG_EOF;
    KeepMessage(reinterpret_cast<j_common_ptr>(&cinfo));
    return false;
}

Status JpegFailure(const JpegErrorManager& manager, ErrorKind kind) {
    if (manager.code == JERR_OUT_OF_MEMORY) kind = ErrorKind::OutOfMemory;
    if (manager.code == JERR_IMAGE_TOO_BIG) kind = ErrorKind::TooLarge;
    return Status::Error(kind, manager.message);
}

}  // namespace tz
