/*
 * Builds and runs the toolbox window's tab control. It holds a scrolling Preferences page of check
 * boxes, a maximum-size spin box, a JPEG quality bar, and language and style lists. It also holds
 * a read-only Logbook page fed by the workspace log, and two colour-match pages of which
 * ShowMatchPage leaves one visible. A table ties each check box to a bool member of Preferences:
 * ShowPreferences copies work_.Prefs into the controls, and the slots copy user edits back before
 * calling the workspace functions. FitToPage sizes the window to the shown page on show, on page
 * change and when the match pages swap.
 */
#include "gui/toolbox/ToolboxWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "base/ScaleSize.h"
#include "gui/common/VisualStyles.h"
#include "gui/common/WidgetHelpers.h"
#include "lang/Captions.h"
#include "lang/NoticeText.h"
#include "workspace/LanguageIO.h"
#include "workspace/LogbookActions.h"
#include "workspace/Preferences.h"
#include "workspace/Settings.h"
#include "workspace/VisualStyle.h"

namespace tz {
namespace {

// Boxes of the page with their interface text.
struct BoxSpec {
    // Object name given to the check box; TextOf finds the caption by this name, so each name must
    // be unique across both tables.
    const char* Name;
    // The bool member of Preferences that the box shows and sets, reached through
    // work_.Prefs.*Value.
    bool Preferences::*Value;
    TextId Text;
};

// Order is the row order of the General group; Override must stay last, because the max-size spin
// box is placed beside the last box's row.
constexpr BoxSpec kGeneralBoxes[] = {
    {"CBOpenImage", &Preferences::AutoOpenImage, TextId::OpenWithImage},
    {"CBAutoSave", &Preferences::Autosave, TextId::AutoSaveMosaicBox},
    {"CBShowGrid", &Preferences::ShowGrid, TextId::ShowGridBox},
    {"CBAutoLogSave", &Preferences::LogBookSave, TextId::AutoSaveLogbookBox},
    {"CBAutoMatch", &Preferences::AutoPictureMatch, TextId::AutoMatchBox},
    {"CBLoadNewLib", &Preferences::AutoLoadNewLibrary, TextId::LoadNewLibraryBox},
    {"CBRandom", &Preferences::Randomize, TextId::RandomizeBox},
    {"CBUseRGBPlots", &Preferences::UseRGBPlots, TextId::UseRgbPlotsBox},
    {"CBOverride", &Preferences::Override, TextId::OverrideMaxSizeBox},
};
// Rows of the auto-enhance group in order; the colour corrections label is inserted just before
// the Blend row.
constexpr BoxSpec kEnhanceBoxes[] = {
    {"CBAntiAlias", &Preferences::AntiAlias, TextId::AntiAliasBox},
    {"CBHighQ", &Preferences::QualityResize, TextId::HighQualityResizeBox},
    {"CBBlend", &Preferences::Blend, TextId::BlendBox},
    {"CBColorize", &Preferences::Colorize, TextId::ColorizeBox},
    {"CBBlur", &Preferences::Blur, TextId::BlurBox},
    {"CBSharpen", &Preferences::Sharpen, TextId::Sharpen},
};

// Linear search of both tables by object name; ApplyWindowTexts uses it to find each box's
// caption.
TextId TextOf(const char* name) {
    for (const auto& specs :
         {std::span<const BoxSpec>(kGeneralBoxes), std::span<const BoxSpec>(kEnhanceBoxes)})
        for (const BoxSpec& spec : specs)
            if (QLatin1String(spec.Name) == QLatin1String(name)) return spec.Text;
    return TextId{};  // not a box of the page: an empty text
}

}  // namespace

// The two colour-match pages are built before they are added, since their Build functions only
// create the members. Both get the same title because ShowMatchPage hides one. The two
// currentChanged slots run in connection order, PageChanged before FitToPage.
ToolboxWindow::ToolboxWindow(Workspace& work, QWidget* parent)
    : QWidget(parent, Qt::Window), work_(work) {
    setObjectName("Form3");
    setWindowTitle("Toolbox");
    pages_ = Named(new QTabWidget, "PageControl1");
    pages_->addTab(BuildPreferencesPage(), "Preferences");
    pages_->addTab(BuildLogbookPage(), "Logbook");
    BuildHueMatchPage();
    BuildYuvMatchPage();
    pages_->addTab(hueMatchPage_, "Color match");
    pages_->addTab(yuvMatchPage_, "Color match");
    connect(pages_, &QTabWidget::currentChanged, this, &ToolboxWindow::PageChanged);
    connect(pages_, &QTabWidget::currentChanged, this, &ToolboxWindow::FitToPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ScaleSize(6), ScaleSize(6), ScaleSize(6), ScaleSize(6));
    layout->addWidget(pages_);
    resize(ScaleSize(420), ScaleSize(560));
}

// The observer set in BuildLogbookPage captures this and writes to logbookText_, so it is removed
// before the window is destroyed.
ToolboxWindow::~ToolboxWindow() {
    work_.Log.SetObserver(nullptr);
}

// Group order matters: BuildGeneralGroup connects every entry already in boxes_, which is only the
// general boxes because BuildEnhanceGroup adds its boxes afterwards.
QWidget* ToolboxWindow::BuildPreferencesPage() {
    preferencesContent_ = new QWidget;
    auto* layout = new QVBoxLayout(preferencesContent_);
    layout->addWidget(BuildGeneralGroup());
    layout->addWidget(BuildEnhanceGroup());
    layout->addWidget(BuildLimitsGroup());
    layout->addStretch(1);
    // Taller than a scaled 1280 x 1024 screen: there the page scrolls instead.
    auto* scroller = Named(new QScrollArea, "Preferences");
    scroller->setFrameShape(QFrame::NoFrame);
    // Resizable content follows the viewport's width, and with the horizontal bar off, only
    // vertical scrolling remains.
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(preferencesContent_);
    // The scroller, not the content, is the tab's widget, so indexOf and FitToPage compare against
    // this pointer.
    preferencesPage_ = scroller;
    return preferencesPage_;
}

QGroupBox* ToolboxWindow::BuildGeneralGroup() {
    generalGroup_ = Named(new QGroupBox, "GeneralGroup");
    auto* grid = new QGridLayout(generalGroup_);
    int row = 0;
    // The nine boxes take rows 0 to 8, each spanning both columns except Override, which leaves
    // column 1 of row 8 free.
    for (const BoxSpec& spec : kGeneralBoxes) {
        auto* box = Named(new QCheckBox, spec.Name);
        boxes_.push_back({box, spec.Value});
        grid->addWidget(box, row, 0, 1, spec.Value == &Preferences::Override ? 1 : 2);
        ++row;
    }
    maxSizeSpin_ = Named(new QSpinBox, "MaxSpin");
    maxSizeSpin_->setRange(kMaxSizeLow, kMaxSizeHigh);
    maxSizeSpin_->setSingleStep(100);
    maxSizeSpin_->setValue(1000);
    // row - 1 is Override's row 8, so the spin box sits beside it. The quality caption then takes
    // row 9, the bar and figure row 10, language row 11 and style row 12.
    grid->addWidget(maxSizeSpin_, row - 1, 1);

    jpegQualityCaption_ = MakeLabel("Label1", "Jpg result quality");
    jpegQualityBar_ = MakeBar("JPEGQbar", BarValue{0, 100, 75}, 1, 10);
    jpegQualityFigure_ = MakeLabel("Label2", "75");
    jpegQualityFigure_->setMinimumWidth(ScaleSize(28));
    jpegQualityFigure_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(jpegQualityCaption_, row++, 0, 1, 2);
    grid->addWidget(jpegQualityBar_, row, 0);
    grid->addWidget(jpegQualityFigure_, row++, 1);

    languageLabel_ = MakeLabel("LangLbl", "Language");
    languageCombo_ = Named(new QComboBox, "LanguageCombo");
    styleLabel_ = MakeLabel("StyleLbl", "Visual style");
    styleCombo_ = Named(new QComboBox, "StyleCombo");
    grid->addWidget(languageLabel_, row, 0);
    grid->addWidget(languageCombo_, row++, 1);
    grid->addWidget(styleLabel_, row, 0);
    grid->addWidget(styleCombo_, row++, 1);
    grid->setColumnStretch(0, 1);

    for (const Box& box : boxes_)
        connect(box.Check, &QCheckBox::clicked, this, [this, box] { TakePreferences(box.Check); });
    connect(maxSizeSpin_, &QSpinBox::valueChanged, this, &ToolboxWindow::TakeMaxSize);
    connect(jpegQualityBar_, &QScrollBar::valueChanged, this, &ToolboxWindow::TakeJpegQuality);
    connect(languageCombo_, &QComboBox::currentIndexChanged, this, &ToolboxWindow::SelectLanguage);
    connect(styleCombo_, &QComboBox::currentIndexChanged, this, &ToolboxWindow::SetVisualStyle);
    return generalGroup_;
}

QGroupBox* ToolboxWindow::BuildEnhanceGroup() {
    enhanceGroup_ = Named(new QGroupBox, "EnhanceGroup");
    auto* grid = new QGridLayout(enhanceGroup_);
    colourCorrectionsLabel_ = MakeLabel("Label10", "Colour corrections:");
    int row = 0;
    for (const BoxSpec& spec : kEnhanceBoxes) {
        auto* box = Named(new QCheckBox, spec.Name);
        boxes_.push_back({box, spec.Value});
        // Worked layout: AntiAlias row 0, HighQ row 1, the label row 2, Blend row 3, then
        // Colorize, Blur and Sharpen rows 4 to 6.
        if (spec.Value == &Preferences::Blend) grid->addWidget(colourCorrectionsLabel_, row++, 0);
        grid->addWidget(box, row++, 0);
        connect(box, &QCheckBox::clicked, this, [this, box] { TakePreferences(box); });
    }
    return enhanceGroup_;
}

QWidget* ToolboxWindow::BuildLogbookPage() {
    logbookPage_ = Named(new QWidget, "Logbook");
    logbookText_ = Named(new QPlainTextEdit, "LogMemo");
    logbookText_->setReadOnly(true);
    logbookText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines logged before the window existed are copied first; the observer then appends each
    // later line as it is written.
    for (const std::string& line : work_.Log.Lines())
        logbookText_->appendPlainText(FromUtf8(line));
    work_.Log.SetObserver(
        [this](const std::string& line) { logbookText_->appendPlainText(FromUtf8(line)); });
    auto* layout = new QVBoxLayout(logbookPage_);
    layout->addWidget(logbookText_);
    return logbookPage_;
}

void ToolboxWindow::ShowPreferences() {
    // Each box is blocked while it is set, so loading does not run TakePreferences and its
    // workspace update.
    for (const Box& box : boxes_) {
        const QSignalBlocker block(box.Check);
        box.Check->setChecked(work_.Prefs.*box.Value);
    }
    // This blocker lasts to the end of the function; the quality bar is not blocked, so its
    // valueChanged can still call TakeJpegQuality.
    const QSignalBlocker block(maxSizeSpin_);
    maxSizeSpin_->setValue(work_.Prefs.MaxSpin);
    jpegQualityBar_->setValue(work_.Prefs.JpegQuality);
    // setValue emits nothing when the value is unchanged, so this call keeps the figure label and
    // Prefs in step with the bar either way.
    TakeJpegQuality();
    ShowLimits();
}

void ToolboxWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitToPage();
}

