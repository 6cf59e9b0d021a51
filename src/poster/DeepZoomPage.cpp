/*
 * Builds the viewer page by copying a fixed HTML template and filling in its four placeholders.
 * The title is HTML-escaped, the tiles folder is escaped for a double-quoted script string, and
 * the size numbers go in as decimal text. The embedded script recomputes the level sizes by
 * halving with rounding up, matching the pyramid's folders. It keeps the tile images on screen in
 * a map keyed "level/column_row" and always draws the largest one-tile level under the level that
 * matches the zoom. After each draw it removes the images that are no longer in view.
 */
#include "poster/DeepZoomPage.h"

#include <cstdio>

namespace tz {
namespace {

// The page, with @TITLE@, @FILES@, @WIDTH@ and @HEIGHT@ to fill in.
constexpr char kPage[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>@TITLE@</title>
<style>
html, body { margin: 0; height: 100%; overflow: hidden; background: #1e1e1e; }
#view { position: absolute; inset: 0; cursor: grab; touch-action: none; }
#view img { position: absolute; user-select: none; -webkit-user-drag: none; }
#help { position: absolute; left: 8px; bottom: 6px; color: #bbb; font: 12px sans-serif; }
</style>
</head>
<body>
<div id="view"></div>
<div id="help">Drag to move, wheel or + and - to zoom, 0 to fit</div>
<script>
"use strict";
(function () {
    const poster = { width: @WIDTH@, height: @HEIGHT@, tile: 256, files: "@FILES@" };
    const view = document.getElementById("view");
    // Level sizes from the one-pixel level 0 up to the poster itself, each twice the one before.
    const levels = [];
    for (let w = poster.width, h = poster.height; ; w = Math.ceil(w / 2), h = Math.ceil(h / 2)) {
        levels.unshift([w, h]);
        if (w === 1 && h === 1) break;
    }
    const last = levels.length - 1;
    // The largest level of one tile, always drawn under the sharper one while that loads.
    let base = 0;
    while (base < last && levels[base + 1][0] <= poster.tile && levels[base + 1][1] <= poster.tile) base++;
    let scale = 1, left = 0, top = 0;  // screen pixels a poster pixel; the poster point at the view's corner
    let fitScale = 1;
    const shown = new Map();

    function levelFor(s) {
        return last - Math.max(0, Math.min(last, Math.floor(Math.log2(1 / s))));
    }

    function place(level, box, wanted) {
        const f = 2 ** (last - level), t = poster.tile, [lw, lh] = levels[level];
        const c0 = Math.max(0, Math.floor(left / f / t));
        const c1 = Math.min(Math.ceil(lw / t) - 1, Math.floor((left + box.width / scale) / f / t));
        const r0 = Math.max(0, Math.floor(top / f / t));
        const r1 = Math.min(Math.ceil(lh / t) - 1, Math.floor((top + box.height / scale) / f / t));
        for (let r = r0; r <= r1; r++) {
            for (let c = c0; c <= c1; c++) {
                const key = level + "/" + c + "_" + r;
                wanted.add(key);
                let img = shown.get(key);
                if (!img) {
                    img = new Image();
                    img.alt = "";
                    img.style.zIndex = String(level);
                    img.src = encodeURIComponent(poster.files) + "/" + key + ".jpg";
                    view.appendChild(img);
                    shown.set(key, img);
                }
                const x0 = Math.round((c * t * f - left) * scale);
                const y0 = Math.round((r * t * f - top) * scale);
                const x1 = Math.round((Math.min((c + 1) * t, lw) * f - left) * scale);
                const y1 = Math.round((Math.min((r + 1) * t, lh) * f - top) * scale);
                img.style.left = x0 + "px";
                img.style.top = y0 + "px";
                img.style.width = (x1 - x0) + "px";
                img.style.height = (y1 - y0) + "px";
            }
        }
    }

    function draw() {
        const box = view.getBoundingClientRect();
        const wanted = new Set();
        place(base, box, wanted);
        const sharp = levelFor(scale);
        if (sharp !== base) place(sharp, box, wanted);
        for (const [key, img] of shown) {
            if (!wanted.has(key)) {
                img.remove();
                shown.delete(key);
            }
        }
    }

    function fit() {
        const box = view.getBoundingClientRect();
        fitScale = scale = Math.min(box.width / poster.width, box.height / poster.height);
        left = (poster.width - box.width / scale) / 2;
        top = (poster.height - box.height / scale) / 2;
        draw();
    }

    // Zooms by `factor` keeping the poster point under (x, y) of the view in place.
    function zoomAt(factor, x, y) {
        const px = left + x / scale, py = top + y / scale;
        scale = Math.min(Math.max(scale * factor, fitScale / 2), 16);
        left = px - x / scale;
        top = py - y / scale;
        draw();
    }

    view.addEventListener("wheel", function (e) {
        e.preventDefault();
        const box = view.getBoundingClientRect();
        zoomAt(Math.exp(-e.deltaY * 0.002), e.clientX - box.left, e.clientY - box.top);
    }, { passive: false });
    let drag = null;
    view.addEventListener("pointerdown", function (e) {
        drag = { x: e.clientX, y: e.clientY };
        view.setPointerCapture(e.pointerId);
        view.style.cursor = "grabbing";
    });
    view.addEventListener("pointermove", function (e) {
        if (!drag) return;
        left -= (e.clientX - drag.x) / scale;
        top -= (e.clientY - drag.y) / scale;
        drag = { x: e.clientX, y: e.clientY };
        draw();
    });
    view.addEventListener("pointerup", function () {
        drag = null;
        view.style.cursor = "grab";
    });
    window.addEventListener("keydown", function (e) {
        const box = view.getBoundingClientRect();
        if (e.key === "+" || e.key === "=") zoomAt(1.5, box.width / 2, box.height / 2);
        if (e.key === "-") zoomAt(1 / 1.5, box.width / 2, box.height / 2);
        if (e.key === "0") fit();
    });
    // A window resized while the whole poster is shown shows it whole again.
    window.addEventListener("resize", function () {
        if (scale === fitScale) fit(); else draw();
    });
    fit();
})();
</script>
</body>
</html>
)";

// Replaces every occurrence, restarting each search just after the inserted text, so text inside a
// replacement is never matched again. For example, with "a@TITLE@b" and "X" the match at index 1
// gives "aXb", and the next search starts at index 2.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Text as HTML shows it literally.
std::string HtmlText(const std::string& text) {
    // Special characters become entities and every other byte passes through unchanged, so
    // multi-byte UTF-8 titles survive intact. For example, Tom & "Jerry" becomes Tom &amp;
    // &quot;Jerry&quot;.
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Text inside a script's double-quoted string: the characters that could end the string or the
// script written as \u escapes.
std::string ScriptString(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"' || c == '<' || c == '>' || c == '&' || c == '\n' || c == '\r') {
            // Eight bytes hold the six characters of the escape plus the terminating null.
            char escape[8];
            // Only ASCII characters reach this point; the cast keeps the value non-negative for
            // the hex format.
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The placeholders are filled in a fixed order, and each one occurs once in the template. Width
// and height need no escaping, because to_string gives plain digits such as 12000.
std::string DeepZoomPage(const std::string& title, const std::string& filesFolder, int width,
                         int height) {
    // Works on a copy, so the template constant stays unchanged for later calls.
    std::string page = kPage;
    ReplaceAll(page, "@TITLE@", HtmlText(title));
    ReplaceAll(page, "@FILES@", ScriptString(filesFolder));
    ReplaceAll(page, "@WIDTH@", std::to_string(width));
    ReplaceAll(page, "@HEIGHT@", std::to_string(height));
    return page;
}

}  // namespace tz
