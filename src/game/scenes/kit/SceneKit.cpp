/*
 * Creates scene objects and attaches renderers, volumes and materials to them. shape() builds on
 * node(), standingBox() on box(), and trigger() on onLayer(). The builders return what they made,
 * so callers can set further fields. The palette inside paint() is the only state kept between
 * calls.
 */
#include "game/scenes/kit/SceneKit.h"

#include <map>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Volume.h"

namespace game::kit {

sr::MaterialPtr paint(const std::string& name, glm::vec4 color, bool transparent, sr::SurfaceKind surface) {
    static std::map<std::string, sr::MaterialPtr> palette;
    // A new name inserts an empty pointer that is filled below. For a known name the other
    // arguments are ignored, so the first caller decides colour, transparency and surface.
    auto& m = palette[name];
    if (!m) {
        m = sr::Material::make(name, color, transparent);
        m->surface = surface;
    }
    return m;
}

glm::quat euler(glm::vec3 deg) { return sr::Transform::fromEuler(deg); }

sr::SceneObject* node(const std::string& name, sr::SceneObject* parent, glm::vec3 pos, glm::vec3 eulerDeg) {
    sr::SceneObject* o = sr::SceneObject::create(name, parent);
    o->transform().setLocalPosition(pos);
    if (eulerDeg != glm::vec3(0)) o->transform().setLocalRotation(euler(eulerDeg));
    return o;
}

sr::SceneObject* shape(const std::string& name, sr::SceneObject* parent, sr::Primitive primitive, glm::vec3 pos,
                       glm::vec3 size, const sr::MaterialPtr& material, glm::vec3 eulerDeg) {
    sr::SceneObject* o = node(name, parent, pos, eulerDeg);
    o->add<sr::MeshRenderer>(primitive, size, material);
    return o;
}

sr::SceneObject* standingBox(const std::string& name, sr::SceneObject* parent, glm::vec3 floorPos, glm::vec3 size,
                             const sr::MaterialPtr& material, glm::vec3 eulerDeg) {
    // A box 2 high on floor y = 0 gets its centre at y = 1. It turns about that centre, so a tilt
    // around X or Z moves its bottom off the floor height.
    return box(name, parent, floorPos + glm::vec3(0, size.y * 0.5f, 0), size, material, eulerDeg);
}

sr::MeshRenderer* addShape(sr::SceneObject* object, sr::Primitive primitive, glm::vec3 center, glm::vec3 size,
                           const sr::MaterialPtr& material) {
    // Each call adds one more renderer, so a single object can carry many shapes.
    auto* r = object->add<sr::MeshRenderer>(primitive, size, material);
    r->center = center;
    return r;
}

sr::MeshRenderer* showMesh(sr::SceneObject* object, const sr::MeshPtr& mesh, const sr::MaterialPtr& material,
                           bool castShadows) {
    auto* r = object->add<sr::MeshRenderer>(sr::Primitive::Custom, glm::vec3(1), material);
    r->mesh = mesh;
    r->castShadows = castShadows;
    return r;
}

sr::Volume* solid(sr::SceneObject* object, glm::vec3 size, glm::vec3 center, bool navObstacle) {
    // Layer and mask keep the volume's own defaults; pass the result to onLayer() to change them.
    auto* v = object->add<sr::Volume>(size, false, center);
    v->navObstacle = navObstacle;
    return v;
}

sr::Volume* trigger(sr::SceneObject* object, glm::vec3 size, glm::vec3 center) {
    return onLayer(object->add<sr::Volume>(size, true, center), layer::Zone, sr::Volume::bit(layer::Player));
}

sr::Volume* onLayer(sr::Volume* volume, int layer, std::uint32_t mask) {
    volume->layer = layer;
    volume->mask = mask;
    return volume;
}

}  // namespace game::kit
