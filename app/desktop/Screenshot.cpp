/*
 * Writes RGBA pixels to disk as a PNG and picks a file name from the local time that is not taken
 * yet.
 */
#include "desktop/Screenshot.h"

#include <stb_image_write.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace sr::app::desktop {

std::string writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widening before the multiplication keeps the byte count, four per pixel, from overflowing
    // int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return "no picture to write";
    std::filesystem::path p(path);
    std::error_code ec;
    // An error here is not reported by itself; the PNG write below then fails and gives the
    // message.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) return "cannot write " + path;
    return "";
}

std::string nextScreenshotPath(const std::string& dir) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path base = std::filesystem::path(dir) / (std::string("showroom-") + stamp);
    std::filesystem::path p = base.string() + ".png";
    // The first name has no number, so a second one in the same second ends in -2.
    for (int n = 2; std::filesystem::exists(p); ++n) p = base.string() + "-" + std::to_string(n) + ".png";
    return p.string();
}

}  // namespace sr::app::desktop
