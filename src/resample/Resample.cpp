#include "resample/Resample.h"

#include <cstring>
#include <utility>

#include "resample/Passes.h"
#include "resample/Weights.h"

namespace tz {
namespace {

// Writes `source` resampled to the size of `target` into `target`. Everything that can fail is
// allocated before `target` is written, so a failure leaves it as it was.
void Render(const Picture& source, Picture& target, ResampleFilter filter) {
    if (source.Width() == target.Width() && source.Height() == target.Height()) {
        std::memcpy(target.Data(), source.Data(), source.ByteSize());
        return;
    }
    const resample::AxisWeights horizontal =
        resample::AxisWeightsFor(filter, source.Width(), target.Width());
    const resample::AxisWeights vertical =
        resample::AxisWeightsFor(filter, source.Height(), target.Height());
    resample::ApplyAxisWeights(source, target, horizontal, vertical);
}

bool HasNoPixels(const Picture& source, int newWidth, int newHeight) {
    return source.Empty() || newWidth <= 0 || newHeight <= 0;
}

}  // namespace

void ResamplePicture(Picture& picture, int newWidth, int newHeight, ResampleFilter filter) {
    if (HasNoPixels(picture, newWidth, newHeight)) {
        picture.Clear();
        return;
    }
    if (newWidth == picture.Width() && newHeight == picture.Height()) return;
    Picture result(newWidth, newHeight, picture.Format());
    Render(picture, result, filter);
    picture = std::move(result);
}

void ResampleInto(const Picture& source, Picture& dest, int newWidth, int newHeight,
                  ResampleFilter filter) {
    if (&source == &dest) {
        ResamplePicture(dest, newWidth, newHeight, filter);
        return;
    }
    if (HasNoPixels(source, newWidth, newHeight)) {
        dest.SetSize(0, 0, source.Format());
        return;
    }
    // A destination of the right size and format is written directly, saving a second buffer.
    if (dest.Width() == newWidth && dest.Height() == newHeight &&
        dest.Format() == source.Format()) {
        Render(source, dest, filter);
        return;
    }
    Picture result(newWidth, newHeight, source.Format());
    Render(source, result, filter);
    dest = std::move(result);
}

}  // namespace tz
