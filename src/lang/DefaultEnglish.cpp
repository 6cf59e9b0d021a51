#include "lang/DefaultEnglish.h"

#include <span>

#include "lang/LanguageFile.h"
#include "lang/Texts.h"

namespace tz {
namespace {

struct Entry {
    int key;
    const char* text;
};

constexpr Entry kInterface[] = {
    {1, "Preparation"},
    {2, "Creation"},
    {3, "Enhancement"},
    {4, "Original picture"},
    {5, "Mosaic picture"},
    {6, "Enhanced picture"},
    {7, "AutoSave the mosaic result"},
    {8, "Override max size"},
    {9, "Show grid (might slow down interaction)"},
    {10, "Autosave the logbook at exit"},
    {11, "Automatically analyze the picture match"},
    {12, "Load new library after creation"},
    {13, "Anti-alias"},
    {14, "Blend with original"},
    {15, "Blur before blending"},
    {16, "Colorize"},
    {17, "Auto enhance settings"},
    {18, "Select the pictures folder"},
    {19, "Select the shape and size"},
    {20, "Library name and quality"},
    {21, "Preferences"},
    {22, "Logbook"},
    {23, "Analyzing library"},
    {24, "Analyzing colors"},
    {25, "Rendering mosaic"},
    {26, "Loading into viewer"},
    {27, "Removing artefacts"},
    {28, "Improving colors"},
    {29, "Loading source image"},
    {30, "Loading library"},
    {31, "Reading files"},
    {32, "Creating library"},
    {33, "Saving result"},
    {34, "About us"},
    {35, "AutoTessarize"},
    {36, "File"},
    {37, "Library"},
    {38, "Tools"},
    {39, "AutoEnhance"},
    {40, "Size"},
    {41, "Jpg result quality"},
    {42, "Est. size"},
    {43, "Number of valid pictures"},
    {44, "Quality"},
    {45, "Library color match"},
    {46, "Color match"},
    {47, "Size"},
    {48, "Oversize"},
    {49, "Xtra large"},
    {50, "About"},
    {51, "Sharpening the final image"},
    {52, "Randomize tile within the distance"},
    {53, "Exit"},
    {54, "Help"},
    {55, "Distance"},
    {56, "Enhance"},
    {57, "Create mosaic"},
    {58, "Amount"},
    {59, "tiles"},
    {60, "Source picture"},
    {61, "Picture library"},
    {62, "Tile size"},
    {63, "Quality"},
    {64, "Auto enhance"},
    {65, "Zoom"},
    {66, "Load library"},
    {67, "Load project"},
    {68, "Sharpen"},
    {69, "New library"},
    {70, "Off"},
    {71, "On"},
    {72, "Toolbox"},
    {73, "Print mosaic"},
    {74, "Load picture"},
    {75, "Save mosaic"},
    {76, "Save project"},
    {77, "Ready"},
    {78, "Bitmap size"},
    {79, "General settings"},
    {80, "High quality resize (slow)"},
    {81, "Cancel"},
    {82, "Center the picture"},
    {83, "Page fill"},
    {84, "Position and size"},
    {85, "Scale"},
    {86, "Orientation"},
    {87, "Nr. of pages over width"},
    {88, "Landscape"},
    {89, "Portrait"},
    {90, "Cancel"},
    {91, "Include subdirectories"},
    {92, "Library color match is very low !"},
    {93, "Source color profile"},
    {94, "Library color profile"},
    {95, "Lib"},
    {96, "Stop !"},
    {97, "Undo enhancement"},
    {98, "Mosaic"},
    {99, "Est. bitmap size"},
    {100, "Language"},
    {101, "Fast mode (low quality)"},
    {102, "Number of valid pictures"},
    {103, "Delete the white rims"},
    {104, "your user name"},
    {105, "Enlarging picture"},
    {106, "Information on"},
    {107, "Information on main interface"},
    {108, "Cancel"},
    {109, "Product name"},
    {110, "Download filename"},
    {111, "Your version"},
    {112, "Version on the web"},
    {113, "We recommend to download the upgrade."},
    {114, "Download"},
    {115, "Checking the web for a new version"},
    {116, "Your version is up to date."},
    {117, "No need to download."},
    {118, "There is a new version available."},
    {119, "Download completed."},
    {120, "Downloading file"},
    {121, "Close"},
    {122, "Close application and install after download completion"},
    {123, "Major changes"},
    {124, "Press the 'Check for update' button to find the latest stable release."},
    {125, "Install update"},
    {126, "Download stopped"},
    {127, "Tessarin Zudi Web-Update"},
    {128, "Nr. of pages over height"},
    {129, "Open the application with an image"},
    {130, "Use RGB plots for colour matching"},
    {131, "Colour corrections"},
    {132, "Help"},
    {133, "Web updates"},
    {134, "CHM Help"},
    {135, "PDF Help"},
    {136, "Visual style"},
    {137, "Print options"},
    {138, "Print"},
    {200, "You need to restart the application to apply the language change."},
    {201, "Library file not found or corrupted."},
    {202, "No valid Library file."},
    {203, "Too many sub-pictures (>7500)."},
    {204, "Your e-mail client will now be started."},
    {205, "The project library file does not exist."},
    {206, "The project source file does not exist."},
    {207, "Directory(ies) contain more than 7500 bitmaps"},
    {208, "The list has been reduced to the max allowed (7500)."},
    {209, "You can drop only one image file at a time!"},
    {210, "Unsupported image file, or not an image!"},
    {211, "Warning: XtraLarge settings were not found."},
    {212, "Please load a valid library first."},
    {213, "Library read is aborted."},
    {214, "The project could not be loaded."},
    {215, "Possibly an older project file was selected."},
    {216, "Try a bigger tile size."},
    {217, "Warning: the source image has been reduced to stay within the maximum size limit"},
    {218, "Warning: the source image has been enlarged to meet the minimum requirements"},
    {219, "Library tile size"},
    {220, "Number of pictures"},
    {221, "Rendering summary"},
    {222, "Tile size"},
    {223, "Tiles"},
    {224, "Start rendering process"},
    {225, "Picture analyzing time"},
    {226, "Picture creation time"},
    {227, "Bitmap size"},
    {228, "Total creation time"},
    {229, "Enhancement summary"},
    {230, "Enhancers"},
    {231, "Amount of enhancement"},
    {232, "Enhanced in"},
    {233, "File saved as"},
    {234, "File size"},
    {235, "Project name"},
    {236, "Enter a new name for the project"},
    {237, "Project saved as"},
    {238, "Project loaded"},
    {239, "GUI scale factor"},
    {240, "New Style"},
    {241, "The Tessarin tool activated"},
    {242, "The Tessarin tool deactivated"},
    {243, "Xtra Large activated"},
    {244, "Xtra Large deactivated"},
    {245, "Information on colour match"},
    {246, "Error: the mosaic you are trying to make is too large."},
    {247, "Please reduce the size (amount or tile size) and try again."},
    {248, "Error: too large mosaic selected"},
    {249, "Warning: too large mosaic selected."},
    {250, "You have exceeded the allowed limit for the photomosaic size in pixels."},
};

constexpr Entry kTooltips[] = {
    {1, "Select the image from which you wish to make a photomosaic"},
    {2, "Select an existing library"},
    {3, "Improve the photomosaic"},
    {4, "Start to create the photomosaic"},
    {5, "Zoom to fill-out the viewer"},
    {6, "Zoom to 100% view"},
    {7, "Zoom to 200% view"},
    {8, "Toggle between frull screen or window view"},
};

// Help pages of the information window: one line of HTML each.
constexpr Entry kInformation[] = {
    {1,
     "Here you can select which source image you would like to use as the source for the "
     "photomosaic. Click the picture button to open a photo, or drop a single picture file "
     "onto the viewer.<br><br>The second button loads an existing tile library: a "
     "<i>.tlc</i> file that holds up to 7500 small square pictures. The mosaic is built "
     "from these tiles, so a library with many different colours gives the best "
     "results.<br><br>To make a new library from a folder of your own pictures, use the "
     "menu <i>Library - New Library</i>."},
    {2,
     "Here you can set the 4 basic parameters to build the photomosaic.<ul><li><i>Tile "
     "size</i>: the width and height of every tile in pixels. Smaller tiles give more tiles "
     "and finer detail.</li><li><i>Amount</i>: how large the mosaic becomes. At 10 it has "
     "the size of the source picture, at 30 it is three times as wide and as "
     "high.</li><li><i>Quality</i>: how many library tiles are compared with every part of "
     "the picture. 80 gives good results; 99 compares the whole "
     "library.</li><li><i>Distance</i>: from how many of the best matching tiles one is "
     "chosen, and how far apart copies of the same tile are kept.</li></ul>Amount and tile "
     "size are bound by the size limit in the Preferences of the Toolbox: the source "
     "picture is kept within 1000 pixels by default, and a mosaic of more than 100 million "
     "pixels is refused. Switch on <i>Override max size</i> to raise the limit, or lower "
     "the amount or the tile size."},
    {3,
     "Here you can enhance the ready made photomosaic. Click the Auto enhance button and "
     "the program softens the seams between the tiles and draws the colours of the mosaic "
     "closer to those of the source picture. Which steps run is chosen in the Toolbox under "
     "<i>Auto enhance settings</i>. Click the same button again to undo the "
     "enhancement.<br><br>The <i>Enhance</i> slider under the viewer sets how strongly the "
     "source picture is blended in.<br><br>With the three view buttons you switch between "
     "the <i>original picture</i>, the <i>mosaic picture</i> and the <i>enhanced "
     "picture</i>."},
    {4,
     "Here you can manage the extra large mosaic. In Xtra large mode a mosaic may have up "
     "to 250 million pixels.<ul><li>The <i>Oversize</i> slider makes the mosaic 1.0 to 3.0 "
     "times larger.</li><li>The <i>Auto enhance</i> box blends every tile with the source "
     "picture while the mosaic is drawn.</li><li>The four level buttons set how strongly "
     "they are blended: level 1 is the lightest, level 4 the strongest.</li></ul>The "
     "estimated bitmap size tells you how much memory the mosaic will need."},
    {5,
     "Here you find several app-wide settings.<ul><li><i>Show grid</i> marks the tiles of "
     "the coming mosaic with dots on the picture.</li><li><i>Autosave the logbook at "
     "exit</i> saves the logbook as a text file on your desktop when you close the "
     "program.</li><li><i>Automatically analyze the picture match</i> works out the "
     "percentage of the picture's colours that the library can match whenever the picture "
     "or the library changes.</li><li><i>Randomize tile within the distance</i> picks one "
     "of the best matching tiles at random; when it is off, copies of the same tile are "
     "kept apart.</li><li><i>Override max size</i> lifts the size limit for source pictures "
     "above its default of 1000 pixels.</li></ul>"},
    {6,
     "Here a number of auto-enhancement parameters can be set. They decide what happens "
     "when you click the Auto enhance button.<ul><li><i>Anti-alias</i> softens the hard "
     "edges between neighbouring tiles.</li><li><i>Blend with original</i> mixes the source "
     "picture into the mosaic; the Enhance slider under the viewer sets how "
     "much.</li><li><i>Blur before blending</i> blurs that copy of the source picture "
     "first, so that the tiles stay recognisable.</li><li><i>Colorize</i> pulls the colour "
     "of every tile towards the colour of its part of the picture.</li><li><i>Sharpen</i> "
     "makes the finished result crisper.</li></ul>"},
    {7,
     "Here you find a visual comparison between the source image colours and the library "
     "colours. One plot shows the colours that occur in the source picture, the other the "
     "colours of the tiles in the library. Where the source picture has colours that the "
     "library lacks, those parts of the mosaic will not match well.<br><br>The percentage "
     "tells how much of the source picture's colours the library covers. When it is very "
     "low, choose a library with more suitable colours, or build a new one from pictures "
     "with colours like those of your source picture."},
    {8,
     "Here you can select which folder from which all the valid images is used to create a "
     "new library. Choose the folder in the tree; the program counts the pictures it can "
     "use and shows their number.<br><br>A library should hold at least 500 pictures, and "
     "preferably 1500 or more: the more pictures, and the more varied their colours, the "
     "better the mosaics made with it. A library holds at most 7500 pictures."},
    {9,
     "Here you can set the size of the library images. There are 2 preset sizes (all "
     "measured in pixels), and an option to go beyond the preset sizes (may take a long "
     "time to create that library!)."},
    {10,
     "Here you can provide the library name and what quality you want.<ul><li>The "
     "<i>name</i> becomes the file name of the new library.</li><li><i>Quality</i> is the "
     "JPEG quality with which the library is stored: a higher value gives better tiles and "
     "a larger file.</li><li><i>Fast mode</i> scales the pictures in a quick and simple "
     "way: the library is ready sooner, but its tiles look rougher.</li><li><i>Delete the "
     "white rims</i> cuts white borders off the pictures before they become tiles.</li></ul>"},
    {11,
     "This is the main interface of Tessarin Zudi 2.0. Work from top to bottom on the left: "
     "load a source picture and a library under <i>Preparation</i>, set the tile size, "
     "amount, quality and distance under <i>Creation</i> and press the start button, then "
     "improve the result under <i>Enhancement</i>. The viewer on the right shows the "
     "picture; zoom with the slider and the buttons below it.<ul><li><i>File</i> loads "
     "pictures and projects, and saves and prints the mosaic.</li><li><i>Library</i> loads "
     "a library or builds a new one from your pictures.</li><li><i>AutoTessarize</i> builds "
     "the mosaic from tiles cut out of the source picture itself.</li><li><i>Xtra large</i> "
     "switches to the mode for very large mosaics of up to 250 million "
     "pixels.</li><li><i>Tools</i> opens the Toolbox with the preferences and the logbook, "
     "the help files and the web update.</li></ul>"},
    {12,
     "Here you find the colours of the source picture and of the library on the colour "
     "plane: from left to right more red, from bottom to top more blue, whatever the "
     "brightness. Every dot is a colour that occurs; where the source picture has dots "
     "that the library lacks, those parts of the mosaic will not match well.<br><br>The "
     "percentage tells how much of the source picture's colours the library covers. When "
     "it is low, choose or build a library with more suitable colours."},
};

// The program's own messages, by Message.
constexpr Entry kMessages[] = {
    {1, "There is no mosaic to save, print or enhance yet. Please create a mosaic first."},
    {2, "The picture could not be loaded; the current picture stays."},
    {3,
     "The source picture of the last session could not be read; the built-in picture "
     "is shown instead."},
    {4,
     "The library of the last session could not be loaded; the default library is used "
     "instead."},
    {5,
     "The data folder cannot be written, so settings, libraries and projects cannot be "
     "kept:"},
    {6, "An existing file was kept; the mosaic was saved as"},
    {7,
     "The picture is too narrow or too low for a single row or column of tiles. Please "
     "choose a smaller tile size or a larger amount."},
    {8,
     "The check for a new version failed, so it is not known whether your version is "
     "up to date."},
    {9, "The update page names no version."},
    {10, "No update server is set."},
    {11, "No program could be started to open"},
    {12, "The language file could not be used, so the built-in English texts are shown:"},
};

// The likeness report and the tile usage limits, by Report.
constexpr Entry kReport[] = {
    {1, "Likeness to the source (3 x 3 pixels a cell)"},
    {2, "PSNR"},
    {3, "Mean colour difference (CIE76)"},
    {4, "Different tiles used"},
    {5, "of"},
    {6, "Most uses of one tile"},
    {7, "Copies closer than the distance"},
    {8,
     "The tile usage limit cannot be met: there are more cells than the tiles may fill. The "
     "smallest maximum use per tile that works is"},
    {9, "Use every tile of the library at least once"},
    {10, "Most uses of one tile (0: no limit)"},
    {11, "Tile usage limits"},
};

void AppendSection(std::string& file, const char* header, std::span<const Entry> entries) {
    file += header;
    file += "\r\n";
    for (const Entry& e : entries)
        file += std::to_string(e.key) + "=" + e.text + "\r\n";
}

std::string ComposeFile() {
    std::string file;
    AppendSection(file, "[Interface]", kInterface);
    file += "\r\n";
    AppendSection(file, "[tooltips]", kTooltips);
    file += "\r\n";
    AppendSection(file, "[information]", kInformation);
    file += "\r\n";
    AppendSection(file, "[messages]", kMessages);
    file += "\r\n";
    AppendSection(file, "[report]", kReport);
    return file;
}

}  // namespace

const std::string& DefaultEnglishFile() {
    static const std::string file = ComposeFile();
    return file;
}

void LoadDefaultEnglish() {
    Texts() = ParseLanguageText(DefaultEnglishFile());
}

}  // namespace tz
