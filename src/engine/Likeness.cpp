/*
 * Measures how close a finished mosaic comes to its source picture and how the tiles were spread
 * over it. Both pictures are reduced to the mean colour of a 3 x 3 block grid in each cell.
 * MeasureColours compares the two block lists for PSNR and a mean CIELAB distance, CountUses
 * tallies tile numbers from the placement grid, and CountClosePairs counts equal tiles within the
 * distance bar's radius. LikenessJobOf gathers the job's figures once, so a reduced source can be
 * made ahead and passed to the first MeasureLikeness overload. LogLikeness writes the formatted
 * lines to the logbook.
 */
#include "engine/Likeness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "lang/Texts.h"
#include "workspace/LogbookActions.h"

namespace tz {
namespace {

using Rgb = std::array<double, 3>;  // red, green, blue, 0..255 (as ReducedPicture holds them)

// The mean colour of pixels [left, right) x [top, bottom) of a 24- or 32-bit BGR picture.
Rgb MeanColour(const Picture& picture, int left, int top, int right, int bottom) {
    Rgb sum{0, 0, 0};
    const int bytes = picture.BytesPerPixel();
    for (int y = top; y < bottom; ++y) {
        const uint8_t* p = picture.Pixel(left, y);
        for (int x = left; x < right; ++x, p += bytes) {
            // Pixel bytes run blue, green, red, so index 2 is red. Stepping by `bytes` skips the
            // fourth byte of a 32-bit picture.
            sum[0] += p[2];
            sum[1] += p[1];
            sum[2] += p[0];
        }
    }
    // An empty block counts as one pixel and reads black instead of dividing by zero. For example,
    // a tile 2 pixels wide gives a first block column from 0 to 2/3 = 0.
    const double count = std::max(1.0, static_cast<double>(right - left) * (bottom - top));
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

double Linear(double value) {
    const double v = value / 255.0;
    // The sRGB transfer curve from a 0..255 value to linear light: a straight segment near black,
    // a 2.4 power above it.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    // Cube root above (6/29)^3, about 0.008856; below it, a line that meets the root there, so the
    // curve stays continuous near black.
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

// sRGB to CIELAB under D65.
std::array<double, 3> Lab(const Rgb& rgb) {
    const double r = Linear(rgb[0]), g = Linear(rgb[1]), b = Linear(rgb[2]);
    // X and Z are divided by the D65 white point, so white gives x = y = z = 1, that is L = 100
    // and a = b = 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ColourDistance(const Rgb& a, const Rgb& b) {
    const std::array<double, 3> la = Lab(a), lb = Lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

void MeasureColours(Likeness& likeness, const std::vector<Rgb>& mosaic,
                    const std::vector<Rgb>& source) {
    double squares = 0, distances = 0;
    for (size_t i = 0; i < mosaic.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            const double d = mosaic[i][channel] - source[i][channel];
            squares += d * d;
        }
        distances += ColourDistance(mosaic[i], source[i]);
    }
    const double count = static_cast<double>(mosaic.size());
    // The mean square is taken over every channel of every block. Identical pictures give infinity
    // rather than a division by zero. Example: a mean square of 65.025 gives 10 x log10(65025 /
    // 65.025) = 30 dB.
    const double meanSquare = squares / (3 * count);
    likeness.PsnrDb = meanSquare == 0 ? std::numeric_limits<double>::infinity()
                                      : 10 * std::log10(255.0 * 255.0 / meanSquare);
    likeness.MeanColourDifference = distances / count;
}

void CountUses(Likeness& likeness, const std::vector<int32_t>& placed, int32_t libraryCount) {
    std::vector<int32_t> uses(static_cast<size_t>(libraryCount) + 1, 0);
    for (const int32_t tile : placed)
        if (tile >= 1 && tile <= libraryCount) ++uses[tile];
    likeness.LibraryCount = libraryCount;
    likeness.TilesUsed = static_cast<int32_t>(
        std::count_if(uses.begin() + 1, uses.end(), [](int32_t u) { return u > 0; }));
    // uses[0] stays 0 and is included, so a grid with no placed tiles gives 0 rather than reading
    // an empty range.
    likeness.MostUses = *std::max_element(uses.begin(), uses.end());
}

// Every pair once: the second cell lies to the right, or below in the same column.
int64_t CountClosePairs(const EngineTables& tables, GridSize grid, int distance) {
    int64_t pairs = 0;
    for (int c = 1; c <= grid.Columns; ++c) {
        for (int r = 1; r <= grid.Rows; ++r) {
            const int32_t tile = tables.PlacedTile(c, r);
            if (tile == 0) continue;
            for (int dc = 0; dc <= distance && c + dc <= grid.Columns; ++dc) {
                for (int dr = -distance; dr <= distance; ++dr) {
                    // Skipping dc 0 with dr at or below 0 leaves out the cell itself and the cells
                    // above it, so each pair counts once; the distance check makes the
                    // neighbourhood round. Distance 1 checks (0,+1) and (+1,0) only; distance 2
                    // checks six neighbours.
                    if ((dc == 0 && dr <= 0) || dc * dc + dr * dr > distance * distance) continue;
                    if (r + dr < 1 || r + dr > grid.Rows) continue;
                    if (tables.PlacedTile(c + dc, r + dr) == tile) ++pairs;
                }
            }
        }
    }
    return pairs;
}

std::string Line(Report text, const char* format, double value) {
    char number[64];
    // With "%.2f", an infinite PSNR prints as "inf".
    std::snprintf(number, sizeof number, format, value);
    return ReportText(text) + ": " + number;
}

}  // namespace

LikenessJob LikenessJobOf(const Workspace& ws, GridSize grid, int tileWidth, int tileHeight) {
    // The bar position is clamped to the bar's range, so the pair count never uses a radius
    // outside it.
    return {grid, tileWidth, tileHeight, ws.LibraryCount,
            std::clamp(ws.DistanceBar.Position, ws.DistanceBar.Min, ws.DistanceBar.Max)};
}

// Cell by cell, each cell's blocks row by row.
ReducedPicture ReduceToCellBlocks(const Picture& picture, const LikenessJob& job) {
    const GridSize grid = job.Grid;
    const int tileWidth = job.TileWidth, tileHeight = job.TileHeight;
    const int cells = grid.Columns * grid.Rows;
    ReducedPicture reduced(static_cast<size_t>(cells) * 9);
#pragma omp parallel for schedule(dynamic, 16)
    for (int cell = 0; cell < cells; ++cell) {
        // Cells are numbered down each column first. For example, with 30 rows, cell 65 sits in
        // column 2, row 5, counting from 0.
        const int left = cell / grid.Rows * tileWidth, top = cell % grid.Rows * tileHeight;
        for (int by = 0; by < 3; ++by) {
            for (int bx = 0; bx < 3; ++bx) {
                // Block edges come from integer division of multiples of the tile size, so the
                // blocks cover the cell without gaps; a 40-pixel tile splits at 0, 13, 26 and 40.
                // Each thread writes only its own cell's nine entries.
                reduced[static_cast<size_t>(cell) * 9 + by * 3 + bx] =
                    MeanColour(picture, left + bx * tileWidth / 3, top + by * tileHeight / 3,
                               left + (bx + 1) * tileWidth / 3, top + (by + 1) * tileHeight / 3);
            }
        }
    }
    return reduced;
}

Likeness MeasureLikeness(const Picture& mosaic, const ReducedPicture& source,
                         const LikenessJob& job, const EngineTables& tables) {
    Likeness likeness;
    // The mosaic is reduced with the same job, so its blocks line up index for index with the
    // source's.
    MeasureColours(likeness, ReduceToCellBlocks(mosaic, job), source);
    CountUses(likeness, tables.PlacementGrid, job.LibraryCount);
    likeness.ClosePairs = CountClosePairs(tables, job.Grid, job.Distance);
    return likeness;
}

Likeness MeasureLikeness(const Picture& mosaic, const Picture& source, const LikenessJob& job,
                         const EngineTables& tables) {
    // This overload reduces the source on every call; the first overload lets a caller reduce it
    // once and reuse it.
    return MeasureLikeness(mosaic, ReduceToCellBlocks(source, job), job, tables);
}

std::vector<std::string> LikenessLines(const Likeness& likeness) {
    return {
        ReportText(Report::Heading),
        Line(Report::Psnr, "%.2f dB", likeness.PsnrDb),
        Line(Report::ColourDifference, "%.2f", likeness.MeanColourDifference),
        ReportText(Report::TilesUsed) + ": " + std::to_string(likeness.TilesUsed) + " " +
            ReportText(Report::Of) + " " + std::to_string(likeness.LibraryCount),
        ReportText(Report::MostUses) + ": " + std::to_string(likeness.MostUses),
        ReportText(Report::ClosePairs) + ": " + std::to_string(likeness.ClosePairs),
    };
}

void LogLikeness(Workspace& ws, const Likeness& likeness) {
    for (const std::string& line : LikenessLines(likeness))
        AddLogLine(ws, line);
}

}  // namespace tz
