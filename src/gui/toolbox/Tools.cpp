/*
 * Builds and runs the TForm3 tab window: a Preferences page of check boxes, a maximum-size spin
 * box, a JPEG quality bar, language and style lists, a Logbook page fed by the workspace log, and
 * two colour-match pages. Tables pair each check box's object name with a bool member of
 * Preferences and a numeric text id. ShowPreferences fills the controls from work_.Prefs, and the
 * slots copy user edits back before calling the workspace functions. The OnPreferencesChanged and
 * OnApplyTexts callbacks are called only when they are set.
 */
#include "gui/toolbox/Tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>

#include "base/ScaleSize.h"
#include "gui/common/VisualStyles.h"
#include "gui/common/WidgetHelpers.h"
#include "lang/Captions.h"
#include "lang/Texts.h"
#include "workspace/LanguageIO.h"
#include "workspace/LogbookActions.h"
#include "workspace/Preferences.h"
#include "workspace/Settings.h"
#include "workspace/VisualStyle.h"

namespace tz {
namespace {

// Boxes of the page with their interface text.
struct BoxSpec {
    // Object name of the check box; TextOf matches on it, so each name must be unique across both
    // tables.
    const char* Name;
    // The bool member of Preferences that the box shows and sets.
    bool Preferences::*Value;
    // Number passed to InterfaceText for the box's caption.
    int Text;
};

// Row order of the General group; Override must stay last, as the max-size spin box goes on the
// last box's row.
constexpr BoxSpec kGeneralBoxes[] = {
    {"CBOpenImage", &Preferences::AutoOpenImage, 129},
    {"CBAutoSave", &Preferences::Autosave, 7},
    {"CBShowGrid", &Preferences::ShowGrid, 9},
    {"CBAutoLogSave", &Preferences::LogBookSave, 10},
    {"CBAutoMatch", &Preferences::AutoPictureMatch, 11},
    {"CBLoadNewLib", &Preferences::AutoLoadNewLibrary, 12},
    {"CBRandom", &Preferences::Randomize, 52},
    {"CBUseRGBPlots", &Preferences::UseRGBPlots, 130},
    {"CBOverride", &Preferences::Override, 8},
};
// Rows of the enhance group in table order, with the colour corrections label inserted before
// Blend.
constexpr BoxSpec kEnhanceBoxes[] = {
    {"CBAntiAlias", &Preferences::AntiAlias, 13}, {"CBHighQ", &Preferences::QualityResize, 80},
    {"CBBlend", &Preferences::Blend, 14},         {"CBColorize", &Preferences::Colorize, 16},
    {"CBBlur", &Preferences::Blur, 15},           {"CBSharpen", &Preferences::Sharpen, 68},
};

// Linear search of both tables by object name.
int TextOf(const char* name) {
    for (const auto& specs :
         {std::span<const BoxSpec>(kGeneralBoxes), std::span<const BoxSpec>(kEnhanceBoxes)})
        for (const BoxSpec& spec : specs)
            if (QLatin1String(spec.Name) == QLatin1String(name)) return spec.Text;
    // A name in neither table gives 0.
    return 0;
}

}  // namespace

// The colour-match pages are created by their Build functions before they are added; both tabs
// start with the same title.
TForm3::TForm3(Workspace& work, QWidget* parent) : QWidget(parent, Qt::Window), work_(work) {
    setObjectName("Form3");
    setWindowTitle("Toolbox");
    pages_ = Named(new QTabWidget, "PageControl1");
    pages_->addTab(BuildPreferencesPage(), "Preferences");
    pages_->addTab(BuildLogbookPage(), "Logbook");
    BuildColorMatchPage();
    BuildAltMatchPage();
    pages_->addTab(colorMatchPage_, "Color match");
    pages_->addTab(altMatchPage_, "Color match");
    connect(pages_, &QTabWidget::currentChanged, this, &TForm3::PageControl1Change);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ScaleSize(6), ScaleSize(6), ScaleSize(6), ScaleSize(6));
    layout->addWidget(pages_);
    resize(ScaleSize(420), ScaleSize(560));
}

// The log observer captures this and writes to logMemo_, so it is removed before the window is
// destroyed.
TForm3::~TForm3() {
    work_.Log.SetObserver(nullptr);
}

// BuildGeneralGroup must run before BuildEnhanceGroup: it connects every entry then in boxes_,
// which at that point is only the general boxes.
QWidget* TForm3::BuildPreferencesPage() {
    preferencesPage_ = Named(new QWidget, "Preferences");
    auto* layout = new QVBoxLayout(preferencesPage_);
    layout->addWidget(BuildGeneralGroup());
    layout->addWidget(BuildEnhanceGroup());
    layout->addWidget(BuildLimitsGroup());
    layout->addStretch(1);
    return preferencesPage_;
}

