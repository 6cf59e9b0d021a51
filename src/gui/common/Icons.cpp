/*
 * Button icons are painted from vector shapes. MakeIcon asks Render for every size in normal and
 * disabled mode. Render prepares a transparent pixmap scaled from the 64-unit grid, and Draw picks
 * the drawing function for the kind. Each drawing function sets the pen and brush it needs, except
 * where a helper such as Badge has just set them.
 */
#include "gui/common/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace tz {
namespace {

// Every icon is drawn on a 64 x 64 design grid and scaled to the size asked for.
constexpr int kDesign = 64;

const QColor kInk(52, 64, 84);
const QColor kBlue(47, 128, 237);
const QColor kGreen(39, 174, 96);
const QColor kRed(220, 68, 55);
const QColor kAmber(242, 166, 35);
const QColor kPaper(250, 251, 253);

// A filled circle of diameter 56 centred on the grid's middle (32, 32), with no outline; callers
// draw white shapes over it and reuse its empty pen.
void Badge(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(4, 4, 56, 56));
}

void DrawImg(QPainter& p) {
    p.setPen(QPen(kInk, 3));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(6, 12, 52, 40), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    p.drawEllipse(QRectF(40, 18, 10, 10));
    QPainterPath hills;
    hills.moveTo(9, 49);
    hills.lineTo(24, 28);
    hills.lineTo(34, 40);
    hills.lineTo(40, 33);
    hills.lineTo(55, 49);
    hills.closeSubpath();
    p.setBrush(kGreen);
    p.drawPath(hills);
}

// i % 3 picks the column and i / 3 the row, 17 units apart: for i = 5 the 14-unit tile sits at
// (42, 25), and the last column ends at 56.
void DrawLib(QPainter& p) {
    const QColor colours[] = {kBlue, kAmber, kGreen, kRed, kGreen, kBlue, kAmber, kBlue, kRed};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(8 + (i % 3) * 17, 8 + (i / 3) * 17, 14, 14), 3, 3);
    }
}

void DrawStart(QPainter& p) {
    Badge(p, kGreen);
    QPolygonF play;
    play << QPointF(25, 18) << QPointF(47, 32) << QPointF(25, 46);
    p.setBrush(Qt::white);
    p.drawPolygon(play);
}

void DrawStop(QPainter& p) {
    Badge(p, kRed);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(21, 21, 22, 22), 3, 3);
}

void Sparkle(QPainter& p, QPointF c, double r) {
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        const double radius = i % 2 ? r * 0.35 : r;
        const double angle = i * 3.14159265358979 / 4;
        star << c + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
    }
    p.drawPolygon(star);
}

void DrawAuto(QPainter& p) {
    p.setPen(QPen(kInk, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 52), QPointF(40, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    Sparkle(p, QPointF(46, 18), 12);
    p.setBrush(kBlue);
    Sparkle(p, QPointF(22, 16), 7);
    Sparkle(p, QPointF(52, 44), 7);
}

void DrawUndo(QPainter& p) {
    p.setPen(QPen(kBlue, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock: this arc
    // starts at six o'clock and runs 250 degrees round, and the arrow head is drawn separately.
    p.drawArc(QRectF(14, 16, 38, 36), -90 * 16, 250 * 16);
    QPolygonF head;
    head << QPointF(6, 26) << QPointF(24, 12) << QPointF(26, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(head);
}

void DrawFit(QPainter& p) {
    p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF corners[4][3] = {{{8, 22}, {8, 8}, {22, 8}},
                                   {{42, 8}, {56, 8}, {56, 22}},
                                   {{56, 42}, {56, 56}, {42, 56}},
                                   {{22, 56}, {8, 56}, {8, 42}}};
    // Each corner is a three-point polyline: along one side, to the corner, then along the other
    // side.
    for (const auto& c : corners)
        p.drawPolyline(c, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(20, 20, 24, 24), 3, 3);
}

void DrawZoomText(QPainter& p, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(4, 10, 56, 44), 10, 10);
    QFont font;
    // The pixel size is in design units, because the painter is already scaled, so the text grows
    // with the icon.
    font.setPixelSize(32);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 10, 56, 44), Qt::AlignCenter, text);
}

void DrawMonitor(QPainter& p, bool full) {
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(6, 8, 52, 36), 4, 4);
    p.drawLine(QPointF(32, 44), QPointF(32, 52));
    p.drawLine(QPointF(20, 54), QPointF(44, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // Full mode fills the screen area inside the frame; windowed mode draws a smaller rectangle
    // centred in it.
    if (full) {
        p.drawRect(QRectF(11, 13, 42, 26));
    } else {
        p.drawRect(QRectF(18, 18, 24, 16));
    }
}

void Draw(QPainter& p, IconKind kind) {
    switch (kind) {
        case IconKind::Img:
            return DrawImg(p);
        case IconKind::Lib:
            return DrawLib(p);
        case IconKind::Start:
            return DrawStart(p);
        case IconKind::Stop:
            return DrawStop(p);
        case IconKind::Auto:
            return DrawAuto(p);
        case IconKind::Undo:
            return DrawUndo(p);
        case IconKind::Fit:
            return DrawFit(p);
        case IconKind::OneX:
            return DrawZoomText(p, "1x");
        case IconKind::TwoX:
            return DrawZoomText(p, "2x");
        case IconKind::FulMon:
            return DrawMonitor(p, true);
        case IconKind::WindMon:
            return DrawMonitor(p, false);
    }
}

QPixmap Render(IconKind kind, int side, QIcon::Mode mode) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling maps the 64-unit grid onto the pixmap: side 16 gives a factor of 0.25, so the
    // badge's 56-unit circle becomes 14 pixels.
    painter.scale(static_cast<double>(side) / kDesign, static_cast<double>(side) / kDesign);
    // Disabled pixmaps are the same drawing at 35 percent opacity over the transparent fill.
    if (mode == QIcon::Disabled) painter.setOpacity(0.35);
    Draw(painter, kind);
    return pixmap;
}

}  // namespace

QIcon MakeIcon(IconKind kind) {
    QIcon icon;
    // Eight sizes, each in normal and disabled mode, give 16 pixmaps; QIcon picks among them for
    // the size asked.
    for (int side : {16, 20, 24, 32, 40, 48, 64, 80}) {
        icon.addPixmap(Render(kind, side, QIcon::Normal), QIcon::Normal);
        icon.addPixmap(Render(kind, side, QIcon::Disabled), QIcon::Disabled);
    }
    return icon;
}

}  // namespace tz
