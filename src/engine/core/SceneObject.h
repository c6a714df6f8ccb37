#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace sr {

class Scene;

// A node of the scene: name, tag, active flag, transform, components.
class SceneObject : public Object {
public:
    // Creates an object in the current scene (active), under parent if given.
    static SceneObject* create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInScene() const;
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return transform_.parent() ? transform_.parent()->owner() : nullptr; }
    void setParent(SceneObject* p, bool keepWorld = true) { transform_.setParent(p ? &p->transform_ : nullptr, keepWorld); }
    std::size_t childCount() const { return transform_.childCount(); }
    SceneObject* childAt(std::size_t i) const;
    std::vector<SceneObject*> children() const;
    SceneObject* root();

    // Direct child by name, or a '/'-separated path of direct children.
    SceneObject* child(std::string_view path) const;
    // Any descendant by name, depth first in child order.
    SceneObject* findDeep(std::string_view name) const;
    std::string path() const;  // names from the root, '/'-separated

    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInScene()) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto* ch : transform_.children()) {
            if (!includeInactive && !ch->owner()->activeSelf()) continue;
            if (auto* t = ch->owner()->getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : transform_.children()) ch->owner()->collectInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || activeInScene()) collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or removed.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

    // Calls receiveMessage(name) on every component; true if one handled it.
    bool sendMessage(std::string_view name);

    // Kept when another scene is loaded (with its children).
    void keepAcrossScenes() { keep_ = true; }
    bool keptAcrossScenes() const;
    bool destroyPending() const { return destroyPending_; }
    std::uint64_t creationIndex() const { return creationIndex_; }

private:
    friend class Scene;
    friend class Component;
    SceneObject(Scene* scene, std::string name, std::uint64_t index);
    void attach(std::unique_ptr<Component> c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool keep_ = false;
    bool destroyPending_ = false;
    bool dead_ = false;
    std::uint64_t creationIndex_;
    std::uint32_t componentsAdded_ = 0;
    std::uint32_t componentsVersion_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred to the end of the frame.
void destroy(SceneObject* object);
void destroy(Component* component);

}  // namespace sr
