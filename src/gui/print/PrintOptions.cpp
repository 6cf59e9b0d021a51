// The print options window's handlers: the preview, the scale and the page outline follow the
// controls; Print runs the print dialog and prints.
#include "gui/print/PrintOptions.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <new>

#include "base/FrontEnd.h"
#include "gui/common/PictureView.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/print/PrintPages.h"
#include "print/PageOutline.h"
#include "print/PrintedPicture.h"

namespace tz {
namespace {

QRect ToQRect(const PrintRect& rect) {
    // Keeps the rectangle's left, top, width and height.
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

uint32_t Rgb(const QColor& colour) {
    // QColor::rgb carries the alpha in the top byte; the mask leaves 0xRRGGBB, so opaque white
    // 0xFFFFFFFF becomes 0xFFFFFF.
    return colour.rgb() & 0xFFFFFFu;
}

}  // namespace

// A top-level window of its own with a title and only a close button.
TForm4::TForm4(Workspace& work, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      work_(work) {
    setObjectName("Form4");
    BuildControls();
    ConnectControls();
    ApplyWindowTexts();
    // PrintBrickBitmap asks for the printer through RunPrintDialog, which starts out as the Qt
    // print dialog below.
    RunPrintDialog = [this](QPrinter& printer) { return ShowPrintDialog(printer); };
}

void TForm4::FormInitiate(const Picture& bmp) {
    // Runs before the measuring, which reads the panel's and the page outline's sizes.
    SetDesignSizes();
    metrics_ = MeasurePreview(panel1_->width(), panel1_->height(), pageOutline_->width(),
                              pageOutline_->height(), bmp.Width());
    pictureWidth_ = bmp.Width();
    pictureHeight_ = bmp.Height();
    try {
        previewPicture_ =
            bmp.Empty() ? Picture() : MakePreviewPicture(bmp, metrics_.PreviewBaseScale);
    } catch (const std::bad_alloc&) {
        previewPicture_.Clear();  // the preview stays empty; printing does not need it
    }
    // The scale range follows from the base scale. The bar takes it with its signals blocked, so
    // ScaleChange does not run before the orientation and placement are set up.
    SetScaleRange(options_, metrics_.PreviewBaseScale);
    {
        const QSignalBlocker block(scaleBar_);
        scaleBar_->setRange(options_.ScaleBar.Min, options_.ScaleBar.Max);
        scaleBar_->setValue(options_.ScaleBar.Position);
    }
    // The button face colour is the background of both views.
    const QColor face = palette().color(QPalette::Button);
    preview_->SetBackground(face);
    pageOutline_->SetBackground(face);
    // Places the preview box, reads the placement and shows the picture for the current
    // orientation.
    ChangeOrientation();
    // Paints both outline layers for the spin boxes' page counts and shows the one for the
    // orientation.
    SetNrOfPages();
}

void TForm4::ShowCentredOn(const QWidget* owner) {
    // Read before BringToFront shows the window; the window is centred only when it opens, so it
    // is not moved again later.
    const bool opening = isHidden();
    BringToFront(this);
    // Placed once shown, when the frame around it is known.
    if (opening && owner) CentreInsideScreen(this, *owner);
}

void TForm4::ChangeOrientation() {
    // The second orientation button means portrait; anything else is landscape.
    options_.Orientation =
        orient2_->isChecked() ? PageOrientation::Portrait : PageOrientation::Landscape;
    preview_->setGeometry(ToQRect(PreviewBox(metrics_, options_.Orientation)));
    ShowOutlineLayer();
    SetPageFill();
    CenterImage();
}

void TForm4::CenterImage() {
    ReadPlacement();
    ShowPreviewPicture();
}

void TForm4::SetPageFill() {
    // ReadPlacement comes first, so the fill below works from the boxes' current placement.
    ReadPlacement();
    ::tz::SetPageFill(options_);
    {
        // Moves the bar without ScaleChange, which is then run once by hand, so the label and the
        // preview are updated exactly once even when the position is unchanged.
        const QSignalBlocker block(scaleBar_);
        scaleBar_->setValue(options_.ScaleBar.Position);
    }
    ScaleChange();
}

void TForm4::ScaleChange() {
    options_.ScaleBar.Position = scaleBar_->value();
    // The label is derived from the options and the preview's base scale.
    label3_->setText(QString::fromStdString(ScaleLabel(options_, metrics_.PreviewBaseScale)));
    ShowPreviewPicture();
}

void TForm4::SetNrOfPages() {
    options_.PagesAcross = horSpin_->value();
    options_.PagesDown = verSpin_->value();
    // The page counts change the outlines and also the print dialog's page range.
    PaintOutlineLayers();
}

void TForm4::PrintTheMosaic() {
    // PreparePrintedPicture can give null; that becomes an InvalidArgument status with no print
    // dialog shown.
    const Picture* picture = PreparePrintedPicture(work_);
    const Status status =
        picture ? PrintBrickBitmap(*picture)
                : Status::Error(ErrorKind::InvalidArgument, "there is no picture to print");
    // The layers are freed and the window hidden whatever the outcome.
    DestroyLayers();
    hide();
    // A cancelled print dialog is not reported; any other failure is shown as a warning with its
    // message.
    if (!status && status.kind() != ErrorKind::Cancelled)
        work_.Front->ShowWarning("Printing failed: " + status.message());
}

Status TForm4::PrintBrickBitmap(const Picture& bmp) {
    // Hidden before the print dialog opens.
    hide();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kPrintJobTitle));
    // The printer starts in the orientation chosen here, and the dialog opens with it.
    printer.setPageOrientation(options_.Orientation == PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    // An unset RunPrintDialog is treated like a cancelled dialog.
    if (!RunPrintDialog || !RunPrintDialog(printer))
        return Status::Error(ErrorKind::Cancelled, "the print dialog was cancelled");
    // The wait cursor and the disabled parent are both undone, in reverse order, once PrintPages
    // returns.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The job lets messages run between pages: the main window stays still meanwhile.
    if (parentWidget()) parentWidget()->setEnabled(false);
    const Status status = PrintPages(bmp, options_, metrics_, printer, *work_.Front);
    if (parentWidget()) parentWidget()->setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    return status;
}

bool TForm4::ShowPrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, parentWidget());
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // A page range counts the poster's pages in print order.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // One page per cell of the grid, so 3 across and 2 down gives the range 1 to 6.
    dialog.setMinMax(1, options_.PagesAcross * options_.PagesDown);
    // Copies are not the user's to choose; orientation and margins, which the dialog's printer
    // properties offer, are set again by PrintPages whatever was chosen there.
    for (QWidget* copies : dialog.findChildren<QWidget*>(QStringLiteral("copies")))
        copies->setEnabled(false);
    return dialog.exec() == QDialog::Accepted;
}

