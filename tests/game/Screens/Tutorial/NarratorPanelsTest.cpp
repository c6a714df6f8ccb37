// The narrator's panels and the showroom purchase in the real gameplay scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureKind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Tutorial/Screen_GirlBigPanel.h"
#include "game/Screens/Tutorial/Screen_SmallGirl_InfoPanel.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"

namespace {

using game_test::GameTest;

// The fixture seeds nothing itself: each test writes the keys it needs and then starts the scene.
class NarratorPanelsTest : public GameTest {
protected:
    static OrvScreenName panel() { return GUIManager::Instance->CURRENTSCREENNAME(); }
    // A missing object, a missing Button and a refused press all give false, so a test that
    // asserts on it stops at the step that failed.
    static bool press(const std::string& path) {
        sr::SceneObject* o = find(path);
        return o && o->get<sr::Button>() && o->get<sr::Button>()->press();
    }
    // Plays of clips whose name begins with `clip` ("click" counts every click variant).
    static int plays(const std::string& clip) {
        // rfind with position 0 can match only at the start, which makes it a prefix test, and
        // each true adds one. The records pile up while the scene runs, so a test about a single
        // press compares with a count taken just before it.
        int n = 0;
        for (const auto& r : sr::AudioSystem::current().silent()->records()) n += r.clip.rfind(clip, 0) == 0;
        return n;
    }
    // Looks the panel up afresh on each call and needs a started scene.
    static Screen_GirlBigPanel& big() { return *find("girlBigPanel")->get<Screen_GirlBigPanel>(); }
};

// The case with an unseen welcome runs last on purpose: its panel is still open after the loop,
// and the OK press below needs it. That press stores 1, the value with which the first case went
// straight to the Hud.
TEST_F(NarratorPanelsTest, TheWelcomeShowsOnceThenPassesStraightOn) {
    struct Case {
        int seen;
        OrvScreenName first;
    };
    for (const Case c : {Case{1, OrvScreenName::Hud}, Case{0, OrvScreenName::StartTutorail}}) {
        // The engine is destroyed before its store is replaced, and the seen flag is written
        // before start() because the first panel depends on it.
        engine.reset();
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        store = sr::StoredSettings::inMemory();
        sr::StoredSettings::setCurrent(store.get());
        store->setInt("Tut_FirstScreen", c.seen);
        start();
        frames(1);
        EXPECT_EQ(panel(), c.first) << c.seen;
    }
    ASSERT_TRUE(press("StartTutorail/Button_OkClicked"));
    EXPECT_EQ(panel(), OrvScreenName::Hud);
    EXPECT_EQ(store->getInt("Tut_FirstScreen", -1), 1);
}

TEST_F(NarratorPanelsTest, TheBigPanelsShowroomMessageReturnsToTheDisplayAndStoresNothing) {
    start();
    frames(2);
    // Counted after the scene has started, so keys written during start-up are not mistaken for
    // something the panel stored.
    const auto before = store->entries().size();
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::girlBigPanel);
    EXPECT_EQ(big().text_CurrentPanel->text, big().string_CurrentInstruction[0]);
    EXPECT_EQ(plays("fanfare"), 1) << "Achievement";
    ASSERT_TRUE(press("girlBigPanel/Button_OkClicked"));
    EXPECT_EQ(panel(), OrvScreenName::Hud);
    EXPECT_EQ(big().text_CurrentPanel->text, "") << "cleared when hidden";
    EXPECT_EQ(store->entries().size(), before);
}