QGroupBox* TForm3::BuildGeneralGroup() {
    generalGroup_ = Named(new QGroupBox, "GeneralGroup");
    auto* grid = new QGridLayout(generalGroup_);
    int row = 0;
    for (const BoxSpec& spec : kGeneralBoxes) {
        auto* box = Named(new QCheckBox, spec.Name);
        boxes_.push_back({box, spec.Value});
        // Nine boxes take rows 0 to 8; Override alone spans one column, leaving column 1 of row 8
        // free.
        grid->addWidget(box, row, 0, 1, spec.Value == &Preferences::Override ? 1 : 2);
        ++row;
    }
    maxSpin_ = Named(new QSpinBox, "MaxSpin");
    maxSpin_->setRange(kMaxSizeLow, kMaxSizeHigh);
    maxSpin_->setSingleStep(100);
    maxSpin_->setValue(1000);
    // row - 1 is 8, Override's row; the caption then takes row 9, the bar and figure row 10,
    // language row 11 and style row 12.
    grid->addWidget(maxSpin_, row - 1, 1);

    label1_ = MakeLabel("Label1", "Jpg result quality");
    jpegQBar_ = MakeBar("JPEGQbar", BarValue{0, 100, 75}, 1, 10);
    label2_ = MakeLabel("Label2", "75");
    label2_->setMinimumWidth(ScaleSize(28));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label1_, row++, 0, 1, 2);
    grid->addWidget(jpegQBar_, row, 0);
    grid->addWidget(label2_, row++, 1);

    langLbl_ = MakeLabel("LangLbl", "Language");
    languageCombo_ = Named(new QComboBox, "LanguageCombo");
    styleLbl_ = MakeLabel("StyleLbl", "Visual style");
    styleCombo_ = Named(new QComboBox, "StyleCombo");
    grid->addWidget(langLbl_, row, 0);
    grid->addWidget(languageCombo_, row++, 1);
    grid->addWidget(styleLbl_, row, 0);
    grid->addWidget(styleCombo_, row++, 1);
    grid->setColumnStretch(0, 1);

    for (const Box& box : boxes_)
        connect(box.Check, &QCheckBox::clicked, this,
                [this, box] { UpdatePreferences(box.Check); });
    connect(maxSpin_, &QSpinBox::valueChanged, this, &TForm3::MaxBitmapSize);
    connect(jpegQBar_, &QScrollBar::valueChanged, this, &TForm3::QualityBarChange);
    connect(languageCombo_, &QComboBox::currentIndexChanged, this, &TForm3::SelectLanguage);
    connect(styleCombo_, &QComboBox::currentIndexChanged, this, &TForm3::SetVisualStyle);
    return generalGroup_;
}

QGroupBox* TForm3::BuildEnhanceGroup() {
    enhanceGroup_ = Named(new QGroupBox, "EnhanceGroup");
    auto* grid = new QGridLayout(enhanceGroup_);
    label10_ = MakeLabel("Label10", "Colour corrections:");
    int row = 0;
    for (const BoxSpec& spec : kEnhanceBoxes) {
        auto* box = Named(new QCheckBox, spec.Name);
        boxes_.push_back({box, spec.Value});
        // Worked layout: AntiAlias row 0, HighQ row 1, the label row 2, Blend row 3, Colorize 4,
        // Blur 5, Sharpen 6.
        if (spec.Value == &Preferences::Blend) grid->addWidget(label10_, row++, 0);
        grid->addWidget(box, row++, 0);
        connect(box, &QCheckBox::clicked, this, [this, box] { UpdatePreferences(box); });
    }
    return enhanceGroup_;
}

QWidget* TForm3::BuildLogbookPage() {
    logbookPage_ = Named(new QWidget, "Logbook");
    logMemo_ = Named(new QPlainTextEdit, "LogMemo");
    logMemo_->setReadOnly(true);
    logMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Earlier log lines are copied first; the observer then appends each new line.
    for (const std::string& line : work_.Log.Lines())
        logMemo_->appendPlainText(FromUtf8(line));
    work_.Log.SetObserver(
        [this](const std::string& line) { logMemo_->appendPlainText(FromUtf8(line)); });
    auto* layout = new QVBoxLayout(logbookPage_);
    layout->addWidget(logMemo_);
    return logbookPage_;
}

void TForm3::ShowPreferences() {
    for (const Box& box : boxes_) {
        // Blocked so that loading a value does not run UpdatePreferences.
        const QSignalBlocker block(box.Check);
        box.Check->setChecked(work_.Prefs.*box.Value);
    }
    // Lasts to the end of the function; the bar is left unblocked.
    const QSignalBlocker block(maxSpin_);
    maxSpin_->setValue(work_.Prefs.MaxSpin);
    jpegQBar_->setValue(work_.Prefs.JpegQuality);
    // Called directly because setValue emits nothing when the value is unchanged, which would
    // leave label2_ stale.
    QualityBarChange();
    ShowLimits();
}

