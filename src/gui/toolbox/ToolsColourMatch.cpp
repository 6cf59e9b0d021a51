// The toolbox's two colour-match pages: the hue plots (ColorMatch) and the YCbCr plots
// (AltMatch), their match figures and warnings, and the main window's colour-match label.
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ScaleSize.h"
#include "gui/common/PlotView.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/help/TipForm.h"
#include "gui/toolbox/Tools.h"
#include "lang/Texts.h"
#include "match/ColourMatch.h"
#include "workspace/LogbookActions.h"

namespace tz {
namespace {

// Both sides are scaled by ScaleSize, and the one result is kept in the match state and also sizes
// the matching PlotView, so the view and the stored size agree.
PlotSize ScaledPlotSize(int width, int height) {
    return {ScaleSize(width), ScaleSize(height)};
}

QSize ToQSize(PlotSize size) {
    return {size.Width, size.Height};
}

// The icon comes from the owner's current style and is drawn at 24 scaled pixels; auto-raise
// leaves the button flat until the pointer is over it.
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

// The texts get stretch 1, so they take all width the two signs leave. The question sign is pinned
// to the top, so it stays beside the first line of text when a second line (Label6) appears.
QHBoxLayout* FigureRow(QToolButton* warning, QLayout* texts, QToolButton* question) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(warning);
    row->addLayout(texts, 1);
    row->addWidget(question, 0, Qt::AlignTop);
    return row;
}

// An empty PageText, as before any analysis has produced one, falls back to interface text 45
// followed by a colon.
QString PageText(const MatchResult& result) {
    return FromUtf8(result.PageText.empty() ? InterfaceText(45) + ":" : result.PageText);
}

}  // namespace

