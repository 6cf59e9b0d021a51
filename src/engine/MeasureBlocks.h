#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/KernelVariants.h"
#include "base/Picture.h"
#include "workspace/EngineTables.h"

namespace tz {

// A rectangle of a picture to be measured. Parts of it outside the picture read as black, so a
// tile whose cell lies (partly) outside a short TileSheet never reads past the pixels.
struct PictureRegion {
    const Picture* Source = nullptr;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// What measuring a picture yields.
struct BlockMeasure {
    BlockSignature Features;
    int32_t TileKey = 0;  // about 100 x the mean red, 0..25500 (library tiles)
    int32_t CellKey = 0;  // the mean red, 0..255 (mosaic cells; compared with TileKey / 100)
    uint8_t AverageRed = 0, AverageGreen = 0, AverageBlue = 0;  // the TileColourMap pixel
};

// Splits the region into 3 x 3 blocks of round((W - 3) / 3) x round((H - 3) / 3) pixels from
// the top left (the last columns and rows are never looked at) and takes each block's mean red,
// green and blue from a sparse sample of about 8 x 8 pixels. The means are single-precision
// values built sample by sample; their rounding is part of the result.
BlockMeasure MeasureBlocks(const PictureRegion& region);
// MeasureBlocks of every region, out[i] for regions[i]; all regions have the same source and
// size. Where the processor allows, four regions are measured side by side, each exactly as
// MeasureBlocks measures it alone.
void MeasureRegions(std::span<const PictureRegion> regions, std::span<BlockMeasure> out);
// The forms of MeasureRegions this processor may run, the plain one (a region at a time) first
// and the one MeasureRegions runs last, so that tests reach each of them.
using MeasureRegionsFunction = void (*)(std::span<const PictureRegion> regions,
                                        std::span<BlockMeasure> out);
std::vector<KernelVariant<MeasureRegionsFunction>> MeasureRegionsVariants();
// The first `count` regions of a grid of width x height regions laid column by column from the
// picture's top left, `rows` a column: entry i is the region at column i / rows, row i % rows.
// Measured grid row by grid row on all cores, so the picture is read along its rows.
std::vector<BlockMeasure> MeasureGrid(const Picture& picture, int rows, int width, int height,
                                      int count);
// The same for the grid rows [firstRow, endRow) only, measured on `band`, which holds the
// picture's rows from firstRow x height on; measures[i] (one for each of the grid's first
// measures.size() regions) is written for the regions of those rows.
void MeasureGridRows(const Picture& band, int firstRow, int endRow, int rows, int width, int height,
                     std::span<BlockMeasure> measures);

// Mode 1, a library tile: TileFeatures[k], TileKeys[k], CellKey and the TileColourMap pixel
// (x, y) when it lies inside the map.
void StoreTileMeasure(const BlockMeasure& measure, int k, int x, int y, EngineTables& tables,
                      Picture& tileColourMap);
// Mode 2, a mosaic cell: CellFeatures and CellKey.
void StoreCellMeasure(const BlockMeasure& measure, EngineTables& tables);

}  // namespace tz
