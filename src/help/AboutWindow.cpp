/*
 * Helpers for the about window: its width from the picture's proportions, the maker link taken
 * from the update server's host, and a help document's path.
 */
#include "help/AboutWindow.h"

#include "base/Rounding.h"
#include "update/UpdateAddress.h"

namespace tz {

int AboutClientWidth(int clientHeight, int imageWidth, int imageHeight) {
    if (imageHeight <= 0) {
        imageWidth = kAboutDesignWidth;
        imageHeight = kAboutDesignHeight;
    }
    // For example, height 100 with the 500 x 167 design gives 299.4, rounded to 299.
    return Round(static_cast<double>(clientHeight) * imageWidth / imageHeight);
}

std::string MakerAddressCaption(std::string_view updateServer) {
    return AddressHost(SiteAddress(updateServer));
}

std::string HelpDocumentFile(const std::string& programFolder, HelpDocument document) {
    return programFolder +
           (document == HelpDocument::Chm ? "/Tessarin Zudi Help.chm" : "/Tessarin Zudi Help.pdf");
}

}  // namespace tz
