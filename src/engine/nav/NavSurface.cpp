#include "engine/nav/NavSurface.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"

namespace sr {

WorldBox NavSurface::worldBox() const {
    const Transform& t = transform();
    WorldBox b;
    b.center = t.transformPoint(center);
    b.rotation = t.rotation();
    b.half = glm::abs(size * t.lossyScale()) * 0.5f;
    return b;
}

void NavSurface::onShown() {
    if (Engine::exists()) NavMesh::current().markDirty();
}

void NavSurface::onHidden() {
    if (Engine::exists())
        if (auto* m = Engine::current().findSystem<NavMesh>()) m->markDirty();
}

}  // namespace sr
