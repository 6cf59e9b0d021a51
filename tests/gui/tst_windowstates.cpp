// The window program's states across natural sequences of actions: after every step of every
// sequence, what the viewers show, what Save writes, whether Auto enhance and Print are offered,
// the colour-match figure and the settings file must tell the truth about the mosaic the program
// holds. Each sequence is a list of actions; the checks that hold after any step are made by
// ExpectSoundState, the ones a sequence is about by its own Expect steps.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "base/IniFile.h"
#include "engine/CurrentMosaic.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraViewer.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "imageio/ImageIO.h"
#include "lang/Texts.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "output/SaveMosaic.h"
#include "viewer/ViewZoom.h"
#include "workspace/Folders.h"

namespace {

using tz::MosaicKind;

// The files a sequence works with, made once per sequence in a folder of its own.
struct Files {
    QTemporaryDir folder;
    std::string picture, otherPicture, thinPicture, library, bigLibrary;
    std::string textAsJpeg, cutJpeg, brokenLibrary;

    std::string Path(const char* name) const { return (folder.path() + "/" + name).toStdString(); }

    bool Make() {
        picture = WriteSourcePicture(folder.path(), 300, 200);
        otherPicture = Path("other.bmp");
        thinPicture = Path("thin.bmp");
        library = WriteLibrary(folder.path(), 32, 20);
        bigLibrary = Path("Big");
        textAsJpeg = Path("text.jpg");
        cutJpeg = Path("cut.jpg");
        brokenLibrary = Path("Broken");
        tz::Picture big(2 * 128, 2 * 128);
        big.Fill(90, 160, 30);
        tz::Picture cut(200, 150);
        cut.Fill(10, 200, 90);
        if (!tz::SaveJpeg(cut, cutJpeg, 90)) return false;
        QFile jpeg(QString::fromStdString(cutJpeg));
        if (!jpeg.open(QIODevice::ReadWrite) || !jpeg.resize(jpeg.size() / 2)) return false;
        return !picture.empty() && !library.empty() &&
               tz::SaveBmp(tz::BlackPicture(240, 160), otherPicture) &&
               tz::SaveBmp(tz::BlackPicture(1000, 10), thinPicture) &&
               tz::WriteLibraryFile(big, 128, 3, 90, bigLibrary) && Write(textAsJpeg, "text") &&
               Write(brokenLibrary + ".tlc", "no library");
    }

    static bool Write(const std::string& path, const char* text) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::WriteOnly) && file.write(text) > 0;
    }
};

// One step of a sequence: a user action, or a check the sequence is about.
using Step = std::function<void(struct Session&)>;

// A started program and what the sequence has seen so far.
struct Session {
    std::unique_ptr<tz::MainWindow> window;
    Files files;
    std::vector<std::string> warnings, information;
    std::optional<std::string> saveAnswer;  // what the save dialog answers
    tz::Picture lastMosaic;                 // the last mosaic a finished run made
    std::string step;                       // for failure messages

    tz::Workspace& Work() const { return window->Work(); }
    template <typename T>
    T* Get(const char* name) const {
        return Child<T>(*window, name);
    }
};

QString SettingOf(const tz::Workspace& work, const char* key) {
    tz::IniFile ini;
    (void)ini.Load(work.SettingsFile());
    return QString::fromStdString(ini.ReadString("Settings", key, ""));
}

bool SamePixels(const tz::Picture& a, const tz::Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format())
        return false;
    return std::equal(a.Data(), a.Data() + a.ByteSize(), b.Data());
}

// The un-enhanced mosaic as Save writes it: the source shining through at the blend bar's
// strength, round((m (255 - p) + s p) / 255) for every byte.
tz::Picture ComposedMosaic(const tz::Workspace& work) {
    const tz::Picture& mosaic = work.MosaicPicture;
    const tz::Picture& source = work.SourceOverlay;
    const int p = work.BlendBar.Position;
    tz::Picture composed(mosaic.Width(), mosaic.Height());
    for (int y = 0; y < mosaic.Height(); ++y)
        for (int x = 0; x < mosaic.Width() * 3; ++x)
            composed.Row(y)[x] = static_cast<uint8_t>(
                std::nearbyint((mosaic.Row(y)[x] * (255.0 - p) + source.Row(y)[x] * p) / 255));
    return composed;
}

