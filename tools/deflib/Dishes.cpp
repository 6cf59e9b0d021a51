// How each dish of the default library looks. Every function paints over the colour it is given
// and returns the result; shapes have soft edges, so the tiles need no further smoothing.
#include <cmath>

#include "TileDesign.h"

namespace tz::deflib {
namespace {

constexpr float kPi = 3.1415927f;

// A calm table top of the base colour with a little linen grain and light from above.
Rgb Table(const TileDesign& d, float x, float y) {
    const Rgb cloth = Muted(Lighter(d.base, 0.10f), 0.35f);
    // The grain is centred on zero, about ±0.5. Added to y * 0.8, it makes the cloth lighter at
    // the top, darker at the bottom, and slightly uneven.
    const float grain = ValueNoise(x, y, 14, d.seed) - 0.5f;
    return Mix(Lighter(cloth, 0.08f), Darker(cloth, 0.12f), Clamp01(y * 0.8f + grain * 0.3f));
}

// A soft shadow below a round shape.
Rgb Shadow(Rgb under, float x, float y, float cx, float cy, float radius) {
    // The distance is taken from an ellipse 10% wider and 10% flatter than the shape, moved down
    // by 0.18 radius. Its edge fades over a quarter radius, and it darkens by at most 60% (0.35 *
    // 0.6 = 21%).
    const float d = Length((x - cx) / 1.1f, (y - cy - radius * 0.18f) / 0.9f) - radius;
    return Mix(under, Darker(under, 0.35f), Inside(d, radius * 0.25f) * 0.6f);
}

// A lit ball: lighter towards the upper left, darker at the lower right, with a small gloss.
Rgb Ball(Rgb under, Rgb colour, float x, float y, float cx, float cy, float r) {
    const float cover = Inside(Length(x - cx, y - cy) - r);
    // With the default soft edge of 0.012, cover is 0 once a point lies 0.012 or more outside the
    // circle. Those points skip the shading work and keep `under`.
    if (cover <= 0) return under;
    // t is the distance from a highlight point up and left of the centre, over 1.6r. Light
    // therefore falls off toward the lower right, and the clamp keeps far points fully dark.
    const float t = Length(x - (cx - 0.35f * r), y - (cy - 0.4f * r)) / (1.6f * r);
    Rgb c = Mix(Lighter(colour, 0.28f), Darker(colour, 0.32f), Clamp01(t));
    const float gloss =
        Inside(Length(x - (cx - 0.38f * r), y - (cy - 0.42f * r)) - 0.16f * r, 0.08f * r);
    c = Mix(c, Lighter(colour, 0.75f), gloss * 0.55f);
    return Mix(under, c, cover);
}

// An ellipse turned by `angle`; signed distance, roughly, in tile units.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float angle) {
    const float dx = x - cx, dy = y - cy;
    const float u = dx * std::cos(angle) + dy * std::sin(angle);
    const float v = -dx * std::sin(angle) + dy * std::cos(angle);
    // Rotating into the ellipse's own frame and scaling by its radii turns it into a unit circle.
    // The result is negative inside, and scaled by the shorter radius it comes near a true
    // distance only close to the edge.
    return (Length(u / rx, v / ry) - 1) * std::min(rx, ry);
}

Rgb Fruit(const TileDesign& d, float x, float y) {
    Rgb c = Shadow(Table(d, x, y), x, y, d.cx, d.cy, d.radius);
    c = Ball(c, d.base, x, y, d.cx, d.cy, d.radius);
    const float top = d.cy - d.radius;
    const float stem =
        std::max(std::abs(x - d.cx - (y - top) * 0.2f) - 0.014f, std::abs(y - top + 0.02f) - 0.05f);
    c = Mix(c, Mix({0.35f, 0.22f, 0.1f}, d.base, 0.3f), Inside(stem, 0.006f));
    const float leaf = Ellipse(x, y, d.cx + 0.08f, top - 0.015f, 0.09f, 0.035f, d.angle - 0.4f);
    return Mix(c, Mix(d.accent, Lighter(d.accent, 0.3f), Clamp01((y - top + 0.05f) * 8)),
               Inside(leaf, 0.008f));
}

Rgb CitrusSlice(const TileDesign& d, float x, float y) {
    const Rgb under = Shadow(Table(d, x, y), x, y, d.cx, d.cy, d.radius);
    // r is normalised so that 1 is the edge. Above 0.9 is the dark rind, 0.83 to 0.9 a light pith
    // ring, and the rest is flesh.
    const float r = Length(x - d.cx, y - d.cy) / d.radius;
    const float theta = std::atan2(y - d.cy, x - d.cx) + d.angle;
    Rgb c;
    if (r > 0.9f) {
        c = Darker(d.base, 0.18f);
    } else if (r > 0.83f) {
        c = Lighter(d.base, 0.5f);
    } else {
        const float streak = ValueNoise(theta * 3, r * 12, 1, d.seed) - 0.5f;
        c = Mix(d.base, Lighter(d.base, 0.25f), Clamp01(0.4f + streak + r * 0.3f));
        // |sin(theta * count / 2)| is zero every 2π/count radians, which draws count light
        // membranes. For example, count 8 puts one every 45°, turned with the slice by d.angle.
        const float membrane = std::abs(std::sin(theta * static_cast<float>(d.count) / 2));
        c = Mix(c, Lighter(d.base, 0.55f), 1 - Smoothstep(0.04f, 0.12f, membrane + r * 0.05f));
        // Lightens the core below r 0.06 and blends it out by 0.12, where the segments meet.
        c = Mix(c, Lighter(d.base, 0.55f), 1 - Smoothstep(0.06f, 0.12f, r));
    }
    return Mix(under, c, Inside((r - 1) * d.radius));
}

Rgb Berries(const TileDesign& d, float x, float y) {
    // The bowl is fixed at the tile centre and ignores d.cx and d.cy. The berries are scattered
    // around the same 0.5, 0.5 in TileDesign.cpp.
    const float bowl = Length(x - 0.5f, y - 0.52f) - 0.46f;
    Rgb c = Mix(Table(d, x, y), Darker(Muted(d.base, 0.5f), 0.3f), Inside(bowl));
    for (const Item& berry : d.items) {
        // A positive shade lightens by up to 15% and a negative one darkens by up to 20%. Later
        // berries are painted over earlier ones.
        const Rgb colour = berry.shade > 0 ? Lighter(d.base, berry.shade * 0.15f)
                                           : Darker(d.base, -berry.shade * 0.2f);
        c = Ball(c, colour, x, y, berry.x, berry.y, berry.radius);
    }
    return c;
}

// The edge of a baked round thing wobbles a little.
float WobblyDisc(const TileDesign& d, float x, float y, float radius) {
    const float theta = std::atan2(y - d.cy, x - d.cx);
    // Sampling the noise on the unit circle makes the wobble depend only on the angle, so it joins
    // up where atan2 jumps from π to -π. The radius varies by at most ±4%.
    const float wobble = ValueNoise(std::cos(theta), std::sin(theta), 2.5f, d.seed + 7) - 0.5f;
    return Length(x - d.cx, y - d.cy) - radius * (1 + 0.08f * wobble);
}

Rgb Cookie(const TileDesign& d, float x, float y) {
    const Rgb under = Shadow(Table(d, x, y), x, y, d.cx, d.cy, d.radius);
    const float edge = WobblyDisc(d, x, y, d.radius);
    const float crumb = Grain(x, y, 10, d.seed);
    Rgb c = Mix(Darker(d.base, 0.15f), Lighter(d.base, 0.15f), crumb);
    // The colour browns over the last 0.06 inside the wobbly edge.
    c = Mix(c, Darker(d.base, 0.25f), Smoothstep(-0.06f, 0, edge));  // browner rim
    for (const Item& chip : d.items) {
        const float blob =
            Ellipse(x, y, chip.x, chip.y, chip.radius, chip.radius * 0.75f, chip.angle) +
            (ValueNoise(x, y, 30, d.seed + 3) - 0.5f) * 0.02f;
        c = Mix(c, Darker(d.base, 0.5f), Inside(blob, 0.006f));
    }
    return Mix(under, c, Inside(edge));
}

Rgb Candy(const TileDesign& d, float x, float y) {
    // u counts stripes across the tile along the direction d.angle, count per unit. The sin(y *
    // 2π) term bends them into a gentle wave.
    const float u = (x * std::cos(d.angle) + y * std::sin(d.angle)) * static_cast<float>(d.count) +
                    0.15f * std::sin(y * 2 * kPi);
    // |frac(u) - 0.5| is near 0.5 where u is close to a whole number. The stripe colour therefore
    // sits on whole u and the base between them.
    const float stripe = Smoothstep(0.4f, 0.5f, std::abs(u - std::floor(u) - 0.5f));
    Rgb c = Mix(Lighter(d.base, 0.22f), Mix(Darker(d.base, 0.12f), d.accent, 0.3f), stripe);
    // The gloss is a diagonal band along x + y = 0.7, upper left of the centre, full within 0.03
    // and gone past 0.12.
    const float gloss = std::abs(x + y - 0.7f);
    c = Mix(c, Lighter(d.base, 0.6f), (1 - Smoothstep(0.03f, 0.12f, gloss)) * 0.35f);
    // The candy fills the whole tile with no table, so the corners, 0.45 to 0.75 from the centre,
    // are darkened instead.
    const float vignette = Length(x - 0.5f, y - 0.5f);
    return Mix(c, Darker(c, 0.3f), Smoothstep(0.45f, 0.75f, vignette));
}

Rgb Loaf(const TileDesign& d, float x, float y) {
    // The loaf is wider than tall. Its shadow uses the shorter half axis.
    const float rx = d.radius * 1.15f, ry = d.radius * 0.8f;
    const Rgb under = Shadow(Table(d, x, y), x, y, d.cx, d.cy, ry * 1.1f);
    const float shape = Ellipse(x, y, d.cx, d.cy, rx, ry, d.angle * 0.4f);
    const float crust = Grain(x, y, 7, d.seed);
    Rgb c = Mix(Lighter(d.base, 0.2f), Darker(d.base, 0.22f), Clamp01(crust * 0.6f + (y - d.cy)));
    const float along =
        (x - d.cx) * std::cos(d.angle * 0.4f) + (y - d.cy) * std::sin(d.angle * 0.4f);
    // The skewed coordinate makes the cuts slant, and count * 2 sets how close they are. The light
    // score marks sit where the sine is near zero.
    const float cut =
        std::abs(std::sin((along + (y - d.cy) * 0.6f) * static_cast<float>(d.count) * 2));
    c = Mix(c, Lighter(d.base, 0.4f), (1 - Smoothstep(0.05f, 0.2f, cut)) * 0.7f);
    for (const Item& seed : d.items)
        c = Mix(c, Lighter(Muted(d.base, 0.6f), 0.6f),
                Inside(Ellipse(x, y, seed.x, seed.y, seed.radius * 1.6f, seed.radius, seed.angle),
                       0.004f));
    return Mix(under, c, Inside(shape));
}

// Sprinkles: small capsules in bright colours, softened towards the glaze.
Rgb Sprinkle(const Item& s, Rgb glaze) {
    constexpr Rgb kColours[] = {{0.95f, 0.3f, 0.4f},
                                {0.3f, 0.6f, 0.95f},
                                {0.98f, 0.85f, 0.2f},
                                {0.4f, 0.85f, 0.4f},
                                {0.98f, 0.98f, 0.95f}};
    // Shade in -1..1 maps to 0..4.98, so the truncated pick stays within the five colours.
    const int pick = static_cast<int>((s.shade + 1) * 2.49f);
    return Mix(kColours[pick], glaze, 0.35f);
}

Rgb Donut(const TileDesign& d, float x, float y) {
    const Rgb under = Shadow(Table(d, x, y), x, y, d.cx, d.cy, d.radius);
    const float r = Length(x - d.cx, y - d.cy);
    const float hole = d.radius * 0.32f;
    // The ring is the larger of two distances: negative only outside the hole and inside the outer
    // radius.
    const float ring = std::max(r - d.radius, hole - r);
    const Rgb dough = Mix(Mix(d.base, {0.8f, 0.6f, 0.35f}, 0.35f), Darker(d.base, 0.2f),
                          Smoothstep(0, d.radius, std::abs(r - d.radius * 0.66f) * 2));
    const float theta = std::atan2(y - d.cy, x - d.cx);
    const float drip = (ValueNoise(std::cos(theta), std::sin(theta), 3, d.seed) - 0.5f) * 0.1f;
    // The glaze covers 1.2 times the hole out to 0.86 radius, and angular noise moves its outer
    // edge by ±5% of the radius like drips.
    const float glazed = std::max(r - d.radius * (0.86f + drip), hole * 1.2f - r);
    // Shading with Ball over a larger radius gives the glaze a highlight and a dark side. Its
    // cover is full over the whole donut.
    Rgb c = Mix(dough, Ball(d.base, d.base, x, y, d.cx, d.cy, d.radius * 1.2f), Inside(glazed));
    for (const Item& s : d.items) {
        const float capsule = Ellipse(x, y, s.x, s.y, s.radius * 2.2f, s.radius * 0.7f, s.angle);
        // Multiplying by the glaze coverage keeps the sprinkles on the icing only.
        c = Mix(c, Sprinkle(s, d.base), Inside(capsule, 0.004f) * Inside(glazed));
    }
    return Mix(under, c, Inside(ring));
}

Rgb LayerCake(const TileDesign& d, float x, float y) {
    const float wave = 0.025f * std::sin(x * 2 * kPi * 1.5f + d.angle * 4);
    // Integer division: with count 5..10 from MakeDesign this gives 4 to 7 layers per tile height.
    const float layers = static_cast<float>(d.count / 2 + 2);
    const float v = (y + wave) * layers;
    const int band = static_cast<int>(std::floor(v));
    const Rgb shades[] = {Lighter(d.base, 0.25f), d.base, Mix(d.base, d.accent, 0.4f),
                          Darker(d.base, 0.15f)};
    // When a negative wave makes y + wave below 0, band is -1. (band % 4 + 4) % 4 maps it to 3
    // instead of a negative index.
    Rgb c = shades[(band % 4 + 4) % 4];
    const float seam = std::abs(v - std::round(v));
    // A light filling line is drawn where v is within 0.04 to 0.1 of a whole number.
    c = Mix(Lighter(d.base, 0.5f), c, Smoothstep(0.04f, 0.1f, seam));
    return Mix(c, Darker(c, 0.1f), Grain(x, y, 16, d.seed) * 0.6f);
}

Rgb Lollipop(const TileDesign& d, float x, float y) {
    Rgb c = Table(d, x, y);
    // The stick runs down from the centre (y ≥ cy) with half width 0.025. It is painted before the
    // shadow and the candy, so only the part below the candy shows.
    const float stick = std::max(std::abs(x - d.cx) - 0.025f, d.cy - y);
    c = Mix(c, Lighter(Muted(d.base, 0.8f), 0.6f), Inside(stick, 0.006f));
    c = Shadow(c, x, y, d.cx, d.cy - 0.05f, d.radius * 0.9f);
    const float cx = d.cx, cy = d.cy - 0.05f, radius = d.radius * 0.9f;
    const float r = Length(x - cx, y - cy);
    const float theta = std::atan2(y - cy, x - cx);
    // Adding r to the angle term turns the bands into a spiral. count sets how tightly it winds.
    const float swirl = std::sin(theta * 2 + r * static_cast<float>(d.count) * 4);
    Rgb candy =
        Mix(Lighter(d.base, 0.28f), Mix(d.base, d.accent, 0.35f), Smoothstep(-0.2f, 0.2f, swirl));
    const float gloss =
        Inside(Length(x - (cx - 0.35f * radius), y - (cy - 0.4f * radius)) - 0.15f * radius,
               0.06f * radius);
    candy = Mix(candy, Lighter(d.base, 0.7f), gloss * 0.5f);
    return Mix(c, candy, Inside(r - radius));
}

}  // namespace

Rgb ShadeDesign(const TileDesign& d, float x, float y) {
    switch (d.dish) {
        case Dish::Fruit:
            return Fruit(d, x, y);
        case Dish::CitrusSlice:
            return CitrusSlice(d, x, y);
        case Dish::Berries:
            return Berries(d, x, y);
        case Dish::Cookie:
            return Cookie(d, x, y);
        case Dish::Candy:
            return Candy(d, x, y);
        case Dish::Loaf:
            return Loaf(d, x, y);
        case Dish::Donut:
            return Donut(d, x, y);
        case Dish::LayerCake:
            return LayerCake(d, x, y);
        case Dish::Lollipop:
            return Lollipop(d, x, y);
    }
    // Reached only for a dish value outside the listed cases, and then the tile is flat base
    // colour.
    return d.base;
}

}  // namespace tz::deflib
