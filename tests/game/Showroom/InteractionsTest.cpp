// The showroom's zones and the player's interactions. Sections: the zones (door, ramps, sign,
// upgrade area); offers at a ramp; the automatic door; the glow pulse; the panel companion; the
// gameplay scene as it is configured.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/AnimationController.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/NumberFormat.h"
#include "engine/ui/InputField.h"
#include "game/GameFixture.h"
#include "game/Common/ShowHide.h"
#include "game/Screens/Tutorial/Screen_ShowroomPurchase.h"
#include "game/Showroom/DisabledOtherObject.h"
#include "game/Showroom/DoorAnimator.h"
#include "game/Showroom/GlowMaterial.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/InteractionsFixture.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/StoredRamp.h"

namespace interactions_test {
namespace {

// ---- the zones

// Two stored ramps stand on the showroom floor; the zones are the scene's own.
class InteractionsTest : public ShowroomSceneTest {
protected:
    // Call this after writing the stored keys a test depends on, because the scene is built from
    // them, and call it again after restart(). It overwrites RampNumber and both stored ramp
    // positions, so a test that needs other positions builds the scene itself. The second ramp is
    // rebuilt at 1.1 s and restored by 1.3 s, which is why the run goes on to 1.5 s. The method
    // has to return void: ASSERT_TRUE is a plain return, and it leaves this helper, not the test
    // that called it.
    void buildShowroom() {
        store->setInt("RampNumber", 2);
        StoredRamp(0).setPosition({-7, 0, 5});
        StoredRamp(1).setPosition({7, 0, 5});
        build();
        runUntil(1.5);  // both ramps are rebuilt (0.2 s and 1.1 s) and restored 0.2 s later
        doorZone = find("trigger_DoorOpen");
        ramp0 = find("Ramp0");
        ramp1 = find("Ramp1");
        signZone = find("trigger_ShowRoomPurchase");
        upgradeZone = gm->trigger_UpgradeShowroom.get();
        // The door's animation controller sits on the zone's parent, so it can still be read after
        // the zone has switched itself off.
        upgradeDoor = upgradeZone->parent()->get<sr::AnimationController>();
        ASSERT_TRUE(doorZone && ramp0 && ramp1 && signZone && upgradeDoor);
        // A bare object wired to ramp 0's zone alone. Its active flag shows what the zone does
        // with its arrow: hidden while the player is inside, shown again after they leave.
        arrow = sr::SceneObject::create("rampArrow");
        zoneOf(ramp0)->rampArrow = arrow;
        doorSpot = spotOf(doorZone);
        ramp0Spot = spotOf(zoneOf(ramp0)->object());
        ramp1Spot = spotOf(zoneOf(ramp1)->object());
        signSpot = spotOf(signZone);
        upgradeSpot = spotOf(upgradeZone);
    }
    // Goes through the ramp's RampHandler without checking for null, so the argument has to be a
    // ramp that is already rebuilt.
    InteractableItems* zoneOf(sr::SceneObject* ramp) const { return ramp->get<RampHandler>()->interactableItems.get(); }

