/*
 * Places a picture at its object's position plus an unrotated offset.
 */
#include "engine/render/Billboard.h"

#include "engine/core/Transform.h"

namespace sr {

glm::vec3 Billboard::anchor() const {
    return transform().position() + offset;
}

}  // namespace sr
