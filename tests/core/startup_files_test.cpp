// The files of the first activation and their fall-backs: a remembered picture or library that
// went missing or bad never leaves the program without a picture or a library, and the user is
// told once, with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imageio/ImageIO.h"
#include "lang/NoticeText.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "library/StartupFiles.h"
#include "recording_frontend.h"
#include "render_support.h"
#include "temp_home.h"
#include "workspace/DefaultLibrary.h"
#include "workspace/Startup.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// The one message box the outcome asks for, as the user reads it; empty when it asks for none.
std::string Told(const Status& outcome) {
    EXPECT_LE(outcome.notices().size(), 1u);
    return outcome.notices().empty() ? std::string() : NoticeText(outcome.notices()[0]);
}
using testing::EnglishTexts;
using testing::RecordingFrontEnd;
using testing::TempHome;
using testing::WriteFileBytes;

class StartupFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(PrepareWorkspace(work)); }

    // A library of `count` plain tiles of 24 pixels as `base` + ".tlc".
    static void WriteTiles(const std::string& base, int count) {
        const int side = SheetSide(count);
        Picture sheet(side * 24, side * 24);
        sheet.Fill(40, 120, 200);
        ASSERT_TRUE(WriteLibraryFile(sheet, 24, count, 90, base));
    }

    TempHome home;
    EnglishTexts texts;
    Workspace work;
    RecordingFrontEnd frontEnd{work};
};

TEST_F(StartupFilesTest, APictureThatCannotBeReadGivesWayToTheBuiltInOne) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text.jpg", "this is no picture"},
        {"cut.bmp", "BM\x36\x00\x00\x00"},
        {"empty.png", ""},
    };
    for (const auto& c : cases) {
        const std::string file = home.Root() + "/" + c.name;
        WriteFileBytes(file, c.bytes);
        work.SourceFile = file;
        const PictureLoadOutcome loaded = LoadStartupPicture(work, {});
        ASSERT_TRUE(loaded.Result) << c.name;
        const std::string message = Told(loaded.Result);
        EXPECT_EQ(work.SourceFile, work.DataFolder + "/TesZudiDodo.jpg") << c.name;
        EXPECT_EQ(work.SourceWidth, 105) << c.name;
        EXPECT_TRUE(message.starts_with(MessageText(Message::StartPictureReplaced) + "\n" + file))
            << message;
    }

    const std::string good = home.Root() + "/good.bmp";
    ASSERT_TRUE(SaveBmp(Picture(120, 90), good));
    work.SourceFile = good;
    const PictureLoadOutcome loaded = LoadStartupPicture(work, {});
    ASSERT_TRUE(loaded.Result);
    EXPECT_EQ(work.SourceFile, good);
    EXPECT_TRUE(loaded.Result.notices().empty());
    EXPECT_TRUE(frontEnd.Warnings.empty() && frontEnd.Informations.empty());
}

// The remembered library, else the default one in the libraries folder, else the one the
// program ships; one message that names what failed and says what is used instead.
TEST_F(StartupFilesTest, ALibraryThatCannotBeLoadedGivesWayToTheDefaultOne) {
    const std::string inFolder = work.LibrariesFolder + "/Food 1250";
    const std::string own = home.Root() + "/Own";
    WriteTiles(own, 3);
    WriteFileBytes(home.Root() + "/Broken.tlc", "no library");
    const struct {
        const char* what;
        std::string remembered;
        bool defaultInFolder;
        std::string loadedBase;
        std::string reason;
    } cases[] = {
        {"the remembered one", own, true, own, ""},
        {"missing: the default", home.Root() + "/Gone", true, inFolder,
         "Library file not found or corrupted."},
        {"broken: the default", home.Root() + "/Broken", true, inFolder, "No valid Library file."},
        {"broken default: the shipped one", home.Root() + "/Broken", false,
         DefaultLibraryTemplate(work.ProgramFolder)
             .substr(0, DefaultLibraryTemplate(work.ProgramFolder).size() - 4),
         "No valid Library file."},
    };
    for (const auto& c : cases) {
        fs::remove(inFolder + ".tlc");
        if (c.defaultInFolder) {
            WriteTiles(inFolder, 8);
        } else {
            WriteFileBytes(inFolder + ".tlc", "damaged");
        }
        work.LibraryBase = c.remembered;
        const Status loaded = LoadStartupLibrary(work, {});
        ASSERT_TRUE(loaded) << c.what;
        const std::string message = Told(loaded);
        EXPECT_EQ(work.LibraryBase, c.loadedBase) << c.what;
        EXPECT_EQ(work.LibraryName, fs::path(c.loadedBase).filename().string()) << c.what;
        if (c.reason.empty()) {
            EXPECT_TRUE(message.empty()) << c.what;
        } else {
            EXPECT_TRUE(message.starts_with(c.reason)) << c.what << ": " << message;
            EXPECT_TRUE(message.ends_with("\n" + MessageText(Message::StartLibraryReplaced)))
                << c.what << ": " << message;
        }
    }
    // The loader's reasons were gathered into the one notice, none shown by the core.
    EXPECT_TRUE(frontEnd.Warnings.empty());
    EXPECT_TRUE(frontEnd.Informations.empty());
}

TEST_F(StartupFilesTest, WithoutAnyLibraryTheReasonIsReturned) {
    work.ProgramFolder = home.Root() + "/no program files";
    fs::remove(work.LibrariesFolder + "/Food 1250.tlc");
    work.LibraryBase = home.Root() + "/Gone";
    const Status loaded = LoadStartupLibrary(work, {});
    EXPECT_EQ(loaded.kind(), ErrorKind::NotFound);
    const std::string message = Told(loaded);
    EXPECT_EQ(work.LibraryBase, home.Root() + "/Gone");
    EXPECT_EQ(work.LibraryCount, 0);
    EXPECT_EQ(message, "Library file not found or corrupted.\nPlease load a valid library first.");
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

}  // namespace
}  // namespace tz
