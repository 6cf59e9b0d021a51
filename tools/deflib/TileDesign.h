#pragma once

#include <cstdint>
#include <vector>

#include "Shading.h"
#include "base/Random.h"

namespace tz::deflib {

// The kinds of food the default library shows.
enum class Dish { Fruit, CitrusSlice, Berries, Cookie, Candy, Loaf, Donut, LayerCake, Lollipop };
inline constexpr int kDishCount = 9;

// A small round item on a dish: a berry, a chip, a seed, a sprinkle. `shade` in -1..1 varies
// its colour; `angle` turns elongated items.
struct Item {
    float x = 0, y = 0, radius = 0, shade = 0, angle = 0;
};

// Everything needed to draw one tile; made from the tile's own random draws, so a tile does not
// depend on the others.
struct TileDesign {
    Dish dish = Dish::Fruit;
    Rgb base;    // the tile's average colour
    Rgb accent;  // a second colour near the base: leaf, rind, cream
    float cx = 0.5f, cy = 0.5f, radius = 0.4f, angle = 0;
    int count = 8;  // segments, stripes, layers, cuts
    uint32_t seed = 0;
    std::vector<Item> items;
};

// A uniform draw in lo..hi.
float Uniform(Random& random, float lo, float hi);

TileDesign MakeDesign(Random& random, Rgb base);

// The colour of the design at (x, y), both 0..1 across the tile.
Rgb ShadeDesign(const TileDesign& design, float x, float y);

}  // namespace tz::deflib
