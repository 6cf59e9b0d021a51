#pragma once

#include "base/Picture.h"
#include "resample/Weights.h"

namespace tz::resample {

// Writes `source` filtered by the two axis tables into `target`, which has the tables' target
// size and the source's format. Row by row on all cores: each target row first combines its
// source rows (vertical pass) into a row of the thread's own, then filters that row across
// (horizontal pass), so no intermediate picture is made; enlargements with weights that are
// never negative filter each source row across once and then combine whole rows, keeping the
// few rows in use; tables of one tap on both axes that do not enlarge the height copy the
// pixels they pick. All sums are exact, rounded once at the end (halves to even) and clamped to
// 0..255; the result does not depend on the number of threads or on the route. Throws
// std::bad_alloc before `target` is written.
void ApplyAxisWeights(const Picture& source, Picture& target, const AxisWeights& horizontal,
                      const AxisWeights& vertical);

// As ApplyAxisWeights for the target rows [top, top + target.Height()) of the vertical table
// only: `target` holds the same pixels as those rows of the whole target.
void ApplyAxisWeightsToRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
                            const AxisWeights& vertical, int top);

}  // namespace tz::resample
