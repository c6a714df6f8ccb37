#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace sr {
class SceneObject;
class Volume;
}  // namespace sr

// Small builders the scene configuration shares: primitives, volumes, materials.
namespace game::kit {

// A material of the shared palette: one instance per name for the whole run, so every mesh
// that names it shares it. Colours that change at run time (the ghost ramp, the glow) get a
// fresh material from sr::Material::make instead.
// `surface` says what it is (tiles, glass, asphalt, ...), which the front end shows.
sr::MaterialPtr paint(const std::string& name, glm::vec4 color, bool transparent = false,
                      sr::SurfaceKind surface = sr::SurfaceKind::Plain);
inline sr::MaterialPtr paint(const std::string& name, glm::vec3 rgb, sr::SurfaceKind surface = sr::SurfaceKind::Plain) {
    return paint(name, glm::vec4(rgb, 1.0f), false, surface);
}

// An empty object at a local position and rotation (Euler degrees).
sr::SceneObject* node(const std::string& name, sr::SceneObject* parent, glm::vec3 pos = glm::vec3(0),
                      glm::vec3 eulerDeg = glm::vec3(0));

// An object with one primitive of that size (renderer size, the object's scale stays 1).
sr::SceneObject* shape(const std::string& name, sr::SceneObject* parent, sr::Primitive primitive, glm::vec3 pos,
                       glm::vec3 size, const sr::MaterialPtr& material, glm::vec3 eulerDeg = glm::vec3(0));
inline sr::SceneObject* box(const std::string& name, sr::SceneObject* parent, glm::vec3 pos, glm::vec3 size,
                            const sr::MaterialPtr& material, glm::vec3 eulerDeg = glm::vec3(0)) {
    return shape(name, parent, sr::Primitive::Box, pos, size, material, eulerDeg);
}
// A box whose bottom face rests at pos.y (walls, furniture, posts).
sr::SceneObject* standingBox(const std::string& name, sr::SceneObject* parent, glm::vec3 floorPos, glm::vec3 size,
                             const sr::MaterialPtr& material, glm::vec3 eulerDeg = glm::vec3(0));

// A mesh made in code drawn at the object (Primitive::Custom at unit size).
sr::MeshRenderer* showMesh(sr::SceneObject* object, const sr::MeshPtr& mesh, const sr::MaterialPtr& material,
                           bool castShadows = true);

// Another primitive drawn at the same object, offset by center (in the object's frame).
sr::MeshRenderer* addShape(sr::SceneObject* object, sr::Primitive primitive, glm::vec3 center, glm::vec3 size,
                           const sr::MaterialPtr& material);

// Collision layers of the showroom. The game's rules read only the player in the zones and the
// obstacles under the ghost ramp, so those are the only pairs the physics looks for.
namespace layer {
inline constexpr int Default = 0;   // walls, glass, furniture
inline constexpr int Player = 1;    // the player's body
inline constexpr int Zone = 2;      // trigger zones: they react to the player alone
inline constexpr int Obstacle = 3;  // what a new ramp may not overlap ("Ramp", "RampHurdle")
inline constexpr int Ghost = 4;     // the carried ramp outline: it looks for obstacles
inline constexpr int Client = 5;    // clients' bodies: no rule reads them
}  // namespace layer

// A solid box (blocks walking, carves the navigation mesh unless navObstacle is false).
sr::Volume* solid(sr::SceneObject* object, glm::vec3 size, glm::vec3 center = glm::vec3(0), bool navObstacle = true);
// A trigger zone: it touches the player's body and nothing else.
sr::Volume* trigger(sr::SceneObject* object, glm::vec3 size, glm::vec3 center = glm::vec3(0));
// Puts a volume on a layer, touching the layers of `mask` (one bit each; 0 touches nothing).
sr::Volume* onLayer(sr::Volume* volume, int layer, std::uint32_t mask);

// A rotation from Euler degrees (Z, then X, then Y), as the transforms take them.
glm::quat euler(glm::vec3 deg);

}  // namespace game::kit
