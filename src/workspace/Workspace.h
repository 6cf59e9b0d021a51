#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "base/Picture.h"
#include "base/Random.h"
#include "workspace/EngineTables.h"
#include "workspace/Logbook.h"
#include "workspace/MosaicState.h"

namespace tz {

// A scroll bar or spin field whose position an algorithm reads; the window mirrors it.
struct BarValue {
    int Min = 0;
    int Max = 0;
    int Position = 0;
};

// A picture layer over the viewer's base picture: its own 32-bit picture, visibility, blending
// and master alpha (0..255).
struct ViewerLayer {
    Picture Bitmap{0, 0, PixelFormat::Bgra32};
    bool Visible = false;
    bool Blended = false;
    int MasterAlpha = 255;
};

// Tile usage limits of the normal placement; without them placement follows the bars alone.
struct UsageLimits {
    static constexpr int kMostMaxUses = 1000000;
    int MaxUses = 0;      // no tile is placed more often; 0: no maximum, else 1..kMostMaxUses
    bool UseAll = false;  // every tile of the library is placed at least once
    bool Active() const { return MaxUses > 0 || UseAll; }
};

// The boxes of the Preferences page and the values next to them. Names follow the settings keys.
struct Preferences {
    bool AutoOpenImage = true;
    bool Autosave = false;
    bool ShowGrid = false;
    bool LogBookSave = false;
    bool AutoPictureMatch = true;
    bool AutoLoadNewLibrary = true;
    bool AntiAlias = false;
    bool Blend = true;
    bool Blur = true;
    bool Colorize = true;
    bool Sharpen = true;
    bool QualityResize = false;
    bool Randomize = true;
    bool Override = false;
    bool UseRGBPlots = false;
    int MaxSpin = 1000;    // the maximum-size field, 1000..10000 in steps of 100
    int JpegQuality = 75;  // the result quality bar, 0..100; not stored
    UsageLimits Limits;    // stored in a section of their own
};

// The one working state of the program, owned by the main window (or the tool) for the whole run.
// Members are named as the rest of the program speaks of them and accessed directly.
struct Workspace {
    // Folders and file names. Folders never end with a path separator.
    std::string ProgramFolder;
    std::string DataFolder;
    std::string LibrariesFolder;
    std::string ProjectsFolder;
    std::string LanguagesFolder;
    std::string PicturesFolder;
    std::string DesktopFolder;
    std::string LibraryBase;
    std::string LibraryName;
    std::string SourceFile;
    std::string SourceName;
    std::string LanguageName = "English";
    std::string ProductTitle = "Tessarin Zudi v2.0";
    std::string SettingsFile() const;  // DataFolder + "/TessarinZudi.ini", built anew each time

    // Numbers.
    int32_t SourceWidth = 0, SourceHeight = 0;
    int32_t TileWidth = 0, TileHeight = 0;
    int32_t GridColumns = 0, GridRows = 0;
    int32_t MaxSize = 1000;
    int64_t LastSavedSize = 0;
    int32_t LibraryCount = 0;
    uint16_t LibraryTileSize = 0;
    char ShapeLetter = 0;
    uint8_t XtraEnhanceLevel = 0;
    // Button-face, button-text and highlight colours of the active visual style, 0xRRGGBB.
    uint32_t StyleFaceColour = 0, StyleTextColour = 0, StyleHighlightColour = 0;

    // Pictures, 24 bits a pixel; created empty.
    Picture SourcePicture;
    Picture SourceOverlay;
    Picture MosaicPicture;
    Picture OutputPicture;
    Picture TileSheet;
    Picture GridPicture;
    Picture TileColourMap;
    Picture SmallWorkPicture = BlackPicture(10, 10);

    // Viewer layers, drawn in this order over the base picture.
    ViewerLayer MosaicLayer{.Visible = false, .Blended = false, .MasterAlpha = 255};
    ViewerLayer GridLayer{.Visible = true, .Blended = true, .MasterAlpha = 250};
    ViewerLayer OverlayLayer{.Visible = false, .Blended = true, .MasterAlpha = 50};

    // Where the program's start stands: the main window is built (Created) and shown for the
    // first time (Activated). Settings are written only after that.
    bool Created = false;
    bool Activated = false;

    // Long operations: the one running sets its flag, the window's Stop sets AbortRequested
    // (BuilderContinue clear for a library build), and the operation checks it between steps.
    // A flag set refuses a second start of the same operation (re-entry while messages run).
    bool Rendering = false;
    bool EnhanceBusy = false;
    bool MatchRunning = false;
    bool ProjectLoading = false;  // settings changes are not written back meanwhile
    bool SetSizeBusy = false;
    bool AbortRequested = false;
    bool BuilderContinue = false;

    // State the next step reads: the view holds an enhanced result; the grid follows a picture
    // load (not a bar); the colour match and the library's analysis are out of date.
    bool Enhanced = false;
    bool SizeFromLoad = false;
    bool MatchStale = false;
    bool AnalysisPending = true;

    // Creation controls and the other positions algorithms read.
    BarValue SizeBar{24, 96, 36};
    BarValue AmountBar{10, 99, 30};
    BarValue QBar{0, 99, 80};
    BarValue DistanceBar{1, 10, 5};
    BarValue XXLBar{5, 15, 6};  // oversize in fifths
    BarValue BlendBar{0, 100, 50};
    bool XtraLargeOn = false;      // menu item On2 checked
    bool AutoTessarizeOn = false;  // menu item On1 checked
    bool XtraAutoEnhance = false;  // box CBAutoEnhance of the Xtra large group
    int XtraLevelButton = 1;       // which of RBAuto1..RBAuto4 is checked
    Preferences Prefs;

    // The mosaic the program holds (none, normal or Xtra large), asked by every command that
    // shows, saves, enhances or prints it.
    MosaicState Mosaic;
    // Files the automatic save of Xtra large runs wrote in this run of the program: the only
    // existing files it may replace.
    std::vector<std::string> AutoSavedFiles;

    Logbook Log;
    Random Rng;
    // What the routines working on this Workspace report to: progress, status, message boxes and
    // the message pump. The program that owns the Workspace sets its own; never null.
    FrontEnd* Front = &SilentFrontEnd();
    EngineTables Engine;  // tile analysis and placement tables
};

}  // namespace tz
