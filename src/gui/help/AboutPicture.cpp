/*
 * Paints the about picture in code: a vertical gradient, an 11 by 12 grid of rounded tiles
 * coloured by their angle and distance from the grid's centre, and two lines of text. All drawing
 * is in design units on a painter scaled by the requested factor, so one set of coordinates serves
 * every scale.
 */
#include "gui/help/AboutPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "help/AboutWindow.h"

namespace tz {
namespace {

constexpr int kTile = 13;  // design pixels, gap included
constexpr int kTileColumns = 11;
constexpr int kTileRows = 12;

// Tile colours: the hue turns around a centre point and fades towards white at the edge, so
// the tiles read as a small colour wheel made of pieces.
QColor TileColour(int column, int row) {
    const double dx = column - (kTileColumns - 1) / 2.0;
    const double dy = row - (kTileRows - 1) / 2.0;
    // The angle around the grid's centre (5, 5.5), mapped from -0.5..0.5 turns into 0..1: column
    // 10, row 5 gives dx 5, dy -0.5 and a hue of about 0.98.
    const double hue = std::fmod(std::atan2(dy, dx) / (2 * M_PI) + 1.0, 1.0);
    const double reach = std::hypot(dx, dy) / std::hypot(kTileColumns / 2.0, kTileRows / 2.0);
    // Saturation grows with distance: about 0.30 for column 5, row 5, and capped at 0.85 towards
    // the corners.
    const double saturation = 0.25 + 0.6 * std::min(1.0, reach * 1.4);
    // A fixed pattern of brightness steps from 0 to 0.12: column 1, row 1 gives 20 % 5 = 0 and
    // value 0.80; column 2, row 0 gives 14 % 5 = 4 and value 0.92.
    const double jitter = ((column * 7 + row * 13) % 5) * 0.03;
    return QColor::fromHsvF(hue, saturation, 0.80 + jitter);
}

void DrawTiles(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    for (int column = 0; column < kTileColumns; ++column) {
        for (int row = 0; row < kTileRows; ++row) {
            painter.setBrush(TileColour(column, row));
            painter.drawRoundedRect(
                QRectF(10 + column * kTile, 6 + row * kTile, kTile - 2, kTile - 2), 2, 2);
        }
    }
}

void DrawName(QPainter& painter) {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x1E, 0x3A, 0x6E));
    painter.drawText(QRect(170, 14, 320, 48), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tessarin Zudi"));
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(0x55, 0x60, 0x70));
    painter.drawText(QRect(172, 128, 320, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Photo mosaics from your own pictures"));
}

}  // namespace

QPixmap DrawAboutPicture(double scale) {
    QPixmap picture(static_cast<int>(std::lround(kAboutDesignWidth * scale)),
                    static_cast<int>(std::lround(kAboutDesignHeight * scale)));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    QLinearGradient background(0, 0, 0, kAboutDesignHeight);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(0xE4, 0xEC, 0xF7));
    // The gradient covers the whole pixmap, which is never filled beforehand.
    painter.fillRect(QRect(0, 0, kAboutDesignWidth, kAboutDesignHeight), background);
    DrawTiles(painter);
    DrawName(painter);
    return picture;
}

}  // namespace tz
