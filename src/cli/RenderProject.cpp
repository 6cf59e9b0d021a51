/*
 * Applies a project file through ApplyProject, with hooks that load the library as a project
 * caller and load the picture named by ws.SourceFile when called.
 */
#include "cli/RenderProject.h"

#include "engine/LoadPicture.h"
#include "library/LibraryLoader.h"
#include "output/ProjectFile.h"

namespace tz::cli {

Status LoadRenderProject(Workspace& ws, const std::string& projectFile) {
    ProjectHooks hooks;
    hooks.LoadLibrary = [&ws] { return LoadLibrary(ws, LibraryCaller::Project); };
    hooks.LoadPicture = [&ws] { return LoadPicture(ws, ws.SourceFile).Result; };
    return ApplyProject(ws, projectFile, hooks);
}

}  // namespace tz::cli
