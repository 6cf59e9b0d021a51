/*
 * Writes the finished mosaic to a file, either after the save dialog (SaveMosaic) or without one
 * (SaveAutomatically, AutoSaveXtraMosaic); every route ends in SaveChosenFile. SaveChosenFile
 * checks for a mosaic of the current mode, writes through WriteMosaic and, on success, records the
 * file size and logs the name. WriteMosaic chooses what to write: the Xtra large picture;
 * OutputPicture as it stands when enhanced; OutputPicture recomposed from the viewer; or, for a
 * NotKept JPEG, bands composed while writing. AutoSavedFiles persists across calls, so the
 * automatic save may replace its own files but takes a numbered name beside any other file.
 */
#include "output/SaveMosaic.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/FileSystem.h"
#include "base/FrontEnd.h"
#include "base/Rounding.h"
#include "engine/CurrentMosaic.h"
#include "imageio/ImageIO.h"
#include "lang/NoticeText.h"
#include "viewer/ComposeViewedPicture.h"
#include "workspace/Folders.h"
#include "workspace/LogbookActions.h"

namespace tz {
namespace {

// The automatic save looks this far for a free numbered name ("NAME (2).jpg", ...).
constexpr int kMaxNumberedNames = 9999;

// Tells the user why nothing was saved, unless the failure does so itself; the Logbook stays
// silent about a file that was not made.
Status Refused(Status failure) {
    // Only a failure without notices of its own gets the generic warning, so a reason is not told
    // twice.
    if (failure.notices().empty())
        failure.Tell(Notice::Warning().Add(Numbered(Message::MosaicNotSaved), failure.message()));
    return failure;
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
            // Composing replaces OutputPicture's content; a failed composition returns before
            // `picture` is set.
            if (Status s = ComposeViewedPicture(work, work.OutputPicture); !s) return s;
        }
        picture = &work.OutputPicture;
    }
    // Also catches Xtra large mode with a null `xtraPicture`.
    if (!picture || picture->Empty()) return NoMosaicRefusal();
    return Status::Ok();
}

Status WriteMosaic(Workspace& work, const std::string& fileName, const Picture* xtraPicture,
                   ComposedPicture composed) {
    // Out-of-range preferences are pulled in, e.g. 120 becomes 100.
    const int quality = std::clamp(work.Prefs.JpegQuality, 0, 100);
    // All three conditions must hold; otherwise a NotKept save of another format falls through and
    // composes into OutputPicture as Kept does.
    if (composed == ComposedPicture::NotKept && ComposesOnSave(work) && SavesAsJpeg(fileName)) {
        const PictureBands bands = ComposedBands(work);
        if (bands.Width == 0 || bands.Height == 0) return NoMosaicRefusal();
        return SaveJpegBands(bands, fileName, quality);
    }
    const Picture* picture = nullptr;
    if (Status s = PictureToSave(work, xtraPicture, picture); !s) return s;
    return SavePictureFile(*picture, fileName, quality);
}

bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Two spellings of one file, such as "out/x.jpg" and "out/./x.jpg", compare equal.
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

bool WrittenByAutoSave(const Workspace& work, const std::string& file) {
    return std::any_of(work.AutoSavedFiles.begin(), work.AutoSavedFiles.end(),
                       [&](const std::string& saved) { return SamePath(saved, file); });
}

}  // namespace

std::string ProposedMosaicName(const std::string& sourceName) {
    const size_t dot = sourceName.rfind('.');
    // When there is no dot, rfind gives npos and the whole name is kept; "my.photo.png" gives
    // "my.photo_mosaic.jpg".
    return sourceName.substr(0, dot) + "_mosaic.jpg";
}

std::string MosaicSaveFolder(const Workspace& work) {
    return work.DesktopFolder.empty() ? HomeFolder() : work.DesktopFolder;
}

