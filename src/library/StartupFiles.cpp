#include "library/StartupFiles.h"

#include "base/TextUtil.h"
#include "lang/Texts.h"
#include "library/LibraryLoader.h"
#include "workspace/CollectedMessages.h"
#include "workspace/DefaultLibrary.h"
#include "workspace/Settings.h"
#include "workspace/Startup.h"

namespace tz {
namespace {

Status LoadBase(Workspace& ws, const std::string& base, const AnalysisHooks& hooks) {
    ws.LibraryBase = base;
    return LoadLibrary(ws, LibraryCaller::StartUp, {}, hooks);
}

}  // namespace

PictureLoadOutcome LoadStartupPicture(Workspace& ws, const PictureLoadOptions& options,
                                      std::string& message) {
    message.clear();
    PictureLoadOutcome remembered = LoadPicture(ws, ws.SourceFile, options);
    if (remembered.Result) return remembered;
    const std::string reason = ws.SourceFile + ": " + remembered.Result.message();
    PictureLoadOutcome builtIn = LoadPicture(ws, UseBuiltInPicture(ws), options);
    if (!builtIn.Result) return remembered;
    message = MessageText(Message::StartPictureReplaced) + "\n" + reason;
    return builtIn;
}

Status LoadStartupLibrary(Workspace& ws, const AnalysisHooks& hooks, std::string& message) {
    message.clear();
    const std::string remembered = ws.LibraryBase;
    Status loaded;
    {
        const CollectedMessages reasons(ws);
        loaded = LoadBase(ws, remembered, hooks);
        message = reasons.Text();
    }
    if (loaded) return loaded;
    for (const std::string& file :
         {DefaultLibraryFile(ws), DefaultLibraryTemplate(ws.ProgramFolder)}) {
        const std::string fallback = DropLastCharacters(file, 4);
        if (fallback == remembered) continue;
        const CollectedMessages ignored(ws);
        if (LoadBase(ws, fallback, hooks)) {
            message += "\n" + MessageText(Message::StartLibraryReplaced);
            return Status::Ok();
        }
    }
    ws.LibraryBase = remembered;
    return loaded;
}

}  // namespace tz
