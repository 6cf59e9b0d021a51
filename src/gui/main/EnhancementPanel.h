#pragma once

#include <QGroupBox>

#include "enhance/AutoEnhance.h"

class QLabel;
class QRadioButton;
class QToolButton;

namespace tz {

// The picture the viewer shows, as chosen in the Enhancement group.
enum class ShownPicture { Original, Mosaic, Enhanced };

// The Enhancement group: the enhance button (Auto enhance, Stop or Undo) with the colour match
// figure beside it, and the choice of the picture the viewer shows.
class EnhancementPanel : public QGroupBox {
    Q_OBJECT

  public:
    explicit EnhancementPanel(QWidget* parent = nullptr);

    // The current language's title, captions and button hint.
    void ApplyTexts();
    // The enhance button's picture and caption for `role`.
    void ShowRole(EnhanceButtonRole role);
    // The caption of a button that has no role yet (after a picture load).
    void ResetCaption();
    void SetEnhanceEnabled(bool enabled);
    // The mosaic and enhanced views may be chosen.
    void SetViewsEnabled(bool enabled);
    ShownPicture Shown() const;
    // Checks the button of `picture`, without ShownPictureChosen.
    void Show(ShownPicture picture);
    // The colour match figure in the text colour, else greyed.
    void SetColourMatchActive(bool active);
    // The figure as the toolbox's colour match gives it ("Color match: 83%").
    void ShowColourMatch(const QString& text);
    // The button image at the current scale factor.
    void FollowScale();

  signals:
    void EnhanceClicked();
    // The user clicked one of the three view buttons.
    void ShownPictureChosen();

  private:
    QRadioButton* ButtonOf(ShownPicture picture) const;

    QToolButton* enhanceButton_;
    QLabel* enhanceCaption_;
    QLabel* colourMatchLabel_;
    QRadioButton* originalButton_;
    QRadioButton* mosaicButton_;
    QRadioButton* enhancedButton_;
};

}  // namespace tz
