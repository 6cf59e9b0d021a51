#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "base/Status.h"
#include "match/ColourMatchState.h"
#include "workspace/Workspace.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace tz {

class PlotView;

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
    // The groups with a help mark in their caption (information texts 5 and 6).
    std::array<QGroupBox*, 2> HelpGroups() const { return {generalGroup_, enhanceGroup_}; }
    QTabWidget* Pages() const { return pages_; }

    // The colour-match analysis (method by UseRGBPlots), its plots on the colour-match pages and
    // its figure in the main window's Label17; a failure is also written to the Logbook. Called
    // at start-up after the library is loaded (source only when AutoOpenImage is on), after every
    // later tile analysis and after the library builder's OK (library only); the toolbox itself
    // runs it on a click on CBUseRGBPlots and on a page change while MatchStale is set.
    Status RunColourMatch(bool redrawSource, bool redrawLibrary);
    // After a grid change while a new picture is sized: redraws the source plot when the toolbox
    // shows a colour-match page and the automatic match is on.
    void MatchAfterGridChange();
    // The plots and results kept between analyses; the toolbox owns them.
    ColourMatchState& MatchState() { return match_; }

    // Set by the main window: runs after a click on a preference box (the box clicked is given),
    // and puts the new language's texts on all windows.
    std::function<void(QCheckBox*)> OnPreferencesChanged;
    std::function<void()> OnApplyTexts;

  private:
    QWidget* BuildPreferencesPage();
    QGroupBox* BuildGeneralGroup();
    QGroupBox* BuildEnhanceGroup();
    // The tile usage limits (ToolsLimits.cpp).
    QGroupBox* BuildLimitsGroup();
    void ShowLimits();
    void LimitsChanged();
    void ApplyLimitsTexts();
    QWidget* BuildLogbookPage();
    void UpdatePreferences(QCheckBox* clicked);
    void MaxBitmapSize();
    void QualityBarChange();
    void SelectLanguage();
    void SetVisualStyle();
    // The colour-match pages (ToolsColourMatch.cpp).
    void BuildColorMatchPage();
    void BuildAltMatchPage();
    void ApplyMatchTexts();
    void ShowMatchResults();
    void ShowMainMatchText();
    void PageControl1Change();
    void QuestionClick(const char* control);
    bool ShowsMatchPage() const;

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
    QGroupBox* limitsGroup_ = nullptr;
    QCheckBox* useAllBox_ = nullptr;
    QLabel* maxUsesLabel_ = nullptr;
    QSpinBox* maxUsesSpin_ = nullptr;
    QScrollBar* jpegQBar_ = nullptr;
    QLabel* label1_ = nullptr;   // "Jpg result quality"
    QLabel* label2_ = nullptr;   // the quality figure
    QLabel* label10_ = nullptr;  // "Colour corrections:"
    QLabel* langLbl_ = nullptr;
    QLabel* styleLbl_ = nullptr;
    QComboBox* languageCombo_ = nullptr;
    QComboBox* styleCombo_ = nullptr;
    QPlainTextEdit* logMemo_ = nullptr;

    ColourMatchState match_;
    // Hue page (ColorMatch).
    QLabel* label4_ = nullptr;  // "Source color profile"
    QLabel* label5_ = nullptr;  // "Library color profile"
    QLabel* label6_ = nullptr;  // "Library color match is very low !"
    QLabel* label7_ = nullptr;  // the match figure
    PlotView* sourceYUVImg_ = nullptr;
    PlotView* libYUVImg_ = nullptr;
    QToolButton* warningBtn_ = nullptr;
    QToolButton* questionBtn_ = nullptr;
    // YCbCr page (AltMatch).
    QLabel* label3_ = nullptr;  // "Source color profile"
    QLabel* label8_ = nullptr;  // "Library color profile"
    QLabel* label9_ = nullptr;  // the match figure
    PlotView* sourceYUV32_ = nullptr;
    PlotView* libYUV32_ = nullptr;
    QToolButton* warningAltBtn_ = nullptr;
    QToolButton* questionBtn2_ = nullptr;
};

}  // namespace tz
