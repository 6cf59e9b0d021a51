/*
 * Holds the built-in English texts as six constant tables of key and text pairs, one for each
 * section of a language file: interface texts, tooltips, help pages, messages, the likeness report
 * and poster export. ComposeFile writes the tables, in a fixed order, into one string in the same
 * line format as a language file on disk. DefaultEnglishFile builds that string once, on its first
 * call, and keeps it for the rest of the program. LoadDefaultEnglish passes the string through the
 * same parser used for language files and puts the result into the process-wide text tables, so
 * the built-in English and a file read from disk fill those tables in the same way.
 */
#include "lang/DefaultEnglish.h"

#include <span>

#include "lang/LanguageFile.h"
#include "lang/Texts.h"

namespace tz {
namespace {

// One line of a section. The key is a plain int so that tables keyed by different enums share one
// element type and one AppendSection. The converting constructors let each table be written with
// its own enum, without a cast at every entry.
struct Entry {
    // The target of the other constructors. The tooltip and help tables use it directly with
    // literal numbers, because they have no enum.
    constexpr Entry(int entry, const char* entryText) : key(entry), text(entryText) {}
    // This and the next three constructors store the enum's underlying numeric value. The key
    // written to the file therefore follows the enum's numbering, not the entry's place in the
    // table, and renumbering an enum changes the keys in the composed file.
    constexpr Entry(TextId id, const char* entryText) : Entry(static_cast<int>(id), entryText) {}
    constexpr Entry(Message id, const char* entryText) : Entry(static_cast<int>(id), entryText) {}
    constexpr Entry(Report id, const char* entryText) : Entry(static_cast<int>(id), entryText) {}
    constexpr Entry(Poster id, const char* entryText) : Entry(static_cast<int>(id), entryText) {}

