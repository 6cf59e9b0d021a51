#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tz {

enum class PictureFormat { Unknown, Jpeg, Png, Bmp, Gif, Tiff, Webp };

// The format a file name's extension stands for (any case); Unknown for other extensions.
PictureFormat FormatFromExtension(const std::string& path);

// The format whose signature starts `bytes`; Unknown when none matches.
PictureFormat FormatFromContent(std::span<const uint8_t> bytes);

const char* FormatName(PictureFormat format);

}  // namespace tz
