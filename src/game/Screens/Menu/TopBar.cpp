/*
 * Shows the coin balance as a running count and sends the bar's buttons to the navigator or the
 * rewarded ad. The bar that holds the shared instance listens for balance changes, and each change
 * starts a count from the old value to the stored one.
 */
#include "game/Screens/Menu/TopBar.h"

#include <cmath>

#include "engine/tween/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/FreeCoins.h"
#include "game/Screens/Menu/Screen_Main.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/State/AppDataManager.h"

sr::Ref<TopBar> TopBar::Instance;

namespace {
AppDataManager& data() { return game::runWide(AppDataManager::Instance); }
}  // namespace

void TopBar::onCreated() {
    game::takeInstance(Instance, this);
    // A bar that did not become the instance stays unsubscribed, so it starts no counts on balance
    // changes.
    if (Instance.get() == this) coinsChanged_ = data().onCoinsChanged.connect([this](int previous) { UpdateUI(previous); });
}

// Start and end are both the current balance here, so the label shows it without a visible count.
void TopBar::onFirstFrame() { UpdateUI(static_cast<int>(data().COINS())); }

void TopBar::UpdateUI(int previousCoinsValue) {
    sr::TextLabel* label = text_coins.get();
    if (!label) return;
    const std::int64_t from = previousCoinsValue;
    const std::int64_t to = data().COINS();
    // A fraction is tweened and the whole number computed here: the tween's float maths would
    // lose coins above 2^24.
    const sr::Ref<sr::TextLabel> target(label);
    // From 1000 to 1500 at t = 0.25 this writes 1000 + 125, shown as 1,125. At t = 1 the exact
    // target is used. The label is checked on each call because it may be gone before the tween
    // ends.
    auto write = [target, from, to](double t) {
        if (sr::TextLabel* l = target.get())
            l->text = sr::NumberFormat::thousands(t >= 1.0 ? to : from + std::llround(static_cast<double>(to - from) * t));
    };
    write(0.0);
    // Real time keeps the count moving when the game's time scale is 0.
    sr::Tween::value(label, 0.0, 1.0, kCountSeconds, write, sr::Ease::Linear, /*realtime=*/true, [write] { write(1.0); });
}

void TopBar::ShowButtonBack() {
    game::showObject(buttonBack, true);
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->MediumImpact();
}

void TopBar::HideButtonBack() {
    game::showObject(buttonBack, false);
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->MediumImpact();
}

void TopBar::Show() { object()->setActive(true); }
void TopBar::Hide() { object()->setActive(false); }

void TopBar::Button_BackClicked() {
    GUIManager* gui = GUIManager::Instance.get();
    if (!gui) return;
    // On the bottom panel of the menu, back asks before leaving instead of emptying the stack.
    sr::SceneObject* current = gui->CURRENTPANEL();
    if (current && current->get<Screen_Main>()) gui->OpenScreenExplicitly(OrvScreenName::Exit);
    else gui->Back();
    game::clickFeedback();
}

void TopBar::Button_SettingsClicked() { game::openScreenOnClick(OrvScreenName::Settings); }

void TopBar::Button_AvatarClicked() { game::openScreenOnClick(OrvScreenName::Avatar); }

void TopBar::Button_AddFreeCoinsClicked() { game::watchAdForFreeCoins(); }

void TopBar::Button_FinancesClicked() { game::openScreenOnClick(OrvScreenName::Finances); }
