#pragma once

#include <array>
#include <string>

#include "lang/TextIds.h"

namespace tz {

// The three text tables filled from the language file. Entry N (1..250) is "interface text N",
// "tooltip text N" and "information text N"; entry 0 is unused. Process-wide, as every window,
// message and Logbook line reads them.
constexpr int kTextEntries = 250;
using TextTable = std::array<std::string, kTextEntries + 1>;

struct TextTables {
    TextTable InterfaceTexts;
    TextTable TooltipTexts;
    TextTable InformationTexts;
    TextTable MessageTexts;  // section [messages]: the program's own messages, by Message
    TextTable ReportTexts;   // section [report]: the likeness report and tile usage limits
    TextTable PosterTexts;   // section [poster]: exporting a poster, by Poster
};

// The entries of the [messages] section: messages that keep the window program's state sound
// (refusals without a mosaic, files that could not be loaded, fall-backs at start-up). A
// language file without them shows the built-in English ones.
enum class Message : int {
    NoMosaic = 1,              // Save, Print or Auto enhance with no mosaic of the current mode
    PictureNotLoaded = 2,      // a picture file that could not be read; the reason follows
    StartPictureReplaced = 3,  // the remembered picture is unreadable: the built-in one is shown
    StartLibraryReplaced = 4,  // the remembered library is unusable: the default one is loaded
    DataFolderReadOnly = 5,  // settings, libraries and projects cannot be kept; the folder follows
    AutoSavedUnderNewName = 6,   // the automatic save kept an existing file; the new name follows
    GridHasNoCells = 7,          // the picture is too thin for one row or column of tiles
    UpdateCheckFailed = 8,       // the update page could not be had; the reason follows
    UpdatePageHasNoVersion = 9,  // the update page was had but names no version
    NoUpdateServer = 10,         // the update check is turned off in the settings
    NothingOpens = 11,           // no program opens a document or web address; the address follows
    LanguageNotRead = 12,      // a language that cannot be used: English is shown; its file follows
    NoPictureToCut = 13,       // the self-mosaic tool without a source picture
    MosaicNotSaved = 14,       // a save that failed; the reason follows
    ProjectNotSaved = 15,      // a project that could not be written; the reason follows
    ProjectNameUnusable = 16,  // a project name that is no file name; the name and why follow
    SourceUnreadable = 17,     // the source file is gone or damaged; the file and why follow
    LibraryNotBuilt = 18,      // a library build that failed; the reason follows
    LibraryNameUnusable = 19,  // a library name that is no file name; the name and why follow
    // The label in the margin of each poster page, "Row 2, column 3": the two words before the
    // figures.
    PosterPageRow = 20,
    PosterPageColumn = 21,
    PrintingFailed = 22,  // the printer or its file could not take the pages; the reason follows
};
constexpr int kMessageEntries = 22;

// The entries of the [report] section: the likeness report the Logbook shows after every
// mosaic, and the tile usage limits. A language file without them shows the built-in English.
enum class Report : int {
    Heading = 1,           // the report's first line
    Psnr = 2,              // the peak signal-to-noise ratio, in dB
    ColourDifference = 3,  // the mean CIE76 colour difference
    TilesUsed = 4,         // different tiles used, "N of" the library's count
    Of = 5,
    MostUses = 6,       // the largest number of uses of one tile
    ClosePairs = 7,     // pairs of copies closer than the distance
    LimitTooSmall = 8,  // a maximum use too small for the cells; the smallest that works follows
    UseAllBox = 9,      // the preference box "use every tile"
    MaxUsesField = 10,  // the preference field of the maximum use (0: no limit)
    LimitsGroup = 11,   // the title of the group of both
};
constexpr int kReportEntries = 11;

// The entries of the [poster] section: File > Export poster..., its form, the window shown while
// the poster is made, what it says afterwards, and the poster's status texts. A language file
// without them shows the built-in English.
enum class Poster : int {
    MenuItem = 1,  // the item of the File menu
    Title = 2,     // the form's title
    ByColumns = 3,
    ByPrint = 4,  // the print width, in the unit chosen, at a dpi
    Centimetres = 5,
    Inches = 6,
    At = 7,  // between the print width and the dpi
    Dpi = 8,
    TileSize = 9,
    Pixels = 10,  // the unit of the tile size
    Size = 11,    // the label of the line that shows the grid and pixels
    Format = 12,
    File = 13,
    Browse = 14,
    Ok = 15,
    Cancel = 16,
    Grid = 17,           // %1 x %2 tiles, %3 x %4 pixels, %5 megapixels
    AboveTheLimit = 18,  // follows the grid when the poster is too large
    JpegFormat = 19,     // the four formats offered, each with its extension
    PngFormat = 20,
    TiffFormat = 21,
    DeepZoomFormat = 22,
    Making = 23,  // shown while the poster is made; the file follows
    Stop = 24,
    LoadFirst = 25,  // nothing to make a poster of
    SavedAs = 26,    // the file follows
    Stopped = 27,
    NotMade = 28,       // the reason follows on a line of its own
    PlacingTiles = 29,  // status texts while the poster is made
    DrawingAndWriting = 30,
};
constexpr int kPosterEntries = 30;

TextTables& Texts();

// Lookups; a number outside 1..250 gives an empty text.
const std::string& InterfaceText(TextId id);
const std::string& TooltipText(int n);
const std::string& InformationText(int n);
const std::string& MessageText(Message m);
const std::string& ReportText(Report r);
const std::string& PosterText(Poster p);

}  // namespace tz
