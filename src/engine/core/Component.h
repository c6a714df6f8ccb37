#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace sr {

class SceneObject;
class Transform;
class Volume;

// A piece of an object. The callbacks are named after the moments the game speaks of; the
// engine calls them following the activation rules in docs/ARCHITECTURE.md.
//
// The base versions of onFrame and onTriggerStay note that the component does not use them, and
// the engine stops calling them: a component without a frame callback leaves the frame list
// after its first frame, and a contact whose objects have no stay callback costs nothing per
// step. An override must not call the base version.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject* object() const { return object_; }
    Transform& transform() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Active in the scene and enabled: the state in which it gets frame callbacks.
    bool isShown() const { return shown_; }

    virtual void onCreated() {}
    virtual void onShown() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() { frameUnused_ = true; }
    virtual void onHidden() {}
    virtual void onDestroyed() {}
    virtual void onTriggerEnter(Volume&) {}
    virtual void onTriggerStay(Volume&) { stayUnused_ = true; }
    virtual void onTriggerLeave(Volume&) {}

    // A call by name from outside (a used pick-up gets "PickUpItem"); true when handled.
    virtual bool receiveMessage(std::string_view) { return false; }

    // Overridden by components that want no per-frame call (they never enter the frame list).
    virtual bool wantsFrame() const { return true; }

    // The order in which the components of one object were added (kept when earlier ones go).
    std::uint32_t additionOrder() const { return additionOrder_; }
    // The stay callback is known to do nothing (it ran as the base version).
    bool staysUnused() const { return stayUnused_; }

protected:
    // Called when the object stops being active in the scene, before onHidden (routines stop here).
    virtual void stopOwnedWork() {}

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool shown_ = false;
    bool firstFrameDone_ = false;
    bool destroyed_ = false;
    bool frameUnused_ = false;
    bool stayUnused_ = false;
    int activeIndex_ = -1;  // index in the scene's list of shown components
    std::uint32_t additionOrder_ = 0;
};

}  // namespace sr
