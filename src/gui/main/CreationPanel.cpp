/*
 * Builds the Creation group: four rows of caption, scroll bar and value label, each built from a
 * recipe table that pairs a CreationBar with the Workspace BarValue it mirrors, plus object names
 * and step sizes. The constructor reads each mirrored BarValue once to set up its bar and stores
 * the widgets in rows_, indexed by the enum. Every bar change, from the user or from a setter
 * here, goes out as BarMoved with the bar's identity. The panel only reads the workspace; the
 * owner answers BarMoved and calls back ShowPosition, ShowGridSize and the other setters.
 */
#include "gui/main/CreationPanel.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/PanelParts.h"

namespace tz {
namespace {

// What a bar row is made of, in the order of CreationBar.
struct BarRowRecipe {
    // Member pointer into Workspace for this row; WorkspaceBar hands it out so callers read and
    // write the same field the bar was built from.
    BarValue Workspace::*mirrored;
    const char* captionName;
    const char* caption;
    TextId captionText;
    const char* barName;
    // Passed to MakeBar with the BarValue; for example, the quality bar gets 5 and 10.
    int smallStep, largeStep;
    const char* valueName;
};
// Must stay in CreationBar order, because RecipeOf indexes it by the enum's integer value;
// reordering either side silently pairs a bar with another row's names and field.
constexpr BarRowRecipe kRows[] = {
    {&Workspace::SizeBar, "Label5", "Tile size", TextId::TileSizeLabel, "SizeBar", 2, 4,
     "SizeLabel"},
    {&Workspace::AmountBar, "Label15", "Amount", TextId::Amount, "AmountBar", 1, 10,
     "AmounTscLabel"},
    {&Workspace::QBar, "Label6", "Quality", TextId::Quality, "QBar", 5, 10, "QualityLabel"},
    {&Workspace::DistanceBar, "Label10", "Distance", TextId::Distance, "DistanceBar", 1, 3,
     "DistanceLabel"}};

// TileSize to Distance map to 0 to 3; for example, Quality (2) gives the "QBar" row.
const BarRowRecipe& RecipeOf(CreationBar bar) {
    return kRows[static_cast<size_t>(bar)];
}

}  // namespace

BarValue Workspace::*WorkspaceBar(CreationBar bar) {
    return RecipeOf(bar).mirrored;
}

CreationPanel::CreationPanel(const Workspace& work, QWidget* parent)
    : QGroupBox(parent),
      startButton_(MakeImageButton("StartBtn", IconKind::Start, LargeButtonSide())),
      startCaption_(MakeLabel("Label14", "Create mosaic", true)),
      gridSizeLabel_(MakeLabel("Label16", "Size: 0 x 0 tiles")) {
    setObjectName("CreateGroup");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(ScaleSize(2));
    for (CreationBar bar : kCreationBars) {
        const BarRowRecipe& recipe = RecipeOf(bar);
        // Read only here; later positions reach the bar through SetBarPosition.
        const BarValue& value = work.*recipe.mirrored;
        Row(bar) = {MakeLabel(recipe.captionName, recipe.caption),
                    MakeBar(recipe.barName, value, recipe.smallStep, recipe.largeStep),
                    MakeLabel(recipe.valueName, QString::number(value.Position))};
        // The grid row is the enum value, so rows appear in kCreationBars order.
        AddBarRow(grid, static_cast<int>(bar), Row(bar).caption, Row(bar).bar, Row(bar).value);
        // The captured bar tells the receiver which row moved; valueChanged also fires on
        // programmatic changes that alter the value.
        connect(Row(bar).bar, &QScrollBar::valueChanged, this,
                [this, bar](int position) { emit BarMoved(bar, position); });
    }
    layout->addLayout(grid);
    layout->addSpacing(ScaleSize(4));
    layout->addWidget(ButtonRow(startButton_, startCaption_, gridSizeLabel_));
    connect(startButton_, &QToolButton::clicked, this, &CreationPanel::StartClicked);
}

void CreationPanel::ApplyTexts() {
    setTitle(GroupTitle(TextId::CreationGroup));
    for (CreationBar bar : kCreationBars)
        Row(bar).caption->setText(Caption(RecipeOf(bar).captionText));
    startCaption_->setText(Caption(TextId::CreateMosaic));
    gridSizeLabel_->setText(Caption(TextId::Size) + ": " + Caption(TextId::TilesUnit));
    SetHint(startButton_, 4);
}

void CreationPanel::SetBarPosition(CreationBar bar, int position) {
    Row(bar).bar->setValue(position);
}

void CreationPanel::SetTileSizeMaximum(int maximum) {
    // Lowering the maximum below the current value clamps the bar, which emits valueChanged and so
    // BarMoved.
    Row(CreationBar::TileSize).bar->setMaximum(maximum);
}

void CreationPanel::ShowPosition(CreationBar bar, int position) {
    Row(bar).value->setText(QString::number(position));
}

void CreationPanel::ShowGridSize(const QString& text) {
    gridSizeLabel_->setText(text);
}

void CreationPanel::ShowTileSizeWarning(bool warning) {
    // Kept so FollowStyle can repaint the warning after a style change.
    tileSizeWarning_ = warning;
    ShowAsWarning(Row(CreationBar::TileSize).value, warning);
}

void CreationPanel::ShowRunning(bool running) {
    startCaption_->setText(Caption(running ? TextId::Stop : TextId::CreateMosaic));
    startButton_->setIcon(MakeIcon(running ? IconKind::Stop : IconKind::Start));
}

void CreationPanel::FollowStyle() {
    ShowAsWarning(Row(CreationBar::TileSize).value, tileSizeWarning_);
}

void CreationPanel::FollowScale() {
    startButton_->setIconSize(QSize(LargeButtonSide(), LargeButtonSide()));
}

}  // namespace tz