std::string FileSizeLine(int64_t bytes) {
    const double kilobytes = static_cast<double>(bytes) / 1024;
    char number[64];
    // The test uses the unrounded value, so 999.6 kilobytes print as "1000 kb". Above it, 2 500
    // 000 bytes give 2.44, shown as "2.4 Mb".
    if (kilobytes < 1000) {
        std::snprintf(number, sizeof number, "%lld kb",
                      static_cast<long long>(RoundHalfEven(kilobytes)));
    } else {
        std::snprintf(number, sizeof number, "%2.1f Mb", static_cast<double>(bytes) / 1024000);
    }
    return InterfaceText(TextId::FileSize) + ": " + number;
}

Status SaveMosaic(Workspace& work, const ChooseSaveFile& choose, const Picture* xtraPicture) {
    // Checked before the dialog, so the user is not asked for a file when nothing can be saved.
    if (Status held = MosaicOfMode(work); !held) return held;
    const std::optional<std::string> chosen =
        choose(ProposedMosaicName(work.SourceName), MosaicSaveFolder(work));
    if (!chosen || chosen->empty()) return Status::Error(ErrorKind::Cancelled, "not saved");
    work.Front->SetStatus(InterfaceText(TextId::SavingResult));
    // Pumped so the status text shows before the write holds the thread.
    work.Front->PumpMessages();
    return SaveChosenFile(work, *chosen, xtraPicture);
}

Status SaveChosenFile(Workspace& work, const std::string& fileName, const Picture* xtraPicture,
                      ComposedPicture composed) {
    if (Status held = MosaicOfMode(work); !held) return held;
    FrontEnd& frontEnd = *work.Front;
    frontEnd.SetProgressMaximum(100);
    const Status saved = WriteMosaic(work, fileName, xtraPicture, composed);
    // Reset whatever the outcome.
    frontEnd.SetProgress(0);
    if (!saved) return Refused(saved);

    work.LastSavedSize = FileSizeOf(fileName);
    AddLogLine(work, InterfaceText(TextId::FileSavedAs) + ": " +
                         std::filesystem::path(fileName).filename().string());
    AddLogLine(work, FileSizeLine(work.LastSavedSize));
    return Status::Ok();
}

std::string AutoSaveTarget(const Workspace& work, const std::string& wanted) {
    namespace fs = std::filesystem;
    const fs::path path(wanted);
    // The stem keeps the folder: "/d/beach_mosaic.jpg" gives "/d/beach_mosaic" and, later,
    // "/d/beach_mosaic (2).jpg".
    const std::string stem = (path.parent_path() / path.stem()).string();
    const std::string extension = path.extension().string();
    std::string candidate = wanted;
    // The first pass tests `wanted` itself; each pass then prepares the next numbered name.
    for (int n = 2; n <= kMaxNumberedNames; ++n) {
        std::error_code ec;
        // symlink_status does not follow links, so any link, even a broken one, counts as
        // occupied; an error other than absence also leaves the name taken.
        const bool free = fs::symlink_status(candidate, ec).type() == fs::file_type::not_found;
        if (free || WrittenByAutoSave(work, candidate)) return candidate;
        candidate = stem + " (" + std::to_string(n) + ")" + extension;
    }
    return {};
}

Status SaveAutomatically(Workspace& work, const std::string& wanted, const Picture* xtraPicture) {
    const std::string file = AutoSaveTarget(work, wanted);
    if (file.empty())
        return Refused(Status::Error(ErrorKind::WriteFailed, "no free name beside " + wanted));
    const Status saved = SaveChosenFile(work, file, xtraPicture);
    if (!saved) return saved;
    // Recorded only after a successful write and only once, so the next automatic save may replace
    // this file.
    if (!WrittenByAutoSave(work, file)) work.AutoSavedFiles.push_back(file);
    if (file != wanted)
        AddLogLine(work, MessageText(Message::AutoSavedUnderNewName) + " " +
                             std::filesystem::path(file).filename().string());
    return saved;
}

Status AutoSaveXtraMosaic(Workspace& work, const Picture& xtraPicture) {
    return SaveAutomatically(
        work, MosaicSaveFolder(work) + "/" + ProposedMosaicName(work.SourceName), &xtraPicture);
}

}  // namespace tz
