/*
 * Owns the scene's objects and drives their components from creation through showing, first frame
 * and per-frame calls to destruction. Activation changes walk down the tree in propagate and end
 * in show or hide, which keep the frame lists in step. destroy only queues; flushDestroyed runs
 * the callbacks and then frees the memory. Callbacks may change the scene at nearly any point, so
 * loops work on copies or re-read sizes and check state again after each call. While a build is
 * open, new components wait in built_ for the outermost endBuild.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sr {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() { g_current = this; }

Scene::~Scene() {
    destroyAll();
    if (g_current == this) g_current = nullptr;
}

Scene& Scene::current() {
    if (!g_current) {
        static Scene fallback;  // only for code that runs without an engine
        g_current = &fallback;
    }
    return *g_current;
}

SceneObject* Scene::create(std::string name, SceneObject* parent) {
    // Objects are appended with a growing index and erased without reordering, so objects_ stays
    // in creation order, which the searches below rely on.
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name), nextIndex_++));
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    ++structure_;
    if (parent) raw->transform_.setParent(&parent->transform_, false);
    return raw;
}

SceneObject* Scene::find(std::string_view path) const {
    std::vector<std::string_view> segs;
    while (true) {
        auto slash = path.find('/');
        segs.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    // Compares from the last name upwards: for "A/B/C" the object itself must be C, its parent B
    // and its grandparent A, whatever lies above A.
    auto matches = [&](const SceneObject* o) {
        for (std::size_t i = segs.size(); i-- > 0;) {
            if (!o || o->name_ != segs[i]) return false;
            o = o->parent();
        }
        return true;
    };
    SceneObject* inactive = nullptr;
    for (auto& o : objects_) {
        if (o->dead_ || !matches(o.get())) continue;
        if (o->activeInScene()) return o.get();
        if (!inactive) inactive = o.get();
    }
    return inactive;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->dead_ && o->tag_ == tag && o->activeInScene()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->dead_ && o->tag_ == tag && o->activeInScene()) out.push_back(o.get());
    return out;
}

// ---- activation ----

void Scene::objectActivationChanged(SceneObject* o, bool nowActive) {
    if (building_ > 0) return;
    propagate(o, nowActive);
}

void Scene::propagate(SceneObject* o, bool nowActive) {
    // The size is read anew each round because a callback may add components to this object and
    // move the vector's storage.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        if (o->activeInScene() != nowActive) return;  // a callback changed it again
        Component* c = o->components_[i].get();
        if (nowActive)
            activateComponent(c);
        else
            deactivateComponent(c);
    }
    // A copy, since callbacks may reparent children; one that has left o is then skipped. A child
    // switched off itself is skipped with its subtree, as its state in the scene does not change.
    auto kids = o->children();
    for (auto* ch : kids) {
        if (o->activeInScene() != nowActive) return;
        if (ch->activeSelf_ && !ch->dead_ && ch->parent() == o) propagate(ch, nowActive);
    }
}

void Scene::activateComponent(Component* c) {
    if (c->destroyed_) return;
    // Runs once, when the object is first active, even if the component is disabled. The flag is
    // set first so that enabling the component inside onCreated can show it at once; the test
    // below then avoids showing it twice.
    if (!c->created_) {
        c->created_ = true;
        c->onCreated();
    }
    if (c->enabled_ && !c->shown_ && !c->destroyed_ && c->object_->activeInScene()) show(c);
}

void Scene::deactivateComponent(Component* c) {
    if (!c->created_) return;
    // Owned work stops even for a disabled component. Merely disabling one goes through hide alone
    // and does not stop it here.
    c->stopOwnedWork();
    if (c->shown_) hide(c);
}

void Scene::show(Component* c) {
    c->shown_ = true;
    if (c->wantsFrame() && !c->frameUnused_) {
        c->activeIndex_ = static_cast<int>(frameList_.size());
        frameList_.push_back(c);
    }
    // A component hidden and shown again before its first frame is queued twice; firstFrameDone_
    // makes runFirstFrames skip the second entry.
    if (!c->firstFrameDone_) pendingFirstFrame_.emplace_back(c);
    c->onShown();
}

void Scene::hide(Component* c) {
    c->shown_ = false;
    removeFromFrameList(c);
    c->onHidden();
}

void Scene::removeFromFrameList(Component* c) {
    if (c->activeIndex_ < 0) return;
    auto idx = static_cast<std::size_t>(c->activeIndex_);
    Component* last = frameList_.back();
    // Fills the gap with the last entry: removing B from A B C D leaves A D C, so list order is
    // not kept. The index of c is reset last because c may itself be that last entry.
    frameList_[idx] = last;
    last->activeIndex_ = static_cast<int>(idx);
    frameList_.pop_back();
    c->activeIndex_ = -1;
}

void Scene::componentAdded(Component* c) {
    ++structure_;
    if (building_ > 0) {
        built_.emplace_back(c);
        return;
    }
    if (c->object_->activeInScene()) activateComponent(c);
}

void Scene::componentEnabledChanged(Component* c) {
    if (building_ > 0 || !c->created_ || c->destroyed_ || !c->object_->activeInScene()) return;
    if (c->enabled_ && !c->shown_)
        show(c);
    else if (!c->enabled_ && c->shown_)
        hide(c);
}

void Scene::endBuild() {
    if (building_ == 0 || --building_ > 0) return;
    std::vector<Ref<Component>> made;
    // Emptied before any callback runs, so a build opened by a callback collects its own
    // components.
    made.swap(built_);
    // Orders by the object's creation; the stable sort keeps components of one object in the order
    // they were added. Refs that have become empty go to the end.
    std::stable_sort(made.begin(), made.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        auto* ca = a.get();
        auto* cb = b.get();
        if (!ca || !cb) return ca != nullptr && cb == nullptr;
        return ca->object_->creationIndex_ < cb->object_->creationIndex_;
    });
    for (auto& r : made) {
        Component* c = r.get();
        if (c && !c->object_->dead_ && c->object_->activeInScene()) activateComponent(c);
    }
}

// ---- frame phases ----

void Scene::runFirstFrames() {
    // Repeats until nothing is queued, so components shown by an onFirstFrame get theirs in the
    // same call. One that is hidden now is dropped and queued again by its next show.
    while (!pendingFirstFrame_.empty()) {
        firstFrameScratch_.clear();
        firstFrameScratch_.swap(pendingFirstFrame_);
        for (auto& r : firstFrameScratch_) {
            Component* c = r.get();
            if (!c || c->firstFrameDone_ || !c->shown_ || c->destroyed_) continue;
            c->firstFrameDone_ = true;
            c->onFirstFrame();
        }
    }
}

void Scene::runFrames() {
    // Callbacks add to and reorder frameList_, so the pass runs over a copy; a component shown
    // during it waits for the next pass.
    frameScratch_.assign(frameList_.begin(), frameList_.end());
    for (Component* c : frameScratch_) {
        if (!c->shown_ || !c->firstFrameDone_ || c->destroyed_) continue;
        c->onFrame();
        // The base callback ran: this component has nothing to do per frame.
        if (c->frameUnused_) removeFromFrameList(c);
    }
}

// ---- destruction ----

void Scene::destroy(SceneObject* o) {
    if (!o || o->dead_ || o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyObjects_.emplace_back(o);
}

void Scene::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    destroyComponents_.emplace_back(c);
}

void Scene::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->created_) c->stopOwnedWork();
    if (c->shown_) hide(c);
    // Set before onDestroyed so a nested call returns at once. onDestroyed runs only for
    // components whose onCreated ran.
    c->destroyed_ = true;
    if (c->created_) c->onDestroyed();
}

void Scene::destroyNow(SceneObject* o) {
    if (o->dead_) return;
    if (o->activeInScene() && building_ == 0) {
        // Hide the subtree with callbacks, as a deactivation would.
        o->activeSelf_ = false;
        propagate(o, false);
    }
    // Gathers the whole subtree, parents before children, before onDestroyed callbacks can alter
    // the tree.
    std::vector<SceneObject*> stack{o}, all;
    while (!stack.empty()) {
        SceneObject* cur = stack.back();
        stack.pop_back();
        if (cur->dead_) continue;
        all.push_back(cur);
        for (auto* ch : cur->children()) stack.push_back(ch);
    }
    for (SceneObject* cur : all) {
        cur->dead_ = true;
        for (std::size_t i = 0; i < cur->components_.size(); ++i) destroyComponentNow(cur->components_[i].get());
    }
    o->transform_.detach();
    anyDead_ = true;
}

void Scene::flushDestroyed() {
    // Callbacks may queue further destruction, so this goes on until both queues are empty. Each
    // queue is moved out first, because appending to it while looping would break the iteration.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || c->destroyed_) continue;
            destroyComponentNow(c);
            SceneObject* owner = c->object_;
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
            ++owner->componentsVersion_;  // c is gone now
            ++structure_;
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.get()) destroyNow(o);
    }
    // Dead objects are freed only after the callbacks above, which may still hold pointers to
    // them.
    if (anyDead_) {
        anyDead_ = false;
        // Children are detached from their dead parents first, so every transform stays valid
        // while the owners are freed.
        for (auto& o : objects_)
            if (o->dead_) {
                for (auto* t : o->transform_.children()) t->parent_ = nullptr, t->touch();
                o->transform_.children_.clear();
                o->transform_.parent_ = nullptr;
            }
        std::erase_if(objects_, [](auto& o) { return o->dead_; });
        ++structure_;
    }
}

void Scene::unloadForSceneChange(std::string newName) {
    flushDestroyed();
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->dead_ && !o->parent() && !o->keptAcrossScenes()) roots.push_back(o.get());
    for (SceneObject* r : roots) destroyNow(r);
    flushDestroyed();
    name_ = std::move(newName);
}

void Scene::destroyAll() {
    // Teardown of the whole engine: no callbacks run, the objects are simply freed.
    for (auto& o : objects_) {
        o->dead_ = true;
        for (auto& c : o->components_) {
            c->shown_ = false;
            c->activeIndex_ = -1;
            c->destroyed_ = true;
        }
    }
    destroyObjects_.clear();
    destroyComponents_.clear();
    frameList_.clear();
    pendingFirstFrame_.clear();
    built_.clear();
    // Cuts the links between transforms first, so none points to an already freed object while
    // objects_ is cleared.
    for (auto& o : objects_) {
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
    }
    objects_.clear();
    ++structure_;
}

}  // namespace sr
