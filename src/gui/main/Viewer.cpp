/*
 * Binds the viewer to the workspace whose picture and layers it shows.
 */
#include "gui/main/Viewer.h"

namespace tz {

Viewer::Viewer(Workspace& work, QWidget* parent) : ScrollingPictureView(parent), work_(work) {}

}  // namespace tz