void ToolboxWindow::FitToPage() {
    // The tab control is as high as its tallest page's hint; the shown page's hint replaces it.
    int tallest = 0;
    // Only visible tabs count, so a hidden colour-match page cannot raise the height that is taken
    // away.
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->isTabVisible(i))
            tallest = std::max(tallest, pages_->widget(i)->sizeHint().height());
    const QWidget* shown = pages_->currentWidget();
    // Only the shown page holds the window to its smallest size.
    for (int i = 0; i < pages_->count(); ++i) {
        const QSizePolicy::Policy policy =
            pages_->widget(i) == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pages_->widget(i)->setSizePolicy(policy, policy);
    }
    // The Logbook and the scrolled Preferences page both use the Preferences content's hint, not
    // the scroll area's; any other page uses its own hint.
    const int page = shown == preferencesPage_ || shown == logbookPage_
                         ? preferencesContent_->sizeHint().height()
                         : shown->sizeHint().height();
    // The new policies must reach the window's smallest size now, or the resize below is held
    // to the page shown before.
    if (layout()) layout()->activate();
    // Example: a window hint of 760 with a tallest page of 700 and a shown page of 300 gives a
    // height of 760 - 700 + 300 = 360; the width is kept.
    resize(width(), sizeHint().height() - tallest + page);
    // Only a visible window is moved back onto the screen; showEvent calls FitToPage again once
    // the window is shown.
    if (isVisible()) PlaceInsideScreen(this, frameGeometry().topLeft());
}

