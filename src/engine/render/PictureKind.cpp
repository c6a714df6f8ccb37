#include "engine/render/PictureKind.h"

namespace sr {

std::optional<PictureKind> findPicture(std::string_view name) {
    for (const PictureName& p : kPictures)
        if (p.name == name) return p.kind;
    return std::nullopt;
}

}  // namespace sr
