/*
 * Hides its own row once the two saved values say it is no longer due, checked when shown and on
 * each frame; closing writes the hint's value, which makes Due false.
 */
#include "game/Screens/Hud/FirstStepsHint.h"

#include "engine/core/SceneObject.h"
#include "game/Services/ClickFeedback.h"
#include "game/State/StoredKeys.h"

namespace stored = game::stored;

bool FirstStepsHint::Due() { return stored::SHOWROOM_PurchasedId.read() == 0 && stored::Hint_FirstSteps.read() == 0; }

void FirstStepsHint::onShown() {
    if (!Due()) object()->setActive(false);
}

void FirstStepsHint::onFrame() {
    // Bought: the row has done its work.
    if (!Due()) object()->setActive(false);
}

void FirstStepsHint::Button_CloseClicked() {
    stored::Hint_FirstSteps.write(1);
    object()->setActive(false);
    game::clickFeedback();
}
