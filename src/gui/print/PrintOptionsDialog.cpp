// The print options window's handlers: the preview, the scale and the page outline follow the
// controls; Print hands the choice to the caller.
#include "gui/print/PrintOptionsDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <new>

#include "gui/common/PictureView.h"
#include "gui/common/WidgetHelpers.h"
#include "print/PageOutline.h"

namespace tz {
namespace {

// PrintRect keeps its left and top edges and derives its width and height.
QRect ToQRect(const PrintRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Drops the alpha byte from QColor's 0xAARRGGBB value: an opaque 0xFFF0F0F0 becomes 0xF0F0F0.
uint32_t Rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFFu;
}

}  // namespace

// The frame has a title and a close button only. The constructor builds, then connects, then
// applies texts, since the later steps use the widgets the first one creates.
PrintOptionsDialog::PrintOptionsDialog(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("Form4");
    BuildControls();
    ConnectControls();
    ApplyWindowTexts();
}

void PrintOptionsDialog::PrepareFor(const Picture& picture) {
    // The widgets are resized to the current window scale first, because MeasurePreview reads
    // their sizes.
    SetDesignSizes();
    metrics_ = MeasurePreview(previewPanel_->width(), previewPanel_->height(),
                              pageOutline_->width(), pageOutline_->height(), picture.Width());
    pictureWidth_ = picture.Width();
    pictureHeight_ = picture.Height();
    try {
        // On an empty picture or when memory runs out, the preview stays empty, while metrics and
        // picture size are still set.
        previewPicture_ =
            picture.Empty() ? Picture() : MakePreviewPicture(picture, metrics_.PreviewBaseScale);
    } catch (const std::bad_alloc&) {
        previewPicture_.Clear();  // the preview stays empty; printing does not need it
    }
    // Writes the bar's Min, Max and Position into options_ for this picture's base scale.
    SetScaleRange(options_, metrics_.PreviewBaseScale);
    {
        // Blocked because setRange and setValue would emit valueChanged and run ApplyScale before
        // orientation and placement are read below.
        const QSignalBlocker block(scaleBar_);
        scaleBar_->setRange(options_.ScaleBar.Min, options_.ScaleBar.Max);
        scaleBar_->setValue(options_.ScaleBar.Position);
    }
    const QColor face = palette().color(QPalette::Button);
    preview_->SetBackground(face);
    pageOutline_->SetBackground(face);
    // ApplyOrientation shows the outline layer before ApplyPageCounts has painted the layers for
    // this picture; ApplyPageCounts then paints and shows them again.
    ApplyOrientation();
    ApplyPageCounts();
}

void PrintOptionsDialog::ShowCentredOn(const QWidget* owner) {
    // Read before BringToFront shows the window, so centring happens only on opening and not when
    // an open window is raised.
    const bool opening = isHidden();
    BringToFront(this);
    // Placed once shown, when the frame around it is known.
    if (opening && owner) CentreInsideScreen(this, *owner);
}

// Moves the preview box to the chosen orientation and swaps the outline layer. It then reapplies
// page fill and placement so the picture is redrawn inside the new box.
void PrintOptionsDialog::ApplyOrientation() {
    options_.Orientation =
        portraitButton_->isChecked() ? PageOrientation::Portrait : PageOrientation::Landscape;
    preview_->setGeometry(ToQRect(PreviewBox(metrics_, options_.Orientation)));
    ShowOutlineLayer();
    ApplyPageFill();
    ApplyPlacement();
}

void PrintOptionsDialog::ApplyPlacement() {
    ReadPlacement();
    ShowPreviewPicture();
}

void PrintOptionsDialog::ApplyPageFill() {
    // ReadPlacement runs first so SetPageFill sees the current Position.
    ReadPlacement();
    ::tz::SetPageFill(options_);
    {
        const QSignalBlocker block(scaleBar_);
        scaleBar_->setValue(options_.ScaleBar.Position);
    }
    // The bar was moved with signals blocked, so ApplyScale is called once here to update the
    // figure and the preview.
    ApplyScale();
}

void PrintOptionsDialog::ApplyScale() {
    options_.ScaleBar.Position = scaleBar_->value();
    scaleFigure_->setText(QString::fromStdString(ScaleLabel(options_, metrics_.PreviewBaseScale)));
    ShowPreviewPicture();
}

void PrintOptionsDialog::ApplyPageCounts() {
    // Either spin triggers this, so both counts are read every time.
    options_.PagesAcross = pagesAcrossSpin_->value();
    options_.PagesDown = pagesDownSpin_->value();
    PaintOutlineLayers();
}

void PrintOptionsDialog::PrintClicked() {
    // The layers are freed while the window is hidden; PrepareFor repaints them through
    // ApplyPageCounts. The signal is sent after hide(), so receivers find the window hidden.
    DestroyLayers();
    hide();
    emit PrintRequested({options_, metrics_});
}

void PrintOptionsDialog::CancelClicked() {
    DestroyLayers();
    hide();
}

void PrintOptionsDialog::closeEvent(QCloseEvent* event) {
    // Closing from the title bar frees the layers just as Cancel does.
    DestroyLayers();
    QWidget::closeEvent(event);
}

// The placement from the boxes; the scale can be chosen exactly when the picture is centred.
void PrintOptionsDialog::ReadPlacement() {
    options_.Position = pageFillButton_->isChecked() ? Placement::PageFill : Placement::Center;
    const bool scalable = options_.Position == Placement::Center;
    scaleBar_->setEnabled(scalable);
    scaleCaption_->setEnabled(scalable);
}

void PrintOptionsDialog::ShowPreviewPicture() {
    const PrintRect box = PreviewBox(metrics_, options_.Orientation);
    const PrintRect place = PreviewPictureRect(pictureWidth_, pictureHeight_,
                                               PreviewScale(options_), box, options_.Position);
    preview_->SetPicture(&previewPicture_, ToQRect(place));
}

// Both orientations are painted at once, so switching orientation only swaps the shown layer in
// ShowOutlineLayer.
void PrintOptionsDialog::PaintOutlineLayers() {
    const uint32_t face = Rgb(palette().color(QPalette::Button));
    const uint32_t line = Rgb(palette().color(QPalette::ButtonText));
    try {
        portraitOutline_ = PaintOutline(
            PortraitOutline(metrics_, options_.PagesAcross, options_.PagesDown), face, line);
        landscapeOutline_ = PaintOutline(
            LandscapeOutline(metrics_, options_.PagesAcross, options_.PagesDown), face, line);
    } catch (const std::bad_alloc&) {
        // If the second layer fails, the first is cleared too, so neither orientation shows a
        // stale outline.
        DestroyLayers();  // no memory for the layers: the outline area stays plain
    }
    ShowOutlineLayer();
}

void PrintOptionsDialog::ShowOutlineLayer() {
    const Picture& layer =
        options_.Orientation == PageOrientation::Portrait ? portraitOutline_ : landscapeOutline_;
    // The layer is centred in the outline view. A layer 400 wide in a view 464 wide starts at x =
    // 32, and a cleared layer gives an empty rectangle.
    const QRect place((pageOutline_->width() - layer.Width()) / 2,
                      (pageOutline_->height() - layer.Height()) / 2, layer.Width(), layer.Height());
    pageOutline_->SetPicture(&layer, place);
}

void PrintOptionsDialog::DestroyLayers() {
    portraitOutline_.Clear();
    landscapeOutline_.Clear();
    // The view no longer points at the cleared layers.
    pageOutline_->SetPicture(nullptr, {});
}

}  // namespace tz
