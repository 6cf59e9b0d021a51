// JPEG files written by libjpeg itself, in memory: inputs for the program's reader, and the
// reference its own writer is held to.
#pragma once

#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace tz::testing {

struct LibjpegSettings {
    int Width = 0, Height = 0, Components = 3;
    J_COLOR_SPACE Space = JCS_RGB;
    int Quality = 75;
    int LumaH = 0, LumaV = 0;  // the luma sampling factors; 0 keeps libjpeg's defaults
    int RestartRows = 0;       // a restart marker every so many MCU rows; 0: none
    int RestartMcus = 0;       // or every so many MCUs; 0: none
    bool Progressive = false;
    bool ScanPerComponent = false;  // sequential, each component in a scan of its own
};

// The rows row(0) .. row(Height - 1), encoded with libjpeg's defaults and the settings.
inline std::vector<uint8_t> EncodeWithLibjpeg(const LibjpegSettings& settings,
                                              const std::function<const uint8_t*(int)>& row) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(settings.Width);
    cinfo.image_height = static_cast<JDIMENSION>(settings.Height);
    cinfo.input_components = settings.Components;
    cinfo.in_color_space = settings.Space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, settings.Quality, TRUE);
    if (settings.LumaH > 0) cinfo.comp_info[0].h_samp_factor = settings.LumaH;
    if (settings.LumaV > 0) cinfo.comp_info[0].v_samp_factor = settings.LumaV;
    cinfo.restart_in_rows = settings.RestartRows;
    cinfo.restart_interval = static_cast<unsigned>(settings.RestartMcus);
    if (settings.Progressive) jpeg_simple_progression(&cinfo);
    jpeg_scan_info scans[MAX_COMPONENTS] = {};
    if (settings.ScanPerComponent) {
        for (int c = 0; c < cinfo.num_components; ++c)
            scans[c] = {1, {c}, 0, 63, 0, 0};
        cinfo.scan_info = scans;
        cinfo.num_scans = cinfo.num_components;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW next = const_cast<JSAMPROW>(row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &next, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace tz::testing
