// The toolbox's two colour-match pages: the hue plots (ColorMatch) and the YCbCr plots
// (AltMatch), their match figures and warnings, and the figure the main window shows.
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ScaleSize.h"
#include "gui/common/PlotView.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/Texts.h"
#include "match/ColourMatch.h"
#include "workspace/LogbookActions.h"

namespace tz {
namespace {

// Both sides go through ScaleSize, so the plots follow the window scale.
PlotSize ScaledPlotSize(int width, int height) {
    return {ScaleSize(width), ScaleSize(height)};
}

QSize ToQSize(PlotSize size) {
    return {size.Width, size.Height};
}

// The icon comes from the owner's style. Auto-raise keeps the button flat until the pointer is
// over it.
QToolButton* MakeSignButton(const char* name, QStyle::StandardPixmap pixmap, const QWidget* owner) {
    auto* button = Named(new QToolButton, name);
    button->setIcon(owner->style()->standardIcon(pixmap));
    button->setIconSize(QSize(ScaleSize(24), ScaleSize(24)));
    button->setAutoRaise(true);
    return button;
}

// A warning sign: an image on a button without action, hidden until a low match. It keeps its
// place while hidden so that the figure beside it does not move.
QToolButton* MakeWarningSign(const char* name, const QWidget* owner) {
    QToolButton* button = MakeSignButton(name, QStyle::SP_MessageBoxWarning, owner);
    QSizePolicy policy = button->sizePolicy();
    // This size policy is what lets the hidden sign keep its space in FigureRow.
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    button->hide();
    return button;
}

// The page's controls in one column as wide as the plots, centred in the page.
QWidget* CentredColumn(QWidget* page, int width) {
    auto* column = new QWidget;
    column->setFixedWidth(width);
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return column;
}

// The texts take all spare width. The question button is aligned to the top, so it stays beside
// the figure when the low-match line appears under it.
QHBoxLayout* FigureRow(QToolButton* warning, QLayout* texts, QToolButton* question) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(warning);
    row->addLayout(texts, 1);
    row->addWidget(question, 0, Qt::AlignTop);
    return row;
}

// When the analysis left no page text, the interface's library colour match text is shown with a
// colon after it.
QString PageText(const MatchResult& result) {
    return FromUtf8(result.PageText.empty() ? InterfaceText(TextId::LibraryColourMatch) + ":"
                                            : result.PageText);
}

}  // namespace