// Save mosaic through its dialog, as a PNG; true when a file was written, which then must be the
// mosaic of the mode: never the source, a placeholder or memory nobody wrote.
bool SaveProbe(Session& s) {
    tz::Workspace& work = s.Work();
    const std::string file = s.files.Path("probe.png");
    QFile::remove(QString::fromStdString(file));
    bool asked = false;
    s.window->FileDialogs.SaveFile = [&](const std::string&, const std::string&) {
        asked = true;
        return std::optional<std::string>(file);
    };
    const size_t boxes = s.information.size();
    Trigger(*s.window, "Savemosaic1");
    tz::Picture written;
    if (!tz::LoadPictureFile(file, written)) {
        [&] {
            QVERIFY2(!asked, s.step.c_str());
            QVERIFY2(s.information.size() == boxes + 1, s.step.c_str());
            QCOMPARE(s.information.back(), tz::MessageText(tz::Message::NoMosaic));
        }();
        return false;
    }
    const tz::Picture expected = work.XtraLargeOn ? s.window->XtraView()->XtraPicture().Clone()
                                 : work.Enhanced  ? work.OutputPicture.Clone()
                                                  : ComposedMosaic(work);
    [&] { QVERIFY2(SamePixels(written, expected), s.step.c_str()); }();
    return true;
}

// What holds after every step, whatever the sequence.
void ExpectSoundState(Session& s) {
    tz::Workspace& work = s.Work();
    const char* where = s.step.c_str();
    const tz::MosaicKind kind = work.Mosaic.Kind;
    const bool normal = kind == MosaicKind::Normal;
    // Nothing runs: no empty progress bar is left in the status bar.
    QVERIFY2(!s.window->findChild<QWidget*>("ProgBar")->isVisible(), where);
    // The controls offer what the mosaic allows.
    QVERIFY2(s.Get<QRadioButton>("RBMosaic")->isEnabled() == normal, where);
    QVERIFY2(s.Get<QRadioButton>("RBEnhanced")->isEnabled() == normal, where);
    QVERIFY2(s.Get<QAction>("Printmosaic1")->isEnabled() == (normal && !work.XtraLargeOn), where);
    const bool undo = s.window->EnhanceRole() == tz::EnhanceButtonRole::Undo;
    QVERIFY2(s.Get<QToolButton>("EnhanceBtn")->isEnabled() ==
                 (tz::AvailableMosaicActions(work).Enhance || (normal && undo)),
             where);
    if (!normal && !work.XtraLargeOn)
        QVERIFY2(s.Get<QRadioButton>("RBOriginal")->isChecked(), where);
    // A normal mosaic is the one the last finished run made.
    if (normal) QVERIFY2(SamePixels(work.MosaicPicture, s.lastMosaic), where);
    // The main viewer's grid layer never hides the picture (the grid preference is off).
    const tz::Picture& grid = work.GridLayer.Bitmap;
    QVERIFY2(grid.Format() == tz::PixelFormat::Bgra32, where);
    for (size_t i = 3; i < grid.ByteSize(); i += 4)
        QVERIFY2(grid.Data()[i] == 0, where);
    // The Xtra large viewer shows its mosaic or the picture, never another picture's mosaic.
    const tz::Picture& xtra = s.window->XtraView()->XtraPicture();
    if (kind == MosaicKind::XtraLarge) {
        QVERIFY2(xtra.Width() == work.Mosaic.Columns * work.Mosaic.TileSize, where);
    } else if (work.XtraLargeOn) {
        QVERIFY2(SamePixels(xtra, work.SourcePicture), where);
    }
    // Save writes the mosaic of the mode, or nothing.
    QVERIFY2(SaveProbe(s) == (kind == tz::ModeRenderer(work)), where);
    // The settings name files that load (or nothing: the defaults).
    const QString source = SettingOf(work, "SourceFile");
    tz::Picture picture;
    QVERIFY2(source.isEmpty() || tz::LoadPictureFile(source.toStdString(), picture), where);
    const QString library = SettingOf(work, "LibraryFile");
    QVERIFY2(library.isEmpty() || QFile::exists(library), where);
    // The colour-match figure is the one a fresh analysis gives; after a bar move it waits for
    // the next analysis (MatchStale), but every load has made it anew.
    if (work.MatchStale) return;
    auto* figure = s.Get<QLabel>("Label17");
    const QString shown = figure->text();
    (void)s.window->Toolbox()->RunColourMatch(true, true);
    QVERIFY2(figure->text() == shown, qPrintable(QString("%1: %2").arg(where, shown)));
}

