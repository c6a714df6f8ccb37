#pragma once
#include "engine/core/Behaviour.h"

// One of the menu's actions on a button, so that an action offered in several places shows once:
// a bar's button gives way while a shown panel has a button of its own for the same action, and
// the top bar's to the bottom bar's. Every handler stays reachable where its button shows: the
// main panel's on the main panel, the bottom bar's over the other menu panels, the top bar's in
// the showroom (which has no bottom bar). A bottom bar whose every button gave way is hidden
// with them, so the panel lays out in its room.
class MenuActionButton : public sr::Behaviour {
public:
    enum class Action { Settings, Store, MoreGames, FreeCoins };
    // Where the button sits: on a panel, on the bottom bar, on the top bar (which gives way first).
    enum class Place { Panel, BottomBar, TopBar };

    Action action = Action::Settings;
    Place place = Place::Panel;

    // Marks `button`'s object: it does `action` from `place`.
    static MenuActionButton* mark(sr::SceneObject* button, Action action, Place place);

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    // Shows and hides the bars' buttons (and an empty bottom bar) for what is in sight now.
    static void Refresh();
    // Its object counts as offering the action: a panel's button shown, or a bar's bar shown.
    bool offers() const;
    sr::SceneObject* bar() const;
    bool gaveWay_ = false;
    bool hidBar_ = false;
};