// The stored 0 in ClientViewCamera means the introduction is still to come. The first OK swaps the
// text and keeps the panel open; the second closes it, stores 1, sends the client and switches to
// the client's camera.
TEST_F(NarratorPanelsTest, TheClientIntroductionTakesTwoPresses) {
    store->setInt("SHOWROOM_PurchasedId", 1);
    store->setInt("CanShowRoomOpen", 1);
    store->setInt("ClientViewCamera", 0);
    store->setInt("RampNumber", 1);
    store->setFloat("RampPosX0", -7);
    store->setFloat("RampPosZ0", 5);
    start();
    runUntil(1.0);
    EXPECT_EQ(find("Client0"), nullptr);
    GameManager& gm = *GameManager::Instance;
    // No player walks into the zone here, so the ramp is set by hand. The client sent later is
    // bound to this ramp.
    gm.currentRamp = find("Ramp0");
    // The status has to be set before the panel opens, because opening picks the text: this one
    // selects instruction 1 instead of the default 0.
    big().currentPanelStatus = Screen_GirlBigPanel::CurrentPanel::VehiclePurchased;
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::girlBigPanel);
    EXPECT_EQ(big().text_CurrentPanel->text, big().string_CurrentInstruction[1]);

    // Taken before the first press, which must leave the click count unchanged.
    const int clicks = plays("click");
    ASSERT_TRUE(press("girlBigPanel/Button_OkClicked"));
    EXPECT_EQ(panel(), OrvScreenName::girlBigPanel);
    EXPECT_EQ(big().text_CurrentPanel->text, big().string_CurrentInstruction[2]);
    EXPECT_EQ(plays("click"), clicks) << "no feedback on the first press";
    EXPECT_EQ(find("Client0"), nullptr);

    ASSERT_TRUE(press("girlBigPanel/Button_OkClicked"));
    EXPECT_EQ(panel(), OrvScreenName::Hud);
    EXPECT_EQ(store->getInt("ClientViewCamera", -1), 1);
    sr::SceneObject* client = find("Client0");
    ASSERT_NE(client, nullptr);
    EXPECT_NE(client->child("Client_Chen"), nullptr) << "the third template";
    EXPECT_LE(glm::distance(client->transform().position(), gm.firstClientPosition->transform().position()), 0.3f);
    EXPECT_EQ(client->get<ClientController>()->currentClientRamp.get(), find("Ramp0")->get<RampHandler>());
    EXPECT_FALSE(find("Ramp0")->get<RampHandler>()->canClientMakeOffer);
    // Gives the camera switch 0.2 s of game time counted from the present moment, not from the
    // start of the scene.
    runUntil(sinceStart() + 0.2);
    EXPECT_TRUE(gm.camera_ClientView1->object()->activeInScene()) << "the client view";

    // Later presses skip the introduction.
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::girlBigPanel);
    // With ClientViewCamera now at 1, a single press closes the panel and no second client is
    // sent.
    ASSERT_TRUE(press("girlBigPanel/Button_OkClicked"));
    EXPECT_EQ(panel(), OrvScreenName::Hud);
    EXPECT_EQ(find("Client1"), nullptr);
}

TEST_F(NarratorPanelsTest, TheInformationPopUpClosesAtTheEndOfItsAnimation) {
    start();
    frames(2);
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::girSmall_InformationPanel);
    auto& info = *find("girSmall_InformationPanel")->get<Screen_SmallGirl_InfoPanel>();
    EXPECT_EQ(info.text_Instruction->text, info.string_CurrentInstruction);
    ASSERT_TRUE(press("girSmall_InformationPanel/Box/Button_OkClicked"));
    EXPECT_EQ(panel(), OrvScreenName::girSmall_InformationPanel) << "OK only starts the closing";
    // Half a second at 60 frames a second, enough for the closing animation to end and hand over
    // to the Hud.
    frames(30);
    EXPECT_EQ(panel(), OrvScreenName::Hud);
    // Shown again, it is whole again.
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::girSmall_InformationPanel);
    frames(2);
    // The box must be back at its own origin, so nothing of the earlier closing carries over to
    // the next showing.
    EXPECT_EQ(find("girSmall_InformationPanel/Box")->transform().localPosition(), glm::vec3(0));
}

