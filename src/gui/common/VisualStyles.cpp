/*
 * Switches the whole application between the system's own style and palette and seven named colour
 * schemes drawn on the Fusion style, and reports which one is active. ActivateVisualStyle captures
 * the system look once through Plain before anything is replaced. It builds a full palette from a
 * scheme's colours with PaletteOf, then re-applies every widget's style sheet. The active name
 * lives in one function-local static that ActivateVisualStyle writes and ActiveVisualStyle reads.
 */
#include "gui/common/VisualStyles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <array>

#include "base/FrontEnd.h"
#include "workspace/VisualStyle.h"

namespace tz {
namespace {

// The colours a look is made of; the rest of the palette follows from them.
struct Look {
    const char* Name;
    QRgb Window, Base, AlternateBase, Text, Button, Highlight, Link;
};

// Names are matched without regard to letter case, and the first match in this order wins.
constexpr std::array<Look, 7> kLooks = {{
    {"Diamond", 0xF3F5F8, 0xFFFFFF, 0xEEF2F7, 0x1F2933, 0xE9EDF2, 0x2F80ED, 0x1C64C8},
    {"Glacier", 0xEAF2F8, 0xFCFEFF, 0xE1ECF4, 0x17324D, 0xDCE8F2, 0x1E88C7, 0x136B9E},
    {"Meadow", 0xEFF5EC, 0xFCFFFA, 0xE5EFE0, 0x233126, 0xE1EBDC, 0x3C9A5F, 0x2C7A4A},
    {"Sandstone", 0xF6F1E9, 0xFFFDF9, 0xEEE6DA, 0x3A2F24, 0xECE3D6, 0xC27C2C, 0x9A5E1C},
    {"Graphite", 0x2F3237, 0x25282C, 0x2B2E33, 0xE6E8EB, 0x3A3E44, 0x4C8DF6, 0x7AAEFF},
    {"Onyx", 0x1C1E22, 0x141619, 0x1A1C20, 0xDADDE1, 0x2A2D33, 0x16A085, 0x48C9B0},
    {"Aubergine", 0x2D2433, 0x231C28, 0x2A2130, 0xEDE6F1, 0x3B3042, 0xB05FD0, 0xCF93E6},
}};

QString& ActiveName() {
    static QString name = QString::fromLatin1(kPlainSystemLook);
    return name;
}

// The system's own style and palette, kept from before any look was applied.
struct PlainLook {
    QString StyleName;
    QPalette Palette;
};
// Filled on the first call only, from the application's style and palette at that moment; later
// calls return that same copy.
const PlainLook& Plain() {
    static const PlainLook plain{QApplication::style()->name(), QApplication::palette()};
    return plain;
}

QPalette PaletteOf(const Look& look) {
    const QColor text(look.Text);
    // Whether a scheme is dark is judged from its window colour alone, and that choice flips the
    // bevel shades, placeholder and disabled text; lighter() with a factor under 100 darkens, so a
    // dark scheme gets dimmer placeholder text and a light one paler.
    const bool dark = QColor(look.Window).lightness() < 128;
    QPalette p;
    p.setColor(QPalette::Window, QColor(look.Window));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(look.Base));
    p.setColor(QPalette::AlternateBase, QColor(look.AlternateBase));
    p.setColor(QPalette::ToolTipBase, QColor(look.Base));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text.lighter(dark ? 70 : 160));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(look.Button));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(look.Highlight));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(look.Link));
    p.setColor(QPalette::Light, QColor(look.Button).lighter(dark ? 130 : 110));
    p.setColor(QPalette::Midlight, QColor(look.Button).lighter(dark ? 115 : 105));
    p.setColor(QPalette::Mid, QColor(look.Button).darker(dark ? 115 : 125));
    p.setColor(QPalette::Dark, QColor(look.Button).darker(dark ? 140 : 160));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    const QColor disabled = dark ? text.darker(170) : QColor(look.Text).lighter(300);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// A widget with a style sheet keeps the palette it was polished with: it is polished anew, so
// that its text follows the new style.
void RepolishStyleSheets() {
    for (QWidget* widget : QApplication::allWidgets()) {
        const QString sheet = widget->styleSheet();
        // Widgets without a sheet are skipped; clearing and then resetting the same sheet makes Qt
        // polish the widget again.
        if (sheet.isEmpty()) continue;
        widget->setStyleSheet(QString());
        widget->setStyleSheet(sheet);
    }
}

QRgb Rgb(const QColor& colour) {
    // Drops the alpha byte: an opaque colour read as 0xFF336699 is stored as 0x336699.
    return colour.rgb() & 0xFFFFFF;
}

}  // namespace

QStringList VisualStyleNames() {
    // The plain look's name is sorted in among the schemes rather than kept first, giving eight
    // names.
    QStringList names{QString::fromLatin1(kPlainSystemLook)};
    for (const Look& look : kLooks)
        names << QString::fromLatin1(look.Name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool ActivateVisualStyle(const std::string& name) {
    // Taken before any setStyle below, so the copy holds the system look even when the first
    // activation picks a scheme.
    const PlainLook& plain = Plain();
    if (IsPlainSystemLook(name)) {
        QApplication::setStyle(QStyleFactory::create(plain.StyleName));
        QApplication::setPalette(plain.Palette);
        RepolishStyleSheets();
        ActiveName() = QString::fromLatin1(kPlainSystemLook);
        return true;
    }
    const QString wanted = QString::fromStdString(name);
    const auto look = std::find_if(kLooks.begin(), kLooks.end(), [&](const Look& l) {
        return wanted.compare(QString::fromLatin1(l.Name), Qt::CaseInsensitive) == 0;
    });
    // An unknown name changes nothing: style, palette and active name stay as they were.
    if (look == kLooks.end()) return false;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(PaletteOf(*look));
    RepolishStyleSheets();
    // Stores the table's spelling, not the caller's: asking for "onyx" makes ActiveVisualStyle
    // return "Onyx".
    ActiveName() = QString::fromLatin1(look->Name);
    return true;
}

QString ActiveVisualStyle() {
    return ActiveName();
}

void ReadStyleColours(Workspace& work) {
    const QPalette palette = QApplication::palette();
    work.StyleFaceColour = Rgb(palette.color(QPalette::Button));
    work.StyleTextColour = Rgb(palette.color(QPalette::ButtonText));
    work.StyleHighlightColour = Rgb(palette.color(QPalette::Highlight));
}

}  // namespace tz
