#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Volume.h"

namespace sr {

// Marks a box on its object as walkable ground for the navigation mesh: its top face (and any
// other face flat enough) is where agents may walk. Posed like a Volume (centre and size in the
// object's local space). Solid volumes on the same object do not carve it.
class NavSurface : public Component {
public:
    NavSurface() = default;
    explicit NavSurface(const glm::vec3& size, const glm::vec3& center = glm::vec3(0)) : center(center), size(size) {}

    glm::vec3 center{0};
    glm::vec3 size{1};

    WorldBox worldBox() const;

    bool wantsFrame() const override { return false; }
    // Showing or hiding ground changes the mesh: it is rebuilt at its next use.
    void onShown() override;
    void onHidden() override;
};

}  // namespace sr
