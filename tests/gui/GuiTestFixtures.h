#pragma once

// Small pictures and libraries that the window tests write for themselves, look-ups in the
// main window and its Logbook, and the window actions several tests take.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Picture.h"
#include "gui/main/MainWindow.h"
#include "imageio/ImageIO.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"

namespace {

// A picture with a colour gradient, so the mosaic has different cells, written as
// `folder`/picture.png; empty when it cannot be written.
inline std::string WriteSourcePicture(const QString& folder, int width, int height) {
    tz::Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = picture.Pixel(x, y);
            px[0] = static_cast<uint8_t>(255 * x / width);
            px[1] = static_cast<uint8_t>(255 * y / height);
            px[2] = static_cast<uint8_t>(255 - 255 * x / width);
        }
    const std::string path = (folder + "/picture.png").toStdString();
    return tz::SavePng(picture, path).ok() ? path : std::string();
}

// A library of `count` plain tiles of different colours in `folder`, as LibraryBase (without
// ".tlc"); empty when it cannot be written.
inline std::string WriteLibrary(const QString& folder, int tileSize, int count) {
    const int side = tz::SheetSide(count);
    tz::Picture sheet(side * tileSize, side * tileSize);
    sheet.Fill(0, 0, 0);
    for (int k = 0; k < count; ++k) {
        const tz::CellOrigin cell = tz::TileCellOrigin(k, tileSize, side);
        for (int y = 0; y < tileSize; ++y)
            for (int x = 0; x < tileSize; ++x) {
                uint8_t* px =
                    sheet.Pixel(static_cast<int>(cell.X) + x, static_cast<int>(cell.Y) + y);
                px[0] = static_cast<uint8_t>(k * 255 / count);
                px[1] = static_cast<uint8_t>((k * 97) % 256);
                px[2] = static_cast<uint8_t>(255 - k * 255 / count);
            }
    }
    const std::string base = (folder + "/Tiles").toStdString();
    return tz::WriteLibraryFile(sheet, tileSize, count, 95, base).ok() ? base : std::string();
}

template <typename T>
T* Child(const tz::MainWindow& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

inline void Trigger(const tz::MainWindow& window, const char* action) {
    Child<QAction>(window, action)->trigger();
}

// Presses `button` with `file` as the answer of its open dialog.
inline void OpenWithButton(tz::MainWindow& window, const char* button, const std::string& file) {
    window.FileDialogs.OpenFile = [file](const QString&, const QString&, const QString&) {
        return QString::fromStdString(file);
    };
    Child<QToolButton>(window, button)->click();
}

// Gives the started `window` a picture of width x height and a library of 20 tiles of 32 pixels,
// chosen in the library dialog (so the settings name it); false when either could not be had.
inline bool LoadPictureAndLibrary(tz::MainWindow& window, const QString& folder, int width,
                                  int height) {
    tz::Workspace& work = window.Work();
    const std::string library = WriteLibrary(folder, 32, 20);
    work.SourceFile = WriteSourcePicture(folder, width, height);
    if (library.empty() || work.SourceFile.empty()) return false;
    OpenWithButton(window, "LibraryBtn", library + ".tlc");
    return work.LibraryCount == 20 && window.LoadSourcePicture().ok();
}

// Keeps the texts of the warning boxes shown from now on in `warnings`.
inline void RecordWarnings(tz::MainWindow& window, std::vector<std::string>& warnings) {
    window.Front().MessageBoxes = [&warnings](bool warning, const std::string& text) {
        if (warning) warnings.push_back(text);
    };
}

// Presses Start, and presses it again (as Stop) at the run's first message pump; returns the
// caption under the button at that moment.
inline QString StartAndStopAtOnce(tz::MainWindow& window) {
    auto* start = Child<QToolButton>(window, "StartBtn");
    auto* caption = Child<QLabel>(window, "Label14");
    QString whileRunning;
    QTimer::singleShot(0, &window, [&] {
        whileRunning = caption->text();
        start->click();
    });
    // Events run at most every pump interval: after one has passed, the run's first pump lets
    // the press through, however fast the run is.
    QThread::msleep(tz::QtFrontEnd::kPumpIntervalMs + 1);
    start->click();
    return whileRunning;
}

inline bool LogHas(const tz::Workspace& work, const std::string& part) {
    const auto& lines = work.Log.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != line.npos; });
}

inline int LogCount(const tz::Workspace& work, const std::string& part) {
    const auto& lines = work.Log.Lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
}

}  // namespace
