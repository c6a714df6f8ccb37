#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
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
        const std::vector<T*>& all = componentsOfType<T>();
        std::vector<T*> out;
        out.reserve(all.size());
        for (T* t : all) {
            const SceneObject* o = static_cast<const Component*>(t)->object();
            if (o->dead_ || (!includeInactive && !o->activeInScene())) continue;
            out.push_back(t);
        }
        return out;
    }
    // Every component of type T on a living or dead-but-not-freed object, active or not, in
    // creation order of the objects and then of their components. Kept from one call to the
    // next until a component or object is added or freed, so the systems that look for their
    // kind every frame (drawing, the interface) do not search the whole scene each time.
    template <class T>
    const std::vector<T*>& componentsOfType() const {
        auto& slot = typeCache_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<TypeCache<T>>();
        auto& cache = static_cast<TypeCache<T>&>(*slot);
        if (cache.version != structure_) {
            cache.list.clear();
            for (auto& o : objects_)
                for (auto& c : o->components_)
                    if (auto* t = dynamic_cast<T*>(c.get())) cache.list.push_back(t);
            cache.version = structure_;
        }
        return cache.list;
    }
    // Changes whenever a component or object is added or freed.
    std::uint64_t structure() const { return structure_; }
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
    struct TypeCacheBase {
        virtual ~TypeCacheBase() = default;
        std::uint64_t version = ~std::uint64_t{0};
    };
    template <class T>
    struct TypeCache : TypeCacheBase {
        std::vector<T*> list;
    };
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeCacheBase>> typeCache_;
    std::uint64_t structure_ = 0;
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
