/*
 * Loads the start-up picture and library, falling back to defaults when the remembered ones fail.
 * LoadStartupPicture tries ws.SourceFile, then the built-in picture. LoadStartupLibrary tries the
 * remembered LibraryBase, then the default library file, then the program folder's template,
 * skipping any that equal the remembered base. It gathers the first failure's notices into one
 * warning.
 */
#include "library/StartupFiles.h"

#include "base/TextUtil.h"
#include "lang/NoticeText.h"
#include "library/LibraryLoader.h"
#include "workspace/DefaultLibrary.h"
#include "workspace/Settings.h"
#include "workspace/Startup.h"

namespace tz {
namespace {

Status LoadBase(Workspace& ws, const std::string& base, const AnalysisHooks& hooks) {
    ws.LibraryBase = base;
    return LoadLibrary(ws, LibraryCaller::StartUp, {}, hooks);
}

// The lines of all the outcome's notices as one warning, so that a step of several attempts
// tells the user once.
Notice OneWarning(const Status& outcome) {
    Notice warning = Notice::Warning();
    for (const Notice& notice : outcome.notices())
        warning.AddLinesOf(notice);
    return warning;
}

}  // namespace

PictureLoadOutcome LoadStartupPicture(Workspace& ws, const PictureLoadOptions& options) {
    PictureLoadOutcome remembered = LoadPicture(ws, ws.SourceFile, options);
    if (remembered.Result) return remembered;
    // Captured before the second attempt, so the notice can say why the remembered picture failed.
    const std::string reason = ws.SourceFile + ": " + remembered.Result.message();
    PictureLoadOutcome builtIn = LoadPicture(ws, UseBuiltInPicture(ws), options);
    // When the built-in picture fails too, the first failure is returned, so its notices reach the
    // user.
    if (!builtIn.Result) return remembered;
    builtIn.Result.Tell(
        Notice::Information().Add(Numbered(Message::StartPictureReplaced)).AddDetail(reason));
    return builtIn;
}

Status LoadStartupLibrary(Workspace& ws, const AnalysisHooks& hooks) {
    const std::string remembered = ws.LibraryBase;
    const Status loaded = LoadBase(ws, remembered, hooks);
    if (loaded) return loaded;
    Notice warning = OneWarning(loaded);
    for (const std::string& file :
         {DefaultLibraryFile(ws), DefaultLibraryTemplate(ws.ProgramFolder)}) {
        const std::string fallback = DropLastCharacters(file, 4);
        // Skipped so that a base that has just failed is not loaded a second time.
        if (fallback == remembered) continue;
        // A failing fallback's own notices are dropped; on success the warning carries the first
        // failure's lines plus StartLibraryReplaced.
        if (LoadBase(ws, fallback, hooks))
            return Status::Ok().Tell(warning.Add(Numbered(Message::StartLibraryReplaced)));
    }
    // Needed because LoadLibrary restores the base it found on entry, which is the last fallback
    // set by LoadBase, not the remembered one.
    ws.LibraryBase = remembered;
    // Keeps the first attempt's kind and message, but carries only the merged warning instead of
    // the original notices.
    Status failed = Status::Error(loaded.kind(), loaded.message());
    if (!warning.lines().empty()) failed.Tell(warning);
    return failed;
}

}  // namespace tz