    // Written in decimal before the '='. For example, key 5 in the tooltip table gives the line
    // "5=Zoom to fill-out the viewer".
    int key;
    // Points to a string literal, so the tables own no memory and can be constexpr. The text is
    // copied as it stands after the '='. A line break inside it would split the entry over two
    // lines of the composed file.
    const char* text;
};

// Interface texts keyed by TextId. Entries are written in array order, not key order. Two ids with
// the same text, such as the three "Cancel" entries, still produce separate lines under their own
// keys.
constexpr Entry kInterface[] = {
    {TextId::PreparationGroup, "Preparation"},
    {TextId::CreationGroup, "Creation"},
    {TextId::EnhancementGroup, "Enhancement"},
    {TextId::OriginalPicture, "Original picture"},
    {TextId::MosaicPicture, "Mosaic picture"},
    {TextId::EnhancedPicture, "Enhanced picture"},
    {TextId::AutoSaveMosaicBox, "AutoSave the mosaic result"},
    {TextId::OverrideMaxSizeBox, "Override max size"},
    {TextId::ShowGridBox, "Show grid (might slow down interaction)"},
    {TextId::AutoSaveLogbookBox, "Autosave the logbook at exit"},
    {TextId::AutoMatchBox, "Automatically analyze the picture match"},
    {TextId::LoadNewLibraryBox, "Load new library after creation"},
    {TextId::AntiAliasBox, "Anti-alias"},
    {TextId::BlendBox, "Blend with original"},
    {TextId::BlurBox, "Blur before blending"},
    {TextId::ColorizeBox, "Colorize"},
    {TextId::AutoEnhanceSettings, "Auto enhance settings"},
    {TextId::SelectPicturesFolder, "Select the pictures folder"},
    {TextId::SelectShapeAndSize, "Select the shape and size"},
    {TextId::LibraryNameAndQuality, "Library name and quality"},
    {TextId::PreferencesPage, "Preferences"},
    {TextId::LogbookPage, "Logbook"},
    {TextId::AnalyzingLibrary, "Analyzing library"},
    {TextId::AnalyzingColours, "Analyzing colors"},
    {TextId::RenderingMosaic, "Rendering mosaic"},
    {TextId::LoadingIntoViewer, "Loading into viewer"},
    {TextId::RemovingArtefacts, "Removing artefacts"},
    {TextId::ImprovingColours, "Improving colors"},
    {TextId::LoadingSourceImage, "Loading source image"},
    {TextId::LoadingLibrary, "Loading library"},
    {TextId::ReadingFiles, "Reading files"},
    {TextId::CreatingLibrary, "Creating library"},
    {TextId::SavingResult, "Saving result"},
    {TextId::AboutUs, "About us"},
    {TextId::AutoTessarize, "AutoTessarize"},
    {TextId::FileMenu, "File"},
    {TextId::Library, "Library"},
    {TextId::ToolsMenu, "Tools"},
    {TextId::AutoEnhanceBox, "AutoEnhance"},
    {TextId::Size, "Size"},
    {TextId::JpegQuality, "Jpg result quality"},
    {TextId::EstimatedSize, "Est. size"},
    {TextId::ValidPicturesLabel, "Number of valid pictures"},
    {TextId::LibraryQuality, "Quality"},
    {TextId::LibraryColourMatch, "Library color match"},
    {TextId::ColourMatch, "Color match"},
    {TextId::PictureSize, "Size"},
    {TextId::Oversize, "Oversize"},
    {TextId::XtraLarge, "Xtra large"},
    {TextId::About, "About"},
    {TextId::SharpeningFinalImage, "Sharpening the final image"},
    {TextId::RandomizeBox, "Randomize tile within the distance"},
    {TextId::Exit, "Exit"},
    {TextId::HelpMenu, "Help"},
    {TextId::Distance, "Distance"},
    {TextId::Enhance, "Enhance"},
    {TextId::CreateMosaic, "Create mosaic"},
    {TextId::Amount, "Amount"},
    {TextId::TilesUnit, "tiles"},
    {TextId::SourcePicture, "Source picture"},
    {TextId::PictureLibrary, "Picture library"},
    {TextId::TileSizeLabel, "Tile size"},
    {TextId::Quality, "Quality"},
    {TextId::AutoEnhanceButton, "Auto enhance"},
    {TextId::Zoom, "Zoom"},
    {TextId::LoadLibrary, "Load library"},
    {TextId::LoadProject, "Load project"},
    {TextId::Sharpen, "Sharpen"},
    {TextId::NewLibrary, "New library"},
    {TextId::Off, "Off"},
    {TextId::On, "On"},
    {TextId::Toolbox, "Toolbox"},
    {TextId::PrintMosaic, "Print mosaic"},
    {TextId::LoadPicture, "Load picture"},
    {TextId::SaveMosaic, "Save mosaic"},
    {TextId::SaveProject, "Save project"},
    {TextId::Ready, "Ready"},
    {TextId::BitmapSize, "Bitmap size"},
    {TextId::GeneralSettings, "General settings"},
    {TextId::HighQualityResizeBox, "High quality resize (slow)"},
    {TextId::PrintCancel, "Cancel"},
    {TextId::CenterPicture, "Center the picture"},
    {TextId::PageFill, "Page fill"},
    {TextId::PositionAndSize, "Position and size"},
    {TextId::Scale, "Scale"},
    {TextId::Orientation, "Orientation"},
    {TextId::PagesAcross, "Nr. of pages over width"},
    {TextId::Landscape, "Landscape"},
    {TextId::Portrait, "Portrait"},
    {TextId::LibraryCancel, "Cancel"},
    {TextId::IncludeSubfolders, "Include subdirectories"},
    {TextId::ColourMatchVeryLow, "Library color match is very low !"},
    {TextId::SourceColourProfile, "Source color profile"},
    {TextId::LibraryColourProfile, "Library color profile"},
    {TextId::LibraryShort, "Lib"},
    {TextId::Stop, "Stop !"},
    {TextId::UndoEnhancement, "Undo enhancement"},
    {TextId::Mosaic, "Mosaic"},
    {TextId::EstimatedBitmapSize, "Est. bitmap size"},
    {TextId::Language, "Language"},
    {TextId::FastModeBox, "Fast mode (low quality)"},
    {TextId::ValidPictures, "Number of valid pictures"},
    {TextId::DeleteWhiteRimsBox, "Delete the white rims"},
    {TextId::YourUserName, "your user name"},
    {TextId::EnlargingPicture, "Enlarging picture"},
    {TextId::InformationOn, "Information on"},
    {TextId::InformationOnMainInterface, "Information on main interface"},
    {TextId::UpdateCancel, "Cancel"},
    {TextId::ProductName, "Product name"},
    {TextId::DownloadFileName, "Download filename"},
    {TextId::YourVersion, "Your version"},
    {TextId::VersionOnWeb, "Version on the web"},
    {TextId::RecommendDownload, "We recommend to download the upgrade."},
    {TextId::Download, "Download"},
    {TextId::CheckingForNewVersion, "Checking the web for a new version"},
    {TextId::VersionUpToDate, "Your version is up to date."},
    {TextId::NoNeedToDownload, "No need to download."},
    {TextId::NewVersionAvailable, "There is a new version available."},
    {TextId::DownloadCompleted, "Download completed."},
    {TextId::DownloadingFile, "Downloading file"},
    {TextId::Close, "Close"},
    {TextId::InstallAfterDownloadBox, "Close application and install after download completion"},
    {TextId::MajorChanges, "Major changes"},
    {TextId::PressCheckForUpdate,
     "Press the 'Check for update' button to find the latest stable release."},
    {TextId::InstallUpdate, "Install update"},
    {TextId::DownloadStopped, "Download stopped"},
    {TextId::WebUpdateTitle, "Tessarin Zudi Web-Update"},
    {TextId::PagesDown, "Nr. of pages over height"},
    {TextId::OpenWithImage, "Open the application with an image"},
    {TextId::UseRgbPlotsBox, "Use RGB plots for colour matching"},
    {TextId::ColourCorrections, "Colour corrections"},
    {TextId::Help, "Help"},
    {TextId::WebUpdates, "Web updates"},
    {TextId::ChmHelp, "CHM Help"},
    {TextId::PdfHelp, "PDF Help"},
    {TextId::VisualStyle, "Visual style"},
    {TextId::PrintOptions, "Print options"},
    {TextId::Print, "Print"},
    {TextId::RestartForLanguage,
     "You need to restart the application to apply the language change."},
    {TextId::LibraryNotFound, "Library file not found or corrupted."},
    {TextId::NoValidLibrary, "No valid Library file."},
    {TextId::TooManyPictures, "Too many sub-pictures (>7500)."},
    {TextId::MailClientStarts, "Your e-mail client will now be started."},
    {TextId::ProjectLibraryMissing, "The project library file does not exist."},
    {TextId::ProjectSourceMissing, "The project source file does not exist."},
    {TextId::FoldersHoldTooMany, "Directory(ies) contain more than 7500 bitmaps"},
    {TextId::ListReducedToMax, "The list has been reduced to the max allowed (7500)."},
    {TextId::DropOneFileOnly, "You can drop only one image file at a time!"},
    {TextId::UnsupportedImage, "Unsupported image file, or not an image!"},
    {TextId::XtraSettingsMissing, "Warning: XtraLarge settings were not found."},
    {TextId::LoadValidLibraryFirst, "Please load a valid library first."},
    {TextId::LibraryReadAborted, "Library read is aborted."},
    {TextId::ProjectNotLoaded, "The project could not be loaded."},
    {TextId::OlderProjectFile, "Possibly an older project file was selected."},
    {TextId::TryBiggerTileSize, "Try a bigger tile size."},
    {TextId::SourceReduced,
     "Warning: the source image has been reduced to stay within the maximum size limit"},
    {TextId::SourceEnlarged,
     "Warning: the source image has been enlarged to meet the minimum requirements"},
    {TextId::LibraryTileSize, "Library tile size"},
    {TextId::NumberOfPictures, "Number of pictures"},
    {TextId::RenderingSummary, "Rendering summary"},
    {TextId::SummaryTileSize, "Tile size"},
    {TextId::SummaryTiles, "Tiles"},
    {TextId::StartRendering, "Start rendering process"},
    {TextId::AnalyzingTime, "Picture analyzing time"},
    {TextId::CreationTime, "Picture creation time"},
    {TextId::SummaryBitmapSize, "Bitmap size"},
    {TextId::TotalCreationTime, "Total creation time"},
    {TextId::EnhancementSummary, "Enhancement summary"},
    {TextId::Enhancers, "Enhancers"},
    {TextId::EnhancementAmount, "Amount of enhancement"},
    {TextId::EnhancedIn, "Enhanced in"},
    {TextId::FileSavedAs, "File saved as"},
    {TextId::FileSize, "File size"},
    {TextId::ProjectName, "Project name"},
    {TextId::EnterProjectName, "Enter a new name for the project"},
    {TextId::ProjectSavedAs, "Project saved as"},
    {TextId::ProjectLoaded, "Project loaded"},
    {TextId::GuiScaleFactor, "GUI scale factor"},
    {TextId::NewStyle, "New Style"},
    {TextId::TessarinToolOn, "The Tessarin tool activated"},
    {TextId::TessarinToolOff, "The Tessarin tool deactivated"},
    {TextId::XtraLargeOn, "Xtra Large activated"},
    {TextId::XtraLargeOff, "Xtra Large deactivated"},
    {TextId::InformationOnColourMatch, "Information on colour match"},
    {TextId::MosaicTooLargeError, "Error: the mosaic you are trying to make is too large."},
    {TextId::ReduceSizeAndRetry, "Please reduce the size (amount or tile size) and try again."},
    {TextId::TooLargeMosaicError, "Error: too large mosaic selected"},
    {TextId::TooLargeMosaicWarning, "Warning: too large mosaic selected."},
    {TextId::SizeLimitExceeded,
     "You have exceeded the allowed limit for the photomosaic size in pixels."},
};

// Tooltip texts with literal keys 1 to 8, built through the int constructor.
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
    {Message::NoMosaic,
     "There is no mosaic to save, print or enhance yet. Please create a mosaic first."},
    {Message::PictureNotLoaded, "The picture could not be loaded; the current picture stays."},
    {Message::StartPictureReplaced,
     "The source picture of the last session could not be read; the built-in picture "
     "is shown instead."},
    {Message::StartLibraryReplaced,
     "The library of the last session could not be loaded; the default library is used "
     "instead."},
    {Message::DataFolderReadOnly,
     "The data folder cannot be written, so settings, libraries and projects cannot be "
     "kept:"},
    {Message::AutoSavedUnderNewName, "An existing file was kept; the mosaic was saved as"},
    {Message::GridHasNoCells,
     "The picture is too narrow or too low for a single row or column of tiles. Please "
     "choose a smaller tile size or a larger amount."},
    {Message::UpdateCheckFailed,
     "The check for a new version failed, so it is not known whether your version is "
     "up to date."},
    {Message::UpdatePageHasNoVersion, "The update page names no version."},
    {Message::NoUpdateServer, "No update server is set."},
    {Message::NothingOpens, "No program could be started to open"},
    {Message::LanguageNotRead,
     "The language file could not be used, so the built-in English texts are shown:"},
    {Message::NoPictureToCut,
     "There is no source picture to cut into tiles. Please load a picture first."},
    {Message::MosaicNotSaved, "The mosaic could not be saved:"},
    {Message::ProjectNotSaved, "The project could not be saved:"},
    {Message::ProjectNameUnusable, "This project name cannot be used:"},
    {Message::SourceUnreadable, "The source picture cannot be read:"},
    {Message::LibraryNotBuilt, "The library could not be built:"},
    {Message::LibraryNameUnusable, "This library name cannot be used:"},
    {Message::PosterPageRow, "Row"},
    {Message::PosterPageColumn, "column"},
    {Message::PrintingFailed, "Printing failed:"},
};

// The likeness report and the tile usage limits, by Report.
constexpr Entry kReport[] = {
    {Report::Heading, "Likeness to the source (3 x 3 pixels a cell)"},
    {Report::Psnr, "PSNR"},
    {Report::ColourDifference, "Mean colour difference (CIE76)"},
    {Report::TilesUsed, "Different tiles used"},
    {Report::Of, "of"},
    {Report::MostUses, "Most uses of one tile"},
    {Report::ClosePairs, "Copies closer than the distance"},
    {Report::LimitTooSmall,
     "The tile usage limit cannot be met: there are more cells than the tiles may fill. The "
     "smallest maximum use per tile that works is"},
    {Report::UseAllBox, "Use every tile of the library at least once"},
    {Report::MaxUsesField, "Most uses of one tile (0: no limit)"},
    {Report::LimitsGroup, "Tile usage limits"},
};

// Exporting a poster, by Poster.
constexpr Entry kPoster[] = {
    {Poster::MenuItem, "Export poster..."},
    {Poster::Title, "Export poster"},
    {Poster::ByColumns, "Columns of tiles"},
    {Poster::ByPrint, "Print width"},
    {Poster::Centimetres, "cm"},
    {Poster::Inches, "inches"},
    {Poster::At, "at"},
    {Poster::Dpi, "dpi"},
    {Poster::TileSize, "Tile size"},
    {Poster::Pixels, "pixels"},
    {Poster::Size, "Poster"},
    {Poster::Format, "Format"},
    {Poster::File, "File"},
    {Poster::Browse, "Browse..."},
    {Poster::Ok, "OK"},
    {Poster::Cancel, "Cancel"},
    {Poster::Grid, "%1 x %2 tiles, %3 x %4 pixels (%5 megapixels)"},
    {Poster::AboveTheLimit, "more than 4 gigapixels"},
    {Poster::JpegFormat, "JPEG picture (.jpg)"},
    {Poster::PngFormat, "PNG picture (.png)"},
    {Poster::TiffFormat, "Tiled pyramidal TIFF (.tif)"},
    {Poster::DeepZoomFormat, "Deep Zoom web page (.dzi)"},
    {Poster::Making, "Making the poster"},
    {Poster::Stop, "Stop"},
    {Poster::LoadFirst, "Load a source picture and a tile library first."},
    {Poster::SavedAs, "The poster was saved as"},
    {Poster::Stopped, "The poster was stopped; nothing was saved."},
    {Poster::NotMade, "The poster could not be made."},
    {Poster::PlacingTiles, "Placing the tiles"},
    {Poster::DrawingAndWriting, "Drawing and writing the poster"},
};

// Writes the header line, then one "key=text" line per entry, in array order. Every line ends in
// CR LF. The std::span parameter binds to any of the constexpr arrays without copying it. An empty
// span would leave only the header line. As an example, the entry {3, "Improve the photomosaic"}
// appends "3=Improve the photomosaic\r\n".
void AppendSection(std::string& file, const char* header, std::span<const Entry> entries) {
    file += header;
    // The header gets the same CR LF ending as the entry lines, so every line of the file ends
    // alike.
    file += "\r\n";
    for (const Entry& e : entries)
        file += std::to_string(e.key) + "=" + e.text + "\r\n";
}

// Sections appear in this order: [Interface], [tooltips], [information], [messages], [report],
// [poster]. Each section's last line already ends in CR LF, so the extra CR LF added after it
// makes exactly one empty line before the next header. Nothing is added after the last section, so
// the string ends with the CR LF of the last poster entry and has no trailing empty line.
std::string ComposeFile() {
    std::string file;
    AppendSection(file, "[Interface]", kInterface);
    // The separating empty line. This step and the four like it below come between sections only,
    // never before the first one.
    file += "\r\n";
    AppendSection(file, "[tooltips]", kTooltips);
    file += "\r\n";
    AppendSection(file, "[information]", kInformation);
    file += "\r\n";
    AppendSection(file, "[messages]", kMessages);
    file += "\r\n";
    AppendSection(file, "[report]", kReport);
    file += "\r\n";
    // The last section, with no empty line after it.
    AppendSection(file, "[poster]", kPoster);
    return file;
}

}  // namespace

// The function-local static is built by ComposeFile on the first call only. Since C++11 that
// initialisation is thread-safe, so concurrent first calls still compose the file once. Every call
// returns a reference to the same string, which stays valid until the program ends.
const std::string& DefaultEnglishFile() {
    static const std::string file = ComposeFile();
    return file;
}

void LoadDefaultEnglish() {
    // Assigning the parser's result replaces the whole text tables, so texts loaded earlier from
    // another language file are discarded. Because the built-in file goes through the same parser
    // as a file on disk, anything that parser does to keys and lines applies to the English
    // defaults too.
    Texts() = ParseLanguageText(DefaultEnglishFile());
}

}  // namespace tz
