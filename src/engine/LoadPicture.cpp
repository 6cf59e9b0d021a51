#include "engine/LoadPicture.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>

#include "engine/CurrentMosaic.h"
#include "engine/Grid.h"
#include "imageio/ImageIO.h"
#include "lang/Texts.h"
#include "resample/Resample.h"
#include "workspace/LogbookActions.h"

namespace tz {
namespace {

PictureSize SizeOf(const Picture& picture) {
    return {picture.Width(), picture.Height()};
}

// Decodes the file and applies the size bounds, all in `picture`; the Logbook texts of the
// bounds that applied are returned, to be written once the load has succeeded. A JPEG larger
// than maxSize is decoded at the smallest scale that keeps both sides at least maxSize (no
// smaller than the reduced picture), so a huge photo never takes its full memory; the reduced
// size is worked out from the stored size, as if it had been decoded whole.
Status DecodeBounded(const std::string& file, int maxSize, Picture& picture,
                     PictureLoadOutcome& outcome) {
    StoredSize stored;
    if (Status decoded = LoadPictureFileScaled(file, picture, maxSize, &stored); !decoded)
        return decoded;
    if (picture.Empty()) return Status::Error(ErrorKind::Corrupt, "the picture has no pixels");
    try {
        if (const std::optional<PictureSize> reduced =
                ReducedPictureSize({stored.Width, stored.Height}, maxSize)) {
            if (SizeOf(picture) != *reduced)
                ResamplePicture(picture, reduced->Width, reduced->Height, ResampleFilter::None);
            outcome.Reduced = true;
        }
        if (const std::optional<PictureSize> enlarged = EnlargedPictureSize(SizeOf(picture))) {
            ResamplePicture(picture, enlarged->Width, enlarged->Height, ResampleFilter::None);
            outcome.Enlarged = true;
        }
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to resize the picture");
    }
    return Status::Ok();
}

}  // namespace

Status ResetViewerLayers(Workspace& ws, int width, int height) {
    Picture overlay, mosaic, grid;
    try {
        overlay.SetSize(width, height, PixelFormat::Bgra32);
        mosaic.SetSize(width, height, PixelFormat::Bgra32);
        grid.SetSize(width, height, PixelFormat::Bgra32);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory for the viewer layers");
    }
    overlay.Fill(0, 0, 0, 0);
    mosaic.Fill(255, 255, 255, 0);
    grid.Fill(0, 0, 0, 0);
    ws.OverlayLayer.Bitmap = std::move(overlay);
    ws.MosaicLayer.Bitmap = std::move(mosaic);
    ws.GridLayer.Bitmap = std::move(grid);
    return Status::Ok();
}

std::string SourceSizeLabel(int width, int height) {
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, ": %d x %d", width, height);
    return InterfaceText(TextId::PictureSize) + numbers;
}

PictureLoadOutcome LoadPicture(Workspace& ws, const std::string& file,
                               const PictureLoadOptions& options) {
    PictureLoadOutcome outcome;
    Picture picture;
    outcome.Result = DecodeBounded(file, ws.MaxSize, picture, outcome);
    if (outcome.Result.ok()) {
        outcome.Result = ResetViewerLayers(ws, options.ViewerWidth, options.ViewerHeight);
    }
    if (!outcome.Result.ok()) {
        outcome.Reduced = outcome.Enlarged = false;
        return outcome;
    }
    if (outcome.Reduced) AddLogLine(ws, InterfaceText(TextId::SourceReduced));
    if (outcome.Enlarged) AddLogLine(ws, InterfaceText(TextId::SourceEnlarged));

    // A mosaic belongs to the picture it was made of.
    ForgetMosaic(ws);
    ws.SourceFile = file;
    ws.SourceName = std::filesystem::path(file).filename().string();
    ws.SourcePicture = std::move(picture);
    ws.SourceWidth = ws.SourcePicture.Width();
    ws.SourceHeight = ws.SourcePicture.Height();
    outcome.ResetEnhancementGroup = true;
    outcome.SizeLabel = SourceSizeLabel(ws.SourceWidth, ws.SourceHeight);
    outcome.Caption = ws.ProductTitle + " - " + ws.SourceName;

    ws.SizeFromLoad = true;
    outcome.Grid = SetSize(ws, options.Grid);
    ws.SizeFromLoad = false;
    return outcome;
}

}  // namespace tz
