#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tz {

// The built-in default source picture: a small JPEG file of 105 x 105 pixels, written out at
// start-up when the source picture named in the settings does not exist.
std::span<const uint8_t> DefaultPictureBytes();

// Where it is written: dataFolder + "/TesZudiDodo.jpg".
std::string DefaultPictureFile(const std::string& dataFolder);

}  // namespace tz