// The plot sizes are stored in match_, which CharacterizeLibrary receives, and the views are
// created at the same sizes. The column is as wide as the source plot, 358 at scale 1.
void ToolboxWindow::BuildHueMatchPage() {
    hueMatchPage_ = Named(new QWidget, "ColorMatch");
    match_.SourceHueView = ScaledPlotSize(358, 178);
    match_.LibraryHueView = ScaledPlotSize(358, 178);
    hueSourceCaption_ = MakeLabel("Label4", "Source color profile");
    hueLibraryCaption_ = MakeLabel("Label5", "Library color profile");
    lowMatchWarning_ = MakeLabel("Label6", "Library color match is very low !");
    hueMatchFigure_ = MakeLabel("Label7", "Library color match:", true);
    // Hidden until ShowMatchResults finds a low hue match.
    lowMatchWarning_->hide();
    sourceHuePlot_ =
        new PlotView("SourceYUVImg", ToQSize(match_.SourceHueView), PlotView::Fit::KeepProportions);
    libraryHuePlot_ =
        new PlotView("LibYUVImg", ToQSize(match_.LibraryHueView), PlotView::Fit::KeepProportions);
    hueWarningSign_ = MakeWarningSign("WarningBtn", this);
    hueQuestionButton_ = MakeSignButton("QuestionBtn", QStyle::SP_MessageBoxQuestion, this);
    connect(hueQuestionButton_, &QToolButton::clicked, this,
            [this] { ShowMatchHelp("QuestionBtn"); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(hueMatchFigure_);
    texts->addWidget(lowMatchWarning_);
    auto* layout = new QVBoxLayout(CentredColumn(hueMatchPage_, match_.SourceHueView.Width));
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget :
         {static_cast<QWidget*>(hueSourceCaption_), static_cast<QWidget*>(sourceHuePlot_),
          static_cast<QWidget*>(hueLibraryCaption_), static_cast<QWidget*>(libraryHuePlot_)})
        layout->addWidget(widget);
    layout->addLayout(FigureRow(hueWarningSign_, texts, hueQuestionButton_));
}

// Built like the hue page, but with taller plots shown at their own size, and with no warning
// line: only the sign marks a low match here.
void ToolboxWindow::BuildYuvMatchPage() {
    yuvMatchPage_ = Named(new QWidget, "AltMatch");
    match_.SourceYuvView = ScaledPlotSize(358, 238);
    match_.LibraryYuvView = ScaledPlotSize(358, 238);
    yuvSourceCaption_ = MakeLabel("Label3", "Source color profile");
    yuvLibraryCaption_ = MakeLabel("Label8", "Library color profile");
    yuvMatchFigure_ = MakeLabel("Label9", "Library color match:", true);
    sourceYuvPlot_ =
        new PlotView("SourceYUV32", ToQSize(match_.SourceYuvView), PlotView::Fit::OwnSize);
    libraryYuvPlot_ =
        new PlotView("LibYUV32", ToQSize(match_.LibraryYuvView), PlotView::Fit::OwnSize);
    yuvWarningSign_ = MakeWarningSign("WarningAltBtn", this);
    yuvQuestionButton_ = MakeSignButton("QuestionBtn2", QStyle::SP_MessageBoxQuestion, this);
    connect(yuvQuestionButton_, &QToolButton::clicked, this,
            [this] { ShowMatchHelp("QuestionBtn2"); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(yuvMatchFigure_);
    auto* layout = new QVBoxLayout(CentredColumn(yuvMatchPage_, match_.SourceYuvView.Width));
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget :
         {static_cast<QWidget*>(yuvSourceCaption_), static_cast<QWidget*>(sourceYuvPlot_),
          static_cast<QWidget*>(yuvLibraryCaption_), static_cast<QWidget*>(libraryYuvPlot_)})
        layout->addWidget(widget);
    layout->addLayout(FigureRow(yuvWarningSign_, texts, yuvQuestionButton_));
}

// The captions follow the current language, while the figures keep PageText.
void ToolboxWindow::ApplyMatchTexts() {
    for (QLabel* label : {hueSourceCaption_, yuvSourceCaption_})
        label->setText(FromUtf8(InterfaceText(TextId::SourceColourProfile)));
    for (QLabel* label : {hueLibraryCaption_, yuvLibraryCaption_})
        label->setText(FromUtf8(InterfaceText(TextId::LibraryColourProfile)));
    lowMatchWarning_->setText(FromUtf8(InterfaceText(TextId::ColourMatchVeryLow)));
    // The figures keep the words of the analysis that made them.
    hueMatchFigure_->setText(PageText(match_.HueResult));
    yuvMatchFigure_->setText(PageText(match_.AltResult));
    ShowMainMatchText();
}

// The results are shown whether the analysis succeeded or not. A failure is written to the logbook
// before its status is returned.
Status ToolboxWindow::RunColourMatch(bool redrawSource, bool redrawLibrary) {
    const Status status = CharacterizeLibrary(work_, match_, redrawSource, redrawLibrary);
    if (!status) AddLogLine(work_, status.message());
    ShowMatchResults();
    return status;
}

void ToolboxWindow::ShowMatchResults() {
    sourceHuePlot_->SetPicture(match_.SourceHuePlot);
    libraryHuePlot_->SetPicture(match_.LibraryHuePlot);
    sourceYuvPlot_->SetPicture(match_.SourceYuvPlot);
    libraryYuvPlot_->SetPicture(match_.LibraryYuvPlot);
    hueMatchFigure_->setText(PageText(match_.HueResult));
    // On the hue page both the warning line and the sign follow LowMatch; on the YCbCr page only
    // the sign does.
    lowMatchWarning_->setVisible(match_.HueResult.LowMatch);
    hueWarningSign_->setVisible(match_.HueResult.LowMatch);
    yuvMatchFigure_->setText(PageText(match_.AltResult));
    yuvWarningSign_->setVisible(match_.AltResult.LowMatch);
    ShowMainMatchText();
}

void ToolboxWindow::ShowMainMatchText() {
    // An empty main text sends no signal, so the main window keeps the figure it last got.
    if (!match_.MainText.empty()) emit MainMatchTextChanged(FromUtf8(match_.MainText));
}

// True only while the toolbox is visible and one of the two match pages is the current page.
bool ToolboxWindow::ShowsMatchPage() const {
    const QWidget* shown = pages_->currentWidget();
    return isVisible() && (shown == hueMatchPage_ || shown == yuvMatchPage_);
}

void ToolboxWindow::MatchAfterGridChange() {
    // After a grid change only the source plots are redrawn, and only when automatic matching is
    // on and a match page is shown. The status is dropped here because RunColourMatch has already
    // logged any failure.
    if (work_.Prefs.AutoPictureMatch && ShowsMatchPage()) (void)RunColourMatch(true, false);
}

void ToolboxWindow::PageChanged() {
    // A stale match redraws both the source and the library plots.
    if (work_.MatchStale) (void)RunColourMatch(true, true);
}

void ToolboxWindow::ShowMatchHelp(const char* control) {
    // Both pages' questions open at the place of the first page's button.
    emit MatchHelpRequested(hueQuestionButton_, control);
}

}  // namespace tz
