/*
 * Anchors a label at its object's position plus an unrotated offset.
 */
#include "engine/ui/WorldLabel.h"

#include "engine/core/Transform.h"

namespace sr {

glm::vec3 WorldLabel::anchor() const {
    return transform().position() + offset;
}

}  // namespace sr
