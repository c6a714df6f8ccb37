/*
 * Implements a scene node's activity, name searches, messages and component list. The tree itself
 * lives in the transforms, so walks go from a transform to its owner. Activation changes and new
 * components are reported to the owning Scene, which runs the callbacks.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

namespace sr {

SceneObject::SceneObject(Scene* scene, std::string name, std::uint64_t index)
    : scene_(scene), name_(std::move(name)), creationIndex_(index), transform_(this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::create(std::string name, SceneObject* parent) {
    return Scene::current().create(std::move(name), parent);
}

bool SceneObject::activeInScene() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent only the flag changes, since the object is inactive in the scene
    // either way; the scene reads the flag when the parent is activated.
    bool parentActive = !parent() || parent()->activeInScene();
    activeSelf_ = on;
    if (parentActive && !dead_) scene_->objectActivationChanged(this, on);
}

SceneObject* SceneObject::childAt(std::size_t i) const {
    auto* t = transform_.child(i);
    return t ? t->owner() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(transform_.childCount());
    for (auto* t : transform_.children()) out.push_back(t->owner());
    return out;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent()) o = o->parent();
    return o;
}

SceneObject* SceneObject::child(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        // Takes the first child with the name and does not go back: with two children A, "A/B"
        // searches only the first.
        for (auto* t : cur->transform_.children())
            if (t->owner()->name_ == seg) {
                next = t->owner();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    // An empty path never moves cur and gives null, not this object.
    return cur == this ? nullptr : const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::findDeep(std::string_view name) const {
    for (auto* t : transform_.children()) {
        if (t->owner()->name_ == name) return t->owner();
        if (auto* f = t->owner()->findDeep(name)) return f;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent() ? parent()->path() + "/" + name_ : name_;
}

bool SceneObject::keptAcrossScenes() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (o->keep_) return true;
    return false;
}

bool SceneObject::sendMessage(std::string_view name) {
    bool handled = false;
    // The call stands before || so that every component gets the message even after one has
    // handled it.
    for (std::size_t i = 0; i < components_.size(); ++i) handled = components_[i]->receiveMessage(name) || handled;
    return handled;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner and order must be set before componentAdded, which may run onCreated and onShown at
    // once, before add returns to its caller.
    raw->object_ = this;
    raw->additionOrder_ = componentsAdded_++;
    ++componentsVersion_;
    components_.push_back(std::move(c));
    scene_->componentAdded(raw);
}

void destroy(SceneObject* object) {
    if (object) Scene::current().destroy(object);
}

void destroy(Component* component) {
    if (component) Scene::current().destroy(component);
}

}  // namespace sr
