/*
 * Gathers what a canvas draws and which canvases start a drawing pass, reading the scene tree
 * afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace sr {

namespace {
void collect(const SceneObject* o, std::vector<Widget*>& out) {
    // An inactive object hides its whole subtree, while a disabled widget drops out alone and its
    // children are still collected.
    if (!o->activeSelf()) return;
    for (auto& c : o->components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled()) out.push_back(w);
    for (SceneObject* ch : o->children()) collect(ch, out);
}
}  // namespace

std::vector<SceneObject*> Canvas::panels() const {
    return object()->children();
}

std::vector<Widget*> Canvas::drawList() const {
    std::vector<Widget*> out;
    if (visible()) collect(object(), out);
    return out;
}

std::vector<Canvas*> Canvas::roots() {
    std::vector<Canvas*> out;
    for (Canvas* c : Scene::current().findComponents<Canvas>()) {
        if (!c->visible()) continue;
        const SceneObject* p = c->object()->parent();
        // The search starts at the parent, so a canvas doesn't count as its own ancestor.
        if (p && p->getInParent<Canvas>()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

}  // namespace sr
