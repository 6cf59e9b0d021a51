#include <algorithm>
#include <filesystem>

#include "base/IniFile.h"
#include "base/TextUtil.h"
#include "lang/NoticeText.h"
#include "output/ProjectFile.h"
#include "output/ProjectKeys.h"
#include "output/XtraLevel.h"
#include "workspace/LogbookActions.h"
#include "workspace/Preferences.h"
#include "workspace/UsageLimitsFile.h"

namespace tz {
namespace {

using namespace project;

// Keeps ProjectLoading set while a project is applied, and clears it at every way out.
class ProjectLoadingScope {
  public:
    explicit ProjectLoadingScope(Workspace& work) : work_(work) { work_.ProjectLoading = true; }
    ~ProjectLoadingScope() { work_.ProjectLoading = false; }
    ProjectLoadingScope(const ProjectLoadingScope&) = delete;
    ProjectLoadingScope& operator=(const ProjectLoadingScope&) = delete;

  private:
    Workspace& work_;
};

bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

Status NotLoaded(Status failure, Notice notice) {
    return failure.Tell(notice.Add(Numbered(TextId::ProjectNotLoaded)));
}

Status NotLoaded(const std::string& reason, TextId text) {
    return NotLoaded(Status::Error(ErrorKind::NotFound, reason),
                     Notice::Warning().Add(Numbered(text)));
}

// Moves a bar to `value`, brought into its range; a bar that moves runs its change handling.
void SetBar(Workspace& work, BarValue Workspace::*bar, int value, const ProjectHooks& hooks) {
    BarValue& control = work.*bar;
    const int position = std::clamp(value, control.Min, control.Max);
    if (position == control.Position) return;
    control.Position = position;
    if (hooks.BarMoved) hooks.BarMoved(bar);
}

void ApplyCreationValues(Workspace& work, const IniFile& ini, const ProjectHooks& hooks) {
    for (const BarKey& key : kSettingsBars)
        SetBar(work, key.Bar, ini.ReadInteger(kSettings, key.Key, key.Default), hooks);
    for (const BoxKey& key : kPreferenceBoxes)
        work.Prefs.*key.Box = ini.ReadBool(kPreferences, key.Key, key.Default);
    work.Prefs.Override = ini.ReadBool(kSettings, "Override", kDefaultOverride);
    work.Prefs.MaxSpin = ClampMaxSize(ini.ReadInteger(kSettings, "MaxSize", kDefaultMaxSize));
    // Projects written before the limits existed have none.
    work.Prefs.Limits = ReadUsageLimits(ini);
}

// Ok; for an older project, with the warning that it has no Xtra large settings.
Status ApplyXtraLarge(Workspace& work, const IniFile& ini, const ProjectHooks& hooks) {
    if (!ini.HasSection(kXtraLarge)) {
        // An older project. The mode goes off with its menu item, so the window never shows the
        // Xtra large group while the normal renderer would run.
        const bool wasOn = work.XtraLargeOn;
        work.XtraLargeOn = false;
        if (wasOn && hooks.XtraLarge) hooks.XtraLarge(false);
        return Status::Ok().Tell(Notice::Warning()
                                     .Add(Numbered(TextId::XtraSettingsMissing))
                                     .Add(Numbered(TextId::OlderProjectFile)));
    }
    // The project's mode, whichever was on before.
    const bool wasOn = work.XtraLargeOn;
    work.XtraLargeOn = ini.ReadBool(kXtraLarge, "On", kDefaultXtraOn);
    if (wasOn && !work.XtraLargeOn && hooks.XtraLarge) hooks.XtraLarge(false);
    work.XtraAutoEnhance = ini.ReadBool(kXtraLarge, "Active", kDefaultXtraActive);
    SetBar(work, &Workspace::XXLBar, ini.ReadInteger(kXtraLarge, "XtraBar", kDefaultXtraBar),
           hooks);
    const int level = std::clamp(ini.ReadInteger(kXtraLarge, "Enhancement", kDefaultEnhancement), 0,
                                 kMaxEnhancement);
    work.XtraEnhanceLevel = static_cast<uint8_t>(level);
    if (level >= 1) work.XtraLevelButton = level;
    return Status::Ok();
}

// A file named relative to the project: taken from the project's folder, not from wherever
// the program was started.
std::string FromProjectFolder(const std::string& projectFile, const std::string& path) {
    const std::filesystem::path named(path);
    if (path.empty() || named.is_absolute()) return path;
    return (std::filesystem::path(projectFile).parent_path() / named).lexically_normal().string();
}

Status Run(const std::function<Status()>& load) {
    return load ? load() : Status::Ok();
}

}  // namespace

Status ApplyProject(Workspace& work, const std::string& projectFile, const ProjectHooks& hooks) {
    if (work.ProjectLoading)
        return Status::Error(ErrorKind::InvalidArgument, "a project is being loaded already");
    ProjectLoadingScope loading(work);

    IniFile ini;
    if (Status read = ini.Load(projectFile); !read)
        return NotLoaded(read, Notice::Warning().AddDetail(read.message()));
    const std::string source = FromProjectFolder(projectFile, ini.ReadString(kFiles, "Source", ""));
    if (!IsExistingFile(source))
        return NotLoaded(source + ": the project's picture is missing",
                         TextId::ProjectSourceMissing);
    const std::string library =
        FromProjectFolder(projectFile, ini.ReadString(kFiles, "Library", ""));
    if (!IsExistingFile(library))
        return NotLoaded(library + ": the project's library is missing",
                         TextId::ProjectLibraryMissing);

    // Logged once the project is known to be loadable, so a refused one is not reported loaded.
    AddLogLine(work, InterfaceText(TextId::ProjectLoaded) + ": " +
                         std::filesystem::path(projectFile).filename().string());
    const std::string previousSource = work.SourceFile;
    const std::string previousLibrary = work.LibraryBase;
    work.SourceFile = source;
    work.LibraryBase = DropLastCharacters(library, 4);
    ApplyCreationValues(work, ini, hooks);
    const Status xtraApplied = ApplyXtraLarge(work, ini, hooks);
    if (hooks.ResetEnhanceButton) hooks.ResetEnhanceButton();
    MaxBitmapSize(work);

    // A file that does not load is not remembered as the program's own.
    const Status libraryLoaded = Run(hooks.LoadLibrary);
    if (!libraryLoaded) work.LibraryBase = previousLibrary;
    // The tile-size bar's range is the library's: the project's size once more, now it is known.
    SetBar(work, &Workspace::SizeBar, ini.ReadInteger(kSettings, "Size", kSettingsBars[0].Default),
           hooks);
    const Status pictureLoaded = Run(hooks.LoadPicture);
    if (!pictureLoaded) work.SourceFile = previousSource;
    if (work.XtraLargeOn && hooks.XtraLarge) hooks.XtraLarge(true);
    AutoBoxSet(work);
    if (hooks.Refresh) hooks.Refresh();
    return FirstFailure({xtraApplied, libraryLoaded, pictureLoaded});
}

Status LoadProject(Workspace& work, const std::string& chosenFile, const ProjectHooks& hooks) {
    if (chosenFile.empty()) return Status::Error(ErrorKind::Cancelled, "no project chosen");
    return ApplyProject(work, chosenFile, hooks);
}

}  // namespace tz
