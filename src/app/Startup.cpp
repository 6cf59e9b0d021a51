#include "app/Startup.h"

#include <filesystem>

#include "app/AtomicFile.h"
#include "app/DefaultLibrary.h"
#include "app/DefaultPicture.h"
#include "app/FileSystem.h"
#include "app/Folders.h"
#include "app/IniFile.h"
#include "app/LogbookActions.h"
#include "app/Settings.h"
#include "app/TextUtil.h"

namespace tz {

namespace fs = std::filesystem;

void PrepareWorkspace(Workspace& work) {
    SetFolders(work);
    ForceFolder(work.DataFolder);
    ForceFolder(work.LibrariesFolder);
    // Like the default picture, a missing default library is put back; failing that, loading it
    // at first activation tells the user.
    CopyDefaultLibrary(work);
    ReadStartupSettings(work);
}

void ReadStartupSettings(Workspace& work) {
    const std::string settingsFile = work.SettingsFile();
    std::error_code ec;
    if (!fs::exists(settingsFile, ec) && !ec) WriteFileAtomically(settingsFile, "");

    IniFile ini;
    ini.Load(settingsFile);  // a missing or damaged file gives the defaults
    const std::string libraryFile =
        ini.ReadString(kSettingsSection, "LibraryFile", DefaultLibraryFile(work));
    work.SourceFile = ini.ReadString(kSettingsSection, "SourceFile", DefaultSourceFile(work));
    work.LanguageName = ini.ReadString(kSettingsSection, "Language", kDefaultLanguage);

    if (!fs::is_regular_file(work.SourceFile, ec)) {
        const std::span<const uint8_t> picture = DefaultPictureBytes();
        work.SourceFile = DefaultPictureFile(work.DataFolder);
        WriteFileAtomically(
            work.SourceFile,
            std::string_view(reinterpret_cast<const char*>(picture.data()), picture.size()));
    }
    // The setting holds the file name with its ".tlc" extension.
    work.LibraryBase = DropLastCharacters(libraryFile, 4);
}

void CleanUpAtExit(Workspace& work) {
    std::error_code ec;
    fs::remove(DefaultPictureFile(work.DataFolder), ec);
    if (work.Prefs.LogBookSave) SaveLogbook(work);
}

}  // namespace tz
