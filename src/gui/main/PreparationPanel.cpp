/*
 * Lays out two rows, each an image button with a caption and a label beside it, for the source
 * picture and the tile library, and passes the buttons' clicks on as SourcePictureClicked and
 * LibraryClicked. The labels start with English texts until ApplyTexts replaces the title, the
 * captions and the hints. ShowPictureSize and ShowLibraryName change only the labels beside the
 * buttons, and FollowScale resizes both button images to LargeButtonSide.
 */
#include "gui/main/PreparationPanel.h"

#include <QVBoxLayout>

#include "gui/common/WidgetHelpers.h"
#include "gui/main/PanelParts.h"

namespace tz {

PreparationPanel::PreparationPanel(QWidget* parent)
    : QGroupBox(parent),
      sourceButton_(MakeImageButton("SourceBtn", IconKind::Img, LargeButtonSide())),
      libraryButton_(MakeImageButton("LibraryBtn", IconKind::Lib, LargeButtonSide())),
      sourceCaption_(MakeLabel("Label2", "Source picture", true)),
      pictureSizeLabel_(MakeLabel("Label12", "Size: 0 x 0")),
      libraryCaption_(MakeLabel("Label3", "Picture library", true)),
      libraryNameLabel_(MakeLabel("Label13", "Lib: <none>")) {
    setObjectName("PrepGroup");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ButtonRow(sourceButton_, sourceCaption_, pictureSizeLabel_));
    layout->addWidget(ButtonRow(libraryButton_, libraryCaption_, libraryNameLabel_));
    connect(sourceButton_, &QToolButton::clicked, this, &PreparationPanel::SourcePictureClicked);
    connect(libraryButton_, &QToolButton::clicked, this, &PreparationPanel::LibraryClicked);
}

void PreparationPanel::ApplyTexts() {
    setTitle(GroupTitle(TextId::PreparationGroup));
    // Resets the size label to its caption, so a size shown before has to be shown again through
    // ShowPictureSize.
    pictureSizeLabel_->setText(Caption(TextId::PictureSize));
    sourceCaption_->setText(Caption(TextId::SourcePicture));
    libraryCaption_->setText(Caption(TextId::PictureLibrary));
    // The numbers pick the buttons' hints among the tooltip texts.
    SetHint(sourceButton_, 1);
    SetHint(libraryButton_, 2);
}

void PreparationPanel::ShowPictureSize(const QString& text) {
    pictureSizeLabel_->setText(text);
}

void PreparationPanel::ShowLibraryName(const QString& text, int width) {
    libraryNameLabel_->setText(text);
    // The fixed width keeps the row from growing with a long library name.
    libraryNameLabel_->setFixedWidth(width);
}

void PreparationPanel::FollowScale() {
    for (QToolButton* button : {sourceButton_, libraryButton_})
        button->setIconSize(QSize(LargeButtonSide(), LargeButtonSide()));
}

}  // namespace tz
