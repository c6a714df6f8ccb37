#include "game/Showroom/GlowMaterial.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Showroom/GameManager.h"

void GlowMaterial::takeGlowMaterial() {
    if (glowMat) return;
    if (GameManager* gm = GameManager::Instance.get()) glowMat = gm->glowMaterial;
}

void GlowMaterial::onFirstFrame() { takeGlowMaterial(); }

void GlowMaterial::onShown() {
    // Hiding the object ends the pulse routine; a glow still on the mesh pulses again when shown.
    if (glowing_ && !glowCourtine.running()) glowCourtine = startRoutine(StarGlow());
}

void GlowMaterial::AddGlow() {
    takeGlowMaterial();
    meshRender = object()->get<sr::MeshRenderer>();
    sr::MeshRenderer* renderer = meshRender.get();
    if (!renderer || !glowMat) return;
    // A second add would stack another glow and orphan the first pulse; one glow per mesh.
    if (glowing_) return;
    tempMaterials = renderer->materials;
    tempMaterials.push_back(glowMat);
    renderer->materials = tempMaterials;
    glowing_ = true;
    glowCourtine = startRoutine(StarGlow());
}

void GlowMaterial::RemoveGlow() {
    stopRoutine(glowCourtine);
    meshRender = object()->get<sr::MeshRenderer>();
    sr::MeshRenderer* renderer = meshRender.get();
    if (!renderer || !glowing_) return;
    glowing_ = false;
    // Only the glow comes off: without one appended the mesh keeps its own materials.
    tempMaterials = renderer->materials;
    if (!tempMaterials.empty() && tempMaterials.back() == glowMat) tempMaterials.pop_back();
    renderer->materials = tempMaterials;
}

void GlowMaterial::setAlpha(float alpha) {
    if (!glowMat) return;
    color = glowMat->color;  // red, green and blue stay as the material has them
    color.a = alpha;
    glowMat->color = color;
}

sr::Routine GlowMaterial::StarGlow() {
    for (;;) {
        co_await sr::waitRealtime(kPulseSeconds);
        setAlpha(kBrightAlpha);
        co_await sr::waitRealtime(kPulseSeconds);
        setAlpha(kDimAlpha);
    }
}
