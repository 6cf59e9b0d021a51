#include "workspace/Startup.h"

#include <unistd.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "base/IniFile.h"
#include "base/TextUtil.h"
#include "workspace/DefaultLibrary.h"
#include "workspace/DefaultPicture.h"
#include "workspace/Folders.h"
#include "workspace/LogbookActions.h"
#include "workspace/Settings.h"

namespace tz {

namespace fs = std::filesystem;

namespace {

bool FolderWritable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The built-in picture where it can be written: DataFolder, else the system's temporary folder
// (a data folder that cannot be written must not leave the program without a picture).
std::string WriteDefaultPicture(const std::string& dataFolder) {
    const std::span<const uint8_t> picture = DefaultPictureBytes();
    const std::string_view bytes(reinterpret_cast<const char*>(picture.data()), picture.size());
    const std::string inData = DefaultPictureFile(dataFolder);
    if (WriteFileAtomically(inData, bytes)) return inData;
    const std::string inTemp = TemporaryDefaultPictureFile();
    WriteFileAtomically(inTemp, bytes);
    return inTemp;
}

}  // namespace

std::string TemporaryDefaultPictureFile() {
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    return ((ec ? fs::path("/tmp") : folder) /
            ("TesZudiDodo-" + std::to_string(::getpid()) + ".jpg"))
        .string();
}

Status PrepareWorkspace(Workspace& work) {
    SetFolders(work);
    ForceFolder(work.DataFolder);
    ForceFolder(work.LibrariesFolder);
    // Like the default picture, a missing default library is put back; failing that, loading it
    // at first activation tells the user.
    CopyDefaultLibrary(work);
    ReadStartupSettings(work);
    if (FolderWritable(work.DataFolder)) return Status::Ok();
    return Status::Error(ErrorKind::WriteFailed, work.DataFolder);
}

std::string UseBuiltInPicture(Workspace& work) {
    work.SourceFile = WriteDefaultPicture(work.DataFolder);
    return work.SourceFile;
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

    if (!fs::is_regular_file(work.SourceFile, ec)) UseBuiltInPicture(work);
    // The setting holds the file name with its ".tlc" extension.
    work.LibraryBase = DropLastCharacters(libraryFile, 4);
}

void CleanUpAtExit(Workspace& work) {
    std::error_code ec;
    fs::remove(DefaultPictureFile(work.DataFolder), ec);
    fs::remove(TemporaryDefaultPictureFile(), ec);
    if (work.Prefs.LogBookSave) SaveLogbook(work);
}

}  // namespace tz
