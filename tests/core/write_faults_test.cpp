// Every writer of the program against the three ways a write fails in the field: a folder the
// user may not write to, a device that fills up part way, and a write cut off by the process
// dying. Each case runs in a child process, so the limits and the user change stay there. The
// files that were there before must come through unchanged in every case.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "imageio/ImageIO.h"
#include "library/LibraryBuilder.h"
#include "output/ProjectFile.h"
#include "output/SaveMosaic.h"
#include "output_fixtures.h"
#include "recording_frontend.h"
#include "workspace/LanguageIO.h"
#include "workspace/LogbookActions.h"
#include "workspace/Settings.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::ShownBy;

namespace fs = std::filesystem;

enum class Fault { ReadOnlyFolder, FullDevice, InterruptedWrite };

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::ReadOnlyFolder:
            return "read-only folder";
        case Fault::FullDevice:
            return "full device";
        case Fault::InterruptedWrite:
            return "interrupted write";
    }
    return "";
}

// Files grow to at most this many bytes: every writer's content is larger, so each write stops
// part way, as on a device that fills up.
constexpr rlim_t kFileSizeLimit = 1;
// The unprivileged user a root test run becomes, for whom permission bits apply.
constexpr uid_t kNobody = 65534;

// What the writer in the child process returned and showed.
struct Outcome {
    bool Exited = false;  // false: ended by a signal
    int Signal = 0;
    bool Ok = false;
    std::string Message;
    std::vector<std::string> Warnings;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

void WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0) return;
        done += static_cast<size_t>(put);
    }
}

// Sets up the fault in the child process; false when that is not possible.
bool ArrangeFault(Fault fault, const std::string& folder) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (fault == Fault::ReadOnlyFolder) {
        if (chmod(folder.c_str(), 0555) != 0) return false;
        // Root passes over permission bits: become a user they apply to.
        return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
    }
    // A full device goes on with an error; an interrupted write ends the process where it is.
    signal(SIGXFSZ, fault == Fault::FullDevice ? SIG_IGN : SIG_DFL);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = kFileSizeLimit;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Runs `write` in a child process under `fault` and reports what it returned and showed.
Outcome RunUnderFault(Fault fault, const std::string& folder, const std::function<Status()>& write,
                      const testing::RecordingFrontEnd& frontEnd) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (!ArrangeFault(fault, folder)) _exit(90);
        const Status s = write();
        std::string report = std::string(s.ok() ? "1" : "0") + '\0' + s.message() + '\0';
        for (const std::string& warning : frontEnd.Warnings)
            report += warning + '\0';
        WriteAll(pipeEnds[1], report);
        _exit(0);
    }
    close(pipeEnds[1]);
    const std::string report = child > 0 ? ReadAll(pipeEnds[0]) : std::string();
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return {};
    chmod(folder.c_str(), 0755);
    Outcome outcome;
    outcome.Exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::vector<std::string> parts;
    for (size_t start = 0, end; (end = report.find('\0', start)) != std::string::npos;
         start = end + 1)
        parts.push_back(report.substr(start, end - start));
    if (parts.size() >= 2) {
        outcome.Ok = parts[0] == "1";
        outcome.Message = parts[1];
        outcome.Warnings.assign(parts.begin() + 2, parts.end());
    }
    return outcome;
}

void Put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Every file below `root` with its content.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        files[entry.path().string()] = content.str();
    }
    return files;
}

class WriteFaultTest : public testing::OutputTest {
  protected:
    void SetUp() override {
        OutputTest::SetUp();
        work.Front = &frontEnd;
        work.DataFolder = Folder("Data");
        work.LibrariesFolder = Folder("Libraries");
        work.ProjectsFolder = Folder("Projects");
        work.LanguagesFolder = Folder("Languages");
        work.DesktopFolder = Folder("Desktop");
        work.SourceFile = PathOf("beach.jpg");
        work.LibraryBase = work.LibrariesFolder + "/Food";
        work.BuilderContinue = true;
    }

  public:
    std::string Folder(const std::string& name) {
        fs::create_directories(dir / name);
        return PathOf(name);
    }

  protected:
    Workspace work;
    LibraryBuilder builder;
};

// A writer: the folder it writes to, the files it finds there, and the write itself.
struct Writer {
    const char* Name;
    bool ShowsMessage;  // whether the user is told of a failure, or only the caller
    std::string (*Folder)(const Workspace&);
    void (*Prepare)(WriteFaultTest&, Workspace&, LibraryBuilder&);
    Status (*Write)(Workspace&, LibraryBuilder&);
};

class WriteFaults : public WriteFaultTest {
  protected:
    void Check(const Writer& writer, Fault fault) {
        SCOPED_TRACE(std::string(writer.Name) + ", " + FaultName(fault));
        writer.Prepare(*this, work, builder);
        const std::map<std::string, std::string> before = Snapshot(dir);
        const Outcome outcome = RunUnderFault(
            fault, writer.Folder(work), [&] { return writer.Write(work, builder); }, frontEnd);
        ExpectOutcome(writer, fault, outcome);
        const std::map<std::string, std::string> after = Snapshot(dir);
        for (const auto& [path, content] : before) {
            ASSERT_TRUE(after.count(path)) << path << " was lost";
            EXPECT_TRUE(after.at(path) == content) << path << " was changed";
        }
        // Only a process that died may leave its temporary file; nothing else is new.
        for (const auto& [path, content] : after) {
            if (before.count(path)) continue;
            EXPECT_EQ(fault, Fault::InterruptedWrite) << path << " was left behind";
            EXPECT_NE(fs::path(path).filename().string().find(".tmp-"), std::string::npos)
                << path << " was written in part";
        }
    }

