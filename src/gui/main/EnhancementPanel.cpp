/*
 * Builds the Enhancement group: an image button with its caption and the colour match figure in
 * one ButtonRow, then three radio buttons choosing whether the viewer shows the original, mosaic
 * or enhanced picture. The panel keeps no state besides its widgets. The main window sets the
 * button's role and enablement and the figures, and reads the chosen view back through Shown. User
 * clicks leave as EnhanceClicked and ShownPictureChosen. The group starts with enhance disabled
 * and Original checked, with the other two views disabled until a mosaic exists.
 */
#include "gui/main/EnhancementPanel.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/common/WidgetHelpers.h"
#include "gui/main/PanelParts.h"

namespace tz {

EnhancementPanel::EnhancementPanel(QWidget* parent)
    : QGroupBox(parent),
      enhanceButton_(MakeImageButton("EnhanceBtn", IconKind::Auto, LargeButtonSide())),
      enhanceCaption_(MakeLabel("Label8", "Auto enhance", true)),
      // The toolbox finds this label by its name to put the colour match figure into it.
      colourMatchLabel_(MakeLabel("Label17", "Color match: 0%")),
      originalButton_(Named(new QRadioButton("Original picture"), "RBOriginal")),
      mosaicButton_(Named(new QRadioButton("Mosaic picture"), "RBMosaic")),
      enhancedButton_(Named(new QRadioButton("Enhanced picture"), "RBEnhanced")) {
    setObjectName("EnhanceGroup");
    // The start-up state holds until the owner enables the button and views.
    enhanceButton_->setEnabled(false);
    originalButton_->setChecked(true);
    SetViewsEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ButtonRow(enhanceButton_, enhanceCaption_, colourMatchLabel_));
    for (QRadioButton* button : {originalButton_, mosaicButton_, enhancedButton_}) {
        layout->addWidget(button);
        // Connected to clicked, not toggled, so Show's programmatic setChecked emits no
        // ShownPictureChosen.
        connect(button, &QRadioButton::clicked, this, &EnhancementPanel::ShownPictureChosen);
    }
    connect(enhanceButton_, &QToolButton::clicked, this, &EnhancementPanel::EnhanceClicked);
}

void EnhancementPanel::ApplyTexts() {
    setTitle(GroupTitle(TextId::EnhancementGroup));
    originalButton_->setText(Caption(TextId::OriginalPicture));
    mosaicButton_->setText(Caption(TextId::MosaicPicture));
    enhancedButton_->setText(Caption(TextId::EnhancedPicture));
    colourMatchLabel_->setText(Caption(TextId::ColourMatch));
    // Puts back the Auto enhance caption after the captions are retranslated.
    ResetCaption();
    SetHint(enhanceButton_, 3);
}

void EnhancementPanel::ShowRole(EnhanceButtonRole role) {
    switch (role) {
        case EnhanceButtonRole::Undo:
            enhanceButton_->setIcon(MakeIcon(IconKind::Undo));
            enhanceCaption_->setText(Caption(TextId::UndoEnhancement));
            return;
        case EnhanceButtonRole::AutoEnhance:
            enhanceButton_->setIcon(MakeIcon(IconKind::Auto));
            ResetCaption();
            return;
        // The Stop role also swaps in the stop icon so the button reads as an abort control.
        case EnhanceButtonRole::Stop:
            // The same face as the create button while it stops a run.
            enhanceButton_->setIcon(MakeIcon(IconKind::Stop));
            enhanceCaption_->setText(Caption(TextId::Stop));
            return;
    }
}

void EnhancementPanel::ResetCaption() {
    enhanceCaption_->setText(Caption(TextId::AutoEnhanceButton));
}

void EnhancementPanel::SetEnhanceEnabled(bool enabled) {
    enhanceButton_->setEnabled(enabled);
}

void EnhancementPanel::SetViewsEnabled(bool enabled) {
    mosaicButton_->setEnabled(enabled);
    enhancedButton_->setEnabled(enabled);
}

ShownPicture EnhancementPanel::Shown() const {
    // Checked in order Enhanced, Mosaic, Original; with none of the first two checked the result
    // is Original.
    if (enhancedButton_->isChecked()) return ShownPicture::Enhanced;
    if (mosaicButton_->isChecked()) return ShownPicture::Mosaic;
    return ShownPicture::Original;
}

void EnhancementPanel::Show(ShownPicture picture) {
    ButtonOf(picture)->setChecked(true);
}

QRadioButton* EnhancementPanel::ButtonOf(ShownPicture picture) const {
    // Original, and any value not listed, falls through to the original button.
    switch (picture) {
        case ShownPicture::Mosaic:
            return mosaicButton_;
        case ShownPicture::Enhanced:
            return enhancedButton_;
        case ShownPicture::Original:
            break;
    }
    return originalButton_;
}

void EnhancementPanel::SetColourMatchActive(bool active) {
    // A disabled label is painted in the style's inactive text colour, which gives the greyed
    // look.
    colourMatchLabel_->setEnabled(active);
}

void EnhancementPanel::ShowColourMatch(const QString& text) {
    colourMatchLabel_->setText(text);
}

void EnhancementPanel::FollowScale() {
    enhanceButton_->setIconSize(QSize(LargeButtonSide(), LargeButtonSide()));
}

}  // namespace tz
