/*
 * Saves the creation settings as a project file. SaveProject asks for a name through the caller's
 * box and refuses one that cannot stand as a file name. It then makes sure ProjectsFolder exists
 * and hands WriteProject to EditIniFile as the edit for the file at ProjectFilePath. WriteProject
 * fills the sections from the Workspace using the key tables in ProjectKeys.h, which the loading
 * side reads back, so both agree on section and key names. Only a successful save is logged.
 */
#include <filesystem>

#include "base/FileNames.h"
#include "base/FileSystem.h"
#include "base/IniFile.h"
#include "base/TextUtil.h"
#include "lang/NoticeText.h"
#include "output/ProjectFile.h"
#include "output/ProjectKeys.h"
#include "workspace/LogbookActions.h"
#include "workspace/UsageLimitsFile.h"

namespace tz {
namespace {

using namespace project;

// Writes every project key in the order of a fresh project file; stops at the first refusal.
Status WriteProject(const Workspace& work, IniFile& ini) {
    // Each write runs only while every earlier one succeeded, so the Status returned is the first
    // refusal and later keys are not attempted.
    Status s = ini.WriteString(kFiles, "Source", work.SourceFile);
    // LibraryBase holds no extension: ".tlc" is added here, and loading drops the last four
    // characters again.
    if (s) s = ini.WriteString(kFiles, "Library", work.LibraryBase + ".tlc");
    for (const BarKey& bar : kSettingsBars) {
        if (s) s = ini.WriteInteger(kSettings, bar.Key, (work.*bar.Bar).Position);
    }
    for (const BoxKey& box : kPreferenceBoxes) {
        if (s) s = ini.WriteBool(kPreferences, box.Key, work.Prefs.*box.Box);
    }
    if (s) s = ini.WriteBool(kSettings, "Override", work.Prefs.Override);
    if (s) s = ini.WriteBool(kXtraLarge, "On", work.XtraLargeOn);
    if (s) s = ini.WriteBool(kXtraLarge, "Active", work.XtraAutoEnhance);
    if (s) s = ini.WriteInteger(kXtraLarge, "XtraBar", work.XXLBar.Position);
    if (s) s = ini.WriteInteger(kXtraLarge, "Enhancement", work.XtraEnhanceLevel);
    if (s) s = ini.WriteInteger(kSettings, "MaxSize", work.Prefs.MaxSpin);
    if (s) s = WriteUsageLimits(ini, work.Prefs.Limits);
    return s;
}

}  // namespace

std::string ProposedProjectName(const Workspace& work) {
    return DropLastCharacters(std::filesystem::path(work.SourceFile).filename().string(), 4);
}

std::string ProjectFilePath(const Workspace& work, const std::string& name) {
    return work.ProjectsFolder + "/" + name + kExtension;
}

Status SaveProject(Workspace& work, const AskProjectName& ask) {
    const std::optional<std::string> name =
        ask(InterfaceText(TextId::ProjectName), InterfaceText(TextId::EnterProjectName) + ":",
            ProposedProjectName(work));
    // An empty confirmed name is treated like a cancel.
    if (!name || name->empty()) return Status::Error(ErrorKind::Cancelled, "no project saved");

    // The length of ".set" is passed along because the checked name gets that extension appended.
    if (const std::string problem = FileNameProblem(*name, std::string_view(kExtension).size());
        !problem.empty()) {
        const std::string detail = "'" + *name + "' (" + problem + ")";
        return Status::Error(ErrorKind::InvalidArgument, "project name " + detail)
            .Tell(Notice::Warning().Add(Numbered(Message::ProjectNameUnusable), detail));
    }

    // Made before the edit, which writes into this folder.
    ForceFolder(work.ProjectsFolder);
    const Status saved = EditIniFile(ProjectFilePath(work, *name),
                                     [&work](IniFile& ini) { return WriteProject(work, ini); });
    if (!saved)
        return Status(saved).Tell(
            Notice::Warning().Add(Numbered(Message::ProjectNotSaved), saved.message()));
    // Reached only after the write succeeded, so a refused or failed save leaves the Logbook
    // untouched.
    AddLogLine(work, InterfaceText(TextId::ProjectSavedAs) + ": " + *name + kExtension);
    return Status::Ok();
}

}  // namespace tz
