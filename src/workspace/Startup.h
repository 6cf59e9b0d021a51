#pragma once

#include <string>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// The core steps of creating the main window, after the Workspace has its initial values: the
// folders; DataFolder and LibrariesFolder made when missing; the shipped default library copied
// into LibrariesFolder when no file there has its name; the start-up settings (below). The
// window then loads the language, creates its layers and sets Created. Returns WriteFailed, with
// DataFolder as its message, when DataFolder cannot be written: the program then runs, but keeps
// no settings, libraries or projects, which the window tells the user.
Status PrepareWorkspace(Workspace& work);

// Writes the built-in default picture and makes it SourceFile: DataFolder + "/TesZudiDodo.jpg",
// or TemporaryDefaultPictureFile() when DataFolder cannot be written. Returns the file.
std::string UseBuiltInPicture(Workspace& work);

// Where the built-in picture goes when DataFolder cannot be written: a name of this process's
// own in the system's temporary folder.
std::string TemporaryDefaultPictureFile();

// The start-up settings: creates an empty settings file when there is none; reads LibraryFile
// into LibraryBase without its last 4 characters (the ".tlc"; a value of 4 characters or fewer
// leaves it empty), SourceFile and Language; writes the built-in default picture to DataFolder and
// uses it when the SourceFile does not exist.
void ReadStartupSettings(Workspace& work);

// Exit (menu or closing the main window; it may run twice): deletes the written default picture
// (in DataFolder or the temporary folder) and saves the Logbook when LogBookSave is on. Failures
// are not reported.
void CleanUpAtExit(Workspace& work);

}  // namespace tz
