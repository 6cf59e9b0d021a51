#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tz {

// What the poster dialog starts from.
struct PosterDialogInput {
    int SourceWidth = 0;
    int SourceHeight = 0;
    int LargestTile = 0;  // the library's tile size
    std::string File;     // proposed, with the extension of the proposed format
};

// What the user chose: the grid's columns (the rows follow the picture), the tile size and the
// file, whose extension says the format.
struct PosterChoice {
    int Columns = 0;
    int TileSize = 0;
    std::string File;
};

// File > Export poster...: the poster's size as columns or as a print width (centimetres or
// inches at a dpi), the tile size, the format and the file. A form: values in, values out; it
// shows the grid and the pixels the choice gives as the values change. Its texts are the
// [poster] texts of the language in use when it opens; being modal, it sees no switch meanwhile.
class PosterDialog : public QDialog {
    Q_OBJECT

  public:
    PosterDialog(const PosterDialogInput& input, QWidget* parent = nullptr);

    PosterChoice Choice() const;
    // Shows the dialog; the choice, or nothing when the user cancels.
    static std::optional<PosterChoice> Ask(const PosterDialogInput& input, QWidget* parent);

  private:
    void BuildForm();
    void ApplyTexts();
    void ShowResult();
    void FormatChanged();
    void Browse();
    int Columns() const;

    const PosterDialogInput input_;
    QRadioButton* byColumns_ = nullptr;
    QRadioButton* byPrint_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QDoubleSpinBox* printWidth_ = nullptr;
    QComboBox* unit_ = nullptr;
    QSpinBox* dpi_ = nullptr;
    QSpinBox* tile_ = nullptr;
    QComboBox* format_ = nullptr;
    QLineEdit* file_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* at_ = nullptr;
    QLabel* tileLabel_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QLabel* formatLabel_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QPushButton* browse_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace tz
