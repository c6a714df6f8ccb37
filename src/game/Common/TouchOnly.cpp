/*
 * Matches the control's active state to the touch setting, writing only on a difference.
 */
#include "game/Common/TouchOnly.h"

#include "engine/platform/Input.h"
#include "game/Common/ShowHide.h"

void TouchOnly::follow() {
    const bool wanted = sr::Input::touchControls();
    if (sr::SceneObject* c = control.get(); c && c->activeSelf() != wanted) game::showObject(control, wanted);
}
