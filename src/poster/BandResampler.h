#pragma once

#include "base/Picture.h"
#include "resample/Resample.h"
#include "resample/Weights.h"

namespace tz {

// One resampling made a band of rows at a time, for pictures too large to hold whole: every band
// holds the same pixels as those rows of ResampleInto(source, dest, newWidth, newHeight, filter).
// The filter tables are made once; Fill may run on several threads at once. `source` must
// outlive the resampler.
class BandResampler {
  public:
    BandResampler(const Picture& source, int newWidth, int newHeight, ResampleFilter filter);

    // The rows [top, top + rows.Height()) into `rows`, which must be newWidth pixels wide in the
    // source's format. Throws std::bad_alloc.
    void Fill(int top, Picture& rows) const;

  private:
    const Picture& source_;
    resample::AxisWeights horizontal_;
    resample::AxisWeights vertical_;
};

}  // namespace tz