void ToolboxWindow::TakePreferences(QCheckBox* clicked) {
    // Every box is read, not only the clicked one, so all the bool preferences are stored
    // together.
    for (const Box& box : boxes_)
        work_.Prefs.*box.Value = box.Check->isChecked();
    // When the workspace rejects the update, nothing else follows: no page swap, no analysis and
    // no signal.
    if (!::tz::UpdatePreferences(work_)) return;
    ShowMatchPage();
    // A click on the plot-method box reruns the analysis for both source and library; its status
    // is dropped here.
    if (clicked->objectName() == "CBUseRGBPlots") (void)RunColourMatch(true, true);
    emit PreferencesChanged();
}

void ToolboxWindow::TakeMaxSize() {
    // The value is stored first because the workspace call that follows works from work_.Prefs.
    work_.Prefs.MaxSpin = maxSizeSpin_->value();
    ::tz::MaxBitmapSize(work_);
}

void ToolboxWindow::TakeJpegQuality() {
    work_.Prefs.JpegQuality = jpegQualityBar_->value();
    jpegQualityFigure_->setText(QString::number(jpegQualityBar_->value()));
}

void ToolboxWindow::ShowMatchPage() {
    // Hiding the shown page moves the selection; that is no page change by the user.
    const QSignalBlocker block(pages_);
    // With UseRGBPlots on, the hue page is shown and the YCbCr page hidden; with it off, the
    // reverse.
    pages_->setTabVisible(pages_->indexOf(hueMatchPage_), work_.Prefs.UseRGBPlots);
    pages_->setTabVisible(pages_->indexOf(yuvMatchPage_), !work_.Prefs.UseRGBPlots);
    // The blocked signals keep currentChanged from reaching FitToPage, so it is called directly.
    FitToPage();
}

