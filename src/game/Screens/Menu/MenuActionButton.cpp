#include "game/Screens/Menu/MenuActionButton.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"

namespace {

// The marked buttons alive in any scene; held weakly, a destroyed one drops out.
std::vector<sr::Ref<MenuActionButton>>& marked() {
    static std::vector<sr::Ref<MenuActionButton>> all;
    return all;
}

}  // namespace

MenuActionButton* MenuActionButton::mark(sr::SceneObject* button, Action action, Place place) {
    auto* m = button->add<MenuActionButton>();
    m->action = action;
    m->place = place;
    marked().emplace_back(m);
    return m;
}

sr::SceneObject* MenuActionButton::bar() const { return place == Place::Panel ? nullptr : object()->parent(); }

bool MenuActionButton::offers() const {
    if (place == Place::Panel) return object()->activeInScene();
    const sr::SceneObject* b = bar();
    return b && b->activeInScene();
}

void MenuActionButton::onShown() { Refresh(); }
void MenuActionButton::onHidden() { Refresh(); }

void MenuActionButton::Refresh() {
    // Showing and hiding below calls back here: one pass at a time.
    static bool refreshing = false;
    if (refreshing) return;
    refreshing = true;
    auto& all = marked();
    std::erase_if(all, [](const sr::Ref<MenuActionButton>& m) { return !m || m->object()->destroyPending(); });
    // A bottom bar hidden here counts as shown while it is weighed: it is what gave way.
    for (auto& m : all)
        if (m->hidBar_ && m->bar()) m->bar()->setActive(true);
    for (auto& m : all) {
        if (m->place == Place::Panel) continue;
        bool before = false;
        for (auto& other : all)
            if (other.get() != m.get() && other->action == m->action && other->place < m->place && other->bar() != m->bar() &&
                other->offers())
                before = true;
        m->gaveWay_ = before;
        m->hidBar_ = false;
    }
    // Bars' buttons follow; a bottom bar left with none goes with them.
    for (auto& m : all)
        if (m->place != Place::Panel) m->object()->setActive(!m->gaveWay_);
    for (auto& m : all) {
        sr::SceneObject* b = m->place == Place::BottomBar ? m->bar() : nullptr;
        if (!b || !b->activeInScene()) continue;
        const bool empty = std::none_of(all.begin(), all.end(), [b](const sr::Ref<MenuActionButton>& o) { return o->bar() == b && !o->gaveWay_; });
        if (empty) {
            b->setActive(false);
            m->hidBar_ = true;
        }
    }
    refreshing = false;
}
