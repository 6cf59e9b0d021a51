/*
 * Composes one viewer frame from a 24-bit base picture and 32-bit layers by nearest-neighbour
 * sampling. SampleMap maps each screen column and row to a bitmap index once per bitmap, and
 * MappedRange finds the columns that lie inside the picture. ComposeViewerFrame fills each frame
 * row with background, copies base pixels, then lets DrawLayerRow paint each layer over them in
 * the given order. ReducedCopy and ReductionFactor provide smaller bases for zoomed-out frames.
 * Each frame row is written on its own, so the row loops run under OpenMP.
 */
#include "viewer/ViewerFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tz {
namespace {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline uint32_t Div255(uint32_t x) {
    // Example: 255 x 255 = 65025 becomes 65153, then (65153 + 254) >> 8 = 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Bitmaps of 24 bits have no alpha channel: their pixels count as opaque.
inline uint32_t PixelAlpha(const uint8_t* px, int bytes) {
    // With 4 bytes the alpha is the fourth byte, after blue, green and red.
    return bytes == 4 ? px[3] : 255u;
}

// Maps each screen position origin .. origin + count - 1 of a side drawn `scaled` pixels long to
// the pixel of a bitmap side `size` pixels long that covers it, or -1 outside the picture.
std::vector<int> SampleMap(int origin, int count, int scaled, int size) {
    // Positions left at -1 are outside the picture and get the background.
    std::vector<int> map(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const int64_t p = static_cast<int64_t>(origin) + i;
        if (p < 0 || p >= scaled) continue;
        // Samples at the centre of the screen pixel. For scaled 200 and size 100, p = 3 gives 3.5
        // x 100 / 200 = 1.75, which is pixel 1.
        const auto s = static_cast<int64_t>((static_cast<double>(p) + 0.5) * size / scaled);
        // The min keeps rounding at the last position from reaching index `size`.
        map[static_cast<size_t>(i)] = static_cast<int>(std::min<int64_t>(s, size - 1));
    }
    return map;
}

// The first and one-past-last index with a mapped pixel; maps of a rectangle are contiguous.
std::pair<int, int> MappedRange(const std::vector<int>& map) {
    // When nothing is mapped, both searches end at map.end(), giving an empty range (count,
    // count).
    const auto first = std::find_if(map.begin(), map.end(), [](int v) { return v >= 0; });
    const auto last = std::find_if(first, map.end(), [](int v) { return v < 0; });
    return {static_cast<int>(first - map.begin()), static_cast<int>(last - map.begin())};
}

// A layer gets its own maps because its bitmap can differ in size from the base while it is
// stretched over the same scaled area.
struct LayerMaps {
    const FrameLayer* Layer;
    std::vector<int> Columns;
    std::vector<int> Rows;
};

// `under` is 0xAARRGGBB. Each channel is over * alpha + under * (255 - alpha), divided by 255, and
// the result is always opaque.
inline uint32_t Blend(uint32_t under, const uint8_t* bgra, uint32_t alpha) {
    const uint32_t keep = 255 - alpha;
    const uint32_t b = Div255(bgra[0] * alpha + (under & 0xFF) * keep);
    const uint32_t g = Div255(bgra[1] * alpha + ((under >> 8) & 0xFF) * keep);
    const uint32_t r = Div255(bgra[2] * alpha + ((under >> 16) & 0xFF) * keep);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void DrawLayerRow(const LayerMaps& maps, int row, int x0, int x1, uint32_t* out) {
    const FrameLayer& layer = *maps.Layer;
    // A layer's row map is -1 only where p is outside the scaled extent, exactly as for the base.
    // Since rows are drawn only where the base row is mapped, this index is at least 0.
    const uint8_t* source = layer.Bitmap->Row(maps.Rows[static_cast<size_t>(row)]);
    const uint32_t master = static_cast<uint32_t>(std::clamp(layer.MasterAlpha, 0, 255));
    const int bytes = layer.Bitmap->BytesPerPixel();
    for (int x = x0; x < x1; ++x) {
        const uint8_t* px =
            source + static_cast<size_t>(maps.Columns[static_cast<size_t>(x)]) * bytes;
        // An unblended layer copies its colour and ignores both alphas.
        if (!layer.Blended) {
            out[x] = 0xFF000000u | (uint32_t{px[2]} << 16) | (uint32_t{px[1]} << 8) | px[0];
            continue;
        }
        // Pixel alpha 128 with master 128 gives Div255(16384) = 64.
        const uint32_t alpha = Div255(PixelAlpha(px, bytes) * master);
        // A fully transparent pixel leaves the pixel below as it was.
        if (alpha != 0) out[x] = Blend(out[x], px, alpha);
    }
}

}  // namespace

int ScaledExtent(int size, double scale) {
    // `!(scale > 0)` also rejects NaN.
    if (size <= 0 || !(scale > 0)) return 0;
    const double scaled = std::floor(size * scale);
    // The lower bound keeps a tiny scale from hiding a non-empty picture; the upper bound keeps
    // the value inside int.
    return static_cast<int>(std::clamp(scaled, 1.0, 2.0e9));
}

std::vector<FrameLayer> VisibleLayers(std::span<const ViewerLayer* const> layers) {
    std::vector<FrameLayer> visible;
    for (const ViewerLayer* layer : layers) {
        if (layer && layer->Visible)
            visible.push_back({&layer->Bitmap, layer->Blended, layer->MasterAlpha});
    }
    return visible;
}

Picture ReducedCopy(const Picture& source, int factor) {
    // Sides round up: 101 pixels at factor 4 give 26.
    const int width = (source.Width() + factor - 1) / factor;
    const int height = (source.Height() + factor - 1) / factor;
    Picture reduced(width, height, source.Format());
    const int bytes = source.BytesPerPixel();
#pragma omp parallel for schedule(static)
    for (int y = 0; y < height; ++y) {
        // With factor 4, y = 2 reads source row 10. The min keeps the last, partial block inside
        // the source.
        const uint8_t* from = source.Row(std::min(y * factor + factor / 2, source.Height() - 1));
        uint8_t* to = reduced.Row(y);
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(x * factor + factor / 2, source.Width() - 1);
            std::copy_n(from + static_cast<size_t>(sx) * bytes, bytes, to + x * bytes);
        }
    }
    return reduced;
}

int ReductionFactor(double scale) {
    if (scale <= 0.25) return 4;
    if (scale <= 0.5) return 2;
    return 1;
}

void ComposeViewerFrame(const Picture& base, std::span<const FrameLayer> layers,
                        const ViewerFrame& frame, uint32_t* out, ptrdiff_t stride) {
    if (frame.Width <= 0 || frame.Height <= 0) return;
    // An explicit size lets a reduced base fill the area the unreduced picture would take at
    // `Scale`.
    const int scaledWidth =
        frame.ScaledWidth > 0 ? frame.ScaledWidth : ScaledExtent(base.Width(), frame.Scale);
    const int scaledHeight =
        frame.ScaledHeight > 0 ? frame.ScaledHeight : ScaledExtent(base.Height(), frame.Scale);
    // Without a base there is nothing to sample, so the whole frame is background.
    if (base.Empty()) {
        for (int y = 0; y < frame.Height; ++y)
            std::fill(out + y * stride, out + y * stride + frame.Width, frame.Background);
        return;
    }
    const auto columns = SampleMap(frame.OriginX, frame.Width, scaledWidth, base.Width());
    const auto rows = SampleMap(frame.OriginY, frame.Height, scaledHeight, base.Height());
    // Plain variables: clang 14 cannot use structured bindings inside the OpenMP loop below.
    const std::pair<int, int> mapped = MappedRange(columns);
    const int x0 = mapped.first;
    const int x1 = mapped.second;

    std::vector<LayerMaps> visible;
    for (const FrameLayer& layer : layers) {
        const Picture* bitmap = layer.Bitmap;
        // Null and empty bitmaps are skipped, as are blended layers with master alpha 0, which
        // would change no pixel.
        if (!bitmap || bitmap->Empty()) continue;
        if (layer.Blended && layer.MasterAlpha <= 0) continue;
        // The maps are built once per frame here rather than once per row.
        visible.push_back({&layer,
                           SampleMap(frame.OriginX, frame.Width, scaledWidth, bitmap->Width()),
                           SampleMap(frame.OriginY, frame.Height, scaledHeight, bitmap->Height())});
    }

#pragma omp parallel for schedule(static) if (static_cast <int64_t>(frame.Width) * frame.Height > \
                                              65536)
    // The loop runs in parallel only above 65536 pixels, so 256 x 256 stays serial.
    for (int y = 0; y < frame.Height; ++y) {
        uint32_t* line = out + y * stride;
        const int sourceRow = rows[static_cast<size_t>(y)];
        // The row is outside the picture, or no column is.
        if (sourceRow < 0 || x0 >= x1) {
            std::fill(line, line + frame.Width, frame.Background);
            continue;
        }
        std::fill(line, line + x0, frame.Background);
        std::fill(line + x1, line + frame.Width, frame.Background);
        const uint8_t* source = base.Row(sourceRow);
        for (int x = x0; x < x1; ++x) {
            // The base is 24-bit: 3 bytes a pixel, in blue, green, red order.
            const uint8_t* px = source + static_cast<size_t>(columns[static_cast<size_t>(x)]) * 3;
            line[x] = 0xFF000000u | (uint32_t{px[2]} << 16) | (uint32_t{px[1]} << 8) | px[0];
        }
        // Later layers are painted over earlier ones.
        for (const LayerMaps& maps : visible)
            DrawLayerRow(maps, y, x0, x1, line);
    }
}

}  // namespace tz
