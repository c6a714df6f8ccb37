#include "game/Screens/Hud/CoinAnimation.h"

#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Services/OrvVibrationsManager.h"

void CoinAnimation::onShown() {
    if (flight_.active()) return;  // shown again mid-flight: the flight goes on
    Screen_GameplayHUD* hud = Screen_GameplayHUD::Instance.get();
    sr::TextLabel* label = hud ? hud->text_totalCash.get() : nullptr;
    sr::Widget* self = object()->get<sr::Widget>();
    if (!label || !self) {
        // Nowhere to fly to: the coin is not left standing on the screen.
        sr::destroy(object());
        return;
    }
    target = label->object();

    sr::Ref<sr::SceneObject> coin(object());
    sr::Ref<sr::SceneObject> goal = target;
    flight_ = sr::Tween::moveUIToWidget(self, label, kFlightSeconds, easeType, /*realtime=*/true, [coin, goal] {
        if (sr::SceneObject* g = goal.get()) g->setActive(true);
        if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->MediumImpact();
        if (sr::SceneObject* c = coin.get()) sr::destroy(c);
    });
}