// ---- Actions -------------------------------------------------------------------------------

// A load that succeeds leaves the colour match made for what it loaded.
void ExpectFreshMatchAfterLoad(Session& s, size_t boxesBefore) {
    if (s.warnings.size() + s.information.size() == boxesBefore)
        QVERIFY2(!s.Work().MatchStale, s.step.c_str());
}

void LoadPictureFile(Session& s, const std::string& file) {
    s.window->FileDialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString(file);
    };
    const size_t boxes = s.warnings.size() + s.information.size();
    s.Get<QToolButton>("SourceBtn")->click();
    ExpectFreshMatchAfterLoad(s, boxes);
}

void LoadLibraryFile(Session& s, const std::string& base) {
    s.window->FileDialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString(base + ".tlc");
    };
    const size_t boxes = s.warnings.size() + s.information.size();
    s.Get<QToolButton>("LibraryBtn")->click();
    ExpectFreshMatchAfterLoad(s, boxes);
}

Step LoadPicture(std::string Files::*file) {
    return [file](Session& s) { LoadPictureFile(s, s.files.*file); };
}
Step LoadLibrary(std::string Files::*base) {
    return [base](Session& s) { LoadLibraryFile(s, s.files.*base); };
}
Step SetBar(const char* bar, int value) {
    return [bar, value](Session& s) { s.Get<QScrollBar>(bar)->setValue(value); };
}

void Create(Session& s) {
    s.Get<QToolButton>("StartBtn")->click();
    if (s.Work().Mosaic.Kind == MosaicKind::Normal) s.lastMosaic = s.Work().MosaicPicture.Clone();
}

// Create, and Stop at the run's first message pump.
void CreateAndStop(Session& s) {
    QTest::qWait(40);  // the front end lets messages run at most every 30 ms
    StartAndStopAtOnce(*s.window);
}

void Enhance(Session& s) {
    s.Get<QToolButton>("EnhanceBtn")->click();
}

// Auto enhance, and Stop at its first message pump.
void EnhanceAndStop(Session& s) {
    auto* button = s.Get<QToolButton>("EnhanceBtn");
    QTest::qWait(40);
    QTimer::singleShot(0, button, [button] { button->click(); });
    button->click();
}

void XtraOn(Session& s) {
    Trigger(*s.window, "On2");
}
void XtraOff(Session& s) {
    Trigger(*s.window, "Off2");
}

void SaveProject(Session& s) {
    s.window->FileDialogs.ProjectName = [](const std::string&, const std::string&,
                                           const std::string&) {
        return std::optional<std::string>("states");
    };
    Trigger(*s.window, "Saveproject1");
}

void LoadProject(Session& s) {
    s.window->FileDialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
        return QString::fromStdString(s.Work().ProjectsFolder + "/states.set");
    };
    const size_t boxes = s.warnings.size() + s.information.size();
    Trigger(*s.window, "Loadproject1");
    ExpectFreshMatchAfterLoad(s, boxes);
}

// ---- Checks a sequence is about ------------------------------------------------------------

Step ExpectMosaic(MosaicKind kind) {
    return [kind](Session& s) { QVERIFY2(s.Work().Mosaic.Kind == kind, s.step.c_str()); };
}

Step ExpectWarning(std::function<std::string(const Session&)> text) {
    return [text](Session& s) {
        QVERIFY2(!s.warnings.empty(), s.step.c_str());
        QVERIFY2(s.warnings.back().starts_with(text(s)), s.warnings.back().c_str());
        s.warnings.clear();
    };
}

Step ExpectBar(const char* bar, int value) {
    return [bar, value](Session& s) { QCOMPARE(s.Get<QScrollBar>(bar)->value(), value); };
}

// A stopped Auto enhance: the button offers Auto enhance again and the enhanced view, if shown,
// is the blend preview of the mosaic, not the plain source.
void ExpectBlendPreview(Session& s) {
    tz::Workspace& work = s.Work();
    QCOMPARE(s.Get<QLabel>("Label8")->text(),
             QString::fromStdString(tz::InterfaceText(tz::TextId::AutoEnhanceButton)));
    QVERIFY(s.window->EnhanceRole() == tz::EnhanceButtonRole::AutoEnhance);
    QVERIFY(!work.Enhanced);
    QVERIFY(SamePixels(work.OverlayLayer.Bitmap, work.SourceOverlay));
    QCOMPARE(work.OverlayLayer.MasterAlpha, work.BlendBar.Position);
}

