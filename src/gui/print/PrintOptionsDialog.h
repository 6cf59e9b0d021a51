#pragma once

#include <QWidget>

#include "base/Picture.h"
#include "gui/print/PrintJob.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace tz {

class PictureView;

// The print options window: orientation, Page fill or a centred picture at a chosen scale, and
// the number of pages across and down, with a preview and a page outline. Print hides it and
// hands the choice to the caller, which prints. Created once, shown and hidden; orientation,
// placement and page counts keep their values between openings.
class PrintOptionsDialog : public QWidget {
    Q_OBJECT

  public:
    explicit PrintOptionsDialog(QWidget* parent = nullptr);

    // Prepares preview, scale bar and page outline for the picture `picture` (a copy is kept
    // for the preview only).
    void PrepareFor(const Picture& picture);
    // Shows the window centred on `owner` when it is hidden, and brings it to the front.
    void ShowCentredOn(const QWidget* owner);
    // Interface texts on every caption of the window.
    void ApplyWindowTexts();

    const PrintOptions& Options() const { return options_; }
    const PreviewMetrics& Metrics() const { return metrics_; }

  signals:
    // Print was clicked; the window is hidden by then.
    void PrintRequested(const tz::PrintChoice& choice);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void SetDesignSizes();
    QWidget* BuildPreviewPanel();
    QGroupBox* BuildOrientationGroup();
    QGroupBox* BuildPositionGroup();
    void ConnectControls();

    // Handlers of the controls: the options and the preview follow them.
    void ApplyOrientation();
    void ApplyPlacement();
    void ApplyPageFill();
    void ApplyScale();
    void ApplyPageCounts();
    void PrintClicked();
    void CancelClicked();

    void ReadPlacement();
    void PaintOutlineLayers();
    void ShowPreviewPicture();
    void ShowOutlineLayer();
    void DestroyLayers();

    PrintOptions options_;
    PreviewMetrics metrics_;
    Picture previewPicture_;  // the picture at the preview's base scale
    int pictureWidth_ = 0;    // the picture the preview shows
    int pictureHeight_ = 0;
    Picture portraitOutline_{0, 0, PixelFormat::Bgra32};  // page outline layers
    Picture landscapeOutline_{0, 0, PixelFormat::Bgra32};

    QWidget* previewPanel_ = nullptr;
    PictureView* pageOutline_ = nullptr;
    PictureView* preview_ = nullptr;
    QGroupBox* orientationGroup_ = nullptr;
    QGroupBox* positionGroup_ = nullptr;
    QRadioButton* landscapeButton_ = nullptr;
    QRadioButton* portraitButton_ = nullptr;
    QRadioButton* centerButton_ = nullptr;
    QRadioButton* pageFillButton_ = nullptr;
    QScrollBar* scaleBar_ = nullptr;
    QLabel* scaleCaption_ = nullptr;  // "Scale"
    QLabel* scaleFigure_ = nullptr;   // the scale in per cent
    QLabel* pagesAcrossLabel_ = nullptr;
    QLabel* pagesDownLabel_ = nullptr;
    QSpinBox* pagesAcrossSpin_ = nullptr;
    QSpinBox* pagesDownSpin_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace tz
