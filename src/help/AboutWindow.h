#pragma once

#include <string>
#include <string_view>

namespace tz {

// The about window's client area at 96 dots per inch; the picture fills it.
inline constexpr int kAboutDesignWidth = 500;
inline constexpr int kAboutDesignHeight = 167;

// Client width that keeps the about picture's proportions at `clientHeight`: rounded (halves to
// even) clientHeight x imageWidth / imageHeight. A picture without height takes the design
// proportions.
int AboutClientWidth(int clientHeight, int imageWidth, int imageHeight);

// The maker's web address shown as the about window's link: the host of the update server's
// site address; empty when the update server is off.
std::string MakerAddressCaption(std::string_view updateServer);

enum class HelpDocument { Chm, Pdf };

// ProgramFolder + "/Tessarin Zudi Help.chm" or ".pdf".
std::string HelpDocumentFile(const std::string& programFolder, HelpDocument document);

}  // namespace tz
