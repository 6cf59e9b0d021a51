/*
 * Builds the modal poster export form and turns its controls into a PosterChoice. BuildForm
 * creates the widgets and wires the sizing controls to ShowResult, so the grid, the pixel size and
 * an above-the-limit note are rebuilt on each change; ApplyTexts then fills in the captions and
 * runs ShowResult once. Columns reads either the column spin box or a print width converted by
 * PosterColumnsForPrint, and both ShowResult and Choice go through it. The format list and
 * kFormats share their indexes, which is how FormatChanged and Browse keep the file's extension in
 * step with the chosen format.
 */
#include "gui/main/PosterDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "gui/common/WidgetHelpers.h"
#include "lang/Texts.h"
#include "poster/PosterJob.h"
#include "poster/PosterLimits.h"

namespace tz {
namespace {

// The formats offered, by the extension each writes.
struct FormatItem {
    // The text id of the format's caption in the format list.
    Poster Caption;
    // With its leading dot, as compared against the proposed file's lowercased suffix.
    const char* Extension;
};
// Item i of the format list is kFormats[i]: the list is filled and captioned in this order, and
// its current index picks the extension.
constexpr FormatItem kFormats[] = {{Poster::JpegFormat, ".jpg"},
                                   {Poster::PngFormat, ".png"},
                                   {Poster::TiffFormat, ".tif"},
                                   {Poster::DeepZoomFormat, ".dzi"}};

// The poster text for `p`, converted from UTF-8.
QString Text(Poster p) {
    return FromUtf8(PosterText(p));
}

// Replaces the file's last suffix with `extension`, or appends it when the name has none.
QString WithExtension(const QString& file, const char* extension) {
    const QFileInfo info(file);
    // Only the last suffix goes. "a/poster.tar.png" has the complete suffix "tar.png" and the
    // suffix "png", so the left size - 3 - 1 characters give "a/poster.tar", and ".jpg" then makes
    // "a/poster.tar.jpg". "poster" gives "poster.jpg".
    const QString base =
        info.completeSuffix().isEmpty() ? file : file.left(file.size() - info.suffix().size() - 1);
    return base + QString::fromLatin1(extension);
}

}  // namespace

// BuildForm must run first: ApplyTexts sets texts on the widgets it creates and ends with
// ShowResult, which reads them.
PosterDialog::PosterDialog(const PosterDialogInput& input, QWidget* parent)
    : QDialog(parent), input_(input) {
    setObjectName("PosterDialog");
    BuildForm();
    ApplyTexts();
}

void PosterDialog::BuildForm() {
    auto* form = new QFormLayout(this);
    byColumns_ = Named(new QRadioButton, "PosterByColumns");
    columns_ = Named(new QSpinBox, "PosterColumns");
    columns_->setRange(1, 1'000'000);
    columns_->setValue(200);
    // Column mode is the default, so Columns starts from the spin box; this happens before
    // `toggled` is connected, so ShowResult does not run on half-built widgets.
    byColumns_->setChecked(true);
    form->addRow(byColumns_, columns_);

    byPrint_ = Named(new QRadioButton, "PosterByPrint");
    auto* print = new QHBoxLayout;
    printWidth_ = Named(new QDoubleSpinBox, "PosterPrintWidth");
    printWidth_->setRange(1, 100'000);
    printWidth_->setValue(100);
    unit_ = Named(new QComboBox, "PosterUnit");
    // Two blank items whose captions ApplyTexts sets; Columns takes index 0 as centimetres and any
    // other index as inches.
    unit_->addItems({QString(), QString()});
    dpi_ = Named(new QSpinBox, "PosterDpi");
    dpi_->setRange(10, 2400);
    dpi_->setValue(300);
    at_ = new QLabel;
    print->addWidget(printWidth_);
    print->addWidget(unit_);
    print->addWidget(at_);
    print->addWidget(dpi_);
    form->addRow(byPrint_, print);

    tile_ = Named(new QSpinBox, "PosterTile");
    // The upper bound is never below kMinPosterTile, so the range stays valid when LargestTile is
    // 0 or small; with LargestTile 0 the range is [kMinPosterTile, kMinPosterTile].
    tile_->setRange(kMinPosterTile, std::max(input_.LargestTile, kMinPosterTile));
    // The default is capped by that maximum, so a small library lowers it.
    tile_->setValue(std::min(kDefaultPosterTile, tile_->maximum()));
    tileLabel_ = new QLabel;
    form->addRow(tileLabel_, tile_);
    result_ = Named(new QLabel, "PosterResult");
    sizeLabel_ = new QLabel;
    form->addRow(sizeLabel_, result_);

    format_ = Named(new QComboBox, "PosterFormat");
    // One blank item per format; ApplyTexts gives the captions.
    for (size_t i = 0; i < std::size(kFormats); ++i)
        format_->addItem(QString());
    formatLabel_ = new QLabel;
    form->addRow(formatLabel_, format_);
    auto* fileRow = new QHBoxLayout;
    file_ = Named(new QLineEdit(QString::fromStdString(input_.File)), "PosterFile");
    browse_ = Named(new QPushButton, "PosterBrowse");
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);
    fileLabel_ = new QLabel;
    form->addRow(fileLabel_, fileRow);
    // Pre-selects the format whose extension the proposed file has, case-insensitively (".PNG"
    // matches ".png"). A file without a suffix gives "." and matches nothing, so the first format
    // stays current.
    const QString extension = "." + QFileInfo(file_->text()).suffix().toLower();
    for (int i = 0; i < format_->count(); ++i)
        if (extension == kFormats[i].Extension) format_->setCurrentIndex(i);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse_, &QPushButton::clicked, this, &PosterDialog::Browse);
    // Connected only after the pre-selection, so that setting the first index does not rewrite the
    // proposed file.
    connect(format_, &QComboBox::currentIndexChanged, this, &PosterDialog::FormatChanged);
    // ShowResult's inputs: the tile size counts too, since in print mode it enters the column
    // count.
    for (QSpinBox* box : {columns_, dpi_, tile_})
        connect(box, &QSpinBox::valueChanged, this, &PosterDialog::ShowResult);
    connect(printWidth_, &QDoubleSpinBox::valueChanged, this, &PosterDialog::ShowResult);
    connect(unit_, &QComboBox::currentIndexChanged, this, &PosterDialog::ShowResult);
    connect(byColumns_, &QRadioButton::toggled, this, &PosterDialog::ShowResult);
}

