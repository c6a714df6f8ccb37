#include "game/scenes/panels/SelectVehiclePanel.h"

#include "game/scenes/kit/UiKit.h"

namespace game {

void buildSelectVehiclePanel(sr::SceneObject* canvas) {
    uikit::plainPanel(canvas, OrvScreenName::SelectVehicle, true, "BUY A VEHICLE", "The vehicle catalogue opens here.", "Button_BackClicked", "BACK");
}

}  // namespace game