// The Xtra large viewer shows the whole fresh mosaic (the zoom bar at the Fit position).
void ExpectXtraFitted(Session& s) {
    tz::XtraViewer* viewer = s.window->XtraView();
    auto* bar = s.Get<QScrollBar>("ViewBar");
    const QSize view = viewer->viewport()->size();
    const tz::Picture& mosaic = viewer->XtraPicture();
    const int fit = tz::FitZoomPosition(view.width(), view.height(), mosaic.Width(),
                                        mosaic.Height(), bar->minimum(), bar->maximum(), 0);
    QCOMPARE(bar->value(), fit);
    QCOMPARE(viewer->Scale(), fit / 100.0);
}

void ExpectXtraMode(bool on, Session& s) {
    QCOMPARE(s.Work().XtraLargeOn, on);
    QCOMPARE(s.Get<QAction>("On2")->isChecked(), on);
    QCOMPARE(s.Get<QGroupBox>("AutoGroup")->isVisible(), on);
}

// A file the user saved earlier where the automatic save would write.
std::string UsersMosaic(const Session& s) {
    return tz::MosaicSaveFolder(s.Work()) + "/picture_mosaic.jpg";
}

void WriteUsersMosaic(Session& s) {
    QVERIFY(Files::Write(UsersMosaic(s), "the user's mosaic"));
    QFile::remove(QString::fromStdString(UsersMosaic(s)).replace(".jpg", " (2).jpg"));
}

// The automatic save went next to it, as "picture_mosaic (2).jpg", and said so.
void ExpectUsersMosaicKept(Session& s) {
    QFile users(QString::fromStdString(UsersMosaic(s)));
    QVERIFY(users.open(QIODevice::ReadOnly));
    QCOMPARE(users.readAll(), QByteArray("the user's mosaic"));
    const QString next = users.fileName().replace(".jpg", " (2).jpg");
    tz::Picture saved;
    QVERIFY(tz::LoadPictureFile(next.toStdString(), saved));
    QCOMPARE(saved.Width(), s.window->XtraView()->XtraPicture().Width());
    QVERIFY(LogHas(
        s.Work(), tz::MessageText(tz::Message::AutoSavedUnderNewName) + " picture_mosaic (2).jpg"));
    QCOMPARE(LogCount(s.Work(), "File saved as: picture_mosaic (2).jpg"),
             LogCount(s.Work(), "Total creation time "));
}

struct Sequence {
    const char* name;
    std::vector<std::pair<const char*, Step>> steps;
};

// Picture and library of the sequence's own, a small grid.
std::vector<std::pair<const char*, Step>> Prepared(
    std::vector<std::pair<const char*, Step>> steps) {
    std::vector<std::pair<const char*, Step>> all = {
        {"load picture", LoadPicture(&Files::picture)},
        {"load library", LoadLibrary(&Files::library)},
        {"amount 10", SetBar("AmountBar", 10)},
    };
    all.insert(all.end(), steps.begin(), steps.end());
    return all;
}

