#pragma once

#include <QGroupBox>

class QLabel;
class QToolButton;

namespace tz {

// The Preparation group: the buttons that choose the source picture and the tile library, with
// the picture's size and the library's name beside them.
class PreparationPanel : public QGroupBox {
    Q_OBJECT

  public:
    explicit PreparationPanel(QWidget* parent = nullptr);

    // The current language's title, captions and button hints; the picture size label starts
    // over with its caption alone.
    void ApplyTexts();
    void ShowPictureSize(const QString& text);
    // The library label, `width` pixels wide.
    void ShowLibraryName(const QString& text, int width);
    // The button images at the current scale factor.
    void FollowScale();

  signals:
    void SourcePictureClicked();
    void LibraryClicked();

  private:
    QToolButton* sourceButton_;
    QToolButton* libraryButton_;
    QLabel* sourceCaption_;
    QLabel* pictureSizeLabel_;
    QLabel* libraryCaption_;
    QLabel* libraryNameLabel_;
};

}  // namespace tz
