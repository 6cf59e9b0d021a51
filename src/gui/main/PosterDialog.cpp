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
#include "poster/PosterJob.h"
#include "poster/PosterLimits.h"

namespace tz {
namespace {

// The formats offered, by the extension each writes.
struct FormatItem {
    const char* Caption;
    const char* Extension;
};
constexpr FormatItem kFormats[] = {{"JPEG picture (.jpg)", ".jpg"},
                                   {"PNG picture (.png)", ".png"},
                                   {"Tiled pyramidal TIFF (.tif)", ".tif"},
                                   {"Deep Zoom web page (.dzi)", ".dzi"}};

QString WithExtension(const QString& file, const char* extension) {
    const QFileInfo info(file);
    const QString base =
        info.completeSuffix().isEmpty() ? file : file.left(file.size() - info.suffix().size() - 1);
    return base + QString::fromLatin1(extension);
}

}  // namespace

PosterDialog::PosterDialog(const PosterDialogInput& input, QWidget* parent)
    : QDialog(parent), input_(input) {
    setObjectName("PosterDialog");
    setWindowTitle("Export poster");
    BuildForm();
    ShowResult();
}

void PosterDialog::BuildForm() {
    auto* form = new QFormLayout(this);
    byColumns_ = Named(new QRadioButton("Columns of tiles"), "PosterByColumns");
    columns_ = Named(new QSpinBox, "PosterColumns");
    columns_->setRange(1, 1'000'000);
    columns_->setValue(200);
    byColumns_->setChecked(true);
    form->addRow(byColumns_, columns_);

    byPrint_ = Named(new QRadioButton("Print width"), "PosterByPrint");
    auto* print = new QHBoxLayout;
    printWidth_ = Named(new QDoubleSpinBox, "PosterPrintWidth");
    printWidth_->setRange(1, 100'000);
    printWidth_->setValue(100);
    unit_ = Named(new QComboBox, "PosterUnit");
    unit_->addItems({"cm", "inches"});
    dpi_ = Named(new QSpinBox, "PosterDpi");
    dpi_->setRange(10, 2400);
    dpi_->setValue(300);
    dpi_->setSuffix(" dpi");
    print->addWidget(printWidth_);
    print->addWidget(unit_);
    print->addWidget(new QLabel("at"));
    print->addWidget(dpi_);
    form->addRow(byPrint_, print);

    tile_ = Named(new QSpinBox, "PosterTile");
    tile_->setRange(kMinPosterTile, std::max(input_.LargestTile, kMinPosterTile));
    tile_->setValue(std::min(kDefaultPosterTile, tile_->maximum()));
    tile_->setSuffix(" pixels");
    form->addRow("Tile size", tile_);
    result_ = Named(new QLabel, "PosterResult");
    form->addRow("Poster", result_);

    format_ = Named(new QComboBox, "PosterFormat");
    for (const FormatItem& item : kFormats)
        format_->addItem(item.Caption);
    form->addRow("Format", format_);
    auto* fileRow = new QHBoxLayout;
    file_ = Named(new QLineEdit(QString::fromStdString(input_.File)), "PosterFile");
    auto* browse = Named(new QPushButton("Browse..."), "PosterBrowse");
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    form->addRow("File", fileRow);
    const QString extension = "." + QFileInfo(file_->text()).suffix().toLower();
    for (int i = 0; i < format_->count(); ++i)
        if (extension == kFormats[i].Extension) format_->setCurrentIndex(i);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &PosterDialog::Browse);
    connect(format_, &QComboBox::currentIndexChanged, this, &PosterDialog::FormatChanged);
    for (QSpinBox* box : {columns_, dpi_, tile_})
        connect(box, &QSpinBox::valueChanged, this, &PosterDialog::ShowResult);
    connect(printWidth_, &QDoubleSpinBox::valueChanged, this, &PosterDialog::ShowResult);
    connect(unit_, &QComboBox::currentIndexChanged, this, &PosterDialog::ShowResult);
    connect(byColumns_, &QRadioButton::toggled, this, &PosterDialog::ShowResult);
}

int PosterDialog::Columns() const {
    if (byColumns_->isChecked()) return columns_->value();
    const PrintUnit unit = unit_->currentIndex() == 0 ? PrintUnit::Centimetres : PrintUnit::Inches;
    return PosterColumnsForPrint(printWidth_->value(), unit, dpi_->value(), tile_->value());
}

// The grid and pixels of the present choice, and whether they are within the poster's limits.
void PosterDialog::ShowResult() {
    PosterJob job;
    job.Grid = PosterGridOfColumns(input_.SourceWidth, input_.SourceHeight, Columns());
    job.TileSize = tile_->value();
    QString text = QString("%1 x %2 tiles, %3 x %4 pixels (%5 megapixels)")
                       .arg(job.Grid.Columns)
                       .arg(job.Grid.Rows)
                       .arg(job.Width())
                       .arg(job.Height())
                       .arg(static_cast<double>(job.Pixels()) / 1e6, 0, 'f', 1);
    if (job.Pixels() > kMaxPosterPixels) text += " - more than 4 gigapixels";
    result_->setText(text);
}

void PosterDialog::FormatChanged() {
    file_->setText(WithExtension(file_->text(), kFormats[format_->currentIndex()].Extension));
}

void PosterDialog::Browse() {
    const QString chosen =
        QFileDialog::getSaveFileName(this, "Export poster", file_->text(), format_->currentText());
    if (!chosen.isEmpty())
        file_->setText(WithExtension(chosen, kFormats[format_->currentIndex()].Extension));
}

PosterChoice PosterDialog::Choice() const {
    return {Columns(), tile_->value(), file_->text().toStdString()};
}

std::optional<PosterChoice> PosterDialog::Ask(const PosterDialogInput& input, QWidget* parent) {
    PosterDialog dialog(input, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

}  // namespace tz