    static void ExpectOutcome(const Writer& writer, Fault fault, const Outcome& outcome) {
        if (fault == Fault::InterruptedWrite) {
            EXPECT_EQ(outcome.Signal, SIGXFSZ) << "the write was not interrupted";
            return;
        }
        ASSERT_TRUE(outcome.Exited) << "the writer crashed or the fault was not arranged";
        EXPECT_FALSE(outcome.Ok);
        const std::string reason =
            fault == Fault::ReadOnlyFolder ? "Permission denied" : "File too large";
        EXPECT_NE(outcome.Message.find(reason), std::string::npos) << outcome.Message;
        if (!writer.ShowsMessage) return;
        ASSERT_FALSE(outcome.Warnings.empty()) << "the user was not told";
        EXPECT_NE(outcome.Warnings.back().find(reason), std::string::npos)
            << outcome.Warnings.back();
    }
};

const Writer kWriters[] = {
    {"settings", false, [](const Workspace& w) { return w.DataFolder; },
     [](WriteFaultTest&, Workspace& w, LibraryBuilder&) {
         Put(w.SettingsFile(), "[Settings]\r\nLanguage=Old\r\n");
     },
     [](Workspace& w, LibraryBuilder&) {
         return WriteSetting(w, kSettingsSection, "SourceFile", std::string(5000, 'x'),
                             kTextSetting, 0, false);
     }},
    {"project", true, [](const Workspace& w) { return w.ProjectsFolder; },
     [](WriteFaultTest&, Workspace& w, LibraryBuilder&) {
         Put(w.ProjectsFolder + "/old.set", "[Files]\nSource=/old.jpg\n");
     },
     [](Workspace& w, LibraryBuilder&) {
         return ShownBy(*w.Front, SaveProject(w, [](const std::string&, const std::string&,
                                                    const std::string&) {
             return std::optional<std::string>("old");
         }));
     }},
    {"library", true, [](const Workspace& w) { return w.LibrariesFolder; },
     [](WriteFaultTest& test, Workspace& w, LibraryBuilder& b) {
         Put(w.LibrariesFolder + "/Food.tlc", "the old library");
         const std::string pictures = test.Folder("Pictures");
         for (int i = 0; i < 4; ++i) {
             Picture p(30, 20);
             p.Fill(static_cast<uint8_t>(i * 60), 90, 30);
             ASSERT_TRUE(SaveJpeg(p, pictures + "/p" + std::to_string(i) + ".jpg", 90).ok());
         }
         ShownBy(*w.Front, FindPictureFiles(w, b, pictures, false));
         b.Options.TileSize = 16;
     },
     [](Workspace& w, LibraryBuilder& b) {
         return ShownBy(*w.Front, CreateLibrary(w, b, "Food"));
     }},
    {"saved mosaic", true, [](const Workspace& w) { return w.DesktopFolder; },
     [](WriteFaultTest&, Workspace& w, LibraryBuilder&) {
         Put(w.DesktopFolder + "/keep.bmp", "the old mosaic");
         w.Enhanced = true;  // saved as it is: only the write is under test
         w.Mosaic.Kind = MosaicKind::Normal;
         w.OutputPicture.SetSize(60, 40);
         w.OutputPicture.Fill(9, 99, 199);
     },
     [](Workspace& w, LibraryBuilder&) {
         return ShownBy(*w.Front, SaveChosenFile(w, w.DesktopFolder + "/keep.bmp"));
     }},
    {"logbook", false, [](const Workspace& w) { return w.DesktopFolder; },
     [](WriteFaultTest&, Workspace& w, LibraryBuilder&) {
         Put(LogbookFile(w), "the old logbook\r\n");
         for (int i = 0; i < 50; ++i)
             w.Log.Add("Line " + std::to_string(i) + " of the logbook");
     },
     [](Workspace& w, LibraryBuilder&) { return SaveLogbook(w); }},
    {"Default.lan", false, [](const Workspace& w) { return w.LanguagesFolder; },
     [](WriteFaultTest&, Workspace& w, LibraryBuilder&) {
         Put(w.LanguagesFolder + "/notes.txt", "not a language");
     },
     [](Workspace& w, LibraryBuilder&) {
         LanguageList list;
         return ListLanguages(w, list);
     }},
};

TEST_F(WriteFaults, ReadOnlyFolder) {
    for (const Writer& writer : kWriters)
        Check(writer, Fault::ReadOnlyFolder);
}

TEST_F(WriteFaults, FullDevice) {
    for (const Writer& writer : kWriters)
        Check(writer, Fault::FullDevice);
}

// A writer that died leaves its temporary file; the next write of the same file removes it.
TEST_F(WriteFaults, InterruptedWrite) {
    for (const Writer& writer : kWriters) {
        Check(writer, Fault::InterruptedWrite);
        ASSERT_TRUE(writer.Write(work, builder).ok()) << writer.Name;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << writer.Name << ": " << entry.path();
    }
}

}  // namespace
}  // namespace tz
