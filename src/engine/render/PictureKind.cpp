#include "engine/render/PictureKind.h"

namespace sr {

std::optional<PictureKind> findPicture(std::string_view name) {
    if (const auto colon = name.find(':'); colon != std::string_view::npos) name = name.substr(0, colon);
    for (const PictureName& p : kPictures)
        if (p.name == name) return p.kind;
    return std::nullopt;
}

}  // namespace sr
