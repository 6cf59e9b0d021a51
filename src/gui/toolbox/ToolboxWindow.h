#pragma once

#include <QWidget>
#include <array>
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
class ToolboxWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ToolboxWindow(Workspace& work, QWidget* parent = nullptr);
    ~ToolboxWindow() override;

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
    // As high as the shown page needs, inside the screen: the colour-match plots with no empty
    // band below them. The Logbook, which takes any height, is given the Preferences' height.
    void FitToPage();

    // The colour-match analysis (method by UseRGBPlots), its plots on the colour-match pages and
    // its figure for the main window (MainMatchTextChanged); a failure is also written to the
    // Logbook. Called at start-up after the library is loaded (source only when AutoOpenImage is
    // on), after every later tile analysis and after the library builder's OK (library only); the
    // toolbox itself runs it on a click on CBUseRGBPlots and on a page change while MatchStale is
    // set.
    Status RunColourMatch(bool redrawSource, bool redrawLibrary);
    // After a grid change while a new picture is sized: redraws the source plot when the toolbox
    // shows a colour-match page and the automatic match is on.
    void MatchAfterGridChange();
    // The plots and results kept between analyses; the toolbox owns them.
    ColourMatchState& MatchState() { return match_; }

  signals:
    // A click on a preference box changed the preferences.
    void PreferencesChanged();
    // Another language was chosen: its texts go on all windows.
    void LanguageChanged();
    // The colour-match figure the main window shows, after an analysis or a change of language.
    void MainMatchTextChanged(const QString& text);
    // A question button of a colour-match page: the information on `control` (the button's
    // name), placed by `anchor`, the first page's button.
    void MatchHelpRequested(const QWidget* anchor, const char* control);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildPreferencesPage();
    QGroupBox* BuildGeneralGroup();
    QGroupBox* BuildEnhanceGroup();
    // The tile usage limits (ToolboxLimits.cpp).
    QGroupBox* BuildLimitsGroup();
    void ShowLimits();
    void LimitsChanged();
    void ApplyLimitsTexts();
    QWidget* BuildLogbookPage();
    // The preferences from the controls.
    void TakePreferences(QCheckBox* clicked);
    void TakeMaxSize();
    void TakeJpegQuality();
    void SelectLanguage();
    void SetVisualStyle();
    // The colour-match pages (ToolboxColourMatch.cpp).
    void BuildHueMatchPage();
    void BuildYuvMatchPage();
    void ApplyMatchTexts();
    void ShowMatchResults();
    void ShowMainMatchText();
    void PageChanged();
    void ShowMatchHelp(const char* control);
    bool ShowsMatchPage() const;

    struct Box {
        QCheckBox* Check;
        bool Preferences::*Value;
    };

    Workspace& work_;
    QTabWidget* pages_ = nullptr;
    QWidget* preferencesPage_ = nullptr;     // scrolls its content on a small screen
    QWidget* preferencesContent_ = nullptr;  // the groups
    QWidget* logbookPage_ = nullptr;
    QWidget* hueMatchPage_ = nullptr;
    QWidget* yuvMatchPage_ = nullptr;
    QGroupBox* generalGroup_ = nullptr;
    QGroupBox* enhanceGroup_ = nullptr;
    std::vector<Box> boxes_;
    QSpinBox* maxSizeSpin_ = nullptr;
    QGroupBox* limitsGroup_ = nullptr;
    QCheckBox* useAllBox_ = nullptr;
    QLabel* maxUsesLabel_ = nullptr;
    QSpinBox* maxUsesSpin_ = nullptr;
    QScrollBar* jpegQualityBar_ = nullptr;
    QLabel* jpegQualityCaption_ = nullptr;      // "Jpg result quality"
    QLabel* jpegQualityFigure_ = nullptr;       // the quality figure
    QLabel* colourCorrectionsLabel_ = nullptr;  // "Colour corrections:"
    QLabel* languageLabel_ = nullptr;
    QLabel* styleLabel_ = nullptr;
    QComboBox* languageCombo_ = nullptr;
    QComboBox* styleCombo_ = nullptr;
    QPlainTextEdit* logbookText_ = nullptr;

    ColourMatchState match_;
    // Hue page (ColorMatch).
    QLabel* hueSourceCaption_ = nullptr;   // "Source color profile"
    QLabel* hueLibraryCaption_ = nullptr;  // "Library color profile"
    QLabel* lowMatchWarning_ = nullptr;    // "Library color match is very low !"
    QLabel* hueMatchFigure_ = nullptr;     // the match figure
    PlotView* sourceHuePlot_ = nullptr;
    PlotView* libraryHuePlot_ = nullptr;
    QToolButton* hueWarningSign_ = nullptr;
    QToolButton* hueQuestionButton_ = nullptr;
    // YCbCr page (AltMatch).
    QLabel* yuvSourceCaption_ = nullptr;   // "Source color profile"
    QLabel* yuvLibraryCaption_ = nullptr;  // "Library color profile"
    QLabel* yuvMatchFigure_ = nullptr;     // the match figure
    PlotView* sourceYuvPlot_ = nullptr;
    PlotView* libraryYuvPlot_ = nullptr;
    QToolButton* yuvWarningSign_ = nullptr;
    QToolButton* yuvQuestionButton_ = nullptr;
};

}  // namespace tz
