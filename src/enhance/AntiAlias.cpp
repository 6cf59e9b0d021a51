#include "enhance/AntiAlias.h"

#include <cstdint>
#include <limits>
#include <new>

#include "base/FrontEnd.h"
#include "enhance/FileBackedPicture.h"
#include "resample/Resample.h"
#include "workspace/MemoryFigures.h"

namespace tz {
namespace {

bool EnlargedSizeFits(const Picture& picture, int factor) {
    constexpr int64_t kMaxSide = std::numeric_limits<int>::max();
    return int64_t{picture.Width()} * factor <= kMaxSide &&
           int64_t{picture.Height()} * factor <= kMaxSide;
}

// The enlarged copy lives in a work file; when none can be made (a temporary folder that is
// missing, read-only or full) it is kept in memory instead, if the machine has that much free.
Status MakeEnlargedCopy(int width, int height, PixelFormat format, Picture& enlarged,
                        const std::string& workFolder) {
    const Status inFile = MakeFileBackedPicture(width, height, format, enlarged, workFolder);
    if (inFile || inFile.kind() != ErrorKind::WriteFailed) return inFile;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * uint64_t(format);
    if (bytes > AvailableMemoryBytes().value_or(0)) return inFile;
    try {
        enlarged.SetSize(width, height, format);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory to anti-alias the picture");
    }
    return Status::Ok();
}

}  // namespace

Status AntiAliasPicture(Picture& picture, int factor, const std::string& workFolder,
                        FrontEnd& frontEnd) {
    if (factor < 1) return Status::Error(ErrorKind::InvalidArgument, "anti-alias factor below 1");
    if (picture.Empty()) return Status::Ok();
    if (!EnlargedSizeFits(picture, factor))
        return Status::Error(ErrorKind::TooLarge, "picture too large to anti-alias");
    const int width = picture.Width();
    const int height = picture.Height();
    Picture enlarged;
    Status made =
        MakeEnlargedCopy(width * factor, height * factor, picture.Format(), enlarged, workFolder);
    if (!made) return made;
    frontEnd.SetProgressMaximum(100);
    frontEnd.SetProgress(0);
    try {
        // Both calls write into pictures of the right size, so `enlarged` stays in its file
        // and a failure before the second one's writing leaves `picture` as it was.
        ResampleInto(picture, enlarged, width * factor, height * factor,
                     ResampleFilter::FastLinear);
        frontEnd.SetProgress(50);
        ResampleInto(enlarged, picture, width, height, ResampleFilter::Bicubic);
        frontEnd.SetProgress(100);
    } catch (const std::bad_alloc&) {
        made = Status::Error(ErrorKind::OutOfMemory, "no memory to anti-alias the picture");
    }
    frontEnd.SetProgressMaximum(height);
    return made;
}

}  // namespace tz
