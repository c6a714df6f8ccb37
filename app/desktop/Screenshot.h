#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sr::app::desktop {

// Writes RGBA pixels (top row first) as a PNG file, making missing parent directories.
// Returns an empty string on success, otherwise why it failed.
std::string writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

// A fresh file name for an F12 screenshot in dir: showroom-YYYYMMDD-HHMMSS[-n].png.
std::string nextScreenshotPath(const std::string& dir);

}  // namespace sr::app::desktop
