/*
 * Exercises saving and loading projects: file-name checks, the name proposed from the source file,
 * SaveProject writing an ini-style .set file through a name-asking callback, and ApplyProject and
 * LoadProject reading one back into a Workspace. The ProjectTest fixture gives each test a
 * workspace whose data folder exists but whose projects folder does not, with a real source and
 * library file on disk. It notes the log length in SetUp so NewLogLines shows only what the test
 * added. Every outcome passes through ShownBy, so its notices land in frontEnd.Warnings before
 * they are checked, and ProjectHooks callbacks stand in for the window so tests can record which
 * steps ran and in what order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "base/FileNames.h"
#include "base/IniFile.h"
#include "output/ProjectFile.h"
#include "output/XtraLevel.h"
#include "output_fixtures.h"
#include "recording_frontend.h"
#include "temp_home.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::ShownBy;

namespace fs = std::filesystem;
using testing::OutputTest;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// FileNameProblem returns the reason a name is refused, or an empty text when it is accepted, and
// IsPlainFileName must agree with that emptiness in every case. Device names are refused alone or
// before an extension ("nul.old"), but "console" and "com0" pass.
TEST(FileNameProblem, PlainNamesPassAndOthersSayWhy) {
    const struct {
        const char* name;
        const char* problem;  // empty: accepted
    } cases[] = {
        {"beach", ""},
        {"photo.", "it ends with a dot or a space"},
        {"My project 2", ""},
        {"console", ""},
        {"", "it is empty"},
        {"a/b", "it contains a path separator"},
        {"a\\b", "it contains a path separator"},
        {"..", "it contains \"..\""},
        {"x..y", "it contains \"..\""},
        {"a:b", "it contains the character ':'"},
        {"what?", "it contains the character '?'"},
        {"tab\there", "it contains a control character"},
        {"name ", "it ends with a dot or a space"},
        {"con", "it is the name of a device"},
        {"LPT1", "it is the name of a device"},
        {"nul.old", "it is the name of a device"},
        {"com0", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameProblem(c.name, 0), c.problem) << c.name;
        // A case counts as accepted exactly when its problem text is empty.
        EXPECT_EQ(IsPlainFileName(c.name, 0), *c.problem == '\0') << c.name;
    }
    // With an extension after it, a name may end with a dot or a space.
    EXPECT_TRUE(IsPlainFileName("photo.", 4));
    EXPECT_TRUE(IsPlainFileName("name ", 4));
    // The second argument is room kept for an extension: 251 characters plus 4 make 255 and pass,
    // as do 255 with 0, while 252 plus 4 make 256 and are too long.
    EXPECT_TRUE(IsPlainFileName(std::string(251, 'a'), 4));
    EXPECT_TRUE(IsPlainFileName(std::string(255, 'a'), 0));
    EXPECT_EQ(FileNameProblem(std::string(252, 'a'), 4), "it is too long");
}

// AutoBoxSet copies the checked button into XtraEnhanceLevel only while XtraAutoEnhance is on;
// with the box off the level is 0 whatever button is checked, as in the case with button 3.
TEST(AutoBoxSet, TheLevelIsTheCheckedButtonWhileTheBoxIsOn) {
    const struct {
        bool box;
        int button;
        int level;
    } cases[] = {{false, 3, 0}, {true, 1, 1}, {true, 3, 3}, {true, 4, 4}};
    for (const auto& c : cases) {
        Workspace work;
        work.XtraAutoEnhance = c.box;
        work.XtraLevelButton = c.button;
        AutoBoxSet(work);
        EXPECT_EQ(work.XtraEnhanceLevel, c.level) << c.box << " " << c.button;
    }
}

// ProposedProjectName cuts four characters from the source's file name whatever the extension is:
// "photo.jpeg" loses "jpeg" and keeps its dot, and "abc", with only three characters, leaves an
// empty name.
TEST(ProposedProjectName, TheSourceFileNameWithoutItsLastFourCharacters) {
    const struct {
        const char* source;
        const char* proposed;
    } cases[] = {
        {"/pictures/beach.jpg", "beach"},
        {"/pictures/photo.jpeg", "photo."},
        {"a.jpg", "a"},
        {"/x/abc", ""},
    };
    for (const auto& c : cases) {
        Workspace work;
        work.SourceFile = c.source;
        EXPECT_EQ(ProposedProjectName(work), c.proposed) << c.source;
    }
}

// A workspace with a projects folder, and a source and a library file that exist.
class ProjectTest : public OutputTest {
  protected:
    // Only the data folder is created, so tests can check that a refused or cancelled save never
    // makes the projects folder. LibraryBase is the library path without ".tlc", while libraryFile
    // is the file that exists on disk and is what a saved [Files] section names.
    void SetUp() override {
        OutputTest::SetUp();
        work.Front = &frontEnd;
        work.DataFolder = PathOf("data");
        work.ProjectsFolder = work.DataFolder + "/Projects";
        fs::create_directories(work.DataFolder);
        sourceFile = PathOf("beach.jpg");
        libraryFile = PathOf("Food 1250.tlc");
        WriteFileBytes(sourceFile, "picture");
        WriteFileBytes(libraryFile, "library");
        work.SourceFile = sourceFile;
        work.LibraryBase = PathOf("Food 1250");
        // Counting the log here lets NewLogLines ignore anything written while the fixture was
        // built.
        firstLine = work.Log.Lines().size();
    }
    // A project-name box that answers `answer` and remembers what it was shown.
    AskProjectName Answer(std::optional<std::string> answer) {
        // The lambda keeps its own copy of answer and overwrites asked on every call, so asked
        // holds only the last box's caption, prompt and preset.
        return [this, answer](const std::string& caption, const std::string& prompt,
                              const std::string& preset) {
            asked = {caption, prompt, preset};
            return answer;
        };
    }

    std::vector<std::string> NewLogLines() const {
        const auto& lines = work.Log.Lines();
        // The count is cast because iterator offsets are signed.
        return {lines.begin() + static_cast<std::ptrdiff_t>(firstLine), lines.end()};
    }

    std::string ProjectPath(const std::string& name) const {
        return work.ProjectsFolder + "/" + name + ".set";
    }

    // Writes a project file with the given body after a [Files] section naming the two files.
    std::string WriteProjectFile(const std::string& body) {
        fs::create_directories(work.ProjectsFolder);
        // Every call writes the same p.set, so a test that writes several files reloads one path
        // each time and the load log reads "p.set".
        const std::string path = ProjectPath("p");
        WriteFileBytes(path,
                       "[Files]\nSource=" + sourceFile + "\nLibrary=" + libraryFile + "\n" + body);
        return path;
    }

    Workspace work;
    std::string sourceFile, libraryFile;
    std::vector<std::string> asked;
    size_t firstLine = 0;
};

TEST_F(ProjectTest, AFreshProjectFileReadsSectionBySection) {
    // The preset offered is "beach", the source file name less ".jpg". The expected text fixes the
    // order of sections and keys a fresh save writes; these are the fresh workspace's values, not
    // the defaults a load falls back on.
    ASSERT_TRUE(ShownBy(frontEnd, SaveProject(work, Answer("beach"))).ok());
    EXPECT_EQ(asked, (std::vector<std::string>{"Project name",
                                               "Enter a new name for the project:", "beach"}));
    EXPECT_EQ(ReadFileBytes(ProjectPath("beach")),
              "[Files]\nSource=" + sourceFile + "\nLibrary=" + libraryFile +
                  "\n[Settings]\nSize=36\nAmount=30\nQuality=80\nDistance=5\nBlend=50\n"
                  "Override=0\nMaxSize=1000\n"
                  "[Preferences]\nAntiAlias=0\nBlend=1\nBlur=1\nColorize=1\nSharpen=1\n"
                  "Randomize=1\n"
                  "[XtraLarge]\nOn=0\nActive=0\nXtraBar=6\nEnhancement=0\n"
                  "[TileUsage]\nMaxUses=0\nUseAll=0\n");
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{"Project saved as: beach.set"});
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

// Round trip: every value set here differs from what a fresh workspace saves, so each one that
// reloads equal proves it was both written and read.
TEST_F(ProjectTest, ASavedProjectLoadsWithEveryValue) {
    work.SizeBar = {24, 72, 60};
    work.AmountBar.Position = 77;
    work.QBar.Position = 12;
    work.DistanceBar.Position = 9;
    work.BlendBar.Position = 85;
    work.Prefs.AntiAlias = true;
    work.Prefs.Blend = false;
    work.Prefs.Blur = false;
    work.Prefs.Colorize = false;
    work.Prefs.Sharpen = false;
    work.Prefs.Randomize = false;
    work.Prefs.Override = true;
    work.Prefs.MaxSpin = 4300;
    work.XtraLargeOn = true;
    work.XtraAutoEnhance = true;
    work.XtraLevelButton = 2;
    work.XtraEnhanceLevel = 2;
    work.XXLBar.Position = 13;
    work.Prefs.Limits = {17, true};
    ASSERT_TRUE(ShownBy(frontEnd, SaveProject(work, Answer("all"))).ok());

    Workspace loaded;
    loaded.Front = &frontEnd;
    // Loading clamps Size to the size bar's maximum, so the fresh workspace gets the same 72, or
    // the saved 60 might not come back.
    loaded.SizeBar.Max = 72;
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(loaded, ProjectPath("all"), {})).ok());
    EXPECT_EQ(loaded.SourceFile, sourceFile);
    EXPECT_EQ(loaded.LibraryBase, work.LibraryBase);
    // Pointers to members let one loop compare the positions of all six bars.
    for (BarValue Workspace::*bar :
         {&Workspace::SizeBar, &Workspace::AmountBar, &Workspace::QBar, &Workspace::DistanceBar,
          &Workspace::BlendBar, &Workspace::XXLBar}) {
        EXPECT_EQ((loaded.*bar).Position, (work.*bar).Position);
    }
    for (bool Preferences::*box :
         {&Preferences::AntiAlias, &Preferences::Blend, &Preferences::Blur, &Preferences::Colorize,
          &Preferences::Sharpen, &Preferences::Randomize, &Preferences::Override}) {
        EXPECT_EQ(loaded.Prefs.*box, work.Prefs.*box);
    }
    EXPECT_EQ(loaded.Prefs.MaxSpin, 4300);
    EXPECT_EQ(loaded.MaxSize, 4300);  // the maximum-size rule ran with Override on
    EXPECT_TRUE(loaded.XtraLargeOn);
    EXPECT_TRUE(loaded.XtraAutoEnhance);
    EXPECT_EQ(loaded.XtraLevelButton, 2);
    EXPECT_EQ(loaded.XtraEnhanceLevel, 2);
    EXPECT_EQ(loaded.Prefs.Limits.MaxUses, 17);
    EXPECT_TRUE(loaded.Prefs.Limits.UseAll);
    EXPECT_FALSE(loaded.ProjectLoading);
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

// photo.jpeg proposes "photo.", which ends with a dot but passes because ".set" follows it; the
// callback hands back the preset unchanged, and both the file and the log carry the double dot.
TEST_F(ProjectTest, TheProposedNameCanBeSavedAsItIs) {
    work.SourceFile = PathOf("photo.jpeg");
    const AskProjectName keepPreset = [](const std::string&, const std::string&,
                                         const std::string& preset) {
        return std::optional<std::string>(preset);
    };
    ASSERT_TRUE(ShownBy(frontEnd, SaveProject(work, keepPreset)).ok());
    EXPECT_TRUE(fs::is_regular_file(ProjectPath("photo.")));
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{"Project saved as: photo..set"});
}

// Both a cancelled box (no value) and an empty answer end as Cancelled; the projects folder never
// appearing shows it is made only after a name is taken.
TEST_F(ProjectTest, CancelOrAnEmptyNameSavesNothing) {
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        EXPECT_EQ(ShownBy(frontEnd, SaveProject(work, Answer(answer))).kind(),
                  ErrorKind::Cancelled);
    }
    EXPECT_FALSE(fs::exists(work.ProjectsFolder));
    EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ProjectTest, NamesThatCannotBeFileNamesAreRefused) {
    // Each name is refused for a different reason; warnings are cleared per name so exactly one
    // belongs to it, and its text embeds FileNameProblem with 4 for the ".set" extension.
    for (const char* name : {"../escape", "sub/name", "a:b", "con", "x..y"}) {
        frontEnd.Warnings.clear();
        EXPECT_EQ(ShownBy(frontEnd, SaveProject(work, Answer(name))).kind(),
                  ErrorKind::InvalidArgument)
            << name;
        ASSERT_EQ(frontEnd.Warnings.size(), 1u) << name;
        EXPECT_EQ(frontEnd.Warnings[0], "This project name cannot be used: '" + std::string(name) +
                                            "' (" + FileNameProblem(name, 4) + ")");
    }
    EXPECT_FALSE(fs::exists(work.ProjectsFolder));
    // This is where "../escape" would have landed, one level up from the projects folder.
    EXPECT_FALSE(fs::exists(work.DataFolder + "/escape.set"));
    EXPECT_TRUE(NewLogLines().empty());
}

// Saving onto an existing project replaces only the keys the save writes (Source, Amount) and
// keeps unknown keys, the [Custom] section and the leading comment line in place.
TEST_F(ProjectTest, SavingOverAProjectKeepsItsOtherKeys) {
    fs::create_directories(work.ProjectsFolder);
    WriteFileBytes(ProjectPath("old"),
                   "; my notes\n[Files]\nSource=/gone.jpg\nComment=first try\n[Settings]\n"
                   "Amount=11\nMine=7\n[Custom]\nColour=blue\n");
    ASSERT_TRUE(ShownBy(frontEnd, SaveProject(work, Answer("old"))).ok());
    IniFile ini;
    ASSERT_TRUE(ini.Load(ProjectPath("old")).ok());
    EXPECT_EQ(ini.ReadString("Files", "Source", ""), sourceFile);
    EXPECT_EQ(ini.ReadString("Files", "Comment", ""), "first try");
    EXPECT_EQ(ini.ReadInteger("Settings", "Amount", 0), 30);
    EXPECT_EQ(ini.ReadInteger("Settings", "Mine", 0), 7);
    EXPECT_EQ(ini.ReadString("Custom", "Colour", ""), "blue");
    EXPECT_TRUE(ReadFileBytes(ProjectPath("old")).starts_with("; my notes\n[Files]\n"));
}

TEST_F(ProjectTest, AFailedWriteIsReportedAndChangesNothing) {
    // A folder with the project's file name makes the write fail, and the folder must survive it.
    fs::create_directories(ProjectPath("folder"));  // a folder of the project's file name
    EXPECT_FALSE(ShownBy(frontEnd, SaveProject(work, Answer("folder"))).ok());
    ASSERT_EQ(frontEnd.Warnings.size(), 1u);
    EXPECT_TRUE(frontEnd.Warnings[0].starts_with("The project could not be saved: "));
    EXPECT_TRUE(fs::is_directory(ProjectPath("folder")));

    // A projects folder that cannot exist: its parent is a regular file.
    work.ProjectsFolder = PathOf("plain") + "/Projects";
    // The parent "plain" is a file, so the projects folder cannot be created; warnings were not
    // cleared, so this second failure makes two, and nothing is logged for either.
    WriteFileBytes(PathOf("plain"), "text");
    EXPECT_FALSE(ShownBy(frontEnd, SaveProject(work, Answer("x"))).ok());
    EXPECT_EQ(frontEnd.Warnings.size(), 2u);
    EXPECT_EQ(ReadFileBytes(PathOf("plain")), "text");
    EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(ProjectTest, AReadOnlyProjectsFolderKeepsTheOldProject) {
    // Root ignores the missing write permission, so the write cannot be made to fail and the test
    // is skipped.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories(work.ProjectsFolder);
    WriteFileBytes(ProjectPath("old"), "[Files]\nSource=/old.jpg\n");
    // Only the owner's write bit is removed from the folder, so the existing file stays readable
    // for the check that its bytes are unchanged.
    fs::permissions(work.ProjectsFolder, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(ShownBy(frontEnd, SaveProject(work, Answer("old"))).kind(), ErrorKind::WriteFailed);
    ASSERT_EQ(frontEnd.Warnings.size(), 1u);
    // The warning carries the system's error text.
    EXPECT_NE(frontEnd.Warnings[0].find("Permission denied"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(ProjectPath("old")), "[Files]\nSource=/old.jpg\n");
    EXPECT_TRUE(NewLogLines().empty());
}

// Worked ends from these files: Amount 5 rises to 10, Quality -3 to 0, Distance 0 to 1, Blend 150
// falls to 100, MaxSize 50000 to 10000, XtraBar 99 to 15 and Enhancement 9 to 4; in the second
// file Size 2 rises to 24, MaxSize 5 to 1000 and XtraBar 1 to 5.
TEST_F(ProjectTest, ValuesOutsideAControlsRangeTakeItsNearestEnd) {
    work.SizeBar.Max = 72;  // as the loaded library set it
    const std::string path = WriteProjectFile(
        "[Settings]\nSize=200\nAmount=5\nQuality=-3\nDistance=0\nBlend=150\nMaxSize=50000\n"
        "[XtraLarge]\nXtraBar=99\nEnhancement=9\nActive=1\n");
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, path, {})).ok());
    // Size has no fixed top: 200 stops at the size bar's Max of 72.
    EXPECT_EQ(work.SizeBar.Position, 72);
    EXPECT_EQ(work.AmountBar.Position, 10);
    EXPECT_EQ(work.QBar.Position, 0);
    EXPECT_EQ(work.DistanceBar.Position, 1);
    EXPECT_EQ(work.BlendBar.Position, 100);
    EXPECT_EQ(work.Prefs.MaxSpin, 10000);
    EXPECT_EQ(work.XXLBar.Position, 15);
    EXPECT_EQ(work.XtraEnhanceLevel, 4);

    const std::string low = WriteProjectFile(
        "[Settings]\nSize=2\nMaxSize=5\n[XtraLarge]\n"
        "XtraBar=1\nEnhancement=-1\n");
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, low, {})).ok());
    EXPECT_EQ(work.SizeBar.Position, 24);
    EXPECT_EQ(work.Prefs.MaxSpin, 1000);
    EXPECT_EQ(work.XXLBar.Position, 5);

    // Numbers of any length take the same nearest end, never the default.
    const std::string huge = WriteProjectFile(
        "[Settings]\nSize=2147483647\nAmount=99999999999999\nQuality=-99999999999999\n"
        "[XtraLarge]\nXtraBar=99999999999\n");
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, huge, {})).ok());
    EXPECT_EQ(work.SizeBar.Position, 72);
    // Amount's top of 99 shows only here, since the first file's Amount stays below it.
    EXPECT_EQ(work.AmountBar.Position, 99);
    EXPECT_EQ(work.QBar.Position, 0);
    EXPECT_EQ(work.XXLBar.Position, 15);
}

// A project names its files relative to its own folder, wherever the program was started.
TEST_F(ProjectTest, RelativeFilesAreTakenFromTheProjectsFolder) {
    fs::create_directories(work.ProjectsFolder + "/media");
    WriteFileBytes(work.ProjectsFolder + "/media/beach.jpg", "picture");
    WriteFileBytes(work.ProjectsFolder + "/media/Tiles.tlc", "library");
    const std::string path = ProjectPath("relative");
    WriteFileBytes(path,
                   "[Files]\nSource=media/beach.jpg\nLibrary=media/../media/Tiles.tlc\n"
                   "[XtraLarge]\n");
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, path, {})).ok());
    EXPECT_EQ(work.SourceFile, work.ProjectsFolder + "/media/beach.jpg");
    EXPECT_EQ(work.LibraryBase, work.ProjectsFolder + "/media/Tiles");
}

// Each preference is first set to the opposite of its default so the checks prove the load
// overwrote it. Expected defaults: Size 48, Amount 40, Quality 80, Distance 6, Blend 50, MaxSpin
// 1000, XtraBar 5. These differ from a fresh save's values (36, 30, 80, 5, 50, XtraBar 6), so a
// key left out of a file does not reload as it was saved.
TEST_F(ProjectTest, AbsentKeysTakeTheirDefaults) {
    for (bool Preferences::*box : {&Preferences::Blend, &Preferences::Blur, &Preferences::Colorize,
                                   &Preferences::Sharpen, &Preferences::Randomize}) {
        work.Prefs.*box = false;
    }
    work.Prefs.AntiAlias = work.Prefs.Override = true;
    work.Prefs.MaxSpin = 5000;
    work.XtraAutoEnhance = true;
    work.Prefs.Limits = {3, true};  // a project without [TileUsage] has no limits
    const std::string path = WriteProjectFile("[Settings]\n[XtraLarge]\n");
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, path, {})).ok());
    EXPECT_EQ(work.SizeBar.Position, 48);
    EXPECT_EQ(work.AmountBar.Position, 40);
    EXPECT_EQ(work.QBar.Position, 80);
    EXPECT_EQ(work.DistanceBar.Position, 6);
    EXPECT_EQ(work.BlendBar.Position, 50);
    EXPECT_FALSE(work.Prefs.AntiAlias);
    EXPECT_TRUE(work.Prefs.Blend && work.Prefs.Blur && work.Prefs.Colorize && work.Prefs.Sharpen &&
                work.Prefs.Randomize);
    EXPECT_FALSE(work.Prefs.Override);
    EXPECT_EQ(work.Prefs.MaxSpin, 1000);
    EXPECT_EQ(work.MaxSize, 1000);
    EXPECT_FALSE(work.XtraLargeOn);
    EXPECT_FALSE(work.XtraAutoEnhance);
    EXPECT_EQ(work.XXLBar.Position, 5);
    EXPECT_EQ(work.XtraLevelButton, 3);   // Enhancement 3 checks the third button
    EXPECT_EQ(work.XtraEnhanceLevel, 0);  // ... but the box is off
    EXPECT_FALSE(work.Prefs.Limits.Active());
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

// Limits are reset to {5, true} before each load so every expected value must come from the file:
// -4 rises to 0, 2000000 falls to kMostMaxUses, MaxUses "many" gives 0 and UseAll "yes" gives
// false, and lower-case section and key names still match.
TEST_F(ProjectTest, TileUsageLimitsOutOfRangeTakeTheNearestEnd) {
    const struct {
        const char* section;
        int maxUses;
        bool useAll;
    } cases[] = {
        {"[TileUsage]\nMaxUses=-4\nUseAll=1\n", 0, true},
        {"[TileUsage]\nMaxUses=2000000\n", UsageLimits::kMostMaxUses, false},
        {"[TileUsage]\nMaxUses=many\nUseAll=yes\n", 0, false},
        {"[tileusage]\nmaxuses=12\n", 12, false},
    };
    for (const auto& c : cases) {
        work.Prefs.Limits = {5, true};
        ASSERT_TRUE(
            ShownBy(
                frontEnd,
                ApplyProject(work, WriteProjectFile(std::string("[XtraLarge]\n") + c.section), {}))
                .ok());
        EXPECT_EQ(work.Prefs.Limits.MaxUses, c.maxUses) << c.section;
        EXPECT_EQ(work.Prefs.Limits.UseAll, c.useAll) << c.section;
    }
}

// Enhancement=2 reaches XtraEnhanceLevel only when Active=1; with Active=0 the level is 0, the
// same rule AutoBoxSet follows.
TEST_F(ProjectTest, TheLevelFollowsTheEnhancementBox) {
    for (const bool active : {true, false}) {
        const std::string path = WriteProjectFile(
            std::string("[XtraLarge]\nEnhancement=2\nActive=") + (active ? "1" : "0") + "\n");
        ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, path, {})).ok());
        EXPECT_EQ(work.XtraEnhanceLevel, active ? 2 : 0) << active;
    }
}

// A file without [XtraLarge] still loads: the other sections apply (Amount 55), the mode is
// switched off once through the XtraLarge hook, and the oversize bar keeps the 6 a fresh workspace
// holds instead of the 5 an empty [XtraLarge] section gives.
TEST_F(ProjectTest, AnOlderProjectWithoutXtraLargeLoadsWithAWarning) {
    work.XtraLargeOn = true;
    std::vector<bool> switched;
    ProjectHooks hooks;
    hooks.XtraLarge = [&](bool on) { switched.push_back(on); };
    const std::string path = WriteProjectFile("[Settings]\nAmount=55\n");
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, path, hooks)).ok());
    EXPECT_EQ(frontEnd.Warnings,
              std::vector<std::string>{"Warning: XtraLarge settings were not found.\n"
                                       "Possibly an older project file was selected."});
    EXPECT_FALSE(work.XtraLargeOn);
    EXPECT_EQ(switched, std::vector<bool>{false});
    EXPECT_EQ(work.AmountBar.Position, 55);
    EXPECT_EQ(work.XXLBar.Position, 6);
}

// The project's mode holds whatever mode was on before: a project saved in normal mode switches
// Xtra large mode off, with its menu item.
TEST_F(ProjectTest, OnFalseSwitchesTheModeOff) {
    work.XtraLargeOn = true;
    std::vector<bool> switched;
    ProjectHooks hooks;
    hooks.XtraLarge = [&](bool on) { switched.push_back(on); };
    ASSERT_TRUE(
        ShownBy(frontEnd, ApplyProject(work, WriteProjectFile("[XtraLarge]\nOn=0\n"), hooks)).ok());
    EXPECT_FALSE(work.XtraLargeOn);
    EXPECT_EQ(switched, std::vector<bool>{false});
}

// Four ways the files can be wrong: a source that is absent, not named, or a folder, and an absent
// library. In each the load stops before any setting or hook: Amount stays 30 though the file says
// 77, the source is unchanged, no hook runs, ProjectLoading is cleared again and nothing is
// logged.
TEST_F(ProjectTest, MissingFilesAreWarnedAndChangeNothing) {
    const struct {
        std::string body;
        std::string warning;
    } cases[] = {
        {"[Files]\nSource=" + PathOf("gone.jpg") + "\nLibrary=" + libraryFile + "\n",
         "The project source file does not exist.\nThe project could not be loaded."},
        {"[Files]\nLibrary=" + libraryFile + "\n",
         "The project source file does not exist.\nThe project could not be loaded."},
        {"[Files]\nSource=" + sourceFile + "\nLibrary=" + PathOf("gone.tlc") + "\n",
         "The project library file does not exist.\nThe project could not be loaded."},
        {"[Files]\nSource=" + dir.string() + "\nLibrary=" + libraryFile + "\n",
         "The project source file does not exist.\nThe project could not be loaded."},
    };
    fs::create_directories(work.ProjectsFolder);
    for (const auto& c : cases) {
        frontEnd.Warnings.clear();
        WriteFileBytes(ProjectPath("bad"), c.body + "[Settings]\nAmount=77\n[XtraLarge]\n");
        bool called = false;
        ProjectHooks hooks;
        hooks.LoadLibrary = [&] {
            called = true;
            return Status::Ok();
        };
        hooks.Refresh = [&] { called = true; };
        // A missing file is NotFound, and its warning joins the file's problem and the general
        // failure in one notice.
        EXPECT_EQ(ShownBy(frontEnd, ApplyProject(work, ProjectPath("bad"), hooks)).kind(),
                  ErrorKind::NotFound);
        EXPECT_EQ(frontEnd.Warnings, std::vector<std::string>{c.warning}) << c.body;
        EXPECT_FALSE(called);
        EXPECT_EQ(work.AmountBar.Position, 30);
        EXPECT_EQ(work.SourceFile, sourceFile);
        EXPECT_FALSE(work.ProjectLoading);
    }
    EXPECT_TRUE(NewLogLines().empty());
}

// A project file that does not exist gives NotFound; only the warning's closing line is checked.
TEST_F(ProjectTest, AnUnreadableProjectFileIsReported) {
    EXPECT_EQ(ShownBy(frontEnd, ApplyProject(work, PathOf("none.set"), {})).kind(),
              ErrorKind::NotFound);
    ASSERT_EQ(frontEnd.Warnings.size(), 1u);
    EXPECT_TRUE(frontEnd.Warnings[0].ends_with("\nThe project could not be loaded."));
    EXPECT_TRUE(NewLogLines().empty());
}

// Bar hooks fire only for bars whose positions change: the fresh workspace already holds Size 36,
// Quality 80 and Distance 5, and Blend is moved to 20 first so 50 counts as a move. Then come the
// enhancement button, the library, the picture, the mode switch and last the refresh, which
// already sees level 4; no step records "(not loading)", so ProjectLoading stays set throughout.
TEST_F(ProjectTest, TheStepsRunInOrderWhileProjectLoadingIsSet) {
    work.XtraLargeOn = false;
    std::vector<std::string> steps;
    auto step = [&](const std::string& name) {
        steps.push_back(name + (work.ProjectLoading ? "" : " (not loading)"));
    };
    ProjectHooks hooks;
    hooks.BarMoved = [&](BarValue Workspace::*bar) {
        step(bar == &Workspace::AmountBar  ? "Amount"
             : bar == &Workspace::BlendBar ? "Blend"
             : bar == &Workspace::XXLBar   ? "Oversize"
                                           : "other bar");
    };
    hooks.XtraLarge = [&](bool on) { step(on ? "Xtra on" : "Xtra off"); };
    hooks.ResetEnhanceButton = [&] { step("enhance button"); };
    hooks.LoadLibrary = [&] {
        step("library " + work.LibraryBase);
        return Status::Ok();
    };
    hooks.LoadPicture = [&] {
        step("picture " + work.SourceFile);
        return Status::Ok();
    };
    hooks.Refresh = [&] { step("refresh level " + std::to_string(work.XtraEnhanceLevel)); };
    const std::string path = WriteProjectFile(
        "[Settings]\nSize=36\nAmount=31\nQuality=80\nDistance=5\nBlend=50\n"
        "[XtraLarge]\nOn=1\nActive=1\nXtraBar=9\nEnhancement=4\n");
    work.BlendBar.Position = 20;
    ASSERT_TRUE(ShownBy(frontEnd, LoadProject(work, path, hooks)).ok());
    EXPECT_EQ(steps,
              (std::vector<std::string>{"Amount", "Blend", "Oversize", "enhance button",
                                        "library " + PathOf("Food 1250"), "picture " + sourceFile,
                                        "Xtra on", "refresh level 4"}));
    EXPECT_FALSE(work.ProjectLoading);
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{"Project loaded: p.set"});
}

// Created and Activated are set as in a running window; applying Override and MaxSize still leaves
// no settings file, so the load changes MaxSize only in memory.
TEST_F(ProjectTest, LoadingWritesNothingToTheSettingsFile) {
    work.Created = work.Activated = true;
    const std::string path =
        WriteProjectFile("[Settings]\nOverride=1\nMaxSize=3000\n[XtraLarge]\n");
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, path, {})).ok());
    EXPECT_EQ(work.MaxSize, 3000);
    EXPECT_FALSE(fs::exists(work.SettingsFile()));
}

// A library that fails does not end the load: its error becomes the outcome while the picture
// still loads and ProjectLoading is cleared.
TEST_F(ProjectTest, LoaderFailuresAreReturnedAndLoadingGoesOn) {
    bool pictureLoaded = false;
    ProjectHooks hooks;
    hooks.LoadLibrary = [] { return Status::Error(ErrorKind::Corrupt, "bad library"); };
    hooks.LoadPicture = [&] {
        pictureLoaded = true;
        return Status::Ok();
    };
    work.LibraryBase = PathOf("in use");
    const Status s =
        ShownBy(frontEnd, ApplyProject(work, WriteProjectFile("[XtraLarge]\n"), hooks));
    EXPECT_EQ(s.kind(), ErrorKind::Corrupt);
    EXPECT_TRUE(pictureLoaded);
    EXPECT_FALSE(work.ProjectLoading);
    EXPECT_EQ(work.LibraryBase, PathOf("in use"));  // the library that failed is not remembered

    work.SourceFile = PathOf("shown.jpg");
    hooks.LoadLibrary = [] { return Status::Ok(); };
    // Likewise a failing picture leaves the source file shown before in place, not the project's.
    hooks.LoadPicture = [] { return Status::Error(ErrorKind::Corrupt, "bad picture"); };
    EXPECT_EQ(
        ShownBy(frontEnd, ApplyProject(work, WriteProjectFile("[XtraLarge]\n"), hooks)).kind(),
        ErrorKind::Corrupt);
    EXPECT_EQ(work.SourceFile, PathOf("shown.jpg"));
}

// The tile-size bar's range is the library's: a project's tile size beyond the range of the
// library loaded before still comes back once the project's own library is in.
TEST_F(ProjectTest, TheTileSizeFollowsTheProjectsLibrary) {
    work.SizeBar = {24, 84, 36};  // a library of 72-pixel tiles
    ProjectHooks hooks;
    hooks.LoadLibrary = [&] {
        work.SizeBar.Max = 152;  // the project's library has 128-pixel tiles
        return Status::Ok();
    };
    std::vector<int> moves;
    hooks.BarMoved = [&](BarValue Workspace::*bar) {
        if (bar == &Workspace::SizeBar) moves.push_back(work.SizeBar.Position);
    };
    ASSERT_TRUE(
        ShownBy(frontEnd,
                ApplyProject(work, WriteProjectFile("[Settings]\nSize=120\n[XtraLarge]\n"), hooks))
            .ok());
    EXPECT_EQ(work.SizeBar.Position, 120);
    EXPECT_EQ(moves, (std::vector<int>{84, 120}));
}

// The inner ApplyProject runs while the outer one has ProjectLoading set and is refused with
// InvalidArgument; it must not clear the flag, which the Refresh hook checks afterwards, and only
// the outer load is logged.
TEST_F(ProjectTest, ASecondLoadWhileOneRunsIsRefused) {
    const std::string path = WriteProjectFile("[Settings]\nAmount=44\n[XtraLarge]\n");
    Status inner;
    ProjectHooks hooks;
    hooks.LoadLibrary = [&] {
        inner = ShownBy(frontEnd, ApplyProject(work, path, {}));
        return Status::Ok();
    };
    hooks.Refresh = [&] { EXPECT_TRUE(work.ProjectLoading) << "the inner call left it set"; };
    ASSERT_TRUE(ShownBy(frontEnd, ApplyProject(work, path, hooks)).ok());
    EXPECT_EQ(inner.kind(), ErrorKind::InvalidArgument);
    EXPECT_FALSE(work.ProjectLoading);
    EXPECT_EQ(NewLogLines().size(), 1u);
}

// An empty path stands for a cancelled open dialog: Cancelled, with no hook, warning or log line.
TEST_F(ProjectTest, CancellingTheOpenDialogLoadsNothing) {
    bool called = false;
    ProjectHooks hooks;
    hooks.Refresh = [&] { called = true; };
    EXPECT_EQ(ShownBy(frontEnd, LoadProject(work, "", hooks)).kind(), ErrorKind::Cancelled);
    EXPECT_FALSE(called);
    EXPECT_TRUE(NewLogLines().empty());
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

}  // namespace
}  // namespace tz
