/*
 * Checks how startup picks its folders and first files. SetFolders builds the data, libraries,
 * projects, pictures and desktop folders from HOME, the XDG variables and the user-dirs file.
 * ProgramFolderFor finds the program folder in a build tree or below an install prefix.
 * PrepareWorkspace makes the data folder and an empty settings file, reads the settings without
 * rewriting them and writes the built-in picture when the named one is missing. CleanUpAtExit
 * removes that picture and writes the logbook only when the preferences ask for it. Each fixture
 * holds a TempHome, so every test starts from an empty home with the XDG variables unset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/IniFile.h"
#include "temp_home.h"
#include "workspace/DefaultPicture.h"
#include "workspace/Folders.h"
#include "workspace/LogbookActions.h"
#include "workspace/Startup.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempHome;
using testing::WriteFileBytes;

// Copies the built-in picture bytes into a string, so they can be compared directly with what
// ReadFileBytes returns from disk.
std::string DefaultPictureText() {
    const std::span<const uint8_t> bytes = DefaultPictureBytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// WriteUserDirs puts the file under .config in the temporary home, which is where it is read from
// while XDG_CONFIG_HOME stays unset.
class FoldersTest : public ::testing::Test {
  protected:
    void WriteUserDirs(const std::string& text) {
        fs::create_directories(home.Root() + "/.config");
        WriteFileBytes(home.Root() + "/.config/user-dirs.dirs", text);
    }
    TempHome home;
};

TEST_F(FoldersTest, DefaultsBelowTheHomeFolder) {
    Workspace work;
    SetFolders(work);
    const std::string data = home.Root() + "/.local/share/QVR/Tessarin Zudi";
    EXPECT_EQ(work.DataFolder, data);
    EXPECT_EQ(work.LibrariesFolder, data + "/Libraries");
    EXPECT_EQ(work.ProjectsFolder, data + "/Projects");
    EXPECT_EQ(work.SettingsFile(), data + "/TessarinZudi.ini");
    EXPECT_EQ(work.PicturesFolder, home.Root());  // no user folders named
    EXPECT_EQ(work.DesktopFolder, "");
    EXPECT_EQ(work.ProgramFolder, ProgramFolderFor(ExecutableFolder()));
    EXPECT_EQ(work.LanguagesFolder, work.ProgramFolder + "/Languages");
    // The test binary must sit in ExecutableFolder, which shows that folder is the running
    // program's own and not a guess.
    EXPECT_TRUE(fs::exists(ExecutableFolder() + "/tzcore_tests"));
}

TEST_F(FoldersTest, XdgDataHomeWhenAbsolute) {
    home.Set("XDG_DATA_HOME", home.Root() + "/xdg-data/");
    Workspace work;
    SetFolders(work);
    // The trailing slash of the variable is not doubled when the subfolders are appended.
    EXPECT_EQ(work.DataFolder, home.Root() + "/xdg-data/QVR/Tessarin Zudi");
    home.Set("XDG_DATA_HOME", "relative/data");  // not valid: ignored
    // Calling SetFolders again on the same workspace recomputes the data folder rather than
    // keeping the earlier one.
    SetFolders(work);
    EXPECT_EQ(work.DataFolder, home.Root() + "/.local/share/QVR/Tessarin Zudi");
}

TEST_F(FoldersTest, PicturesAndDesktopFromTheUserFolders) {
    // Covers $HOME expansion, an absolute path with a space and a trailing slash, an escaped
    // quote, and the same key appearing twice.
    WriteUserDirs(
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_PICTURES_DIR=\"/srv/shared pictures/\"\n"
        "XDG_DESKTOP_DIR=\"$HOME/Schreib\\\"tisch\"\n"
        "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    Workspace work;
    SetFolders(work);
    EXPECT_EQ(work.DesktopFolder, home.Root() + "/Schreib\"tisch");  // the last line counts
    EXPECT_EQ(work.PicturesFolder, "/srv/shared pictures");
    // UserFolder also serves keys that the workspace does not store, and gives an empty string for
    // a key the file does not contain.
    EXPECT_EQ(UserFolder("XDG_MUSIC_DIR"), home.Root() + "/Music");
    EXPECT_EQ(UserFolder("XDG_VIDEOS_DIR"), "");
}

// An unquoted value and a quoted relative path are both rejected. A CRLF line end is still
// accepted, as the second write shows.
TEST_F(FoldersTest, UserFoldersThatAreNotValidNameNothing) {
    home.Set("XDG_CONFIG_HOME", home.Root() + "/cfg");
    fs::create_directories(home.Root() + "/cfg");
    WriteFileBytes(home.Root() + "/cfg/user-dirs.dirs",
                   "XDG_DESKTOP_DIR=Desktop\nXDG_PICTURES_DIR=\"relative/pics\"\n");
    EXPECT_EQ(UserFolder("XDG_DESKTOP_DIR"), "");
    EXPECT_EQ(UserFolder("XDG_PICTURES_DIR"), "");
    WriteFileBytes(home.Root() + "/cfg/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\r\n");
    EXPECT_EQ(UserFolder("XDG_DESKTOP_DIR"), home.Root() + "/Desk");
}

// The order of folder creation matters here. Bin alone is chosen, then the share folder once it
// holds Languages, then bin again once bin has its own Languages.
TEST_F(FoldersTest, ProgramFolderInABuildTreeAndWhenInstalled) {
    const std::string prefix = home.Root() + "/prefix";
    const std::string bin = prefix + "/bin";
    fs::create_directories(bin);
    EXPECT_EQ(ProgramFolderFor(bin), bin);  // a fresh build tree
    fs::create_directories(prefix + "/share/tessarin-zudi/Languages");
    EXPECT_EQ(ProgramFolderFor(bin), prefix + "/share/tessarin-zudi");
    fs::create_directories(bin + "/Languages");
    EXPECT_EQ(ProgramFolderFor(bin), bin);
}

class StartupTest : public ::testing::Test {
  protected:
    // Repeats the default that SetFolders derives when XDG_DATA_HOME is unset, so settings can be
    // written before PrepareWorkspace runs.
    std::string DataFolder() const { return home.Root() + "/.local/share/QVR/Tessarin Zudi"; }
    void WriteSettings(const std::string& text) {
        fs::create_directories(DataFolder());
        WriteFileBytes(DataFolder() + "/TessarinZudi.ini", text);
    }
    TempHome home;
};

TEST_F(StartupTest, FirstStartOnAnEmptyDataHome) {
    Workspace work;
    PrepareWorkspace(work);
    EXPECT_TRUE(fs::is_directory(work.DataFolder));
    EXPECT_TRUE(fs::is_directory(work.LibrariesFolder));
    EXPECT_FALSE(fs::exists(work.ProjectsFolder));  // made by the first project save
    ASSERT_TRUE(fs::is_regular_file(work.SettingsFile()));
    EXPECT_EQ(fs::file_size(work.SettingsFile()), 0u);
    EXPECT_EQ(work.SourceFile, DataFolder() + "/TesZudiDodo.jpg");
    EXPECT_EQ(ReadFileBytes(work.SourceFile), DefaultPictureText());
    EXPECT_EQ(work.LibraryBase, DataFolder() + "/Libraries/Food 1250");
    EXPECT_EQ(work.LanguageName, "English");
    EXPECT_FALSE(work.Created);  // the window sets it after its own steps
}

// The picture is kept only because it exists; its content is not checked here. LibraryFile loses
// its .tlc extension to become the library base.
TEST_F(StartupTest, SettingsNameTheFilesAndAreLeftAsTheyAre) {
    const std::string picture = home.Root() + "/beach.jpg";
    WriteFileBytes(picture, "not really a JPEG");
    const std::string settings =
        "[Settings]\nLibraryFile=/libs/Flowers.tlc\nSourceFile=" + picture +
        "\nLanguage=Deutsch\nMaxSize=4000\n";
    WriteSettings(settings);
    Workspace work;
    PrepareWorkspace(work);
    EXPECT_EQ(work.SourceFile, picture);
    EXPECT_EQ(work.LibraryBase, "/libs/Flowers");
    EXPECT_EQ(work.LanguageName, "Deutsch");
    EXPECT_FALSE(fs::exists(DataFolder() + "/TesZudiDodo.jpg"));
    // The settings file is compared byte for byte, so startup must not rewrite it.
    EXPECT_EQ(ReadFileBytes(work.SettingsFile()), settings);
}

TEST_F(StartupTest, AMissingSourcePictureIsReplacedByTheBuiltInOne) {
    WriteSettings("[Settings]\nSourceFile=" + home.Root() + "/gone.jpg\n");
    Workspace work;
    PrepareWorkspace(work);
    EXPECT_EQ(work.SourceFile, DataFolder() + "/TesZudiDodo.jpg");
    EXPECT_EQ(ReadFileBytes(work.SourceFile), DefaultPictureText());
    // The setting itself is not changed.
    IniFile ini;
    ASSERT_TRUE(ini.Load(work.SettingsFile()));
    EXPECT_EQ(ini.ReadString("Settings", "SourceFile", ""), home.Root() + "/gone.jpg");
}

// A data folder that cannot be made or written: the program still gets its built-in picture
// (in the temporary folder) and says why nothing will be kept.
TEST_F(StartupTest, ADataFolderThatCannotBeWrittenIsReported) {
    // A regular file at the XDG_DATA_HOME path blocks creation of the data folder below it.
    WriteFileBytes(home.Root() + "/blocked", "a file where the data folder should go");
    home.Set("XDG_DATA_HOME", home.Root() + "/blocked");
    Workspace work;
    const Status prepared = PrepareWorkspace(work);
    EXPECT_EQ(prepared.kind(), ErrorKind::WriteFailed);
    EXPECT_EQ(prepared.message(), work.DataFolder);
    EXPECT_EQ(work.SourceFile, TemporaryDefaultPictureFile());
    EXPECT_EQ(ReadFileBytes(work.SourceFile), DefaultPictureText());
    CleanUpAtExit(work);
    EXPECT_FALSE(fs::exists(TemporaryDefaultPictureFile()));

    // With the variable unset the default folder works again, showing the failure came only from
    // the blocked path.
    home.Unset("XDG_DATA_HOME");
    Workspace writable;
    EXPECT_TRUE(PrepareWorkspace(writable));
}

// Only a .tlc ending is stripped. Other endings, a bare ".tlc" with nothing before it, and an
// empty value all give an empty base, while non-ASCII names pass through.
TEST_F(StartupTest, LibraryBaseIsTheLibraryFileWithoutItsExtension) {
    const struct {
        std::string value;
        std::string base;
    } cases[] = {
        {"/home/u/Bibliothèque.tlc", "/home/u/Bibliothèque"},
        {"a.tl", ""},
        {"é.tl", ""},
        {".tlc", ""},
        {"x.tlc", "x"},
        {"", ""},
    };
    // Each case rewrites the settings and uses a fresh workspace, so no base carries over between
    // cases.
    for (const auto& c : cases) {
        WriteSettings("[Settings]\nLibraryFile=" + c.value + "\n");
        Workspace work;
        PrepareWorkspace(work);
        EXPECT_EQ(work.LibraryBase, c.base) << c.value;
    }
}

TEST_F(StartupTest, ExitDeletesTheDefaultPictureAndTheNextStartBringsItBack) {
    Workspace work;
    PrepareWorkspace(work);
    ASSERT_TRUE(fs::exists(work.SourceFile));
    CleanUpAtExit(work);
    EXPECT_FALSE(fs::exists(DataFolder() + "/TesZudiDodo.jpg"));
    CleanUpAtExit(work);  // the menu and the window close may both run it

    // The settings name the deleted picture, so the next start writes it again.
    WriteSettings("[Settings]\nSourceFile=" + DataFolder() + "/TesZudiDodo.jpg\n");
    Workspace next;
    PrepareWorkspace(next);
    EXPECT_EQ(ReadFileBytes(DataFolder() + "/TesZudiDodo.jpg"), DefaultPictureText());
}

TEST_F(StartupTest, TheLogbookIsSavedAtExitOnlyWhenAskedFor) {
    const std::string desktop = home.Root() + "/Desktop";
    fs::create_directories(desktop);
    fs::create_directories(home.Root() + "/.config");
    WriteFileBytes(home.Root() + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    const std::string log = desktop + "/Tessarin Zudi Log.txt";
    // The old content shows whether the exit step touched the file at all.
    WriteFileBytes(log, "old log\n");

    Workspace work;
    PrepareWorkspace(work);
    ASSERT_EQ(work.DesktopFolder, desktop);
    work.Prefs.LogBookSave = false;
    CleanUpAtExit(work);
    EXPECT_EQ(ReadFileBytes(log), "old log\n");

    work.Prefs.LogBookSave = true;
    CleanUpAtExit(work);
    // The file is replaced, not appended to, and holds only the header line with a CRLF ending.
    EXPECT_EQ(ReadFileBytes(log), "Log book of actions and commands\r\n");
}

}  // namespace
}  // namespace tz
