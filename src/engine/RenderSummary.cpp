/*
 * Builds the summary lines a rendering logs: the head with the tile, grid and bitmap sizes, the
 * start time and the durations, each from a language text through printf formatting.
 */
#include "engine/RenderSummary.h"

#include <cstdarg>
#include <cstdio>

#include "lang/Texts.h"

namespace tz {
namespace {

// printf-style formatting into a string of any length (texts come from language files).
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // This first pass with no buffer only measures the length; it uses up args, which is why the
    // copy is needed for the second pass.
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // One extra byte holds vsnprintf's terminating null; a negative length (an encoding error)
    // gives an empty string.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    // Drops that null again.
    text.resize(text.size() - 1);
    return text;
}

std::string SecondsLine(TextId text, int64_t milliseconds, const char* format = "%s: %4.1f s") {
    // For example, 12345 milliseconds prints as 12.3 s, padded to at least four characters.
    return Format(format, InterfaceText(text).c_str(), static_cast<double>(milliseconds) / 1000.0);
}

}  // namespace

std::vector<std::string> SummaryHead(GridSize grid, int tileWidth, int tileHeight) {
    // 64-bit products keep a large grid's pixel size from overflowing int.
    const int64_t width = int64_t{grid.Columns} * tileWidth;
    const int64_t height = int64_t{grid.Rows} * tileHeight;
    return {
        "------- " + InterfaceText(TextId::RenderingSummary) + " -----------------",
        Format("%s: %d x %d", InterfaceText(TextId::SummaryTileSize).c_str(), tileWidth,
               tileHeight),
        Format("%s: %dH x %dV", InterfaceText(TextId::SummaryTiles).c_str(), grid.Columns,
               grid.Rows),
        Format("%s: %lldH x %lldV", InterfaceText(TextId::BitmapSize).c_str(),
               static_cast<long long>(width), static_cast<long long>(height)),
    };
}

std::string StartTimeLine(const std::tm& timeOfDay) {
    // Hours, minutes and seconds print as two digits each, as in 09:05:03.
    return Format("%s: %02d:%02d:%02d", InterfaceText(TextId::StartRendering).c_str(),
                  timeOfDay.tm_hour, timeOfDay.tm_min, timeOfDay.tm_sec);
}

std::string AnalyzingTimeLine(int64_t milliseconds) {
    return SecondsLine(TextId::AnalyzingTime, milliseconds);
}

std::string CreationTimeLine(int64_t milliseconds) {
    return SecondsLine(TextId::CreationTime, milliseconds);
}

std::string TotalTimeLine(int64_t milliseconds) {
    return SecondsLine(TextId::TotalCreationTime, milliseconds);
}

std::string XtraTotalTimeLine(int64_t milliseconds) {
    // The Xtra form's line has no colon after the text.
    return SecondsLine(TextId::TotalCreationTime, milliseconds, "%s %4.1f s");
}

std::string BitmapMegabytesLine(GridSize grid, int tileWidth, int tileHeight) {
    return Format("%s: %lld MB", InterfaceText(TextId::SummaryBitmapSize).c_str(),
                  static_cast<long long>(EstimatedBitmapMegabytes(grid, tileWidth, tileHeight)));
}

}  // namespace tz