void TForm4::CancelPrinting() {
    // Frees the outline layers, as printing does, before hiding.
    DestroyLayers();
    hide();
}

void TForm4::closeEvent(QCloseEvent* event) {
    // Frees the layers however the window is closed, then lets the usual close handling run.
    DestroyLayers();
    QWidget::closeEvent(event);
}

// The placement from the boxes; the scale can be chosen exactly when the picture is centred.
void TForm4::ReadPlacement() {
    options_.Position = fillBox_->isChecked() ? Placement::PageFill : Placement::Center;
    const bool scalable = options_.Position == Placement::Center;
    // The bar and its caption are enabled together.
    scaleBar_->setEnabled(scalable);
    label2_->setEnabled(scalable);
}

void TForm4::ShowPreviewPicture() {
    const PrintRect box = PreviewBox(metrics_, options_.Orientation);
    // The rectangle comes from the picture's own size, the scale chosen, the preview box and the
    // placement.
    const PrintRect place = PreviewPictureRect(pictureWidth_, pictureHeight_,
                                               PreviewScale(options_), box, options_.Position);
    // The view keeps a pointer to previewPicture_, which lives as long as the window.
    preview_->SetPicture(&previewPicture_, ToQRect(place));
}

void TForm4::PaintOutlineLayers() {
    // Both colours from the palette, alpha masked off, as the outline painter takes them.
    const uint32_t face = Rgb(palette().color(QPalette::Button));
    const uint32_t line = Rgb(palette().color(QPalette::ButtonText));
    try {
        // Both orientations are painted, so switching orientation needs no repainting.
        lport_ = PaintOutline(PortraitOutline(metrics_, options_.PagesAcross, options_.PagesDown),
                              face, line);
        lland_ = PaintOutline(LandscapeOutline(metrics_, options_.PagesAcross, options_.PagesDown),
                              face, line);
    } catch (const std::bad_alloc&) {
        // Clears both layers and the view's pointer, so no half-painted pair is left.
        DestroyLayers();  // no memory for the layers: the outline area stays plain
    }
    ShowOutlineLayer();
}

void TForm4::ShowOutlineLayer() {
    const Picture& layer = options_.Orientation == PageOrientation::Portrait ? lport_ : lland_;
    // Centres the layer in the outline view: with a view 200 wide and a layer 150 wide, the
    // layer's left is 25.
    const QRect place((pageOutline_->width() - layer.Width()) / 2,
                      (pageOutline_->height() - layer.Height()) / 2, layer.Width(), layer.Height());
    pageOutline_->SetPicture(&layer, place);
}

void TForm4::DestroyLayers() {
    // Frees both layers, and the view below is given no picture.
    lport_.Clear();
    lland_.Clear();
    pageOutline_->SetPicture(nullptr, {});
}

}  // namespace tz
