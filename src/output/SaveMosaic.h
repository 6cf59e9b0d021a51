#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Picture.h"
#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// The name proposed for a saved mosaic: `sourceName` with the part from its last dot on replaced
// by "_mosaic.jpg", or with "_mosaic.jpg" appended when it has no dot ("beach.png" gives
// "beach_mosaic.jpg", "scan" gives "scan_mosaic.jpg").
std::string ProposedMosaicName(const std::string& sourceName);

// The folder the save dialog starts in: DesktopFolder, or the home folder when the platform names
// no desktop.
std::string MosaicSaveFolder(const Workspace& work);

// The Logbook line that reports a saved file's size: "File size: 500 kb" below 1000 kilobytes of
// 1024 bytes (rounded, halves to even), else "File size: 2.4 Mb" with megabytes of 1 024 000
// bytes. So 1 023 999 bytes give "1000 kb" and 1 024 000 bytes "1.0 Mb".
std::string FileSizeLine(int64_t bytes);

// Asks the user for the file to save to (the save dialog): gets the proposed file name and the
// start folder, returns the chosen path, or nothing when the user cancels.
using ChooseSaveFile = std::function<std::optional<std::string>(const std::string& proposedName,
                                                                const std::string& startFolder)>;

// The "Save mosaic" command: without a mosaic of the current mode returns NoMosaicRefusal(),
// asking nothing. Otherwise proposes a name, lets `choose` ask for the file and, unless
// the user cancels (Cancelled, nothing written or logged), shows "Saving result" and runs
// SaveChosenFile.
// `xtraPicture` is the Xtra large viewer's picture, needed in Xtra large mode only.
Status SaveMosaic(Workspace& work, const ChooseSaveFile& choose,
                  const Picture* xtraPicture = nullptr);

// What saving an un-enhanced mosaic in normal mode leaves in OutputPicture.
enum class ComposedPicture {
    Kept,  // the composed picture, which is what a later print uses too
    // For a caller that ends after saving (the command-line tool): a JPEG file is composed band
    // by band while it is written, never held whole, and OutputPicture stays as it was; other
    // formats are composed into OutputPicture as with Kept.
    NotKept,
};

// Writes the mosaic to `fileName`, whole or not at all; without a mosaic of the current mode
// (MosaicOfMode) its refusal is returned and nothing is written. The format follows the extension
// as SavePictureFile chooses it, at Prefs.JpegQuality; an extension without a writer is refused. In
// normal mode the picture is OutputPicture, first rebuilt with ComposeViewedPicture unless it holds
// an enhanced result (see `composed`); in Xtra large mode (XtraLargeOn) it is `xtraPicture`. On
// success LastSavedSize is the file's size and the Logbook gets "File saved as: <name>" and the
// size line. A failure comes with a warning notice giving the reason; nothing is logged,
// LastSavedSize keeps its value and an existing file of that name is left as it was.
Status SaveChosenFile(Workspace& work, const std::string& fileName,
                      const Picture* xtraPicture = nullptr,
                      ComposedPicture composed = ComposedPicture::Kept);

// Where the automatic save writes when `wanted` is asked for: `wanted` itself when no file is
// there or the automatic save wrote it in this run of the program (AutoSavedFiles), otherwise the
// first of "NAME (2).EXT", "NAME (3).EXT", ... up to 9999 that is free by the same rule (empty
// when none is). A file the user made is never replaced without being asked.
std::string AutoSaveTarget(const Workspace& work, const std::string& wanted);

// The automatic save, without a dialog: SaveChosenFile to AutoSaveTarget(wanted), which is then
// remembered in AutoSavedFiles; a name other than `wanted` is told in the Logbook.
Status SaveAutomatically(Workspace& work, const std::string& wanted,
                         const Picture* xtraPicture = nullptr);

// The automatic save of a finished Xtra large mosaic: SaveAutomatically to the name a save would
// propose, in the save dialog's start folder (MosaicSaveFolder).
Status AutoSaveXtraMosaic(Workspace& work, const Picture& xtraPicture);

}  // namespace tz
