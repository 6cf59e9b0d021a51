// Printing a large mosaic to a PDF file through the main window, as Print does after a render:
// the wall time of the print, the longest stretch in which the window's event loop did not run,
// and the resident memory before the print and at its peak.
//
// Usage: tzbench_print [WIDTH HEIGHT [ACROSS DOWN [PDF]]]   (default 10200 x 6800, 2 x 2 pages;
// the PDF file is kept only when named)
// Run with QT_QPA_PLATFORM=offscreen; HOME and XDG_* should point at a scratch folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/Picture.h"
#include "engine/CurrentMosaic.h"
#include "gui/main/MainWindow.h"
#include "gui/print/PrintJob.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"

namespace {

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atof(line.c_str() + field.size() + 1) / 1024;
    return -1;
}

// Tiles of 36 pixels, each a gradient of its own colour with a little noise: about as hard to
// compress as a mosaic of photographs.
tz::Picture MosaicLike(int width, int height) {
    tz::Picture picture(width, height);
    uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        uint8_t* p = picture.Row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const uint32_t tile = static_cast<uint32_t>(x / 36 * 7919 + y / 36 * 104729);
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>(state >> 28);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((tile >> (c * 5)) + (x % 36) * (c + 1) + noise);
        }
    }
    return picture;
}

// The Workspace as a render leaves it: the mosaic shared by its picture, its layer and the
// output picture, the enlarged source as the overlay.
void PutRenderedMosaic(tz::Workspace& work, int width, int height) {
    work.MosaicPicture = MosaicLike(width, height);
    work.SourceOverlay = MosaicLike(width, height);
    work.MosaicLayer.Bitmap.Assign(work.MosaicPicture);
    work.OverlayLayer.Bitmap.Assign(work.SourceOverlay);
    work.OutputPicture.Assign(work.MosaicPicture);
    work.Enhanced = false;
    work.XtraLargeOn = false;
    tz::RecordMosaic(work, tz::MosaicKind::Normal, {width / 36, height / 36}, 36);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 10200;
    const int height = argc > 2 ? std::atoi(argv[2]) : 6800;
    const int across = argc > 4 ? std::atoi(argv[3]) : 2;
    const int down = argc > 4 ? std::atoi(argv[4]) : 2;

    tz::MainWindow window;
    window.Front().MessageBoxes = [](bool, const std::string& text) {
        std::fprintf(stderr, "message: %s\n", text.c_str());
    };
    window.CreateOtherWindows();
    window.show();
    QElapsedTimer started;
    started.start();
    while (!window.Work().Activated && started.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    PutRenderedMosaic(window.Work(), width, height);

    QTemporaryDir folder;
    const QString pdf = argc > 5 ? QString::fromLocal8Bit(argv[5]) : folder.filePath("print.pdf");
    window.FileDialogs.Print = [pdf](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    tz::PrintChoice choice;
    choice.Metrics = tz::MeasurePreview(494, 495, 464, 465, width);
    tz::SetScaleRange(choice.Options, choice.Metrics.PreviewBaseScale);
    choice.Options.PagesAcross = across;
    choice.Options.PagesDown = down;

    // The event loop's longest pause: a timer that should fire every 10 ms.
    QElapsedTimer sinceTick;
    qint64 longestPause = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestPause = std::max(longestPause, sinceTick.restart()); });
    ticker.start(10);

    const double rssBefore = StatusMegabytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    window.PrintAsChosen(choice);
    const qint64 printMs = clock.elapsed();
    longestPause = std::max(longestPause, sinceTick.elapsed());

    std::printf(
        "mosaic=%dx%d pages=%dx%d print_s=%.2f longest_pause_ms=%lld rss_before_mb=%.0f "
        "peak_mb=%.0f pdf_mb=%.1f\n",
        width, height, across, down, printMs / 1000.0, static_cast<long long>(longestPause),
        rssBefore, StatusMegabytes("VmHWM"), QFile(pdf).size() / 1e6);
    return 0;
}
