/*
 * Splits a picture name at its first ':' and looks the front up in the table: "vehicle:a:b" gives
 * Car with detail "a:b".
 */
#include "engine/render/PictureKind.h"

namespace sr {

std::optional<PictureKind> findPicture(std::string_view name) {
    if (const auto colon = name.find(':'); colon != std::string_view::npos) name = name.substr(0, colon);
    for (const PictureName& p : kPictures)
        if (p.name == name) return p.kind;
    return std::nullopt;
}

std::string_view pictureDetail(std::string_view name) {
    const auto colon = name.find(':');
    // The view points into the caller's text.
    return colon == std::string_view::npos ? std::string_view{} : name.substr(colon + 1);
}

}  // namespace sr