void ToolboxWindow::ApplyWindowTexts() {
    setWindowTitle(FromUtf8(InterfaceText(TextId::Toolbox)));
    pages_->setTabText(pages_->indexOf(preferencesPage_),
                       FromUtf8(InterfaceText(TextId::PreferencesPage)));
    pages_->setTabText(pages_->indexOf(logbookPage_), FromUtf8(InterfaceText(TextId::LogbookPage)));
    // Both colour-match tabs get the same text.
    pages_->setTabText(pages_->indexOf(hueMatchPage_),
                       FromUtf8(InterfaceText(TextId::ColourMatch)));
    pages_->setTabText(pages_->indexOf(yuvMatchPage_),
                       FromUtf8(InterfaceText(TextId::ColourMatch)));
    generalGroup_->setTitle(FromUtf8(PadCaption(InterfaceText(TextId::GeneralSettings))));
    enhanceGroup_->setTitle(FromUtf8(PadCaption(InterfaceText(TextId::AutoEnhanceSettings))));
    for (const Box& box : boxes_)
        box.Check->setText(FromUtf8(InterfaceText(TextOf(box.Check->objectName().toLatin1()))));
    jpegQualityCaption_->setText(FromUtf8(InterfaceText(TextId::JpegQuality)));
    colourCorrectionsLabel_->setText(
        FromUtf8(ColonCaption(InterfaceText(TextId::ColourCorrections))));
    languageLabel_->setText(FromUtf8(InterfaceText(TextId::Language)));
    styleLabel_->setText(FromUtf8(InterfaceText(TextId::VisualStyle)));
    ApplyLimitsTexts();
    ApplyMatchTexts();
}

void ToolboxWindow::ListLanguages() {
    LanguageList list;
    ::tz::ListLanguages(work_, list);  // an unwritable folder leaves the list empty
    // Blocked so that clearing and refilling the list does not call SelectLanguage.
    const QSignalBlocker block(languageCombo_);
    languageCombo_->clear();
    for (const std::string& name : list.Names)
        languageCombo_->addItem(FromUtf8(name));
    // No entry selected when none is the language in use: choosing any entry then switches.
    languageCombo_->setCurrentIndex(list.Selected ? static_cast<int>(*list.Selected) : -1);
}

void ToolboxWindow::SelectLanguage() {
    const auto writer = [this](const std::string& section, const std::string& key,
                               const std::string& value) {
        // Each setting written for the language choice goes through WriteSetting on this
        // workspace.
        return WriteSetting(work_, section, key, value, kTextSetting, 0, false);
    };
    // The notices returned by the language switch are shown on the front end; the callback emits
    // LanguageChanged.
    ShowNotices(*work_.Front,
                ::tz::SelectLanguage(work_, languageCombo_->currentText().toStdString(), writer,
                                     [this] { emit LanguageChanged(); }));
}

void ToolboxWindow::ListVisualStyles() {
    // Blocked so that refilling and marking the active style does not call SetVisualStyle.
    const QSignalBlocker block(styleCombo_);
    styleCombo_->clear();
    styleCombo_->addItems(VisualStyleNames());
    styleCombo_->setCurrentText(ActiveVisualStyle());
}

void ToolboxWindow::SetVisualStyle() {
    // The callback applies a style by name: it returns false after a warning when the style cannot
    // be activated, and true after the workspace reads the new style's colours.
    ChangeVisualStyle(work_, styleCombo_->currentText().toStdString(),
                      [this](const std::string& name) {
                          if (!ActivateVisualStyle(name)) {
                              work_.Front->ShowWarning("Visual style not found: " + name);
                              return false;
                          }
                          ReadStyleColours(work_);
                          return true;
                      });
}

}  // namespace tz
