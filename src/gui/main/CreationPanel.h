#pragma once

#include <QGroupBox>
#include <array>

#include "workspace/Workspace.h"

class QLabel;
class QScrollBar;
class QToolButton;

namespace tz {

// The bars of the Creation group, top to bottom.
enum class CreationBar { TileSize, Amount, Quality, Distance };
inline constexpr CreationBar kCreationBars[] = {CreationBar::TileSize, CreationBar::Amount,
                                                CreationBar::Quality, CreationBar::Distance};

// The Workspace bar that a Creation bar mirrors.
BarValue Workspace::*WorkspaceBar(CreationBar bar);

// The Creation group: the tile size, amount, quality and distance bars with their values, the
// create button (Stop while a run goes on) and the grid size under it.
class CreationPanel : public QGroupBox {
    Q_OBJECT

  public:
    // The bars start at the ranges and positions of `work`'s bars.
    explicit CreationPanel(const Workspace& work, QWidget* parent = nullptr);

    // The current language's title, captions and button hint.
    void ApplyTexts();
    // Moves a bar as the user would: BarMoved follows when its position changes.
    void SetBarPosition(CreationBar bar, int position);
    // A lower maximum moves the tile size bar down to it, with BarMoved.
    void SetTileSizeMaximum(int maximum);
    // The value shown beside a bar.
    void ShowPosition(CreationBar bar, int position);
    void ShowGridSize(const QString& text);
    // The tile size in the warning colour: the tiles are larger than the library's.
    void ShowTileSizeWarning(bool warning);
    // The create button and its caption as Stop while a run goes on.
    void ShowRunning(bool running);
    // The colours follow a new style; the button image the scale factor.
    void FollowStyle();
    void FollowScale();

  signals:
    void StartClicked();
    void BarMoved(CreationBar bar, int position);

  private:
    struct BarRow {
        QLabel* caption;
        QScrollBar* bar;
        QLabel* value;
    };
    BarRow& Row(CreationBar bar) { return rows_[static_cast<size_t>(bar)]; }

    std::array<BarRow, 4> rows_;  // in the order of CreationBar
    QToolButton* startButton_;
    QLabel* startCaption_;
    QLabel* gridSizeLabel_;
    bool tileSizeWarning_ = false;
};

}  // namespace tz