std::vector<Sequence> Sequences() {
    const auto noCells = [](const Session&) {
        return tz::MessageText(tz::Message::GridHasNoCells);
    };
    const auto notLoaded = [](const Session&) {
        return tz::MessageText(tz::Message::PictureNotLoaded);
    };
    return {
        {"fresh start", {{"nothing yet", ExpectMosaic(MosaicKind::None)}}},
        {"Xtra large and back", Prepared({{"create", Create},
                                          {"Xtra on", XtraOn},
                                          {"create Xtra", Create},
                                          {"Xtra mosaic", ExpectMosaic(MosaicKind::XtraLarge)},
                                          {"Xtra off", XtraOff},
                                          {"create again", Create},
                                          {"normal mosaic", ExpectMosaic(MosaicKind::Normal)}})},
        {"Xtra large without a run",
         Prepared({{"Xtra on", XtraOn}, {"Xtra off", XtraOff}, {"create", Create}})},
        {"another picture after a mosaic",
         Prepared({{"create", Create},
                   {"other picture", LoadPicture(&Files::otherPicture)},
                   {"no mosaic", ExpectMosaic(MosaicKind::None)}})},
        {"stop before the first mosaic", Prepared({{"create and stop", CreateAndStop},
                                                   {"no mosaic", ExpectMosaic(MosaicKind::None)}})},
        {"stop keeps the previous mosaic",
         Prepared({{"create", Create},
                   {"tile 24", SetBar("SizeBar", 24)},
                   {"create and stop", CreateAndStop},
                   {"still the first", ExpectMosaic(MosaicKind::Normal)},
                   {"tile 36", SetBar("SizeBar", 36)},
                   {"enhance", Enhance},
                   {"undo", Enhance}})},
        {"stopped enhancement",
         Prepared(
             {{"create", Create},
              {"view enhanced", [](Session& s) { s.Get<QRadioButton>("RBEnhanced")->click(); }},
              {"enhance and stop", EnhanceAndStop},
              {"blend preview", ExpectBlendPreview},
              {"enhance", Enhance}})},
        {"Xtra large viewer follows the picture",
         Prepared({{"Xtra on", XtraOn},
                   {"create Xtra", Create},
                   {"fitted", ExpectXtraFitted},
                   {"other picture", LoadPicture(&Files::otherPicture)},
                   {"no mosaic", ExpectMosaic(MosaicKind::None)},
                   {"create Xtra again", Create},
                   {"project saved", SaveProject},
                   {"project loaded", LoadProject},
                   {"no mosaic after the project", ExpectMosaic(MosaicKind::None)}})},
        {"too thin for Xtra large", Prepared({{"thin picture", LoadPicture(&Files::thinPicture)},
                                              {"Xtra on", XtraOn},
                                              {"create", Create},
                                              {"told why", ExpectWarning(noCells)}})},
        {"project gives back its tile size and mode",
         Prepared({{"big tiles", LoadLibrary(&Files::bigLibrary)},
                   {"tile 120", SetBar("SizeBar", 120)},
                   {"project saved", SaveProject},
                   {"small tiles", LoadLibrary(&Files::library)},
                   {"bar at its end", ExpectBar("SizeBar", 36)},
                   {"Xtra on", XtraOn},
                   {"project loaded", LoadProject},
                   {"tile 120 again", ExpectBar("SizeBar", 120)},
                   {"mode off", [](Session& s) { ExpectXtraMode(false, s); }}})},
        {"files that cannot be read",
         Prepared({{"create", Create},
                   {"text as JPEG", LoadPicture(&Files::textAsJpeg)},
                   {"told", ExpectWarning(notLoaded)},
                   {"cut JPEG", LoadPicture(&Files::cutJpeg)},
                   {"told again", ExpectWarning(notLoaded)},
                   {"mosaic kept", ExpectMosaic(MosaicKind::Normal)},
                   {"broken library", LoadLibrary(&Files::brokenLibrary)},
                   {"label kept",
                    [](Session& s) {
                        QCOMPARE(s.Get<QLabel>("Label13")->text(), QString("Lib: Tiles"));
                        QCOMPARE(SettingOf(s.Work(), "SourceFile"),
                                 QString::fromStdString(s.files.picture));
                        QCOMPARE(SettingOf(s.Work(), "LibraryFile"),
                                 QString::fromStdString(s.files.library + ".tlc"));
                    }},
                   {"create", Create}})},
        {"Xtra large automatic save",
         Prepared({{"user's file", WriteUsersMosaic},
                   {"autosave on", [](Session& s) { s.Work().Prefs.Autosave = true; }},
                   {"Xtra on", XtraOn},
                   {"create Xtra", Create},
                   {"user's file kept", ExpectUsersMosaicKept},
                   {"create Xtra again", Create},
                   {"written over its own", ExpectUsersMosaicKept}})},
    };
}

// A fresh start: no settings from an earlier sequence.
std::unique_ptr<tz::MainWindow> FreshStart(Session& s) {
    QFile::remove(QString::fromStdString(tz::DataHome() + "/QVR/Tessarin Zudi/TessarinZudi.ini"));
    return StartMainWindow([&s](bool warning, const std::string& text) {
        (warning ? s.warnings : s.information).push_back(text);
    });
}

}  // namespace

class WindowStatesTest : public QObject {
    Q_OBJECT

