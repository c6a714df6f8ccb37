#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineFixture.h"
#include "game/GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/physics/Volume.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/store/StoredSettings.h"
#include "engine/tween/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/Ads/AdsImplement.h"
#include "game/Ads/AdsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreen.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/PlayerController.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"

namespace interactions_test {

// An ad network that serves whatever it is asked for and counts what it showed.
class FakeAds : public AdsImplement {
public:
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int bannersShown = 0;
    int rectanglesHidden = 0;
    void ShowInterstitial() override { ++interstitialsShown; }
    void ShowRewarded() override { ++rewardedShown; }
    void ShowBanner() override { ++bannersShown; }
    void HideRectangle() override { ++rectanglesHidden; }
};

// A small gameplay scene built by hand: the managers the HUD and the zones talk to, the HUD
// panel with GameManager's buttons and hints, a few other panels to open, the player body and
// zones placed by the test. Sounds are recorded by clip name, which is the sound type's name.
class ShowroomSceneTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sr::NumberFormat::overrideSeparator(",");
    }
    void TearDown() override {
        GameTest::TearDown();
        sr::NumberFormat::overrideSeparator(std::nullopt);
    }

    // Builds the scene; `extra` adds the test's own objects inside the same build.
    template <class Extra>
    void build(Extra extra) {
        {
            sr::BuildScope scope;
            makeManagers();
            makeCanvas();
            makeGameManager();
            makePlayer();
            extra();
        }
        frames(2);  // first frames: the navigator shows the HUD, the ads mediator starts
    }
    void build() {
        build([] {});
    }

    void seconds(double s, double dt = 1.0 / 60) { frames(static_cast<int>(s / dt + 0.5), dt); }

    // ---- pieces

    sr::SceneObject* makeZone(const std::string& name, InteractableItems::ItemName kind, glm::vec3 pos,
                              sr::SceneObject* parent = nullptr) {
        auto* o = sr::SceneObject::create(name, parent);
        o->transform().setPosition(pos);
        o->add<sr::Volume>(glm::vec3(2.0f), /*trigger=*/true);
        o->add<InteractableItems>()->currentItem = kind;
        return o;
    }
    // A ramp root with its zone "RampZone<id>" around it, its price labels, offer marker and
    // effects, and the child "Vehicles" with a one-model catalogue.
    sr::SceneObject* makeRamp(int id, glm::vec3 pos) {
        auto* root = sr::SceneObject::create(RampHandler::Key("Ramp", id));
        root->transform().setPosition(pos);
        auto* handler = root->add<RampHandler>();
        handler->RampID = id;
        auto* vehicles = sr::SceneObject::create("Vehicles", root);
        auto* catalogue = vehicles->add<VehicleHandler>();
        auto* model = sr::SceneObject::create("Coupe", vehicles);
        model->setActive(false);
        Vehicle coupe;
        coupe.vehicleObject = model;
        coupe.vehicleName = "Coupe";
        coupe.vehiclePrice = 5000;
        catalogue->vehicleList.vehicles.push_back(coupe);
        handler->rampVehicleHandler = catalogue;
        auto part = [&](const char* name) {
            auto* o = sr::SceneObject::create(name, root);
            o->setActive(false);
            return o;
        };
        handler->sprite_Offer = part("sprite_Offer");
        handler->particle_OnOffer = part("particle_OnOffer");
        handler->particle_VehicleSold = part("particle_VehicleSold");
        handler->instructionArrows = part("instructionArrows");
        handler->text_VehicleSalePrice = sr::SceneObject::create("text_VehicleSalePrice", root)->add<sr::WorldLabel>();
        handler->text_VehicleOffer = sr::SceneObject::create("text_VehicleOffer", root)->add<sr::WorldLabel>();
        auto* zone = makeZone(RampHandler::Key("RampZone", id), InteractableItems::ItemName::Ramp, pos, root);
        handler->interactableItems = zone->get<InteractableItems>();
        return root;
    }
    // A trigger volume with a tag ("RampShow", "DummyRamp").
    sr::SceneObject* makeTagged(const std::string& name, const std::string& tag, glm::vec3 pos) {
        auto* o = sr::SceneObject::create(name);
        o->setTag(tag);
        o->transform().setPosition(pos);
        o->add<sr::Volume>(glm::vec3(2.0f), /*trigger=*/true);
        return o;
    }
    // A body that is not the player (a client).
    sr::SceneObject* makeClient(glm::vec3 pos) {
        auto* o = sr::SceneObject::create("Client");
        o->transform().setPosition(pos);
        auto* v = o->add<sr::Volume>(glm::vec3(0.6f, 1.8f, 0.6f));
        v->navObstacle = false;
        return o;
    }

    // Moves a body and lets the physics steps report what it touches now.
    void moveTo(sr::SceneObject* body, glm::vec3 pos) {
        body->transform().setPosition(pos);
        frames(2);
    }

    bool active(const sr::Ref<sr::Button>& b) const { return b && b->object()->activeInScene(); }
    bool active(const sr::Ref<sr::Image>& i) const { return i && i->object()->activeInScene(); }
    bool active(const sr::Ref<sr::SceneObject>& o) const { return o && o->activeInScene(); }

    int sounds(SoundType type) const {
        const std::string name = soundName(type);
        auto recs = sr::AudioSystem::current().silent()->records();
        return static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](auto& r) { return r.clip == name; }));
    }
    std::vector<double> soundTimes(SoundType type) const {
        const std::string name = soundName(type);
        std::vector<double> out;
        for (auto& r : sr::AudioSystem::current().silent()->records())
            if (r.clip == name) out.push_back(r.realtime);
        return out;
    }
    static int haptics(sr::HapticKind kind) {
        const auto& recs = sr::Haptics::records();
        return static_cast<int>(std::count_if(recs.begin(), recs.end(), [&](auto& r) { return r.kind == kind; }));
    }

    // Lets the next interstitial request be shown at once: an ad is loaded and the mediator's
    // spacing between interstitials does not hold it back.
    void armInterstitial() {
        ads->InterstitialLoaded(fakeAds);
        ads->timeInterstitialShown = -1;
    }
    void armRewarded() { ads->RewardedLoaded(fakeAds); }

    sr::SceneObject* panel(OrvScreenName name) const { return panels.at(static_cast<std::size_t>(name)); }
    OrvScreenName currentScreen() const { return gui->CURRENTSCREENNAME(); }

    static std::string soundName(SoundType type) {
        switch (type) {
            case SoundType::BUTTON: return "BUTTON";
            case SoundType::Button2: return "Button2";
            case SoundType::Achievement: return "Achievement";
            case SoundType::DoorOPen: return "DoorOPen";
            case SoundType::SoldVehicle: return "SoldVehicle";
            case SoundType::SmallPopup: return "SmallPopup";
            case SoundType::Collect: return "Collect";
            case SoundType::Footstep: return "Footstep";
        }
        return "?";
    }

    GameManager* gm = nullptr;
    Screen_GameplayHUD* hud = nullptr;
    GUIManager* gui = nullptr;
    AdsManager* ads = nullptr;
    FakeAds* fakeAds = nullptr;
    AppDataManager* data = nullptr;
    sr::SceneObject* hudPanel = nullptr;
    sr::SceneObject* topBar = nullptr;
    sr::SceneObject* player = nullptr;
    sr::FirstPersonInput* playerInput = nullptr;
    std::vector<sr::SceneObject*> panels = std::vector<sr::SceneObject*>(29, nullptr);

