#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/Workspace.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QSpinBox;
class QTabWidget;

namespace tz {

// The toolbox window: the Preferences page, the Logbook page and the two colour-match pages.
class TForm3 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm3(Workspace& work, QWidget* parent = nullptr);
    ~TForm3() override;

    // The Preferences controls from the Workspace (after reading the settings or a project).
    void ShowPreferences();
    // Interface texts on every caption of the window.
    void ApplyWindowTexts();
    // The Language list from the language files; the Visual style list with the active look.
    void ListLanguages();
    void ListVisualStyles();
    // The RGB colour-match page when UseRGBPlots is on, the other one otherwise.
    void ShowMatchPage();
    QTabWidget* Pages() const { return pages_; }

    // Set by the main window: runs after a click on a preference box (the box clicked is given),
    // and puts the new language's texts on all windows.
    std::function<void(QCheckBox*)> OnPreferencesChanged;
    std::function<void()> OnApplyTexts;

  private:
    QWidget* BuildPreferencesPage();
    QGroupBox* BuildGeneralGroup();
    QGroupBox* BuildEnhanceGroup();
    QWidget* BuildLogbookPage();
    void UpdatePreferences(QCheckBox* clicked);
    void MaxBitmapSize();
    void QualityBarChange();
    void SelectLanguage();
    void SetVisualStyle();

    struct Box {
        QCheckBox* Check;
        bool Preferences::*Value;
    };

    Workspace& work_;
    QTabWidget* pages_ = nullptr;
    QWidget* preferencesPage_ = nullptr;
    QWidget* logbookPage_ = nullptr;
    QWidget* colorMatchPage_ = nullptr;
    QWidget* altMatchPage_ = nullptr;
    QGroupBox* generalGroup_ = nullptr;
    QGroupBox* enhanceGroup_ = nullptr;
    std::vector<Box> boxes_;
    QSpinBox* maxSpin_ = nullptr;
    QScrollBar* jpegQBar_ = nullptr;
    QLabel* label1_ = nullptr;   // "Jpg result quality"
    QLabel* label2_ = nullptr;   // the quality figure
    QLabel* label10_ = nullptr;  // "Colour corrections:"
    QLabel* langLbl_ = nullptr;
    QLabel* styleLbl_ = nullptr;
    QComboBox* languageCombo_ = nullptr;
    QComboBox* styleCombo_ = nullptr;
    QPlainTextEdit* logMemo_ = nullptr;
};

}  // namespace tz