// Each box is read, so all bool preferences are stored together, not only the clicked one.
void TForm3::UpdatePreferences(QCheckBox* clicked) {
    for (const Box& box : boxes_)
        work_.Prefs.*box.Value = box.Check->isChecked();
    // ::tz:: reaches the free function rather than this member of the same name; a rejected update
    // ends here.
    if (!::tz::UpdatePreferences(work_)) return;
    ShowMatchPage();
    // A click on the plot-method box reruns the analysis for both source and library; the returned
    // status is dropped.
    if (clicked->objectName() == "CBUseRGBPlots") (void)RunColourMatch(true, true);
    // The clicked box is passed on, only when a callback is set.
    if (OnPreferencesChanged) OnPreferencesChanged(clicked);
}

void TForm3::MaxBitmapSize() {
    // ::tz:: on the next line calls the free function; unqualified, it would name this member.
    work_.Prefs.MaxSpin = maxSpin_->value();
    ::tz::MaxBitmapSize(work_);
}

void TForm3::QualityBarChange() {
    work_.Prefs.JpegQuality = jpegQBar_->value();
    label2_->setText(QString::number(jpegQBar_->value()));
}

void TForm3::ShowMatchPage() {
    // Hiding the shown page moves the selection; that is no page change by the user.
    const QSignalBlocker block(pages_);
    // With UseRGBPlots on, the colour-match page shows and the alternative page hides; with it
    // off, the reverse. The blocker keeps the resulting selection move from reaching
    // PageControl1Change.
    pages_->setTabVisible(pages_->indexOf(colorMatchPage_), work_.Prefs.UseRGBPlots);
    pages_->setTabVisible(pages_->indexOf(altMatchPage_), !work_.Prefs.UseRGBPlots);
}

void TForm3::ApplyWindowTexts() {
    // Captions come from InterfaceText by number.
    setWindowTitle(FromUtf8(InterfaceText(72)));
    pages_->setTabText(pages_->indexOf(preferencesPage_), FromUtf8(InterfaceText(21)));
    pages_->setTabText(pages_->indexOf(logbookPage_), FromUtf8(InterfaceText(22)));
    pages_->setTabText(pages_->indexOf(colorMatchPage_), FromUtf8(InterfaceText(46)));
    pages_->setTabText(pages_->indexOf(altMatchPage_), FromUtf8(InterfaceText(46)));
    generalGroup_->setTitle(FromUtf8(PadCaption(InterfaceText(79))));
    enhanceGroup_->setTitle(FromUtf8(PadCaption(InterfaceText(17))));
    for (const Box& box : boxes_)
        box.Check->setText(FromUtf8(InterfaceText(TextOf(box.Check->objectName().toLatin1()))));
    label1_->setText(FromUtf8(InterfaceText(41)));
    label10_->setText(FromUtf8(ColonCaption(InterfaceText(131))));
    langLbl_->setText(FromUtf8(InterfaceText(100)));
    styleLbl_->setText(FromUtf8(InterfaceText(136)));
    ApplyLimitsTexts();
    ApplyMatchTexts();
}

void TForm3::ListLanguages() {
    LanguageList list;
    ::tz::ListLanguages(work_, list);  // an unwritable folder leaves the list empty
    // Blocked so that clearing and refilling does not call SelectLanguage.
    const QSignalBlocker block(languageCombo_);
    languageCombo_->clear();
    for (const std::string& name : list.Names)
        languageCombo_->addItem(FromUtf8(name));
    // No entry selected when none is the language in use: choosing any entry then switches.
    languageCombo_->setCurrentIndex(list.Selected ? static_cast<int>(*list.Selected) : -1);
}

void TForm3::SelectLanguage() {
    const auto writer = [this](const std::string& section, const std::string& key,
                               const std::string& value) {
        // Every setting written for the language choice goes through WriteSetting on this
        // workspace.
        return WriteSetting(work_, section, key, value, kTextSetting, 0, false);
    };
    ::tz::SelectLanguage(work_, languageCombo_->currentText().toStdString(), writer, [this] {
        // After the switch, the texts are reapplied only when OnApplyTexts is set.
        if (OnApplyTexts) OnApplyTexts();
    });
}

void TForm3::ListVisualStyles() {
    // Blocked so that refilling and marking the active style does not call SetVisualStyle.
    const QSignalBlocker block(styleCombo_);
    styleCombo_->clear();
    styleCombo_->addItems(VisualStyleNames());
    styleCombo_->setCurrentText(ActiveVisualStyle());
}

void TForm3::SetVisualStyle() {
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