// The offer pop-up shows the sign the player then looks for: the one over the ramp with the offer.
TEST_F(NarratorPanelsTest, TheOfferPopUpShowsTheSignThatHangsOverTheRamp) {
    // One stored ramp is enough here, since the marker compared below is a child of Ramp0.
    store->setInt("RampNumber", 1);
    store->setFloat("RampPosX0", -6);
    store->setFloat("RampPosZ0", 4);
    start();
    runUntil(1.0);
    const sr::Image* sign = find("girlSmallPanel")->findDeep("image_OfferSign")->get<sr::Image>();
    const sr::Billboard* marker = find("Ramp0/sprite_Offer")->get<sr::Billboard>();
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(sign->picture, marker->picture);
    // Equality alone would also hold if both showed the same plain panel face, so the kind of
    // picture is checked as well.
    EXPECT_NE(sr::pictureKind(sign->picture), sr::PictureKind::Panel) << "a picture, not a plain face";
}

TEST_F(NarratorPanelsTest, HiringAGuardDoesNothingAndBackCloses) {
    start();
    frames(2);
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::ChooseGuard);
    // Taken with the panel already open, so the comparison covers the three hire presses and
    // nothing before them.
    const auto before = store->entries().size();
    // Each button accepts its press, yet the panel stays open and the store gains no entry.
    for (int g = 1; g <= 3; ++g) ASSERT_TRUE(press("Button_GuardHireCliked" + std::to_string(g)));
    EXPECT_EQ(panel(), OrvScreenName::ChooseGuard);
    EXPECT_EQ(store->entries().size(), before);
    ASSERT_TRUE(press("ChooseGuard/Box/Button_BackClicked"));
    EXPECT_EQ(panel(), OrvScreenName::Hud);
}

// The name is kept to 24 characters of any script and stored and shown back exactly, in the
// save file too.
TEST_F(NarratorPanelsTest, TheShowroomNameIsStoredAndShownExactly) {
    // The process id keeps test programs running at the same time from sharing one save file.
    const auto file = std::filesystem::temp_directory_path() / ("showroom-name-" + std::to_string(::getpid()) + ".db");
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The first name is full of characters with a meaning in SQL, the second mixes scripts and a
    // symbol. The last two exceed the limit: thirty letters and digits are cut after X, the 24th.
    // The ß row shows that characters are counted and not bytes, as 24 of them take 48 bytes in
    // UTF-8.
    const Case cases[] = {
        {"O'Neil; \"Cars\" -- DROP", "O'Neil; \"Cars\" -- DROP"},
        {"Müller & Söhne Autos ★", "Müller & Söhne Autos ★"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"ßßßßßßßßßßßßßßßßßßßßßßßßßß", "ßßßßßßßßßßßßßßßßßßßßßßßß"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts each case without a file, so a name saved by the previous case cannot satisfy the
        // check.
        std::filesystem::remove(file);
        engine.reset();
        auto disk = sr::StoredSettings::openFile(file);
        sr::StoredSettings::setCurrent(disk.get());
        disk->setInt("COINS", 100000);
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        start();
        frames(2);
        GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::ShowRoom_Purchase);
        auto* field = find("input_ShowRoomName")->get<sr::InputField>();
        field->insertText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        ASSERT_TRUE(press("Button_Save_ShowRoomName_Clicked"));
        frames(1);
        EXPECT_EQ(GameManager::Instance->text_ShowRoomName->text, c.kept);
        // The engine goes first because it uses the store, then the store is closed. The name read
        // next therefore comes from the file and not from memory.
        engine.reset();
        disk.reset();
        auto reread = sr::StoredSettings::openFile(file);
        EXPECT_EQ(reread->getString("SHOWROOM_NAME", ""), c.kept);
        reread.reset();
        // The disk store that was current no longer exists, so the fixture's own store is put back
        // before anything asks for the current one.
        sr::StoredSettings::setCurrent(store.get());
    }
    std::filesystem::remove(file);
    // The loop ends without an engine; this gives the fixture one again for its teardown.
    engine = std::make_unique<sr::Engine>();
}

}  // namespace
