#include "imageio/jpeg/JpegRestartPart.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "imageio/jpeg/JpegLayout.h"

namespace tz {
namespace {

constexpr uint8_t kRst0 = 0xD0, kRst7 = 0xD7;

bool IsRestart(uint8_t marker) {
    return marker >= kRst0 && marker <= kRst7;
}

// Where each restart marker of the scan data starts, as long as they come numbered 0, 1, ... 7,
// 0, ...; stops at the first other marker, whose end `scanEnd` receives (the data's end when
// there is none). False when a marker comes out of turn or there are more than `most`.
bool FindRestartMarkers(std::span<const uint8_t> data, size_t most, std::vector<size_t>& markers,
                        size_t& scanEnd) {
    const uint8_t* const begin = data.data();
    const uint8_t* const end = begin + data.size();
    scanEnd = data.size();
    for (const uint8_t* at = begin; end - at >= 2; ++at) {
        at = static_cast<const uint8_t*>(std::memchr(at, 0xFF, static_cast<size_t>(end - at - 1)));
        if (!at) break;
        if (at[1] == 0x00 || at[1] == 0xFF) continue;  // a stuffed data byte, or a fill byte
        if (!IsRestart(at[1])) {
            scanEnd = static_cast<size_t>(at - begin) + 2;
            break;
        }
        if (at[1] != kRst0 + markers.size() % 8 || markers.size() == most) return false;
        markers.push_back(static_cast<size_t>(at - begin));
        ++at;
    }
    return true;
}

// The data from just after restart marker `index` to the end of `data`, its later markers
// renumbered from RST0 on, as in a file of their own.
void AppendRenumbered(std::span<const uint8_t> data, const std::vector<size_t>& markers,
                      size_t index, std::vector<uint8_t>& out) {
    const size_t from = out.size();
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(markers[index] + 2),
               data.end());
    const size_t base = markers[index] + 2;
    for (size_t later = index + 1; later < markers.size(); ++later) {
        out[from + markers[later] + 1 - base] =
            static_cast<uint8_t>(kRst0 + (later - index - 1) % 8);
    }
}

// The picture's rows as the restart intervals cut them.
struct IntervalRows {
    JDIMENSION Interval = 0;  // rows in one interval; 0 when intervals are not whole MCU rows
    JDIMENSION Mcu = 0;       // rows in one MCU row
    JDIMENSION Picture = 0;   // rows in the picture
};

IntervalRows IntervalRowsOf(const jpeg_decompress_struct& header) {
    const McuRow mcuRow = McuRowOf(header);
    IntervalRows rows{0, mcuRow.Rows, header.image_height};
    if (mcuRow.Mcus != 0 && header.restart_interval % mcuRow.Mcus == 0)
        rows.Interval = header.restart_interval / mcuRow.Mcus * mcuRow.Rows;
    return rows;
}

// The marker after which the interval nearest to `wantedRow` starts, leaving at least two MCU
// rows below it; markers.size() when there is none.
size_t ChooseMarker(const IntervalRows& rows, const std::vector<size_t>& markers,
                    JDIMENSION wantedRow) {
    // Interval i + 1 starts after marker i.
    auto firstRow = [&](size_t i) { return static_cast<int64_t>(i + 1) * rows.Interval; };
    auto distance = [&](size_t i) { return std::abs(firstRow(i) - int64_t{wantedRow}); };
    size_t best = markers.size();
    for (size_t i = 0; i < markers.size(); ++i) {
        if (firstRow(i) + 2 * int64_t{rows.Mcu} > int64_t{rows.Picture}) break;
        if (best == markers.size() || distance(i) < distance(best)) best = i;
    }
    return best;
}

// The part from just after marker `index`: the header with the part's height, then the data.
bool CutAfterMarker(std::span<const uint8_t> jpeg, const JpegLayout& layout,
                    const IntervalRows& rows, const std::vector<size_t>& markers, size_t index,
                    RestartPart& part) {
    if (index >= markers.size()) return false;
    part.FirstRow = static_cast<JDIMENSION>(index + 1) * rows.Interval;
    part.Bytes.assign(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(layout.ScanData));
    SetFrameHeight(part.Bytes, layout, rows.Picture - part.FirstRow);
    AppendRenumbered(jpeg.subspan(layout.ScanData), markers, index, part.Bytes);
    return true;
}

}  // namespace

bool CutAtRestart(std::span<const uint8_t> jpeg, const jpeg_decompress_struct& header,
                  JDIMENSION wantedRow, RestartPart& part) {
    if (header.progressive_mode || header.arith_code || header.restart_interval == 0 ||
        header.comps_in_scan != header.num_components) {
        return false;
    }
    const IntervalRows rows = IntervalRowsOf(header);
    if (rows.Interval == 0) return false;
    JpegLayout layout;
    if (!FindJpegLayout(jpeg, layout)) return false;
    // A marker ends every interval but the last.
    const size_t intervals = (rows.Picture + rows.Interval - 1) / rows.Interval;
    try {
        std::vector<size_t> markers;
        size_t scanEnd = 0;
        if (!FindRestartMarkers(jpeg.subspan(layout.ScanData), intervals - 1, markers, scanEnd))
            return false;
        const size_t cut = ChooseMarker(rows, markers, wantedRow);
        // Whatever follows the scan's end marker (padding, appended files) is left out.
        return CutAfterMarker(jpeg.first(layout.ScanData + scanEnd), layout, rows, markers, cut,
                              part);
    } catch (const std::bad_alloc&) {
        part.Bytes.clear();
        return false;  // the picture is then decoded the other way, which needs no copy
    }
}

}  // namespace tz
