// Retakes the README's screenshots: starts the window program as its main() does, loads a
// photograph and a library through the buttons a user clicks, makes the mosaics and saves each
// window as the screen shows it. scripts/screenshots.sh runs it under Xvfb.
//   tz_screenshots SOURCE LIBRARY OUTPUT_FOLDER HOME
// HOME, a folder that does not exist yet, becomes the home folder of the run, with the usual
// folders of a desktop user, so that no settings or files of the user's play a part or change.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <cstdio>
#include <string>

#include "engine/DrawTiles.h"
#include "gui/common/VisualStyles.h"
#include "gui/library/NewLibraryWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/print/PrintOptionsDialog.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "imageio/ImageIO.h"
#include "workspace/VisualStyle.h"

namespace {

// PNG's strongest compression: the same pixels in the smallest files.
constexpr int kPngQuality = 0;

// The same mosaics at every run.
constexpr uint64_t kSeed = 1;

// Wide enough for a clear mosaic, narrow enough to read at the README's width; the program
// chooses the height.
constexpr int kMainWindowWidth = 1120;

// Smaller tiles and a larger mosaic than the defaults give, for a small photograph.
constexpr int kTileSize = 24;
constexpr int kAmount = 50;

// Where the close-up of the mosaic looks, as parts of its width and height: the cat's left eye
// and its nose.
constexpr QPointF kCloseUp(0.45, 0.45);

// Whether every pixel has the colour of the first: a window that never painted.
bool Blank(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

class Screenshots {
  public:
    Screenshots(tz::MainWindow& window, QStringList arguments)
        : window_(window), source_(arguments[0]), library_(arguments[1]), folder_(arguments[2]) {}

    // Every screenshot in turn; false when one of them could not be taken.
    bool TakeAll() {
        if (!Start() || !LoadPhotographs()) return false;
        FirstMosaic();
        ColourMatchPages();
        FinishedMosaic();
        PrintOptions();
        NewLibrary();
        XtraLarge();
        return !failed_;
    }

  private:
    void Fail(const QString& what) {
        std::fprintf(stderr, "tz_screenshots: %s\n", qPrintable(what));
        failed_ = true;
    }

    template <typename T>
    T* Find(const QObject& parent, const char* name) {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        if (!child) Fail(QString("no control %1").arg(name));
        return child;
    }

    void Click(const QObject& parent, const char* button) {
        if (auto* found = Find<QAbstractButton>(parent, button)) found->click();
    }
    void Trigger(const char* action) {
        if (auto* found = Find<QAction>(window_, action)) found->trigger();
    }
    void SetBar(const char* bar, int value) {
        if (auto* found = Find<QScrollBar>(window_, bar)) found->setValue(value);
    }

    // The window as the screen shows it, after it has painted.
    void Save(QWidget& shown, const char* name) {
        shown.raise();
        shown.activateWindow();
        if (!QTest::qWaitForWindowExposed(&shown)) return Fail(QString("%1 not shown").arg(name));
        QTest::qWait(400);
        const QRect frame = shown.frameGeometry();
        const QPixmap shot =
            shown.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (shot.isNull() || Blank(shot.toImage())) return Fail(QString("%1 is blank").arg(name));
        if (!shot.save(folder_ + "/" + name, "PNG", kPngQuality))
            return Fail(QString("cannot write %1").arg(name));
        std::printf("%s: %d x %d\n", name, shot.width(), shot.height());
    }

    bool Start();
    bool LoadPhotographs();
    void FirstMosaic();
    void ColourMatchPages();
    void FinishedMosaic();
    void CentreViewOn(QPointF point);
    void PrintOptions();
    QString WriteLibraryTiles();
    void NewLibrary();
    void XtraLarge();

    tz::MainWindow& window_;
    QString source_, library_, folder_;
    bool failed_ = false;
};

bool Screenshots::Start() {
    // A message box would wait for a click: every message is printed and counts as a failure.
    window_.Front().MessageBoxes = [this](bool, const std::string& text) {
        Fail(QString::fromStdString("message: " + text));
    };
    window_.CreateOtherWindows();
    window_.move(0, 0);
    window_.show();
    if (!QTest::qWaitFor([this] { return window_.Work().Activated; })) {
        Fail("the main window did not start");
        return false;
    }
    window_.resize(kMainWindowWidth, window_.height());
    window_.Work().Rng.Seed(kSeed);
    return true;
}

// Through the Source picture and Picture library buttons, their file dialogs answered.
bool Screenshots::LoadPhotographs() {
    QString answer;
    window_.FileDialogs.OpenFile = [&answer](const QString&, const QString&, const QString&) {
        return answer;
    };
    answer = source_;
    Click(window_, "SourceBtn");
    answer = library_;
    Click(window_, "LibraryBtn");
    const tz::Workspace& work = window_.Work();
    if (work.SourceFile == source_.toStdString() && work.LibraryCount > 0) return !failed_;
    Fail("the photograph or the library was not loaded");
    return false;
}

void Screenshots::FirstMosaic() {
    SetBar("SizeBar", kTileSize);
    SetBar("AmountBar", kAmount);
    Click(window_, "StartBtn");
    Save(window_, "first-mosaic.png");
}

// Both colour-match pages of the toolbox: YCbCr by default, hue with "Use RGB plots".
void Screenshots::ColourMatchPages() {
    tz::ToolboxWindow* toolbox = window_.Toolbox();
    Trigger("ToolBox1");
    const std::pair<const char*, const char*> pages[] = {{"AltMatch", "colour-match-ycbcr.png"},
                                                         {"ColorMatch", "colour-match-hue.png"}};
    for (const auto& [page, file] : pages) {
        if (auto* shown = Find<QWidget>(*toolbox, page)) toolbox->Pages()->setCurrentWidget(shown);
        Save(*toolbox, file);
        Click(*toolbox, "CBUseRGBPlots");
    }
    toolbox->hide();
}

// The mosaic Auto enhanced; then the plain mosaic at 1:1, where every tile shows its photograph.
void Screenshots::FinishedMosaic() {
    Click(window_, "EnhanceBtn");
    Save(window_, "main-window.png");
    Click(window_, "RBMosaic");
    Click(window_, "OneZoomBtn");
    CentreViewOn(kCloseUp);
    Save(window_, "mosaic.png");
    Click(window_, "FitBtn");
}

// Scrolls the viewer as a user drags it, until `point` (parts of the picture's width and height)
// is in the middle.
void Screenshots::CentreViewOn(QPointF point) {
    const QAbstractScrollArea* view = window_.MainViewer();
    for (const auto& [bar, part] : {std::pair{view->horizontalScrollBar(), point.x()},
                                    std::pair{view->verticalScrollBar(), point.y()}}) {
        const int length = bar->maximum() - bar->minimum() + bar->pageStep();
        bar->setValue(bar->minimum() + static_cast<int>(part * length) - bar->pageStep() / 2);
    }
}

// A poster of 2 x 2 pages.
void Screenshots::PrintOptions() {
    Trigger("Printmosaic1");
    auto* dialog = window_.findChild<tz::PrintOptionsDialog*>();
    if (!dialog) return Fail("no print options window");
    for (const char* pages : {"HorSpin", "VerSpin"})
        if (auto* spin = Find<QSpinBox>(*dialog, pages)) spin->setValue(2);
    Save(*dialog, "print-options.png");
    Click(*dialog, "CancelBtn");
}

// The loaded library's tiles as pictures in a folder of the Pictures folder, for the builder to
// find.
QString Screenshots::WriteLibraryTiles() {
    const QString folder = QDir::homePath() + "/Pictures/Photos";
    QDir().mkpath(folder);
    const tz::Workspace& work = window_.Work();
    tz::Picture tile;
    for (int k = 1; k <= work.LibraryCount; ++k) {
        tz::CutTile(work.TileSheet, work.LibraryCount, work.LibraryTileSize, k, tile);
        const QString name = QString("%1/photo%2.jpg").arg(folder).arg(k, 4, 10, QChar('0'));
        if (!tz::SaveJpeg(tile, name.toStdString(), 90).ok()) Fail("cannot write " + name);
    }
    return folder;
}

// The builder with the folder of photographs chosen in its tree.
void Screenshots::NewLibrary() {
    const QString folder = WriteLibraryTiles();
    Trigger("Newlibrary1");
    auto* form = window_.findChild<tz::NewLibraryWindow*>();
    auto* tree = form ? form->findChild<QTreeView*>() : nullptr;
    auto* model = tree ? qobject_cast<QFileSystemModel*>(tree->model()) : nullptr;
    if (!model) return Fail("no folder tree in the new-library window");
    tree->setCurrentIndex(model->index(folder));
    if (!QTest::qWaitFor([form] { return !form->Busy(); })) Fail("the folder search went on");
    // The home folder at the top, the pictures folders below it, once the tree has read them (in
    // the background).
    const QModelIndex home = model->index(QDir::homePath());
    (void)QTest::qWaitFor([tree, &home] {
        tree->scrollTo(home, QAbstractItemView::PositionAtTop);
        return tree->indexAt(QPoint(1, 1)) == home;
    });
    Save(*form, "new-library.png");
    form->hide();
}

void Screenshots::XtraLarge() {
    Trigger("On2");
    SetBar("XXLBar", 25);
    Click(window_, "StartBtn");
    Save(window_, "xtra-large.png");
}

// Makes `home` with the usual folders and points the user folders at it; false when it exists.
bool MakeHome(const QString& home) {
    if (QFileInfo::exists(home)) return false;
    for (const char* folder : {"Desktop", "Documents", "Downloads", "Music", "Pictures", "Public",
                               "Templates", "Videos", ".config", ".local/share"})
        if (!QDir().mkpath(home + "/" + folder)) return false;
    if (!QDir().mkpath(home + "/.runtime") ||
        !QFile::setPermissions(home + "/.runtime",
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + "/.runtime").toUtf8());
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "Usage: tz_screenshots SOURCE LIBRARY OUTPUT_FOLDER HOME\n");
        return 1;
    }
    if (!MakeHome(QString::fromLocal8Bit(argv[4]))) {
        std::fprintf(stderr, "tz_screenshots: cannot make the home folder %s\n", argv[4]);
        return 1;
    }
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    tz::MainWindow window;
    tz::ApplyStartupStyle(window.Work(), tz::ActivateVisualStyle);
    QApplication::setApplicationName("Tessarin Zudi");
    Screenshots shots(window, arguments);
    return shots.TakeAll() ? 0 : 2;
}
