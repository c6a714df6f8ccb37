#include "game/scenes/panels/ShowroomPanels.h"

#include "game/scenes/kit/UiKit.h"

namespace game::panels {

void buildSelectVehiclePanel(sr::SceneObject* canvas) {
    uikit::plainPanel(canvas, OrvScreenName::SelectVehicle, true, "BUY A VEHICLE", "The vehicle catalogue opens here.", "Button_BackClicked", "BACK");
}

}  // namespace game::panels
