/*
 * Resamples a large picture band by band: the constructor computes the horizontal and vertical
 * filter weights once, and each Fill reuses both tables for whichever rows it is asked for.
 */
#include "poster/BandResampler.h"

#include "resample/Passes.h"

namespace tz {

BandResampler::BandResampler(const Picture& source, int newWidth, int newHeight,
                             ResampleFilter filter)
    : source_(source),
      horizontal_(resample::AxisWeightsFor(filter, source.Width(), newWidth)),
      vertical_(resample::AxisWeightsFor(filter, source.Height(), newHeight)) {}

void BandResampler::Fill(int top, Picture& rows) const {
    resample::ApplyAxisWeightsToRows(source_, rows, horizontal_, vertical_, top);
}

}  // namespace tz