private:
    void makeManagers() {
        auto* sound = sr::SceneObject::create("OrvSoundManager");
        sound->add<sr::AudioSource>();
        auto* table = sound->add<OrvSoundManager>();
        for (SoundType t : {SoundType::BUTTON, SoundType::Button2, SoundType::Achievement, SoundType::DoorOPen,
                            SoundType::SoldVehicle, SoundType::SmallPopup, SoundType::Collect}) {
            OrvSound s;
            s.type = t;
            s.clips.push_back(sr::AudioClip::make(soundName(t), std::vector<float>(441, 0.1f)));
            table->sounds.push_back(s);
        }
        sr::SceneObject::create("OrvVibrationsManager")->add<OrvVibrationsManager>();
        data = sr::SceneObject::create("AppDataManager")->add<AppDataManager>();

        auto* adsObject = sr::SceneObject::create("AdsManager");
        fakeAds = adsObject->add<FakeAds>();
        ads = adsObject->add<AdsManager>();
        ads->bannerImplements.emplace_back(fakeAds);
        ads->rectangleImplement = fakeAds;
        ads->interstitialImplements.emplace_back(fakeAds);
        ads->rewardedImplements.emplace_back(fakeAds);
        ads->bannerReadyImplement = fakeAds;
    }

    void makeCanvas() {
        auto* canvas = sr::SceneObject::create("Canvas");
        canvas->add<sr::Canvas>();
        auto addPanel = [&](OrvScreenName name, bool first = false) {
            auto* p = sr::SceneObject::create(OrvScreenNameText(name), canvas);
            auto* s = p->add<OrvScreen>();
            s->screenName = name;
            s->firstScreen = first;
            panels[static_cast<std::size_t>(name)] = p;
            return p;
        };
        hudPanel = addPanel(OrvScreenName::Hud, true);
        hud = hudPanel->add<Screen_GameplayHUD>();
        auto* label = sr::SceneObject::create("text_totalCash", hudPanel);
        hud->text_totalCash = label->add<sr::TextLabel>();
        for (OrvScreenName n : {OrvScreenName::Pause, OrvScreenName::ShowRoom_Purchase, OrvScreenName::SelectVehicle,
                                OrvScreenName::SetVehiclePrice, OrvScreenName::Store})
            addPanel(n);
        topBar = sr::SceneObject::create("TopBar");
        topBar->add<TopBar>();
        gui = sr::SceneObject::create("GUIManager")->add<GUIManager>();
    }

    void makeGameManager() {
        auto* o = sr::SceneObject::create("GameManager");
        gm = o->add<GameManager>();
        // Sent copies are renamed Client<k>; the child "Client" marks them for the count.
        gm->clientList.emplace_back([] {
            auto* root = sr::SceneObject::create("ClientTemplate");
            sr::SceneObject::create("Client", root);
            return root;
        });
        auto button = [&](sr::Ref<sr::Button>& field, const char* name) {
            auto* b = sr::SceneObject::create(name, hudPanel);
            field = b->add<sr::Button>();
            b->setActive(false);
        };
        auto image = [&](sr::Ref<sr::Image>& field, const char* name) {
            auto* i = sr::SceneObject::create(name, hudPanel);
            field = i->add<sr::Image>();
            i->setActive(false);
        };
        button(gm->button_Open_Close_ShowRoom, "button_Open_Close_ShowRoom");
        button(gm->button_PurchaseShowRoom, "button_PurchaseShowRoom");
        button(gm->button_ShowHandRamp, "button_ShowHandRamp");
        button(gm->button_HandRamp_Ok, "button_HandRamp_Ok");
        button(gm->button_HandRamp_Cancel, "button_HandRamp_Cancel");
        button(gm->button_PurchaseVehicle, "button_PurchaseVehicle");
        button(gm->button_EditVehiclePrice, "button_EditVehiclePrice");
        button(gm->button_OfferAccept, "button_OfferAccept");
        button(gm->button_OfferReject, "button_OfferReject");
        button(gm->button_Rotate_Pos, "button_Rotate_Pos");
        button(gm->button_Rotate_Neg, "button_Rotate_Neg");
        button(gm->button_UpgradeShowRoom, "button_UpgradeShowRoom");
        button(gm->button_BonusVideoAd, "button_BonusVideoAd");
        image(gm->image_Pointer, "image_Pointer");
        image(gm->tutorial_OpenDoor, "tutorial_OpenDoor");
        image(gm->tutorial_PurchaseShowRoom, "tutorial_PurchaseShowRoom");
        image(gm->tutorial_PurchaseVehicle, "tutorial_PurchaseVehicle");
        image(gm->tutorial_RampShow, "tutorial_RampShow");
        image(gm->tutorial_RampOk, "tutorial_RampOk");
        auto* rotators = sr::SceneObject::create("vehicleRotatorButtons", hudPanel);
        rotators->setActive(false);
        gm->vehicleRotatorButtons = rotators;
        auto* ghost = sr::SceneObject::create("handvehicleRamp");
        ghost->setActive(false);
        gm->handvehicleRamp = ghost;
        // The guided ramp tutorial's marker, shown by the door when "DummyRamp" is 0.
        auto* dummy = sr::SceneObject::create("dummyRamp");
        dummy->setActive(false);
        gm->dummyRamp = dummy;
    }

    void makePlayer() {
        player = sr::SceneObject::create("fpsPlayer");
        player->setTag("Player");
        player->transform().setPosition({0, 0, -50});
        auto* body = player->add<sr::Volume>(glm::vec3(0.7f, 1.8f, 0.7f));
        body->navObstacle = false;
        playerInput = player->add<sr::FirstPersonInput>();
        playerInput->movementAllowed = [] {
            GameManager* g = GameManager::Instance.get();
            return !g || g->canPlayerMove;
        };
        player->add<sr::FirstPersonWalker>();
        player->add<PlayerController>();
        gm->fpsPlayer = player;
    }
};

}  // namespace interactions_test