// The hue plot sizes are written into match_ before the views are built, because each PlotView
// takes its size from them. The column is as wide as the source plot.
void TForm3::BuildColorMatchPage() {
    colorMatchPage_ = Named(new QWidget, "ColorMatch");
    match_.SourceHueView = ScaledPlotSize(358, 178);
    match_.LibraryHueView = ScaledPlotSize(358, 178);
    label4_ = MakeLabel("Label4", "Source color profile");
    label5_ = MakeLabel("Label5", "Library color profile");
    label6_ = MakeLabel("Label6", "Library color match is very low !");
    label7_ = MakeLabel("Label7", "Library color match:", true);
    // Starts hidden; ShowMatchResults shows it only while HueResult.LowMatch is set.
    label6_->hide();
    sourceYUVImg_ =
        new PlotView("SourceYUVImg", ToQSize(match_.SourceHueView), PlotView::Fit::KeepProportions);
    libYUVImg_ =
        new PlotView("LibYUVImg", ToQSize(match_.LibraryHueView), PlotView::Fit::KeepProportions);
    warningBtn_ = MakeWarningSign("WarningBtn", this);
    questionBtn_ = MakeSignButton("QuestionBtn", QStyle::SP_MessageBoxQuestion, this);
    // The button's own name is passed on, so the information window can tell which page asked.
    connect(questionBtn_, &QToolButton::clicked, this, [this] { QuestionClick("QuestionBtn"); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(label7_);
    texts->addWidget(label6_);
    auto* layout = new QVBoxLayout(CentredColumn(colorMatchPage_, match_.SourceHueView.Width));
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : {static_cast<QWidget*>(label4_), static_cast<QWidget*>(sourceYUVImg_),
                            static_cast<QWidget*>(label5_), static_cast<QWidget*>(libYUVImg_)})
        layout->addWidget(widget);
    layout->addLayout(FigureRow(warningBtn_, texts, questionBtn_));
}

// Built like the hue page, with three differences: the plots are taller, they use Fit::OwnSize
// rather than keeping proportions, and a low match is marked only by the warning sign, with no
// warning text.
void TForm3::BuildAltMatchPage() {
    altMatchPage_ = Named(new QWidget, "AltMatch");
    match_.SourceYuvView = ScaledPlotSize(358, 238);
    match_.LibraryYuvView = ScaledPlotSize(358, 238);
    label3_ = MakeLabel("Label3", "Source color profile");
    label8_ = MakeLabel("Label8", "Library color profile");
    label9_ = MakeLabel("Label9", "Library color match:", true);
    sourceYUV32_ =
        new PlotView("SourceYUV32", ToQSize(match_.SourceYuvView), PlotView::Fit::OwnSize);
    libYUV32_ = new PlotView("LibYUV32", ToQSize(match_.LibraryYuvView), PlotView::Fit::OwnSize);
    warningAltBtn_ = MakeWarningSign("WarningAltBtn", this);
    questionBtn2_ = MakeSignButton("QuestionBtn2", QStyle::SP_MessageBoxQuestion, this);
    connect(questionBtn2_, &QToolButton::clicked, this, [this] { QuestionClick("QuestionBtn2"); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(label9_);
    auto* layout = new QVBoxLayout(CentredColumn(altMatchPage_, match_.SourceYuvView.Width));
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : {static_cast<QWidget*>(label3_), static_cast<QWidget*>(sourceYUV32_),
                            static_cast<QWidget*>(label8_), static_cast<QWidget*>(libYUV32_)})
        layout->addWidget(widget);
    layout->addLayout(FigureRow(warningAltBtn_, texts, questionBtn2_));
}

// Captions 93 and 94 are shared by the two pages. The main window's label is refreshed here too,
// so it follows the same language change.
void TForm3::ApplyMatchTexts() {
    for (QLabel* label : {label4_, label3_})
        label->setText(FromUtf8(InterfaceText(93)));
    for (QLabel* label : {label5_, label8_})
        label->setText(FromUtf8(InterfaceText(94)));
    label6_->setText(FromUtf8(InterfaceText(92)));
    // The figures keep the words of the analysis that made them.
    label7_->setText(PageText(match_.HueResult));
    label9_->setText(PageText(match_.AltResult));
    ShowMainMatchText();
}

// The results are shown whether or not the analysis succeeded, so the pages show whatever the
// match state holds now. A failure is both logged and returned to the caller.
Status TForm3::RunColourMatch(bool redrawSource, bool redrawLibrary) {
    const Status status = CharacterizeLibrary(work_, match_, redrawSource, redrawLibrary);
    if (!status) AddLogLine(work_, status.message());
    ShowMatchResults();
    return status;
}

// All four plots are handed over on every call, including the page that is not shown. LowMatch
// drives the hue page's warning text and sign, and the YCbCr page's sign only.
void TForm3::ShowMatchResults() {
    sourceYUVImg_->SetPicture(match_.SourceHuePlot);
    libYUVImg_->SetPicture(match_.LibraryHuePlot);
    sourceYUV32_->SetPicture(match_.SourceYuvPlot);
    libYUV32_->SetPicture(match_.LibraryYuvPlot);
    label7_->setText(PageText(match_.HueResult));
    label6_->setVisible(match_.HueResult.LowMatch);
    warningBtn_->setVisible(match_.HueResult.LowMatch);
    label9_->setText(PageText(match_.AltResult));
    warningAltBtn_->setVisible(match_.AltResult.LowMatch);
    ShowMainMatchText();
}

void TForm3::ShowMainMatchText() {
    // The toolbox is created by the main window, whose Label17 carries the figure too.
    if (match_.MainText.empty() || !parentWidget()) return;
    // findChildren also reaches Label17s inside other top-level windows owned by the parent; the
    // window() test keeps only the one on the parent's own window.
    for (QLabel* label : parentWidget()->findChildren<QLabel*>("Label17"))
        if (label->window() == parentWidget()) label->setText(FromUtf8(match_.MainText));
}

bool TForm3::ShowsMatchPage() const {
    const QWidget* shown = pages_->currentWidget();
    // A hidden toolbox counts as not showing, even when its current tab is a match page.
    return isVisible() && (shown == colorMatchPage_ || shown == altMatchPage_);
}

void TForm3::MatchAfterGridChange() {
    // Only the source plot is redrawn; the library plot stays as it was.
    if (work_.Prefs.AutoPictureMatch && ShowsMatchPage()) (void)RunColourMatch(true, false);
}

void TForm3::PageControl1Change() {
    // A page change runs a full redraw only while MatchStale is set; otherwise switching pages
    // does nothing.
    if (work_.MatchStale) (void)RunColourMatch(true, true);
}

void TForm3::QuestionClick(const char* control) {
    // The information window is another of the main window's windows.
    TForm5* tip = parentWidget() ? parentWidget()->findChild<TForm5*>() : nullptr;
    // With no parent, or no TForm5 among its children, a click does nothing.
    if (tip) tip->ShowColourMatchTip(this, questionBtn_, control);
}

}  // namespace tz
