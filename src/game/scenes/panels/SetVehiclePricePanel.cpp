#include "game/scenes/panels/ShowroomPanels.h"

#include "game/scenes/kit/UiKit.h"

namespace game::panels {

void buildSetVehiclePricePanel(sr::SceneObject* canvas) {
    uikit::plainPanel(canvas, OrvScreenName::SetVehiclePrice, true, "SET THE PRICE", "The asking price is set here.", "Button_BackClicked", "BACK");
}

}  // namespace game::panels
