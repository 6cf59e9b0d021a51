#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// Project files (".set", INI text in ProjectsFolder) record what is needed to make the same
// mosaic again: the source picture and library files, the creation bars, the blend bar, the
// enhancement and placement preferences, the maximum size and the Xtra large settings. They hold
// no pictures or tiles.

// The name proposed for a new project: the file name of SourceFile without its folder and its
// last four characters ("beach.jpg" gives "beach", "photo.jpeg" gives "photo.").
std::string ProposedProjectName(const Workspace& work);

// ProjectsFolder + "/" + name + ".set".
std::string ProjectFilePath(const Workspace& work, const std::string& name);

// The project-name box: gets its caption, its prompt and the preset name; returns the name the
// user confirmed, or nothing when the user cancels.
using AskProjectName = std::function<std::optional<std::string>(
    const std::string& caption, const std::string& prompt, const std::string& preset)>;

// "Save project": asks for the name and writes the project to ProjectFilePath(), making
// ProjectsFolder when it is missing. The keys are replaced in the file's own order, or added in
// the order of a fresh project; other keys of an existing file stay. The file is written whole or
// not at all. Cancel or an empty name saves nothing (Cancelled). A name that cannot stand as a
// file name (path separator, "..", characters file systems refuse) is refused with a warning
// notice that says why (InvalidArgument); a failed write comes with one too. Only a saved project
// adds "Project saved as: <name>.set" to the Logbook.
Status SaveProject(Workspace& work, const AskProjectName& ask);

// What applying a project asks of the program that runs it. Every hook may be left empty; it is
// then skipped (the command-line tool needs only the two loads).
struct ProjectHooks {
    // A bar took a new position from the project: run its change handling as if the user had
    // moved it. SizeBar, AmountBar and XXLBar: the grid computation SetSize. QBar and
    // DistanceBar: UpdateLabels. BlendBar: Transparency.
    std::function<void(BarValue Workspace::*bar)> BarMoved;
    // The Xtra large switch XtraLarge(On2) when `on`, XtraLarge(Off2) otherwise: the groups and
    // viewers of that mode and its Logbook line. XtraLargeOn is already set; ProjectLoading is
    // set, so the Oversize bar keeps the project's value.
    std::function<void(bool on)> XtraLarge;
    // The enhance button gets its picture "auto".
    std::function<void()> ResetEnhanceButton;
    // LoadLibrary(work, LibraryCaller::Project): the library LibraryBase + ".tlc", no dialog.
    std::function<Status()> LoadLibrary;
    // LoadPicture without a dialog: the source picture SourceFile.
    std::function<Status()> LoadPicture;
    // The window shows the new values of the boxes and bars, then UpdateLabels and
    // ShowMemoryFigures.
    std::function<void()> Refresh;
};

// Applies the project file to the Workspace: the "Load project" command after its dialog, and a
// batch run's --project. While it runs ProjectLoading is set (preference changes write nothing to
// the settings file); it is cleared at every end. In order:
//  - the source and library files (a relative name is taken from the project file's folder)
//    must exist: otherwise NotFound with a warning notice, nothing changed;
//  - "Project loaded: <file name>" goes to the Logbook; SourceFile and LibraryBase are set;
//  - the bars Size, Amount, Quality, Distance, Blend, the six enhancement and placement boxes,
//    Override and the maximum-size field take the project's values (absent keys their
//    defaults, values outside a control's range its nearest end);
//  - [XtraLarge] sets the mode (`On`), the box, the Oversize bar, the level and its button;
//    without that section the mode goes off and a warning notice says so;
//  - MaxBitmapSize, then the library is loaded, the Size bar takes the project's value again
//    (the range is the new library's), the picture is loaded, then the Xtra large switch runs
//    when the mode is on, then AutoBoxSet, then Refresh. A library or picture that does not load
//    leaves LibraryBase or SourceFile as it was before the project.
// Returns the first failure of the two loads, else Ok, with the notices of the Xtra large step
// and both loads in that order. A project file that cannot be read is refused with a warning
// notice and changes nothing. A second load while one runs is
// refused and changes nothing.
Status ApplyProject(Workspace& work, const std::string& projectFile, const ProjectHooks& hooks);

// "Load project" with the file chosen in the open dialog; an empty name (cancelled) does nothing.
Status LoadProject(Workspace& work, const std::string& chosenFile, const ProjectHooks& hooks);

}  // namespace tz
