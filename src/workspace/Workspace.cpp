/*
 * Builds the settings file's path from DataFolder on every call.
 */
#include "workspace/Workspace.h"

namespace tz {

std::string Workspace::SettingsFile() const {
    return DataFolder + "/TessarinZudi.ini";
}

}  // namespace tz