    // These pointers stay null until buildShowroom() has run, and they belong to the scene of its
    // latest call. A test that builds with build() directly has to find its own objects.
    sr::SceneObject* doorZone = nullptr;
    sr::SceneObject* ramp0 = nullptr;
    sr::SceneObject* ramp1 = nullptr;
    sr::SceneObject* signZone = nullptr;
    sr::SceneObject* upgradeZone = nullptr;
    sr::AnimationController* upgradeDoor = nullptr;
    sr::SceneObject* arrow = nullptr;
    glm::vec3 doorSpot{}, ramp0Spot{}, ramp1Spot{}, signSpot{}, upgradeSpot{};
    // On the front placement area, clear of both ramps and of the demonstration ramp.
    static constexpr glm::vec3 kRampShowSpot{-10.5f, 0, 6};
    // The demonstration ramp's marker.
    static constexpr glm::vec3 kMarkerSpot{0, 0, 5.5f};
};

// Everything a zone could change, to see that nothing did.
struct Snapshot {
    // The entries are compared by position: six buttons first, then three hints. Two snapshots can
    // be compared because the same lambda fills both in the same order.
    std::vector<bool> shown;
    bool canPlayerMove;
    // Compared as a pointer, so another ramp in the same state still counts as a change.
    sr::SceneObject* currentRamp;
    bool signZoneOn;
    bool arrowOn;
    // The defaulted comparison covers every member, so a field added here is compared without
    // further work, provided the lambda fills it.
    bool operator==(const Snapshot&) const = default;
};

TEST_F(InteractionsTest, OnlyThePlayerBodyCountsInEveryZone) {
    // A stored 0 means the hint is still due. Left unset, the door and sign hints count as done,
    // and a zone that wrongly reacted to the client would then have no hint to show.
    store->setInt("Tut_OpenDoor", 0);
    store->setInt("Tut_PurchaseShowroom", 0);
    buildShowroom();
    doorZone->setActive(true);  // live beside the sign, as the naming panel leaves it
    auto snap = [&] {
        Snapshot s;
        for (auto* b : {&gm->button_Open_Close_ShowRoom, &gm->button_PurchaseShowRoom, &gm->button_PurchaseVehicle,
                        &gm->button_EditVehiclePrice, &gm->button_UpgradeShowRoom, &gm->button_ShowHandRamp})
            s.shown.push_back(active(*b));
        for (auto* i : {&gm->tutorial_OpenDoor, &gm->tutorial_PurchaseShowRoom, &gm->tutorial_PurchaseVehicle})
            s.shown.push_back(active(*i));
        s.canPlayerMove = gm->canPlayerMove;
        s.currentRamp = gm->currentRamp.get();
        s.signZoneOn = signZone->activeSelf();
        s.arrowOn = arrow->activeSelf();
        return s;
    };
    const Snapshot before = snap();

    sr::SceneObject* client = nullptr;
    {
        // The braces end the BuildScope before the client is moved.
        sr::BuildScope scope;
        client = makeClient(kAway);
    }
    // Each move enters one zone and leaves the one before it, and the last stop in the street
    // leaves the upgrade area. Both entering and leaving are therefore compared with the first
    // snapshot.
    for (glm::vec3 p : {doorSpot, ramp0Spot, signSpot, upgradeSpot, kAway}) {
        moveTo(client, p);
        EXPECT_EQ(snap(), before) << "client at x=" << p.x;
    }
    EXPECT_EQ(sounds(SoundType::DoorOPen), 0);

    // This is also the counter-check for the loop above: it proves that ramp0Spot really lies
    // inside the zone. Without it the loop would pass even if the spots missed their zones.
    moveTo(player, ramp0Spot);  // the same zone reacts to the player
    EXPECT_TRUE(active(gm->button_PurchaseVehicle));
    EXPECT_EQ(gm->currentRamp.get(), ramp0);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(InteractionsTest, FreshInstallAtAnEmptyRampOffersTheBuyButtonAndItsHintOnce) {
    buildShowroom();
    // No price is stored for ramp 0, so its zone takes the ramp for empty and offers buying, not
    // editing or rotating. Tut_PurchaseVehicle is not set either, and unlike the door and sign
    // hints this one shows by default.
    moveTo(player, ramp0Spot);
    EXPECT_EQ(gm->currentRamp.get(), ramp0);
    EXPECT_EQ(gm->currentVehicleHandler.get(), ramp0->child("Vehicles"));
    EXPECT_TRUE(active(gm->button_PurchaseVehicle));
    EXPECT_TRUE(active(gm->tutorial_PurchaseVehicle));
    EXPECT_FALSE(active(gm->button_EditVehiclePrice));
    EXPECT_FALSE(active(gm->button_ShowHandRamp));
    EXPECT_FALSE(active(gm->vehicleRotatorButtons));

    // The counts are taken just before the press and compared as differences, so sounds and taps
    // from building the scene or entering the zone do not matter.
    const int clicks = sounds(SoundType::BUTTON);
    const int taps = haptics(sr::HapticKind::MediumImpact);
    ASSERT_TRUE(gm->button_PurchaseVehicle->press());
    EXPECT_FALSE(active(gm->tutorial_PurchaseVehicle));
    // The default of -1 tells a key that was never written from a stored 0 or 1. Other checks in
    // these tests use -1 in the same way.
    EXPECT_EQ(store->getInt("Tut_PurchaseVehicle", -1), 1);
    EXPECT_EQ(currentScreen(), OrvScreenName::SelectVehicle);
    frames(1);
    EXPECT_EQ(sounds(SoundType::BUTTON), clicks + 1);
    EXPECT_EQ(haptics(sr::HapticKind::MediumImpact), taps + 1);

    // Back at the HUD: leaving onto the floor takes the buttons away and offers placement; the
    // hint is done.
    gui->Back();
    moveTo(player, kRampShowSpot);
    EXPECT_FALSE(active(gm->button_PurchaseVehicle));
    EXPECT_TRUE(active(gm->button_ShowHandRamp));
    EXPECT_EQ(gm->currentRamp.get(), ramp0);  // still the ramp entered last
    EXPECT_TRUE(arrow->activeSelf());
    // Out of the ramp's zone straight into the street offers no placement there.
    moveTo(player, ramp0Spot);
    // The player goes straight from the ramp to the street. The zone has to look at where the
    // player ends up, because merely leaving a ramp is no reason to offer placement.
    moveTo(player, kAway);
    EXPECT_FALSE(active(gm->button_PurchaseVehicle));
    EXPECT_FALSE(active(gm->button_ShowHandRamp));
    EXPECT_TRUE(arrow->activeSelf());
    // The second visit shows that the stored 1 holds: the buy button returns without its hint.
    moveTo(player, ramp0Spot);
    EXPECT_TRUE(active(gm->button_PurchaseVehicle));
    EXPECT_FALSE(active(gm->tutorial_PurchaseVehicle));
}

TEST_F(InteractionsTest, EachEntryReplacesTheSharedButtonsActions) {
    buildShowroom();
    // Three entries in all, one at ramp 0 and two at ramp 1. If an entry added its action without
    // clearing the earlier ones, the button would end with three listeners and one press would
    // click three times.
    moveTo(player, ramp0Spot);
    moveTo(player, kAway);
    moveTo(player, ramp1Spot);
    moveTo(player, kAway);
    moveTo(player, ramp1Spot);
    EXPECT_EQ(gm->button_PurchaseVehicle->listenerCount(), 1u);
    EXPECT_EQ(gm->currentRamp.get(), ramp1);
    const int clicks = sounds(SoundType::BUTTON);
    gm->button_PurchaseVehicle->press();
    frames(1);
    EXPECT_EQ(sounds(SoundType::BUTTON), clicks + 1) << "one action, one click";
}

TEST_F(InteractionsTest, StoredDefaultsShowNoDoorOrSignHintAndOfferPlacementOnRampShowAreas) {
    store->setInt("SHOWROOM_PurchasedId", 1);  // owned and closed: the door zone is live
    buildShowroom();
    sr::SceneObject* marker = gm->dummyRamp.get();
    marker->setActive(true);  // shown although its step is done, to see that it is ignored
    frames(1);

    moveTo(player, doorSpot);
    EXPECT_TRUE(active(gm->button_Open_Close_ShowRoom));
    EXPECT_FALSE(active(gm->tutorial_OpenDoor));

    moveTo(player, kMarkerSpot);  // the first-ramp marker is ignored: that step is done
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(active(gm->tutorial_RampShow));

    moveTo(player, kRampShowSpot);
    EXPECT_TRUE(active(gm->button_ShowHandRamp));
    moveTo(player, kAway);
    EXPECT_FALSE(active(gm->button_ShowHandRamp));

    // Changed while the player is in the street, so the next entry has to read the stored value
    // afresh. With 0 the same spot that offered placement a moment ago offers nothing.
    store->setInt("CanShowRampButton", 0);
    moveTo(player, kRampShowSpot);
    EXPECT_FALSE(active(gm->button_ShowHandRamp));

    // For sale: the sign's zone stands instead of the door's.
    restart(Save::Fresh);
    buildShowroom();
    // The fresh save has no SHOWROOM_PurchasedId, so the sign's zone is live. Tut_PurchaseShowroom
    // is unset too, which is why the button comes without its hint.
    moveTo(player, signSpot);
    EXPECT_TRUE(active(gm->button_PurchaseShowRoom));
    EXPECT_FALSE(active(gm->tutorial_PurchaseShowRoom));
}

// Hiding the ghost (cancel, pause, a confirmation) offers placement again only where the
// player stands on a placement area: never in the street.
TEST_F(InteractionsTest, HidingTheGhostOffersPlacementOnlyOnAPlacementArea) {
    store->setInt("SHOWROOM_PurchasedId", 1);
    store->setInt("CanShowRoomOpen", 1);
    buildShowroom();
    struct Case {
        const char* where;
        glm::vec3 spot;
        bool offered;
    };
    // Two places and two ways of hiding make four runs. The offer depends on the place alone: none
    // in the street and one on the floor, whichever way the ghost goes.
    for (const Case& c : {Case{"street", kAway, false}, Case{"floor", kRampShowSpot, true}}) {
        for (const char* how : {"cancel", "pause"}) {
            SCOPED_TRACE(std::string(c.where) + ", " + how);
            moveTo(player, c.spot);
            // Called on the controller directly, because in the street there is no placement
            // button to press.
            gm->Show_HandRamp();
            if (std::string(how) == "cancel") {
                hud->Button_Ramp_Cancel();
            } else {
                hud->Button_PauseClicked();
                // Pausing is what hides the ghost here. Resuming brings back the display, so that
                // the button can be judged and the next run starts from there.
                ASSERT_TRUE(find("Button_ResumeClicked")->get<sr::Button>()->press());
            }
            frames(1);
            EXPECT_EQ(active(gm->button_ShowHandRamp), c.offered);
            // Takes the button away between runs. Otherwise the button shown after "floor, cancel"
            // would still be there for "floor, pause", and that run could pass without the pause
            // path doing anything.
            game::showObject(gm->button_ShowHandRamp, false);
        }
    }
}

TEST_F(InteractionsTest, FirstRampMarkerStopsThePlayerAndStartsTheRampTutorialOnce) {
    // A stored 0 means the marker's step is still to come. Left unset it counts as done, and the
    // marker is then ignored even when it is shown.
    store->setInt("DummyRamp", 0);
    store->setInt("SHOWROOM_PurchasedId", 1);
    store->setInt("CanShowRoomOpen", 1);  // the open door shows the marker
    buildShowroom();
    sr::SceneObject* marker = gm->dummyRamp.get();
    ASSERT_TRUE(marker->activeSelf());

    moveTo(player, kRampShowSpot);  // placement waits for the tutorial
    EXPECT_FALSE(active(gm->button_ShowHandRamp));

    // The stick is pushed forward before the marker is reached, so the zero vector read afterwards
    // proves that the marker cleared the input as well as blocking movement.
    playerInput->setScriptedMove({0, 1});
    moveTo(player, kMarkerSpot);
    EXPECT_FALSE(gm->canPlayerMove);
    EXPECT_TRUE(active(gm->button_ShowHandRamp));
    EXPECT_TRUE(active(gm->tutorial_RampShow));
    EXPECT_EQ(playerInput->scriptedMove(), glm::vec2(0));
    EXPECT_FALSE(marker->activeSelf());
    // Storing 1 together with hiding the marker is what makes the tutorial run once: the object is
    // gone for this scene, and the key marks the step as done for later ones.
    EXPECT_EQ(store->getInt("DummyRamp", -1), 1);
}

TEST_F(InteractionsTest, DoorOpensOnceAndForGoodAndTheNextStartOpensIt) {
    store->setInt("Tut_OpenDoor", 0);
    store->setInt("SHOWROOM_PurchasedId", 1);
    buildShowroom();
    moveTo(player, doorSpot);
    EXPECT_TRUE(active(gm->tutorial_OpenDoor));
    ASSERT_TRUE(active(gm->button_Open_Close_ShowRoom));

    // One press has to do it all at once, with no frame in between: set the flag, store it, end
    // the hint, and switch off both the zone and its button.
    ASSERT_TRUE(gm->button_Open_Close_ShowRoom->press());
    EXPECT_TRUE(gm->isShowRoomOpened);
    EXPECT_FALSE(active(gm->tutorial_OpenDoor));
    EXPECT_EQ(store->getInt("CanShowRoomOpen", -1), 1);
    EXPECT_FALSE(doorZone->activeSelf());
    EXPECT_FALSE(active(gm->button_Open_Close_ShowRoom));
    EXPECT_FALSE(gm->button_Open_Close_ShowRoom->press()) << "a second press is impossible";
    // Leaving and entering again would bring the button back if the zone were still listening.
    moveTo(player, kAway);
    moveTo(player, doorSpot);
    EXPECT_FALSE(active(gm->button_Open_Close_ShowRoom));

    // The next start of the scene, from the same save.
    restart();
    buildShowroom();
    // Nobody presses the button in this scene. The flag can only come from the stored
    // CanShowRoomOpen, since restart() without an argument keeps the save.
    EXPECT_TRUE(gm->isShowRoomOpened);
    EXPECT_FALSE(doorZone->activeSelf());
}

TEST_F(InteractionsTest, ShowroomSignStopsThePlayerAndSwitchesItsZoneOff) {
    store->setInt("Tut_PurchaseShowroom", 0);
    buildShowroom();
    moveTo(player, signSpot);
    EXPECT_TRUE(active(gm->button_PurchaseShowRoom));
    EXPECT_TRUE(active(gm->tutorial_PurchaseShowRoom));
    EXPECT_FALSE(gm->canPlayerMove);
    EXPECT_FALSE(signZone->activeSelf());

    // Walking is impossible now; looking is another component's.
    playerInput->setScriptedMove({1, 0});
    const glm::vec3 at = player->transform().position();
    seconds(1.0);
    // Compared exactly, without a tolerance: for a full second of pushed stick the player must not
    // drift at all.
    EXPECT_EQ(player->transform().position(), at);

    // Leaving and coming back changes nothing: the zone is gone for this scene.
    player->transform().setPosition(kAway);
    frames(2);
    moveTo(player, signSpot);
    EXPECT_TRUE(active(gm->button_PurchaseShowRoom));
    EXPECT_FALSE(gm->canPlayerMove);
}

// Backing out of the naming panel used to leave the player frozen until they bought.
TEST_F(InteractionsTest, TheSignHoldsThePlayerUntilTheyBackOutOrBuy) {
    buildShowroom();
    auto* naming = panel(OrvScreenName::ShowRoom_Purchase)->get<Screen_ShowroomPurchase>();
    ASSERT_NE(naming, nullptr);

    moveTo(player, signSpot);
    ASSERT_FALSE(gm->canPlayerMove);
    // Stands for pressing the offer: the naming panel opens while the player is still held.
    hud->Button_PurchaseShowRoomClicked();
    naming->Button_BackClicked();  // not buying yet: the player walks on, the offer stays
    EXPECT_TRUE(gm->canPlayerMove);
    EXPECT_TRUE(active(gm->button_PurchaseShowRoom));
    playerInput->setScriptedMove({0, -1});
    const glm::vec3 before = player->transform().position();
    seconds(0.3);
    // More than 0.5 units in 0.3 s means real walking speed, above about 1.7 units per second, and
    // not a small settling of the body.
    EXPECT_GT(glm::length(player->transform().position() - before), 0.5f);
    playerInput->setScriptedMove({0, 0});
    frames(1);
    EXPECT_EQ(store->getInt("SHOWROOM_PurchasedId", 0), 0) << "backing out buys nothing";
    // The default is the starting balance, so the check holds whether the key is still unset or
    // was written with the same amount.
    EXPECT_EQ(store->getInt("COINS", 50000), 50000);

    hud->Button_PurchaseShowRoomClicked();
    ASSERT_TRUE(naming->input_ShowRoomName->insertText("Velvet Motors"));
    naming->Button_Save_ShowRoomName_Clicked();
    EXPECT_TRUE(gm->canPlayerMove);
    EXPECT_EQ(currentScreen(), OrvScreenName::Hud);
    EXPECT_FALSE(active(gm->button_PurchaseShowRoom));
    EXPECT_EQ(store->getString("SHOWROOM_NAME", ""), "Velvet Motors");
    // The showroom costs 40000: 50000 - 40000 = 10000. With -1 as the default, a purchase that
    // failed to store the balance would show up here.
    EXPECT_EQ(store->getInt("COINS", -1), 10000);
    // Now owned but still closed, so the door's zone takes over from the sign.
    EXPECT_TRUE(doorZone->activeSelf());

    playerInput->setScriptedMove({1, 0});
    const glm::vec3 at = player->transform().position();
    seconds(0.5);
    EXPECT_GT(glm::length(player->transform().position() - at), 1.0f);
}

TEST_F(InteractionsTest, SavingAPriceWhileStandingAtTheRampTurnsBuyIntoEditWithin02s) {
    buildShowroom();
    moveTo(player, ramp0Spot);
    ASSERT_TRUE(active(gm->button_PurchaseVehicle));

    // The price is written straight to the store, which does not tell the zone. The buttons change
    // only after the zone is re-armed by the next call.
    store->setFloat("SalePrice0", 6200.0f);
    zoneOf(ramp0)->Enable_Disable_Trigger();
    // The zone is off for 0.2 s. At 0.15 s the old button has to be there still, and at 0.15 + 0.1
    // = 0.25 s the zone is on again and has found the player, who has not moved.
    seconds(0.15);
    EXPECT_TRUE(active(gm->button_PurchaseVehicle)) << "the zone is still off";
    seconds(0.1);
    EXPECT_FALSE(active(gm->button_PurchaseVehicle));
    EXPECT_TRUE(active(gm->button_EditVehiclePrice));
    EXPECT_TRUE(active(gm->vehicleRotatorButtons));
    EXPECT_FALSE(active(gm->button_ShowHandRamp));

    ASSERT_TRUE(gm->button_EditVehiclePrice->press());
    EXPECT_TRUE(gm->isEditVehiclePrice);
    EXPECT_EQ(currentScreen(), OrvScreenName::SetVehiclePrice);

    // After a sale (both keys cleared to the integer 0) it turns back.
    gui->Back();
    // Written as an integer over a key that held a float. The ramp has to read this as having no
    // price and so as empty.
    store->setInt("SalePrice0", 0);
    zoneOf(ramp0)->Enable_Disable_Trigger();
    seconds(0.25);
    EXPECT_TRUE(active(gm->button_PurchaseVehicle));
    EXPECT_FALSE(active(gm->button_EditVehiclePrice));
    EXPECT_FALSE(active(gm->vehicleRotatorButtons));
}

TEST_F(InteractionsTest, ZoneHiddenDuringItsReArmListensAgainWhenShown) {
    buildShowroom();
    InteractableItems* zone = zoneOf(ramp0);
    zone->Enable_Disable_Trigger();
    frames(1);
    // Hidden one frame into the 0.2 s wait and kept hidden for 0.5 s, so the moment for switching
    // on again passes while the zone is inactive. Showing it has to restore the listening by
    // itself, or the ramp would stay dead.
    zone->object()->setActive(false);
    seconds(0.5);
    zone->object()->setActive(true);
    moveTo(player, ramp0Spot);
    EXPECT_TRUE(active(gm->button_PurchaseVehicle));
}

// Ramps placed side by side have zones that overlap where they meet: a player who walks from
// one into the other steps out of the first while standing in the second.
TEST_F(InteractionsTest, SteppingOutOfOneOfTwoOverlappingRampZonesKeepsTheOthersButtons) {
    // buildShowroom() is not used, because it would move the ramps to x = -7 and x = 7. Here they
    // stand 4.4 units apart so that their zones meet, and the fixture's ramp pointers stay null.
    store->setInt("RampNumber", 2);
    StoredRamp(0).setPosition({-2.2f, 0, 8});
    StoredRamp(1).setPosition({2.2f, 0, 8});
    StoredRamp(1).setSalePrice(6200.0f);
    build();
    runUntil(1.5);
    sr::SceneObject* empty = find("Ramp0");
    sr::SceneObject* priced = find("Ramp1");
    ASSERT_TRUE(empty && priced);
    const glm::vec3 emptySpot = spotOf(zoneOf(empty)->object()), pricedSpot = spotOf(zoneOf(priced)->object());
    // The midpoint is only a likely place for the overlap. The holdsPlayer() check in the loop
    // confirms that both zones really contain it.
    const glm::vec3 between = (emptySpot + pricedSpot) * 0.5f;
    struct Case {
        const char* walk;
        glm::vec3 from;
        glm::vec3 to;
        sr::SceneObject* ramp;  // the one the player ends at
    };
    // The first two walks end in the zone entered second. The third goes back to the first, whose
    // buttons must return although its zone was never left.
    for (const Case& c : {Case{"empty to priced", emptySpot, pricedSpot, priced}, Case{"priced to empty", pricedSpot, emptySpot, empty},
                          Case{"into both and back", emptySpot, emptySpot, empty}}) {
        SCOPED_TRACE(c.walk);
        // Starts each walk outside both zones, so buttons from the walk before cannot carry over.
        moveTo(player, kAway);
        moveTo(player, c.from);
        moveTo(player, between);
        ASSERT_TRUE(zoneOf(empty)->holdsPlayer() && zoneOf(priced)->holdsPlayer()) << "the zones do not overlap here";
        moveTo(player, c.to);
        EXPECT_EQ(gm->currentRamp.get(), c.ramp);
        // Exactly one of the two buttons may show. If the zone left last simply cleared the shared
        // buttons, both checks could not hold: the ramp the player stands at would lose its own.
        EXPECT_EQ(active(gm->button_PurchaseVehicle), c.ramp == empty);
        EXPECT_EQ(active(gm->button_EditVehiclePrice), c.ramp == priced);
        EXPECT_FALSE(active(gm->button_ShowHandRamp));
        // The buttons act for the ramp the player stands at.
        ASSERT_TRUE((c.ramp == empty ? gm->button_PurchaseVehicle : gm->button_EditVehiclePrice)->press());
        EXPECT_EQ(currentScreen(), c.ramp == empty ? OrvScreenName::SelectVehicle : OrvScreenName::SetVehiclePrice);
        // The press opened a screen. Going back returns to the display before the next walk.
        gui->Back();
    }
    // Out of both: nothing of either is left.
    moveTo(player, kAway);
    EXPECT_FALSE(active(gm->button_PurchaseVehicle));
    EXPECT_FALSE(active(gm->button_EditVehiclePrice));
}

TEST_F(InteractionsTest, UpgradeZoneOffersItsButtonAndThePriceIsExactly50000) {
    struct Case {
        int coins;
        bool bought;
    };
    // The exact price and one coin less. With 50000 the purchase goes through and leaves 0; with
    // 49999 nothing is taken and the store opens.
    for (Case c : {Case{50000, true}, Case{49999, false}}) {
        SCOPED_TRACE(c.coins);
        // The first case stores UpgradedShowRoom, so the second needs a fresh save. The coins are
        // written after the restart, which would otherwise drop them, and before the scene is
        // built.
        restart(Save::Fresh);
        store->setInt("COINS", c.coins);
        buildShowroom();

        moveTo(player, upgradeSpot);
        ASSERT_TRUE(active(gm->button_UpgradeShowRoom));
        ASSERT_TRUE(gm->button_UpgradeShowRoom->press());
        EXPECT_EQ(store->getInt("UpgradedShowRoom", 0), c.bought ? 1 : 0);
        EXPECT_EQ(store->getInt("COINS", -1), c.bought ? 0 : c.coins);
        EXPECT_EQ(upgradeDoor->getBool("Open"), c.bought);
        EXPECT_EQ(upgradeZone->activeSelf(), !c.bought);
        // Expected to be hidden in both cases, for different reasons: once bought, the offer is
        // over; when refused, the store covers the display, so the second half of the condition is
        // false.
        EXPECT_EQ(active(gm->button_UpgradeShowRoom), !c.bought && currentScreen() == OrvScreenName::Hud);
        EXPECT_EQ(currentScreen(), c.bought ? OrvScreenName::Hud : OrvScreenName::Store);
    }
}

TEST_F(InteractionsTest, LeavingTheUpgradeAreaTakesItsButtonAway) {
    buildShowroom();
    moveTo(player, upgradeSpot);
    EXPECT_TRUE(active(gm->button_UpgradeShowRoom));
    moveTo(player, kAway);
    EXPECT_FALSE(active(gm->button_UpgradeShowRoom));
}

// ---- offers at a ramp

class OfferTest : public InteractionsTest {
protected:
    // Ramp 0 holds a vehicle priced 6000 with an open offer half way between two integers.
    void SetUp() override {
        // The base set-up comes first, before the keys are written. Price and offer have to be
        // stored before the build, since the ramp restores its vehicle and offer from them.
        InteractionsTest::SetUp();
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setFloat("SalePrice0", 6000.0f);
        // An exact half shows which rounding is used: to even gives 5800, rounding up would give
        // 5801.
        store->setFloat("OfferPrice0", 5800.5f);
        buildShowroom();
        seconds(0.3);  // the ramp restores itself 0.2 s after its first frame
        r = ramp0->get<RampHandler>();
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use r without
        // checking it.
        ASSERT_TRUE(r->haveVehicle);
        ASSERT_TRUE(r->sprite_Offer->activeSelf());
        r->canClientMakeOffer = false;  // the client who made the offer
        // Moved in last, because the zone chooses its buttons on entry and the offer has to be
        // open by then.
        moveTo(player, ramp0Spot);
    }
    std::size_t clients() const {
        std::size_t n = 0;
        // Objects already marked for destruction are still in the scene's list, so they are left
        // out. The condition adds 0 or 1 for each object.
        for (auto& o : sr::Scene::current().objects()) n += o->compareTag("Client") && !o->destroyPending();
        return n;
    }
    // Belongs to the scene built in SetUp. After another build the handler has to be looked up
    // again.
    RampHandler* r = nullptr;
};

TEST_F(OfferTest, EnteringARampWithAnOpenOfferShowsTheOfferAndRotationButtons) {
    EXPECT_TRUE(active(gm->button_OfferAccept));
    EXPECT_TRUE(active(gm->button_OfferReject));
    EXPECT_TRUE(active(gm->button_Rotate_Pos));
    EXPECT_TRUE(active(gm->button_Rotate_Neg));
    EXPECT_TRUE(active(gm->button_EditVehiclePrice));
    moveTo(player, kAway);
    for (auto* b : {&gm->button_OfferAccept, &gm->button_OfferReject, &gm->button_Rotate_Pos, &gm->button_Rotate_Neg,
                    &gm->button_EditVehiclePrice})
        EXPECT_FALSE(active(*b));
}

// The heads-up display answers the controller of the scene it belongs to: in a scene started
// again, the new controller's requests still reach a display.
TEST_F(OfferTest, TheOfferButtonsAnswerTheControllerOfASceneStartedAgain) {
    moveTo(player, kAway);
    // A second build without a restart. It rewrites just the number of ramps and their positions,
    // so the stored price and offer survive and the new ramp 0 comes up with its offer open.
    buildShowroom();
    seconds(0.3);
    // Looked up again because r still refers to the ramp of the earlier scene.
    find("Ramp0")->get<RampHandler>()->canClientMakeOffer = false;
    moveTo(player, ramp0Spot);
    EXPECT_TRUE(active(gm->button_OfferAccept));
    EXPECT_TRUE(active(gm->button_OfferReject));
    moveTo(player, kAway);
    EXPECT_FALSE(active(gm->button_OfferAccept));
    EXPECT_FALSE(active(gm->button_Rotate_Pos));
}

TEST_F(OfferTest, AcceptingPaysTheOfferRoundedToEvenAndEmptiesTheRamp) {
    hud->Button_OfferAccept();
    // 50000 to start with plus 5800 makes 55800.
    EXPECT_EQ(store->getInt("COINS", -1), 55800) << "5800.5 pays 5800";
    EXPECT_EQ(store->getInt("SalePrice0", -1), 0) << "cleared to the integer 0";
    EXPECT_EQ(store->getInt("OfferPrice0", -1), 0);
    EXPECT_EQ(r->text_VehicleSalePrice->text, "0");
    EXPECT_EQ(r->text_VehicleOffer->text, "0");
    EXPECT_FALSE(r->sprite_Offer->activeSelf());
    EXPECT_FALSE(r->particle_OnOffer->activeSelf());
    EXPECT_FALSE(r->rampVehicleHandler->vehicleList[0].vehicleObject->activeSelf());
    EXPECT_TRUE(r->canClientMakeOffer);
    EXPECT_FALSE(active(gm->button_OfferAccept));
    EXPECT_FALSE(active(gm->button_Rotate_Pos));

    // The zone re-detects the player standing in it: the empty ramp's buy button.
    seconds(0.25);
    EXPECT_TRUE(active(gm->button_PurchaseVehicle));
    EXPECT_FALSE(active(gm->button_EditVehiclePrice));
    // The balance is stored at once, but its caption is given about a second, 0.25 + 0.8 s, to
    // reach the new amount.
    seconds(0.8);
    EXPECT_EQ(hud->text_totalCash->text, "55,800");
}

TEST_F(OfferTest, RejectingKeepsThePriceClearsTheOfferAndSendsTheNextClient) {
    // Armed before the rejection, so that the rejection is what shows the interstitial. The count
    // must be exactly one.
    armInterstitial();
    hud->Button_OfferReject();
    EXPECT_EQ(store->getInt("COINS", 50000), 50000);
    EXPECT_EQ(store->getFloat("SalePrice0", -1.0f), 6000.0f);
    EXPECT_EQ(store->getInt("OfferPrice0", -1), 0);
    EXPECT_EQ(r->text_VehicleSalePrice->text, "6000");
    EXPECT_EQ(r->text_VehicleOffer->text, "0");
    EXPECT_FALSE(r->sprite_Offer->activeSelf());
    EXPECT_EQ(clients(), 1u) << "the next client, sent at once";
    // Still closed to offers although the old one is gone, because the client just sent now has
    // the turn. After an accepted offer the flag is true instead.
    EXPECT_FALSE(r->canClientMakeOffer);
    EXPECT_FALSE(active(gm->button_OfferAccept));
    EXPECT_EQ(fakeAds->interstitialsShown, 1);
    seconds(0.25);
    EXPECT_TRUE(active(gm->button_EditVehiclePrice)) << "still for sale";
    EXPECT_FALSE(active(gm->button_OfferAccept));
}

TEST_F(OfferTest, AcceptWithNoOpenOfferGivesNothingAway) {
    // Rejecting closes the offer but keeps the vehicle and its price. Accept_ClientOffer() is then
    // called directly, since its button is hidden, and must neither pay nor clear the price.
    hud->Button_OfferReject();
    const int coins = store->getInt("COINS", 50000);
    gm->Accept_ClientOffer();
    EXPECT_EQ(store->getInt("COINS", 50000), coins);
    EXPECT_EQ(store->getFloat("SalePrice0", -1.0f), 6000.0f);
}

// ---- the automatic door

TEST_F(InteractionsTest, AutomaticDoorFollowsThePlayerOnly) {
    build();
    sr::SceneObject* door = find("OfficeDoor");
    ASSERT_NE(door, nullptr);
    auto* anim = door->get<sr::AnimationController>();
    const glm::vec3 doorFront = spotOf(door);
    sr::SceneObject* client = nullptr;
    {
        sr::BuildScope scope;
        client = makeClient(kAway);
    }
    // The client goes first, while the sound count is still 0, so an opening caused by the client
    // could not be mistaken for the player's.
    moveTo(client, doorFront);
    EXPECT_FALSE(anim->getBool("DoorOpen"));
    EXPECT_EQ(sounds(SoundType::DoorOPen), 0);
    moveTo(client, kAway);

    moveTo(player, doorFront);
    EXPECT_TRUE(anim->getBool("DoorOpen"));
    EXPECT_FALSE(anim->getBool("DoorClose"));
    EXPECT_EQ(sounds(SoundType::DoorOPen), 1);
    moveTo(player, kAway);
    EXPECT_FALSE(anim->getBool("DoorOpen"));
    EXPECT_TRUE(anim->getBool("DoorClose"));
    // Closing plays SoldVehicle, not DoorOPen, so this is the count that tells whether the leaving
    // was heard.
    EXPECT_EQ(sounds(SoundType::SoldVehicle), 1);
}

// ---- the glow pulse

class GlowTest : public ShowroomSceneTest {
protected:
    void SetUp() override {
        ShowroomSceneTest::SetUp();
        build();
        {
            sr::BuildScope scope;
            // Replaces the controller's glow before the components are added, because they take up
            // the controller's material. Added earlier, they would hold another one and the tests
            // would watch the wrong alpha.
            gm->glowMaterial = sr::Material::make("glow", {1.0f, 0.8f, 0.2f, 0.5f}, true);
            // A reference to the array's pointer, so that the assignment in the loop fills meshes
            // itself.
            for (auto*& m : meshes) {
                auto* o = sr::SceneObject::create("Glowing");
                m = o->add<sr::MeshRenderer>(sr::Primitive::Box, glm::vec3(1), base);
            }
        }
        a = meshes[0]->object()->add<GlowMaterial>();
        b = meshes[1]->object()->add<GlowMaterial>();
        frames(1);
    }
    // No pulse runs: the glow's alpha stays where it is for a second.
    void expectGlowHolds(const char* why) {
        // One second is a deliberate length. Counted from a step, a running pulse would make three
        // more, at 0.3, 0.6 and 0.9 s, and end on the other alpha. After 0.6 s it would be back at
        // the first value and look as if it had stopped.
        const float alpha = gm->glowMaterial->color.a;
        seconds(1.0);
        EXPECT_FLOAT_EQ(gm->glowMaterial->color.a, alpha) << why;
    }
    // Both meshes share this one material, and the tests compare it by pointer. The glow is added
    // beside it and must not replace it.
    sr::MaterialPtr base = sr::Material::make("base");
    sr::MeshRenderer* meshes[2] = {};
    GlowMaterial* a = nullptr;
    GlowMaterial* b = nullptr;
};

TEST_F(GlowTest, PulsesTheSharedGlowEvery03sOfRealTime) {
    ASSERT_EQ(a->glowMat, gm->glowMaterial);
    sr::Time::setTimeScale(0);  // real time: the pulse runs on in a paused game
    // Two objects glow at once on one material. The alpha still has to change once per 0.3 s, as
    // the table below expects; two flips per step would cancel out.
    a->AddGlow();
    b->AddGlow();
    ASSERT_EQ(meshes[0]->materials.size(), 2u);
    EXPECT_EQ(meshes[0]->materials.back(), gm->glowMaterial);
    EXPECT_EQ(meshes[0]->materials.front(), base);

    // The first value is the alpha the material was made with, since adding the glow does not
    // change it at once. Then it alternates: 0.9 after 0.3 s, 0.4 after 0.6 s, and so on.
    const float expected[] = {0.5f, 0.9f, 0.4f, 0.9f, 0.4f};
    for (int step = 0; step < 5; ++step) {
        EXPECT_FLOAT_EQ(gm->glowMaterial->color.a, expected[step]) << "after " << step * 0.3 << " s";
        EXPECT_FLOAT_EQ(gm->glowMaterial->color.r, 1.0f);
        EXPECT_FLOAT_EQ(gm->glowMaterial->color.g, 0.8f);
        seconds(0.3);
        // One more frame, so that a step due right at the 0.3 s mark has been made before the
        // alpha is read.
        frames(1);
    }
    EXPECT_EQ(a->color, gm->glowMaterial->color);

    a->RemoveGlow();
    b->RemoveGlow();
    EXPECT_EQ(meshes[0]->materials, std::vector<sr::MaterialPtr>{base});
    expectGlowHolds("the pulse stopped");
}

TEST_F(GlowTest, RepeatedOrUnmatchedCallsNeverTouchTheMeshesOwnMaterials) {
    // Removing a glow that was never added must leave the list alone. Simply dropping the last
    // material would take the mesh's own one here.
    a->RemoveGlow();
    EXPECT_EQ(meshes[0]->materials, std::vector<sr::MaterialPtr>{base});
    a->AddGlow();
    a->AddGlow();
    EXPECT_EQ(meshes[0]->materials.size(), 2u);
    // One removal undoes both additions, since the second AddGlow() added nothing. The second
    // removal then meets a list without the glow.
    a->RemoveGlow();
    a->RemoveGlow();
    EXPECT_EQ(meshes[0]->materials, std::vector<sr::MaterialPtr>{base});
    expectGlowHolds("no pulse was left running");
}

TEST_F(GlowTest, HidingAGlowingObjectResumesItsPulseWhenShown) {
    a->AddGlow();
    a->object()->setActive(false);
    a->object()->setActive(true);
    // Past the first step at 0.3 s and well before the second at 0.6 s, so a resumed pulse reads
    // 0.9 while one that died on hiding would still read 0.5.
    seconds(0.35);
    EXPECT_FLOAT_EQ(gm->glowMaterial->color.a, 0.9f);
}

// ---- the panel companion

TEST_F(ShowroomSceneTest, DisabledOtherObjectSwitchesItsObjectsByMode) {
    using B = DisabledOtherObject::ObjectBehavior;
    struct Case {
        B mode;
        // The stored CanShowRampButton counts only when this is true. The row Disable, false, 0
        // still gives the other object back on hiding; with true and 0 it stays hidden.
        bool rampButton;
        int canShowRampButton;
        // other object's state after: start (both shown), this shown, this hidden
        bool afterShow, afterHide;
        // The second object is switched off by DisableOnly alone; in the other two modes it keeps
        // its state.
        bool secondAfterShow;
    };
    // Enabler makes the other object follow this one. Disable does the opposite and gives it back
    // on hiding. DisableOnly switches it off and leaves it off.
    const Case cases[] = {
        {B::Enabler, false, 1, true, false, true},     {B::Enabler, true, 1, true, false, true},
        {B::Enabler, true, 0, false, false, true},     {B::Disable, false, 0, false, true, true},
        {B::Disable, true, 1, false, true, true},      {B::Disable, true, 0, false, false, true},
        {B::DisableOnly, false, 1, false, false, false},
    };
    build();
    for (const Case& c : cases) {
        // Packs the row into one number: the mode in the hundreds, the ramp flag in the tens, the
        // stored value in the units. A trace ending in 10 is a ramp button with a stored 0.
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.rampButton * 10 + c.canShowRampButton);
        store->setInt("CanShowRampButton", c.canShowRampButton);
        sr::SceneObject *self = nullptr, *other = nullptr, *second = nullptr;
        {
            sr::BuildScope scope;
            other = sr::SceneObject::create("other");
            second = sr::SceneObject::create("second");
            self = sr::SceneObject::create("self");
            // Made inactive before the component is added, so that its fields are all set by the
            // time it is shown for the first time.
            self->setActive(false);
            auto* d = self->add<DisabledOtherObject>();
            d->disabledObject = other;
            d->disableObject2 = second;
            d->currentObjectBehavior = c.mode;
            d->isRampButtonHave = c.rampButton;
        }
        // Starts from the state opposite to the one the mode normally brings about, so a component
        // that did nothing would fail in the rows that expect a change.
        other->setActive(c.mode == B::Enabler ? false : true);
        self->setActive(true);
        EXPECT_EQ(other->activeSelf(), c.afterShow);
        EXPECT_EQ(second->activeSelf(), c.secondAfterShow);
        self->setActive(false);
        EXPECT_EQ(other->activeSelf(), c.afterHide);
    }
}

}  // namespace
}  // namespace interactions_test

