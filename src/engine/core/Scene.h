#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace sr {

// The objects that exist now: the loaded scene's and those kept across scene changes.
class Scene {
public:
    Scene();
    ~Scene();
    static Scene& current();

    const std::string& name() const { return name_; }

    SceneObject* create(std::string name, SceneObject* parent = nullptr);

    // An object name or a '/'-separated path of names (the first name may be at any depth,
    // the rest are direct children). Among matches the first active one in creation order
    // wins, then the first inactive one.
    SceneObject* find(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;  // first active
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;

    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->dead_ || (!includeInactive && !o->activeInScene())) continue;
            if (auto* t = o->get<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->dead_ || (!includeInactive && !o->activeInScene())) continue;
            for (auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::size_t frameListSize() const { return frameList_.size(); }

    void destroy(SceneObject* o);
    void destroy(Component* c);

    // While a build is open, objects and components are made without callbacks; closing the
    // outermost build runs onCreated and onShown for what it made, in creation order.
    void beginBuild() { ++building_; }
    void endBuild();
    bool building() const { return building_ > 0; }

    // Frame phases, called by the Engine.
    void runFirstFrames();
    void runFrames();
    void flushDestroyed();
    // Destroys every object not kept across scene changes, right away, and takes the new name.
    void unloadForSceneChange(std::string newName);
    void destroyAll();

private:
    friend class SceneObject;
    friend class Component;
    void objectActivationChanged(SceneObject* o, bool nowActive);
    void propagate(SceneObject* o, bool nowActive);
    void activateComponent(Component* c);
    void deactivateComponent(Component* c);
    void show(Component* c);
    void hide(Component* c);
    void componentAdded(Component* c);
    void componentEnabledChanged(Component* c);
    void destroyNow(SceneObject* o);
    void destroyComponentNow(Component* c);
    void removeFromFrameList(Component* c);

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> frameList_, frameScratch_;
    std::vector<Ref<Component>> pendingFirstFrame_, firstFrameScratch_;
    std::vector<Ref<Component>> built_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int building_ = 0;
    std::uint64_t nextIndex_ = 0;
    bool anyDead_ = false;
};

// Opens a build for its lifetime.
class BuildScope {
public:
    BuildScope() { Scene::current().beginBuild(); }
    ~BuildScope() { Scene::current().endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace sr
