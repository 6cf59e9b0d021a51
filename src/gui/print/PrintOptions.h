#pragma once

#include <QWidget>
#include <functional>

#include "base/Picture.h"
#include "base/Status.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"
#include "workspace/Workspace.h"

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace tz {

class PictureView;

// The print options window: orientation, Page fill or a centred picture at a chosen scale, and
// the number of pages across and down, with a preview and a page outline; prints one page or a
// poster of pages. Created once, shown and hidden; orientation, placement and page counts keep
// their values between openings.
class TForm4 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm4(Workspace& work, QWidget* parent = nullptr);

    // Prepares preview, scale bar and page outline for the picture `bmp` (a copy is kept for the
    // preview only).
    void FormInitiate(const Picture& bmp);
    // Shows the window centred on `owner` when it is hidden, and brings it to the front.
    void ShowCentredOn(const QWidget* owner);
    // Interface texts on every caption of the window.
    void ApplyWindowTexts();

    // Handlers of the controls.
    void ChangeOrientation();
    void CenterImage();
    void SetPageFill();
    void ScaleChange();
    void SetNrOfPages();
    void PrintTheMosaic();
    void CancelPrinting();

    // The print dialog and the printing of all pages of `bmp`; Cancelled when the dialog is.
    Status PrintBrickBitmap(const Picture& bmp);

    const PrintOptions& Options() const { return options_; }
    const PreviewMetrics& Metrics() const { return metrics_; }

    // Runs the print dialog on the printer (title and orientation set); false when the user
    // cancels it. The platform's dialog unless replaced (tests set up a PDF file instead).
    std::function<bool(QPrinter&)> RunPrintDialog;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void SetDesignSizes();
    QWidget* BuildPreviewPanel();
    QGroupBox* BuildOrientationGroup();
    QGroupBox* BuildPositionGroup();
    void ConnectControls();
    bool ShowPrintDialog(QPrinter& printer);
    void ReadPlacement();
    void PaintOutlineLayers();
    void ShowPreviewPicture();
    void ShowOutlineLayer();
    void DestroyLayers();

    Workspace& work_;
    PrintOptions options_;
    PreviewMetrics metrics_;
    Picture previewPicture_;  // the picture at the preview's base scale
    int pictureWidth_ = 0;    // the picture the preview shows
    int pictureHeight_ = 0;
    Picture lport_{0, 0, PixelFormat::Bgra32};  // page outline layers
    Picture lland_{0, 0, PixelFormat::Bgra32};

    QWidget* panel1_ = nullptr;
    PictureView* pageOutline_ = nullptr;
    PictureView* preview_ = nullptr;
    QGroupBox* orientationGroup_ = nullptr;
    QGroupBox* positionGroup_ = nullptr;
    QRadioButton* orient1_ = nullptr;
    QRadioButton* orient2_ = nullptr;
    QRadioButton* centerBox_ = nullptr;
    QRadioButton* fillBox_ = nullptr;
    QScrollBar* scaleBar_ = nullptr;
    QLabel* label2_ = nullptr;  // "Scale"
    QLabel* label3_ = nullptr;  // the scale in per cent
    QLabel* label4_ = nullptr;  // "Nr. of pages over width"
    QLabel* label5_ = nullptr;  // "Nr. of pages over height"
    QSpinBox* horSpin_ = nullptr;
    QSpinBox* verSpin_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
};

}  // namespace tz
