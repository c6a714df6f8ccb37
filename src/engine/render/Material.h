#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace sr {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// How a surface answers light, beyond its colour: the front end gives each kind its sheen and
// pattern. The scene says what a material is; nothing is read from its name.
enum class SurfaceKind {
    Plain,       // matte paint, plaster, fabric
    FloorTiles,  // glossy tiles with grout lines every metre
    Glass,       // very glossy, clearer head-on than at grazing angles
    Grass,       // rough and mottled
    Asphalt,     // rough with a fine grain
    Paint,       // glossy lacquer and metal (vehicle bodies, chrome)
};

// Surface look, shared between renderers: changing a shared material's colour changes every mesh
// that lists it (the glow pulse and the ghost ramp rely on this).
class Material {
public:
    Material() = default;
    Material(std::string n, glm::vec4 c, bool transp = false)
        : name(std::move(n)), color(c), transparent(transp) {}

    static MaterialPtr make(std::string name, glm::vec4 color = {1, 1, 1, 1}, bool transparent = false) {
        return std::make_shared<Material>(std::move(name), color, transparent);
    }

    std::string name;
    glm::vec4 color{1, 1, 1, 1};  // alpha is used when transparent
    glm::vec3 emission{0, 0, 0};
    float emissionStrength = 0.0f;
    glm::vec2 textureOffset{0, 0};  // scrolls the surface pattern (conveyor belts, water)
    bool transparent = false;
    SurfaceKind surface = SurfaceKind::Plain;
};

}  // namespace sr