// ---- the gameplay scene as it is configured

namespace scene_test {
namespace {

class GameplaySceneTest : public game_test::GameTest {
protected:
    // Dereferences the instance without a check, so call it only after start().
    GameManager& gm() const { return *GameManager::Instance.get(); }
    // Places the body directly instead of walking it, then runs three frames so that the zones can
    // notice the change before the test looks.
    void placePlayer(glm::vec3 at) {
        gm().fpsPlayer->get<sr::FirstPersonWalker>()->placeAt(at);
        frames(3);
    }
};

TEST_F(GameplaySceneTest, HudLayoutPutsTheBalanceTopRightAndTheContextButtonsBottomRight) {
    start();
    frames(2);
    auto* hud = Screen_GameplayHUD::Instance.get();
    ASSERT_NE(hud, nullptr);
    const sr::Rect coins = hud->text_totalCash->screenRect();
    // The limits are fractions of the reference size. The y axis runs downwards: a small max.y
    // means near the top, a large min.y in the lower half.
    EXPECT_GT(coins.min.x, sr::kReferenceWidth * 0.6f);
    EXPECT_LT(coins.max.y, sr::kReferenceHeight * 0.2f);
    EXPECT_GE(hud->text_totalCash->fontSize, 60.0f);
    for (auto* b : {&gm().button_PurchaseVehicle, &gm().button_EditVehiclePrice, &gm().button_Open_Close_ShowRoom,
                    &gm().button_PurchaseShowRoom, &gm().button_UpgradeShowRoom, &gm().button_ShowHandRamp}) {
        const sr::Rect r = (*b)->screenRect();
        EXPECT_GT(r.min.x, sr::kReferenceWidth * 0.6f) << (*b)->object()->name();
        EXPECT_GT(r.min.y, sr::kReferenceHeight * 0.5f) << (*b)->object()->name();
        EXPECT_GE(r.height(), 100.0f) << "big enough for a thumb";
    }
    ASSERT_TRUE(hud->image_CashPrefab);
    // The list has to hold at least as many targets as there are notes to fly.
    EXPECT_GE(hud->transform_cashList.size(), static_cast<std::size_t>(hud->totalInstantiatedCash));
}

TEST_F(GameplaySceneTest, ForSaleSignBoardPulsesWithTheSharedGlow) {
    start();
    auto* board = find("showRoomPurchase/SignBoard");
    ASSERT_NE(board, nullptr);
    auto* mesh = board->get<sr::MeshRenderer>();
    ASSERT_EQ(mesh->materials.size(), 2u);
    EXPECT_EQ(mesh->materials.back(), gm().glowMaterial);
    std::set<float> alphas;
    for (int i = 0; i < 6; ++i) {
        // Samples at 0.35, 0.65, 0.95 s and so on, each 0.05 s after a step of the pulse. The
        // first step has passed by then, so the starting alpha does not enter the set, and just
        // the two pulse values remain.
        runUntil(0.35 + 0.3 * i);
        alphas.insert(gm().glowMaterial->color.a);
    }
    EXPECT_EQ(alphas, (std::set<float>{0.4f, 0.9f}));
}

TEST_F(GameplaySceneTest, OfficeDoorOpensForThePlayerAndClosesBehindThem) {
    store->setInt("SHOWROOM_PurchasedId", 1);
    store->setInt("CanShowRoomOpen", 1);
    start();
    auto* door = find("OfficeDoor");
    ASSERT_NE(door, nullptr);
    auto* anim = door->get<sr::AnimationController>();
    // Read before the player comes near, as the reference for both the open and the closed
    // position.
    const glm::vec3 closed = find("OfficeDoor/OfficeDoorLeaf")->transform().localPosition();
    placePlayer(door->transform().position() + glm::vec3(0, 0, -1.2f));
    EXPECT_TRUE(anim->getBool("DoorOpen"));
    // The flag changes at once but the leaf needs time to slide. By 2.0 s it has to be more than
    // one unit along its local x axis, and by 3.5 s back where it began.
    runUntil(2.0);
    EXPECT_GT(find("OfficeDoor/OfficeDoorLeaf")->transform().localPosition().x, closed.x + 1.0f);
    placePlayer({0, 0, 6});
    EXPECT_TRUE(anim->getBool("DoorClose"));
    runUntil(3.5);
    EXPECT_NEAR(find("OfficeDoor/OfficeDoorLeaf")->transform().localPosition().x, closed.x, 1e-3f);
}

TEST_F(GameplaySceneTest, AmountsInCaptionsUseThePlayersSeparatorAndFixedTextsStayPlain) {
    struct SeparatorForTheTest {
        // Set in the constructor and undone in the destructor, so the separator is restored
        // however the test ends and does not leak into others. It is in place before start(), so
        // captions written during the build use it too.
        SeparatorForTheTest() { sr::NumberFormat::overrideSeparator("."); }
        ~SeparatorForTheTest() { sr::NumberFormat::overrideSeparator(std::nullopt); }
    } separator;
    start();
    // Amounts from 1000 up show the separator, so +500 reads the same either way. The last two
    // rows stay without one in spite of the override.
    const std::pair<const char*, const char*> cases[] = {
        {"Button_WatchAd/Text", "WATCH AD +500"},
        {"button_BonusVideoAd/Text", "BONUS +2.500"},
        {"button_UpgradeShowRoom/Text", "UPGRADE 50.000"},
        {"button_HandRamp_Ok/Text", "PLACE HERE 2.000"},
        {"ShowRoom_Purchase/Box/Price", "Price: 40.000 coins"},
        // Written as the game's rules fix them: the decimal text of the price and the balance.
        {"text_ShowRoomPurchaseText", "Buy: 40000"},
        {"text_totalCash", "50000"},
    };
    for (const auto& [path, shown] : cases) EXPECT_EQ(text(path), shown) << path;
}

// The sign used to stand until the scene was loaded again.
TEST_F(GameplaySceneTest, TheForSaleSignGoesTheMomentTheShowroomIsBought) {
    start();
    ASSERT_TRUE(active("showRoomPurchase"));
    // Opens the naming panel directly, so the test does not depend on walking to the sign.
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::ShowRoom_Purchase);
    // The result says whether the button took the press, not whether the purchase succeeded: the
    // press with an empty name returns true as well.
    auto press = [](const char* path) { return find(path)->get<sr::Button>()->press(); };
    ASSERT_TRUE(press("ShowRoom_Purchase/Box/Button_Save_ShowRoomName_Clicked"));
    EXPECT_TRUE(active("showRoomPurchase")) << "an empty name buys nothing";
    EXPECT_NE(text("text_Warning"), "") << "and says so";
    ASSERT_TRUE(find("input_ShowRoomName")->get<sr::InputField>()->insertText("Velvet Motors"));
    EXPECT_EQ(text("text_Warning"), "") << "the warning goes once a name is typed";
    ASSERT_TRUE(press("ShowRoom_Purchase/Box/Button_Save_ShowRoomName_Clicked"));
    EXPECT_EQ(store->getInt("SHOWROOM_PurchasedId", 0), 1);
    // Checked before another frame runs, so the purchase itself has to remove the sign. The check
    // two frames later shows that nothing brings it back.
    EXPECT_FALSE(active("showRoomPurchase"));
    frames(2);
    EXPECT_FALSE(active("showRoomPurchase"));
}

TEST_F(GameplaySceneTest, PlacementAreasLightUpWhileTheGhostRampIsCarried) {
    // Owned and open, so the scene starts with the sale and the door already behind the player.
    store->setInt("SHOWROOM_PurchasedId", 1);
    store->setInt("CanShowRoomOpen", 1);
    start();
    EXPECT_FALSE(active("disabledObject"));
    gm().Show_HandRamp();
    EXPECT_TRUE(active("disabledObject"));
    gm().Hide_HandRamp();
    EXPECT_FALSE(active("disabledObject"));
}

}  // namespace
}  // namespace scene_test
