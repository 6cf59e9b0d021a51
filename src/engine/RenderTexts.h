#pragma once

namespace tz::render_texts {

// Interface texts both renderers show in the status bar and the Logbook.
inline constexpr int kAnalyzingColours = 24;
inline constexpr int kRenderingMosaic = 25;
inline constexpr int kLoadingViewer = 26;
inline constexpr int kEnlarging = 105;
inline constexpr int kTooLargeError = 246;
inline constexpr int kReduceSize = 247;
inline constexpr int kTooLargeLog = 248;

}  // namespace tz::render_texts