  private slots:
    void sequencesKeepEveryViewTrue_data() {
        QTest::addColumn<int>("index");
        const std::vector<Sequence> sequences = Sequences();
        for (size_t i = 0; i < sequences.size(); ++i)
            QTest::newRow(sequences[i].name) << static_cast<int>(i);
    }

    void sequencesKeepEveryViewTrue() {
        QFETCH(int, index);
        const Sequence sequence = Sequences()[static_cast<size_t>(index)];
        Session s;
        QVERIFY(s.files.Make());
        s.window = FreshStart(s);
        QVERIFY(s.window);
        s.step = std::string(sequence.name) + ": start";
        ExpectSoundState(s);
        if (QTest::currentTestFailed()) return;
        for (const auto& [name, step] : sequence.steps) {
            s.step = std::string(sequence.name) + ": " + name;
            step(s);
            if (QTest::currentTestFailed()) return;
            ExpectSoundState(s);
            if (QTest::currentTestFailed()) return;
        }
        QVERIFY2(s.warnings.empty(), s.warnings.empty() ? "" : s.warnings.front().c_str());
        QFile::remove(QString::fromStdString(UsersMosaic(s)));
        QFile::remove(QString::fromStdString(UsersMosaic(s)).replace(".jpg", " (2).jpg"));
    }

    // A start whose remembered picture and library cannot be used any more: the built-in
    // picture and the default library, each with a message, and a workspace that works.
    void aStartWithUnusableRememberedFilesFallsBack() {
        Session s;
        QVERIFY(s.files.Make());
        tz::IniFile ini;
        const std::string settings = tz::DataHome() + "/QVR/Tessarin Zudi/TessarinZudi.ini";
        (void)ini.Load(settings);
        QVERIFY(ini.WriteString("Settings", "SourceFile", s.files.textAsJpeg));
        QVERIFY(ini.WriteString("Settings", "LibraryFile", s.files.brokenLibrary + ".tlc"));
        QVERIFY(ini.Save(settings));
        s.window = StartMainWindow([&s](bool warning, const std::string& text) {
            (warning ? s.warnings : s.information).push_back(text);
        });
        QVERIFY(s.window);
        tz::Workspace& work = s.Work();
        QCOMPARE(s.information.size(), size_t{1});
        QVERIFY(s.information[0].starts_with(tz::MessageText(tz::Message::StartPictureReplaced) +
                                             "\n" + s.files.textAsJpeg));
        QCOMPARE(s.warnings.size(), size_t{1});
        QVERIFY(s.warnings[0].ends_with(tz::MessageText(tz::Message::StartLibraryReplaced)));
        QCOMPARE(s.window->windowTitle(), QString("Tessarin Zudi v2.0 - TesZudiDodo.jpg"));
        QCOMPARE(s.Get<QLabel>("Label12")->text(), QString("Size: 105 x 105"));
        QCOMPARE(s.Get<QLabel>("Label13")->text(), QString("Lib: Food 1250"));
        // The settings keep naming what the user chose last.
        QCOMPARE(SettingOf(work, "SourceFile"), QString::fromStdString(s.files.textAsJpeg));
        s.warnings.clear();
        Create(s);
        QCOMPARE(work.Mosaic.Kind, MosaicKind::Normal);
        QVERIFY(s.warnings.empty());
    }

    // A data folder that cannot be written: the program says so and still works, with the
    // built-in picture and the library it ships.
    void aDataFolderThatCannotBeWrittenIsReported() {
        Session s;
        QVERIFY(s.files.Make());
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        QVERIFY(Files::Write(s.files.Path("blocked"), "a file, not a folder"));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(s.files.Path("blocked")));
        s.window = StartMainWindow([&s](bool warning, const std::string& text) {
            (warning ? s.warnings : s.information).push_back(text);
        });
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY(s.window);
        tz::Workspace& work = s.Work();
        QVERIFY(!s.warnings.empty());
        QVERIFY(s.warnings[0].starts_with(tz::MessageText(tz::Message::DataFolderReadOnly) + "\n" +
                                          work.DataFolder));
        QCOMPARE(work.SourceWidth, 105);
        QCOMPARE(work.LibraryCount, 1225);
        Create(s);
        QCOMPARE(work.Mosaic.Kind, MosaicKind::Normal);
        s.window.reset();  // exit: the built-in picture in the temporary folder goes too
    }
};

TZ_GUI_TEST_MAIN(WindowStatesTest)
#include "tst_windowstates.moc"
