/*
 * Poses the ground box in world space and only flags the mesh dirty on visibility changes, never
 * rebuilding here.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"

namespace sr {

WorldBox NavSurface::worldBox() const {
    return WorldBox::posed(transform(), center, size);
}

void NavSurface::onShown() {
    if (Engine::exists()) NavMesh::current().markDirty();
}

// With no engine or no NavMesh found, hiding does nothing.
void NavSurface::onHidden() {
    if (Engine::exists())
        if (auto* m = Engine::current().findSystem<NavMesh>()) m->markDirty();
}

}  // namespace sr
