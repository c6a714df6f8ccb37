/*
 * Adds a fixed turn per frame, by default 10 degrees about y.
 */
#include "game/Props/ObjectRotator.h"

#include "engine/core/SceneObject.h"

void ObjectRotator::onFrame() { object()->transform().rotate(direction * speed); }
