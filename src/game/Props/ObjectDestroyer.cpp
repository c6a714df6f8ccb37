/*
 * Starts one routine that waits, then destroys the owning object.
 */
#include "game/Props/ObjectDestroyer.h"

#include "engine/core/SceneObject.h"

void ObjectDestroyer::onFirstFrame() { startRoutine(DestryObject()); }

sr::Routine ObjectDestroyer::DestryObject() {
    co_await sr::waitGameTime(timeToDestroy);
    sr::destroy(object());
}
