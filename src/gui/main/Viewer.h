#pragma once

#include "gui/common/ScrollingPictureView.h"
#include "workspace/Workspace.h"

namespace tz {

// The main viewer: shows the Workspace's SourcePicture with the MosaicLayer, GridLayer and
// OverlayLayer over it.
class Viewer : public ScrollingPictureView {
    Q_OBJECT

  public:
    explicit Viewer(Workspace& work, QWidget* parent = nullptr);

  protected:
    const Picture& BasePicture() const override { return work_.SourcePicture; }
    std::vector<const ViewerLayer*> Layers() const override {
        return {&work_.MosaicLayer, &work_.GridLayer, &work_.OverlayLayer};
    }

  private:
    Workspace& work_;
};

}  // namespace tz
