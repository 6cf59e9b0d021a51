/*
 * Turns a Random and a base colour into a TileDesign: dish, accent colour, position, radius,
 * angle, count, noise seed and, for some dishes, scattered items. Every value comes from the
 * generator in a fixed order. Changing the order or the number of draws changes every tile that
 * follows.
 */
#include "TileDesign.h"

#include <cmath>

namespace tz::deflib {
namespace {

// Leaf green, cream, caramel, berry red: the partners a base colour is paired with.
constexpr Rgb kAccents[] = {
    {0.30f, 0.55f, 0.20f}, {0.97f, 0.93f, 0.82f}, {0.75f, 0.50f, 0.25f}, {0.70f, 0.15f, 0.25f}};

// Items spread over a disc without piling up: each tries a few places and keeps the one
// farthest from those already placed.
std::vector<Item> ScatterItems(Random& random, int count, float cx, float cy, float spread,
                               float minRadius, float maxRadius) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        Item best;
        float bestGap = -1;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const float a = Uniform(random, 0, 6.2831853f);
            // Taking the square root of a uniform value spreads the points evenly over the disc's
            // area instead of bunching them at its centre.
            const float d = spread * std::sqrt(Uniform(random, 0, 1));
            const Item candidate{cx + d * std::cos(a), cy + d * std::sin(a),
                                 Uniform(random, minRadius, maxRadius), Uniform(random, -1, 1),
                                 Uniform(random, 0, 3.1415927f)};
            // 10 exceeds any distance inside the tile. When no item is placed yet, the first
            // attempt wins, but all six still draw from the generator.
            float gap = 10;
            for (const Item& other : items)
                gap = std::min(gap, Length(candidate.x - other.x, candidate.y - other.y));
            // Ties keep the earlier candidate.
            if (gap > bestGap) {
                bestGap = gap;
                best = candidate;
            }
        }
        items.push_back(best);
    }
    return items;
}

std::vector<Item> ItemsFor(Dish dish, Random& random, const TileDesign& d) {
    switch (dish) {
        case Dish::Berries:
            // Berries, 6 and more, are spread about the fixed tile centre to match the bowl in
            // Dishes.cpp.
            return ScatterItems(random, 6 + static_cast<int>(random.Below(7)), 0.5f, 0.5f, 0.28f,
                                0.11f, 0.17f);
        case Dish::Cookie:
            return ScatterItems(random, 5 + static_cast<int>(random.Below(5)), d.cx, d.cy,
                                d.radius * 0.75f, 0.03f, 0.055f);
        case Dish::Loaf:
            return ScatterItems(random, 10 + static_cast<int>(random.Below(10)), d.cx, d.cy,
                                d.radius * 0.8f, 0.012f, 0.02f);
        case Dish::Donut:
            return ScatterItems(random, 14 + static_cast<int>(random.Below(10)), d.cx, d.cy,
                                d.radius * 0.8f, 0.012f, 0.016f);
        default:
            return {};
    }
}

}  // namespace

float Uniform(Random& random, float lo, float hi) {
    constexpr uint32_t kSteps = 1u << 24;
    // The 24-bit step count matches a float's precision, so each step maps to a distinct float
    // before scaling.
    return lo + (hi - lo) * static_cast<float>(random.Below(kSteps)) / static_cast<float>(kSteps);
}

TileDesign MakeDesign(Random& random, Rgb base) {
    TileDesign d;
    d.dish = static_cast<Dish>(random.Below(kDishCount));
    d.base = base;
    d.accent = Mix(base, kAccents[random.Below(std::size(kAccents))], Uniform(random, 0.3f, 0.6f));
    d.cx = Uniform(random, 0.44f, 0.56f);
    d.cy = Uniform(random, 0.46f, 0.56f);
    d.radius = Uniform(random, 0.33f, 0.42f);
    d.angle = Uniform(random, -0.7f, 0.7f);
    d.count = 5 + static_cast<int>(random.Below(6));
    // The seed is kept for the noise functions, so the pattern differs per tile without further
    // generator draws while drawing.
    d.seed = random.Below(0xffffffu);
    // Must come last: ItemsFor reads d.cx, d.cy and d.radius, and the items take the final draws.
    d.items = ItemsFor(d.dish, random, d);
    return d;
}

}  // namespace tz::deflib
