/*
 * Gives the renderer its own copy of its first material, then sets that copy's texture offset on
 * each frame.
 */
#include "game/Props/MaterialTilesRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void MaterialTilesRotator::onFirstFrame() {
    auto* renderer = object()->get<sr::MeshRenderer>();
    if (!renderer || renderer->materials.empty() || !renderer->materials.front()) return;
    material = std::make_shared<sr::Material>(*renderer->materials.front());
    renderer->materials.front() = material;
}

void MaterialTilesRotator::onFrame() {
    if (!material) return;
    // Derived from total time, not accumulated: at 10 s, speed 0.5 and offset_X 0.2 give a shift
    // of 1.
    const float t = static_cast<float>(sr::Time::time()) * scrollSpeed;
    material->textureOffset = {t * offset_X, t * offset_Y};
}
