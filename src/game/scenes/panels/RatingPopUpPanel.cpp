#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Utility/Screen_RatingPopUp.h"
#include "game/Services/ClickFeedback.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"

namespace game::panels {

using namespace uikit;

void buildRatingPopUp(sr::SceneObject* canvas) {
    sr::SceneObject* p = panel(canvas, OrvScreenName::RatingPopUp, false, false);
    p->add<Screen_RatingPopUp>();
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {900, 460}), kPanelDark, "", 32);
    label("Title", box->object(), at({0.5f, 0}, {0, 40}, {820, 90}), "ENJOYING THE GAME?", 56, kGold, sr::TextAlign::Center, true);
    label("Line", box->object(), at({0.5f, 0.5f}, {0, -20}, {820, 120}), "A rating helps other players find us.", 36);
    button("Button_LaterClicked", box->object(), at({0.5f, 1}, {0, -40}, {360, 110}), "LATER", kAccent)->addListener([] {
        if (auto* gui = GUIManager::Instance.get()) gui->Back();
        game::clickFeedback();
    });
}

}  // namespace game::panels