// The current language's texts; the lists keep their choices.
void PosterDialog::ApplyTexts() {
    setWindowTitle(Text(Poster::Title));
    byColumns_->setText(Text(Poster::ByColumns));
    byPrint_->setText(Text(Poster::ByPrint));
    unit_->setItemText(0, Text(Poster::Centimetres));
    unit_->setItemText(1, Text(Poster::Inches));
    at_->setText(Text(Poster::At));
    dpi_->setSuffix(" " + Text(Poster::Dpi));
    tileLabel_->setText(Text(Poster::TileSize));
    tile_->setSuffix(" " + Text(Poster::Pixels));
    sizeLabel_->setText(Text(Poster::Size));
    formatLabel_->setText(Text(Poster::Format));
    for (int i = 0; i < format_->count(); ++i)
        format_->setItemText(i, Text(kFormats[i].Caption));
    fileLabel_->setText(Text(Poster::File));
    browse_->setText(Text(Poster::Browse));
    buttons_->button(QDialogButtonBox::Ok)->setText(Text(Poster::Ok));
    buttons_->button(QDialogButtonBox::Cancel)->setText(Text(Poster::Cancel));
    // The result line is built from the language's Grid text, so it is rebuilt with the new texts.
    ShowResult();
}

// In print mode the columns follow from the print width, the unit, the dpi and the tile size
// through PosterColumnsForPrint.
int PosterDialog::Columns() const {
    if (byColumns_->isChecked()) return columns_->value();
    const PrintUnit unit = unit_->currentIndex() == 0 ? PrintUnit::Centimetres : PrintUnit::Inches;
    return PosterColumnsForPrint(printWidth_->value(), unit, dpi_->value(), tile_->value());
}

// The grid and pixels of the present choice, and whether they are within the poster's limits.
void PosterDialog::ShowResult() {
    PosterJob job;
    // The rows follow from the source's proportions for the chosen columns.
    job.Grid = PosterGridOfColumns(input_.SourceWidth, input_.SourceHeight, Columns());
    job.TileSize = tile_->value();
    // Fills the Grid text's placeholders in order: columns, rows, width, height and megapixels
    // with one decimal, so 12,345,678 pixels shows as 12.3.
    QString text = Text(Poster::Grid)
                       .arg(job.Grid.Columns)
                       .arg(job.Grid.Rows)
                       .arg(job.Width())
                       .arg(job.Height())
                       .arg(static_cast<double>(job.Pixels()) / 1e6, 0, 'f', 1);
    // Adds the note when the pixel count goes above kMaxPosterPixels.
    if (job.Pixels() > kMaxPosterPixels) text += " - " + Text(Poster::AboveTheLimit);
    result_->setText(text);
}

void PosterDialog::FormatChanged() {
    // The current index also indexes kFormats; with "poster.jpg" and PNG chosen the field becomes
    // "poster.png".
    file_->setText(WithExtension(file_->text(), kFormats[format_->currentIndex()].Extension));
}

void PosterDialog::Browse() {
    // The current format's caption serves as the filter text, and the field's file is the starting
    // name.
    const QString chosen =
        QFileDialog::getSaveFileName(this, windowTitle(), file_->text(), format_->currentText());
    // An empty result means the user cancelled, and the field keeps its file; otherwise the chosen
    // name gets the current format's extension.
    if (!chosen.isEmpty())
        file_->setText(WithExtension(chosen, kFormats[format_->currentIndex()].Extension));
}

PosterChoice PosterDialog::Choice() const {
    // Goes through Columns, so in print mode the columns are the converted value.
    return {Columns(), tile_->value(), file_->text().toStdString()};
}

std::optional<PosterChoice> PosterDialog::Ask(const PosterDialogInput& input, QWidget* parent) {
    // The dialog lives on the stack; its choice is read after exec and before it is destroyed.
    PosterDialog dialog(input, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

}  // namespace tz
