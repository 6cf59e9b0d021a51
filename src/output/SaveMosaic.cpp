#include "output/SaveMosaic.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/ComposeViewedPicture.h"
#include "app/FileSystem.h"
#include "app/Folders.h"
#include "app/FrontEnd.h"
#include "app/ImageIO.h"
#include "app/LogbookActions.h"
#include "app/Rounding.h"
#include "lang/Texts.h"

namespace tz {
namespace {

constexpr int kSavingResultText = 33;
constexpr int kFileSavedAsText = 233;
constexpr int kFileSizeText = 234;

// Tells the user why nothing was saved; the Logbook stays silent about a file that was not made.
Status Refuse(const Status& failure) {
    CurrentFrontEnd().ShowWarning("The mosaic could not be saved.\n" + failure.message());
    return failure;
}

Status NoMosaic() {
    return Status::Error(ErrorKind::InvalidArgument, "There is no mosaic to save.");
}

// In normal mode an un-enhanced mosaic is saved as the viewer composes it.
bool ComposesOnSave(const Workspace& work) {
    return !work.XtraLargeOn && !work.Enhanced;
}

// The picture to write; in normal mode OutputPicture, composed first unless it is enhanced.
Status PictureToSave(Workspace& work, const Picture* xtraPicture, const Picture*& picture) {
    if (work.XtraLargeOn) {
        picture = xtraPicture;
    } else {
        if (ComposesOnSave(work)) {
            if (Status s = ComposeViewedPicture(work, work.OutputPicture); !s) return s;
        }
        picture = &work.OutputPicture;
    }
    if (!picture || picture->Empty()) return NoMosaic();
    return Status::Ok();
}

Status WriteMosaic(Workspace& work, const std::string& fileName, const Picture* xtraPicture,
                   ComposedPicture composed) {
    const int quality = std::clamp(work.Prefs.JpegQuality, 0, 100);
    if (composed == ComposedPicture::NotKept && ComposesOnSave(work) && SavesAsJpeg(fileName)) {
        const PictureBands bands = ComposedBands(work);
        if (bands.Width == 0 || bands.Height == 0) return NoMosaic();
        return SaveJpegBands(bands, fileName, quality);
    }
    const Picture* picture = nullptr;
    if (Status s = PictureToSave(work, xtraPicture, picture); !s) return s;
    return SavePictureFile(*picture, fileName, quality);
}

}  // namespace

std::string ProposedMosaicName(const std::string& sourceName) {
    const size_t dot = sourceName.rfind('.');
    return sourceName.substr(0, dot) + "_mosaic.jpg";
}

std::string MosaicSaveFolder(const Workspace& work) {
    return work.DesktopFolder.empty() ? HomeFolder() : work.DesktopFolder;
}

std::string FileSizeLine(int64_t bytes) {
    const double kilobytes = static_cast<double>(bytes) / 1024;
    char number[64];
    if (kilobytes < 1000) {
        std::snprintf(number, sizeof number, "%lld kb",
                      static_cast<long long>(RoundHalfEven(kilobytes)));
    } else {
        std::snprintf(number, sizeof number, "%2.1f Mb", static_cast<double>(bytes) / 1024000);
    }
    return InterfaceText(kFileSizeText) + ": " + number;
}

Status SaveMosaic(Workspace& work, const ChooseSaveFile& choose, const Picture* xtraPicture) {
    const std::optional<std::string> chosen =
        choose(ProposedMosaicName(work.SourceName), MosaicSaveFolder(work));
    if (!chosen || chosen->empty()) return Status::Error(ErrorKind::Cancelled, "not saved");
    CurrentFrontEnd().SetStatus(InterfaceText(kSavingResultText));
    CurrentFrontEnd().PumpMessages();
    return SaveChosenFile(work, *chosen, xtraPicture);
}

Status SaveChosenFile(Workspace& work, const std::string& fileName, const Picture* xtraPicture,
                      ComposedPicture composed) {
    FrontEnd& frontEnd = CurrentFrontEnd();
    frontEnd.SetProgressMaximum(100);
    const Status saved = WriteMosaic(work, fileName, xtraPicture, composed);
    frontEnd.SetProgress(0);
    if (!saved) return Refuse(saved);

    work.LastSavedSize = FileSizeOf(fileName);
    AddLogLine(work, InterfaceText(kFileSavedAsText) + ": " +
                         std::filesystem::path(fileName).filename().string());
    AddLogLine(work, FileSizeLine(work.LastSavedSize));
    return Status::Ok();
}

}  // namespace tz
