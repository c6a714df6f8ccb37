// Clients in the real gameplay scene, started from a seeded save and stepped at 60 Hz.
// Sections: a whole visit and walking round the player - templates in turn - offers, rejects and
// auto-sales, also while other ramps are rebuilt - restored offers - the player brought back to
// the display - the client view - reachable spots, clients that give up, ramps that go - the pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Screens/Tutorial/Screen_SmallGirlPanel.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"

namespace {

using game_test::GameTest;

// One step of the simulation. The timing checks add one or more of these as slack, because a
// change made inside a step is only seen by a test after that step has finished.
constexpr double kFrame = 1.0 / 60;
// The longest time, in seconds, that a client may take to notice something such as its own arrival
// or a ramp that has gone. It only sets the tolerances here, so a slower polling in the game makes
// the timing checks fail.
constexpr double kPoll = 0.2;

// Distance on the floor plane. Height is left out, so a body whose origin lies above or below a
// spot still counts as standing on it.
float flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Tests first fill `store` with the seeding helper, then call start(), and afterwards look objects
// up by name. The lookups return raw pointers that are good only as long as the object lives, so a
// test that outlasts a client has to look it up again.
class ClientVisitTest : public GameTest {
protected:
    // Both keys are in the store before a test calls start(), so the scene finds them when it
    // loads. Some tests run this again by hand to begin each of their cases with a fresh state.
    void SetUp() override {
        GameTest::SetUp();
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
    }

    // Writes one ramp into the save and has to run before start(). A sale or offer of 0 leaves its
    // key absent instead of storing a zero, which matters to the tests that check hasKey or
    // compare whole stores.
    void seedRamp(int id, glm::vec3 pos, float sale, float offer = 0, bool autoSale = false) {
        // The count is one more than the highest id and never shrinks, so ramps can be seeded in
        // any order: id 1 and then id 0 gives 2 both times. Every id below the highest should be
        // seeded too.
        store->setInt("RampNumber", std::max(store->getInt("RampNumber", 0), id + 1));
        store->setFloat(StoredRamp::Key("RampPosX", id), pos.x);
        store->setFloat(StoredRamp::Key("RampPosY", id), pos.y);
        store->setFloat(StoredRamp::Key("RampPosZ", id), pos.z);
        if (sale > 0) store->setFloat(StoredRamp::Key("SalePrice", id), sale);
        if (offer > 0) store->setFloat(StoredRamp::Key("OfferPrice", id), offer);
        if (autoSale) store->setInt(StoredRamp::Key("AutoSale", id), 1);
        // Spreads three vehicles over the ramps: ids 0 to 4 get 0, 1, 2, 0, 1.
        store->setInt(StoredRamp::Key("CurrentRampVeicle", id), id % 3);
    }

    static GameManager& gm() { return *GameManager::Instance; }
    // Null until the ramp has been built from the save, so tests also use it to tell whether the
    // rebuild has got that far.
    static RampHandler* ramp(int id) {
        sr::SceneObject* o = find(StoredRamp::Key("Ramp", id));
        return o ? o->get<RampHandler>() : nullptr;
    }
    // A client already marked for destruction counts as gone here, while find() may still return
    // its object. Tests that need the object itself to be gone ask find() instead.
    static ClientController* client(int k) {
        sr::SceneObject* o = find("Client" + std::to_string(k));
        return o && !o->destroyPending() ? o->get<ClientController>() : nullptr;
    }
    static OrvScreenName panel() { return GUIManager::Instance->CURRENTSCREENNAME(); }
    static bool shown(const sr::Ref<sr::Button>& b) { return b && b->object()->activeInScene(); }
    static bool shown(const sr::Ref<sr::Camera>& c) { return c && c->object()->activeInScene(); }

    // Steps frames until `done` holds or `limit` seconds have passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, double limit) {
        // The condition is tested before the clock, so one that already holds costs no frame, and
        // one that comes true on the very frame that crosses the limit still counts. The wait can
        // therefore overrun by about a frame.
        const double end = sr::Time::realtime() + limit;
        while (!done()) {
            if (sr::Time::realtime() > end) return false;
            frames(1);
        }
        return true;
    }
    // Counts every record of the clip that the silent output holds, not just those since the last
    // call, so the tests compare totals.
    static int plays(const std::string& clip) {
        int n = 0;
        for (const auto& r : sr::AudioSystem::current().silent()->records()) n += r.clip == clip;
        return n;
    }
    // Two frames pass after the move, so that the ramp zones can react before a test looks at the
    // buttons they show or hide.
    void placePlayer(const sr::Ref<sr::SceneObject>& at) {
        gm().fpsPlayer->get<sr::FirstPersonWalker>()->placeAt(at->transform().position());
        frames(2);
    }
    void placePlayer(glm::vec3 p) {
        gm().fpsPlayer->get<sr::FirstPersonWalker>()->placeAt(p);
        frames(2);
    }
    // The look is told by the name of the child that starts with "Client_"; rfind with position 0
    // matches only at the start. Without such a child the "?" makes a comparison fail with a
    // readable value.
    static std::string lookOf(const ClientController* c) {
        for (const sr::SceneObject* child : c->object()->children())
            if (child->name().rfind("Client_", 0) == 0) return child->name();
        return "?";
    }
    // A copy of the whole store that can be compared in one step. The letter in front keeps the
    // type, so an int 0 ("i0") and a float 0 ("f0.000000") count as different.
    std::map<std::string, std::string> storedNow() const {
        std::map<std::string, std::string> out;
        for (const auto& e : store->entries())
            out[e.key] = e.type == sr::StoredSettings::Type::Int     ? "i" + std::to_string(e.i)
                         : e.type == sr::StoredSettings::Type::Float ? "f" + std::to_string(e.f)
                                                                     : "s" + e.s;
        return out;
    }
};

// Follows currentDestinationNumber through its stages: 1 while the client walks in, 2 while it
// stands at the spot and makes its gesture, 3 once the offer is stored and it walks out.
TEST_F(ClientVisitTest, AWholeVisitOnASeededRamp) {
    seedRamp(0, {-7, 0, 5}, 5000);
    start();
    ASSERT_TRUE(stepUntil([] { return client(0) != nullptr; }, 1.0)) << "sent 0.3 s after the ramp's rebuild";
    ClientController* c = client(0);
    RampHandler* r = ramp(0);
    EXPECT_FALSE(r->canClientMakeOffer);
    EXPECT_EQ(c->currentClientRamp.get(), r);
    // Taken only after the client has been sent, so what the start itself stores does not show up
    // as a change made by the visit.
    const auto before = storedNow();

    // Walking in: the position keeps changing until it stands at the client spot.
    const glm::vec3 spot = r->clientPostion->transform().position();
    auto* agent = c->object()->get<sr::NavAgent>();
    const glm::vec3 from = c->object()->transform().position();
    int moves = 0;
    glm::vec3 last = from;
    double arrived = -1;
    // The test watches the position on every frame and notes the first one on which the client is
    // close enough, while the client itself still thinks it is walking. The gap until stage 2 is
    // then the delay of the client's own check.
    ASSERT_TRUE(stepUntil(
        [&] {
            const glm::vec3 p = c->object()->transform().position();
            moves += p != last;
            last = p;
            if (arrived < 0 && c->currentDestinationNumber == 1 && agent->remainingDistance() < 0.5f &&
                flat(p, spot) <= 0.5f)
                arrived = sr::Time::realtime();
            return c->currentDestinationNumber == 2;
        },
        40.0));
    EXPECT_GT(moves, 300) << "walked over many frames";
    EXPECT_GT(flat(from, spot), 15.0f);
    EXPECT_LE(flat(c->object()->transform().position(), spot), 0.5f);
    // If the client switched to stage 2 without first being seen within reach, `arrived` would
    // still be -1 and the difference below would mean nothing.
    ASSERT_GE(arrived, 0);
    EXPECT_LE(sr::Time::realtime() - arrived, kPoll + 2 * kFrame) << "noticed within one polling period";
    EXPECT_FALSE(c->clientAnimator->getBool("Walk"));
    EXPECT_EQ(c->clientAnimator->currentClip(), "MakeOffer") << "the gesture";

    ASSERT_TRUE(stepUntil([&] { return store->getFloat("OfferPrice0", 0) > 0; }, 9.0));
    // Measured from the arrival, not from the moment the gesture starts, so the polling delay
    // widens the window on both sides: 7.8 s at the earliest and about 8.23 s at the latest.
    const double offerDelay = sr::Time::realtime() - arrived;
    EXPECT_GE(offerDelay, 8.0 - kPoll);
    EXPECT_LE(offerDelay, 8.0 + kPoll + 2 * kFrame);
    // With an asking price of 5000 the drawn offer lies at most 200 below it. The store keeps the
    // fraction, while the ramp's sign shows the price after RoundPrice.
    const float offer = store->getFloat("OfferPrice0", 0);
    EXPECT_GE(offer, 4800.0f);
    EXPECT_LE(offer, 5000.0f);
    EXPECT_NE(offer, std::nearbyint(offer)) << "stored as drawn, not rounded";
    EXPECT_EQ(r->text_VehicleOffer->text, std::to_string(StoredRamp::RoundPrice(offer)));
    EXPECT_TRUE(r->sprite_Offer->activeInScene());
    EXPECT_EQ(panel(), OrvScreenName::girlSmallPanel);
    EXPECT_EQ(plays("pop"), 1) << "SmallPopup";
    EXPECT_EQ(c->currentDestinationNumber, 3);
    EXPECT_TRUE(c->clientAnimator->getBool("Walk"));

    // Walking out, and gone at the exit.
    ASSERT_TRUE(stepUntil([] { return client(0) == nullptr; }, 40.0));
    frames(1);
    EXPECT_EQ(find("Client0"), nullptr);
    EXPECT_FALSE(r->canClientMakeOffer) << "the open offer holds the ramp until it is settled";

    auto after = storedNow();
    // The new key is taken out of the copy, and erase returning 1 proves that it was there.
    // Everything left must equal the earlier snapshot, so a stray write under any other key fails
    // the test.
    EXPECT_EQ(after.erase("OfferPrice0"), 1u);
    auto expected = before;
    expected.erase("OfferPrice0");
    EXPECT_EQ(after, expected) << "the offer is the only stored change";
    EXPECT_EQ(plays("sold_chime"), 0);
}

// The player standing on a client's way in: the client goes round the player's body (the crowd
// sees it) and still reaches its spot.
TEST_F(ClientVisitTest, AClientWalksRoundThePlayerStandingInItsWay) {
    seedRamp(0, {-7, 0, 5}, 5000);
    start();
    ASSERT_TRUE(stepUntil([] { return client(0) != nullptr; }, 1.0));
    ClientController* c = client(0);
    const glm::vec3 spot = ramp(0)->clientPostion->transform().position();
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(sr::NavMesh::current().calculatePath(c->object()->transform().position(), spot, &corners));
    // The middle of the longest leg of the way: open floor the client must cross.
    std::size_t leg = 0;
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        if (flat(corners[i], corners[i + 1]) > flat(corners[leg], corners[leg + 1])) leg = i;
    // A leg longer than 4 leaves the client more than 2 of open floor before and behind the
    // player, enough to turn aside. On a shorter leg the player could simply be plugging a corner.
    ASSERT_GT(flat(corners[leg], corners[leg + 1]), 4.0f);
    const glm::vec3 stand = (corners[leg] + corners[leg + 1]) * 0.5f;
    placePlayer(stand);
    // The position is read back rather than taken from `stand`, because the later distances must
    // be measured from where the body really ended up.
    const glm::vec3 body = gm().fpsPlayer->transform().position();
    ASSERT_LT(flat(body, stand), 0.2f);

    float closest = 1e9f;
    ASSERT_TRUE(stepUntil(
        [&] {
            closest = std::min(closest, flat(c->object()->transform().position(), body));
            return c->currentDestinationNumber == 2;
        },
        40.0))
        << "the client never got past the player";
    // Centre to centre, the client has to stay more than its own radius plus 0.25 away from the
    // player at its closest.
    EXPECT_GT(closest, 0.35f + c->object()->get<sr::NavAgent>()->radius - 0.1f) << "it walked through the player";
    EXPECT_LT(flat(gm().fpsPlayer->transform().position(), body), 0.01f) << "the crowd never pushes the player";
}

// On its way out too, wherever the player stands along it, also right beside the ramp.
TEST_F(ClientVisitTest, ALeavingClientWalksRoundThePlayerStandingInItsWay) {
    seedRamp(0, {-7, 0, 5}, 5000);
    start();
    ASSERT_TRUE(stepUntil([] { return client(0) != nullptr; }, 1.0));
    ClientController* c = client(0);
    ASSERT_TRUE(stepUntil([&] { return c->currentDestinationNumber == 2; }, 40.0));
    const glm::vec3 from = c->object()->transform().position();
    ASSERT_TRUE(c->client_Target);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(sr::NavMesh::current().calculatePath(from, c->client_Target->transform().position(), &corners));
    corners.insert(corners.begin(), from);
    // Points along the way out, the first of them a step from where the client stands.
    std::vector<glm::vec3> stands;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const float leg = flat(corners[i], corners[i + 1]);
        // On the first leg the points are close together near the client, at 0.8, 1.2 and 1.6, and
        // then 3 apart: 4.6, 7.6 and so on. Later legs start at 0 and go in steps of 3. The
        // division is harmless on a leg of length zero, since the loop body is not entered.
        for (float d = i == 0 ? 0.8f : 0.0f; d < leg; d += (i == 0 && d < 1.5f ? 0.4f : 3.0f)) stands.push_back(corners[i] + (corners[i + 1] - corners[i]) * (d / leg));
    }
    ASSERT_GE(stands.size(), 4u);

    // Each on a fresh start of the same save: one client, the player waiting on its way out.
    for (const glm::vec3& stand : stands) {
        SCOPED_TRACE("player at " + std::to_string(stand.x) + ", " + std::to_string(stand.z));
        restart();
        // The save survives the restart, and an open offer keeps clients away from its ramp.
        // Clearing the price makes sure that this round gets its own client.
        store->setFloat(StoredRamp::Key("OfferPrice", 0), 0);
        start();
        ASSERT_TRUE(stepUntil([] { return client(0) != nullptr; }, 1.0));
        ClientController* leaving = client(0);
        ASSERT_TRUE(stepUntil([&] { return leaving->currentDestinationNumber == 2; }, 40.0));
        // The player is moved only once the client stands at its spot, so the way in is free and
        // only the way out is blocked.
        placePlayer(stand);
        const glm::vec3 body = gm().fpsPlayer->transform().position();
        // Read now, while the client still exists; by the end of the wait below its object is
        // gone.
        const float apart = 0.35f + leaving->object()->get<sr::NavAgent>()->radius - 0.1f;
        float closest = 1e9f;
        const bool gone = stepUntil(
            [&] {
                // The client is looked up afresh on each frame because it is removed during this
                // wait, after which `leaving` would point to a dead object.
                if (!client(0)) return true;
                closest = std::min(closest, flat(client(0)->object()->transform().position(), body));
                return false;
            },
            40.0);
        EXPECT_TRUE(gone) << "the client never got out";
        EXPECT_GT(closest, apart) << "it walked through the player";
    }
}

// The player waiting at a ramp, on its client spot or close beside it: the client comes as near as
// the player lets it, never through the body, and makes its offer from there.
TEST_F(ClientVisitTest, AClientMakesItsOfferBesideThePlayerStandingAtItsSpot) {
    seedRamp(0, {-7, 0, 5}, 5000);
    // From the spot, along the ramp's own axes.
    const glm::vec2 stands[] = {{0, 0}, {0.3f, 0.3f}, {-0.5f, 0}, {0, -0.8f}, {-1.2f, 0}, {-0.8f, -1.4f}};
    for (const glm::vec2 off : stands) {
        SCOPED_TRACE("player " + std::to_string(off.x) + ", " + std::to_string(off.y) + " off the spot");
        restart();
        store->setFloat(StoredRamp::Key("OfferPrice", 0), 0);
        start();
        ASSERT_TRUE(stepUntil([] { return client(0) != nullptr; }, 1.0));
        ClientController* c = client(0);
        sr::SceneObject* spot = ramp(0)->clientPostion.get();
        placePlayer(spot->transform().position() + ramp(0)->object()->transform().rotation() * glm::vec3(off.x, 0, off.y));
        const glm::vec3 body = gm().fpsPlayer->transform().position();
        const float apart = 0.35f + c->object()->get<sr::NavAgent>()->radius - 0.1f;
        float closest = 1e9f;
        ASSERT_TRUE(stepUntil(
            [&] {
                closest = std::min(closest, flat(c->object()->transform().position(), body));
                // Giving up also ends the wait, so that failure is reported at once by the check
                // below instead of as a time-out after 40 s.
                return c->currentDestinationNumber == 2 || c->gaveUp();
            },
            40.0));
        EXPECT_FALSE(c->gaveUp()) << "the player at the ramp sent the client away";
        EXPECT_GT(closest, apart) << "it walked through the player";
        // Wider than the 0.5 asked of an undisturbed client, because a player on the spot itself
        // keeps the client from standing there.
        EXPECT_LT(flat(c->object()->transform().position(), spot->transform().position()), 1.5f) << "at its spot";
        ASSERT_TRUE(stepUntil([this] { return store->getFloat("OfferPrice0", 0) > 0; }, 9.0)) << "the offer";
    }
}

// Ramps whose client spots lie behind the others: the way there first leads away from the spot,
// round the far side of the room, for longer than a stuck client waits. Every client gets there.
TEST_F(ClientVisitTest, ClientsWhoseWayLeadsRoundTheOtherRampsGetThere) {
    const glm::vec3 at[] = {{6.6f, 0, 6.66f}, {-7.42f, 0, 7.14f}, {0.79f, 0, 6.22f}, {-3.04f, 0, 10.72f}, {10.71f, 0, 10.23f}};
    for (int i = 0; i < 5; ++i) seedRamp(i, at[i], 5000);
    // The last check reads the whole log, so lines from earlier tests must be gone before this
    // scene starts.
    sr::Log::clear();
    start();
    // Clients are numbered in the order they are sent, so once number 4 exists the lower ones have
    // been sent as well. The code below relies on that when it uses client 3 without a check.
    ASSERT_TRUE(stepUntil([] { return client(4) != nullptr; }, 6.0));
    auto& nav = sr::NavMesh::current();
    const ClientController* far = client(3);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.calculatePath(far->object()->transform().position(), ramp(3)->clientPostion->transform().position(), &corners));
    float way = 0;
    for (std::size_t k = 1; k < corners.size(); ++k) way += flat(corners[k - 1], corners[k]);
    // Guards the test itself. The walk has to be more than 8 longer than the straight line, so a
    // straight distance of 15 needs a path of over 23. If the ramps or the room change, this fails
    // rather than letting the test pass on an easy route.
    ASSERT_GT(way, flat(corners.front(), corners.back()) + 8.0f) << "the layout no longer sends a client round";

    // The stored offers are checked rather than the clients, since a client that made its offer
    // early may have left before the last one arrives.
    ASSERT_TRUE(stepUntil(
        [this] {
            for (int i = 0; i < 5; ++i)
                if (store->getFloat(StoredRamp::Key("OfferPrice", i), 0) <= 0) return false;
            return true;
        },
        60.0))
        << "a ramp got no offer";
    for (const auto& line : sr::Log::lines()) EXPECT_EQ(line.text.rfind("Client gave up", 0), std::string::npos) << line.text;
}

// Four looks serve five clients, so the fifth starts the round again with the first look, and the
// index then points at the second one: five sent, modulo four, is 1.
TEST_F(ClientVisitTest, FiveClientsTakeTheTemplatesInTurnEachMakingOneOffer) {
    const float xs[] = {-9, -4.5f, 0, 4.5f, 9};
    for (int i = 0; i < 5; ++i) seedRamp(i, {xs[i], 0, 4}, 6000.0f + 100.0f * static_cast<float>(i));
    start();
    ASSERT_TRUE(stepUntil([] { return client(4) != nullptr; }, 6.0));
    frames(1);  // its first frame chooses the exit

    std::vector<std::string> looks;
    std::vector<sr::SceneObject*> exits;
    for (int k = 0; k < 5; ++k) {
        looks.push_back(lookOf(client(k)));
        // Remembered as raw pointers so that the loop below can check, frame by frame, that no
        // client changes its exit on the way.
        exits.push_back(client(k)->client_Target.get());
        EXPECT_EQ(client(k)->currentClientRamp.get(), ramp(k)) << "client " << k;
    }
    EXPECT_EQ(looks, (std::vector<std::string>{"Client_Anna", "Client_Ben", "Client_Chen", "Client_Dora", "Client_Anna"}));
    EXPECT_EQ(gm().currentClientIndex, 1);

    std::vector<int> offerChanges(5, 0);
    std::vector<float> offers(5, 0);
    // An offer is counted whenever the stored price differs from the last one seen, so a second
    // offer, or one that was overwritten, would raise the count to 2. The wait ends only when
    // find() no longer returns any of the five objects.
    ASSERT_TRUE(stepUntil(
        [&] {
            for (int k = 0; k < 5; ++k) {
                if (ClientController* c = client(k)) {
                    EXPECT_EQ(c->client_Target.get(), exits[static_cast<std::size_t>(k)]) << "chosen once";
                }
                const float o = store->getFloat(StoredRamp::Key("OfferPrice", k), 0);
                if (o != offers[static_cast<std::size_t>(k)]) {
                    ++offerChanges[static_cast<std::size_t>(k)];
                    offers[static_cast<std::size_t>(k)] = o;
                }
            }
            for (int k = 0; k < 5; ++k)
                if (find("Client" + std::to_string(k))) return false;
            return true;
        },
        90.0));
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(offerChanges[i], 1) << "one offer from client " << k << " " << sr::Log::contains("gave up");
        const float asking = 6000.0f + 100.0f * static_cast<float>(k);
        EXPECT_GE(offers[i], asking - 200) << k;
        EXPECT_LE(offers[i], asking) << k;
        // Only membership is checked: a client may take either exit, and several may take the same
        // one.
        EXPECT_TRUE(exits[i] == gm().clientDestinationPoint[0].get() || exits[i] == gm().clientDestinationPoint[1].get());
    }
    EXPECT_EQ(find("Client5"), nullptr) << "open offers hold their ramps";
}

TEST_F(ClientVisitTest, RejectingSendsTheNextClientToTheSameRampAtOnce) {
    seedRamp(0, {-7, 0, 5}, 5000, 4900);
    start();
    // One second is long enough to mean something, because a ramp without an offer gets its client
    // within that time in the other tests.
    frames(60);
    EXPECT_EQ(find("Client0"), nullptr) << "an open offer waits for the player";
    placePlayer(ramp(0)->interactableItems->object());
    ASSERT_TRUE(shown(gm().button_OfferReject));
    ASSERT_TRUE(gm().button_OfferReject->press());

    EXPECT_EQ(store->getFloat("SalePrice0", 0), 5000.0f);
    // The default of -1 tells a price that was cleared to 0 from a key that is missing.
    EXPECT_EQ(store->getInt("OfferPrice0", -1), 0);
    // No frame is stepped between the press and this lookup, so the client has to be created
    // inside the button's own call.
    ASSERT_NE(client(0), nullptr) << "sent at once";
    EXPECT_EQ(client(0)->currentClientRamp.get(), ramp(0));
    ASSERT_TRUE(stepUntil([this] { return store->getFloat("OfferPrice0", 0) > 0; }, 40.0)) << "and it makes its own offer";
    // The offer is stored just as the client turns to leave, so it may already have moved a
    // little. That is why the limit is looser than the arrival distance.
    EXPECT_LE(flat(client(0)->object()->transform().position(), ramp(0)->clientPostion->transform().position()), 1.0f);
}

// The player stands at a ramp with an open offer while a later ramp is rebuilt with a vehicle
// and gets its client: the offer buttons go on acting on the ramp the player stands at, and the
// other ramp keeps its one client.
TEST_F(ClientVisitTest, OfferButtonsActOnThePlayersRampWhileOthersAreRebuilt) {
    enum class Press { Accept, Reject, RejectAtTheWaitingRamp };
    struct Case {
        const char* what;
        Press press;
        float sale0, offer0;  // what ramp 0 stores afterwards (-1: the int 0 of a cleared price)
        std::int64_t paid;
    };
    const Case cases[] = {
        {"accept", Press::Accept, -1, -1, 4900},
        {"reject", Press::Reject, 5000, -1, 0},
        {"reject with the walking client's ramp current", Press::RejectAtTheWaitingRamp, 5000, 4900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs an engine and a save of its own; otherwise the sale or rejection of one
        // case would still be stored in the next. The last SetUp is matched by the tear-down the
        // framework runs at the end.
        TearDown();
        SetUp();
        seedRamp(0, {-7, 0, 5}, 5000, 4900);
        seedRamp(1, {6, 0, 11}, 9000);
        start();
        runUntil(0.6);  // ramp 0 restored, ramp 1 not yet built
        ASSERT_NE(ramp(0), nullptr);
        ASSERT_EQ(ramp(1), nullptr);
        // The player enters the zone of ramp 0 before ramp 1 exists, so the later rebuild happens
        // while an offer is already on screen.
        placePlayer(ramp(0)->interactableItems->object());
        runUntil(2.0);  // ramp 1 restored, its client sent
        ASSERT_NE(ramp(1), nullptr);
        ASSERT_TRUE(ramp(1)->haveVehicle);
        ASSERT_FALSE(ramp(1)->canClientMakeOffer) << "a client is on its way to ramp 1";
        EXPECT_EQ(gm().currentRamp.get(), ramp(0)->object()) << "the player still stands at ramp 0";
        ASSERT_TRUE(shown(gm().button_OfferAccept));

        const std::int64_t coins = AppDataManager::Instance->COINS();
        switch (c.press) {
            case Press::Accept:
                ASSERT_TRUE(gm().button_OfferAccept->press());
                break;
            case Press::Reject:
                ASSERT_TRUE(gm().button_OfferReject->press());
                break;
            case Press::RejectAtTheWaitingRamp:
                // Here ramp 1 is made current by hand and the handler is called directly. Ramp 1
                // has no offer to reject, so nothing may change: ramp 0 keeps 5000 and 4900, no
                // coins move, and no second client is sent to ramp 1.
                gm().currentRamp = ramp(1)->object();
                gm().Reject_ClientOffer();
                break;
        }
        frames(1);
        // A cleared price is stored as the int 0 and becomes -1, any other value is read as a
        // float. After accepting, both prices give -1; after rejecting, the sale price gives 5000
        // and the offer -1. The default of 1 sends a missing key to the float branch, where it
        // reads as 0.
        auto storedPrice = [this](const char* key) {
            return store->getInt(key, 1) == 0 ? -1.0f : store->getFloat(key, 0);
        };
        EXPECT_EQ(storedPrice("SalePrice0"), c.sale0);
        EXPECT_EQ(storedPrice("OfferPrice0"), c.offer0);
        EXPECT_EQ(AppDataManager::Instance->COINS() - coins, c.paid);
        EXPECT_EQ(store->getFloat("SalePrice1", 0), 9000.0f);
        EXPECT_FALSE(store->hasKey("OfferPrice1"));
        EXPECT_FALSE(ramp(1)->canClientMakeOffer);
        // Counted by the ramp each client belongs to, not by name, so an extra client is found
        // whatever its number. One that is about to be destroyed does not count.
        int forRamp1 = 0;
        for (ClientController* k : sr::Scene::current().findComponents<ClientController>())
            forRamp1 += !k->object()->destroyPending() && k->currentClientRamp.get() == ramp(1);
        EXPECT_EQ(forRamp1, 1) << "ramp 1 keeps its one client";
    }
}

// The player sells a restored offer in the moment between the ramp's restore and the check that
// sends its first client: the ramp is empty now, and no client comes to look at nothing.
TEST_F(ClientVisitTest, ARestoredOfferSoldBeforeTheFirstClientIsSentLeavesTheRampEmptyAndFree) {
    seedRamp(0, {-7, 0, 5}, 5000, 4900);
    start();
    ASSERT_TRUE(stepUntil([] { return ramp(0) != nullptr; }, 1.0));
    // The player has to be in the zone before the vehicle is restored, because the gap between the
    // restore and the first client is too short to walk there.
    placePlayer(ramp(0)->interactableItems->object());
    ASSERT_FALSE(ramp(0)->haveVehicle) << "not restored yet";
    ASSERT_TRUE(stepUntil([] { return ramp(0)->haveVehicle; }, 1.0)) << "restored";
    ASSERT_EQ(find("Client0"), nullptr);
    ASSERT_TRUE(shown(gm().button_OfferAccept));
    ASSERT_TRUE(gm().button_OfferAccept->press());
    // Runs on past the time when the first client would normally have been sent, so its absence
    // shows that the empty ramp was noticed.
    runUntil(2.0);
    EXPECT_EQ(store->getInt("SalePrice0", -1), 0);
    EXPECT_EQ(find("Client0"), nullptr);
    EXPECT_TRUE(ramp(0)->canClientMakeOffer);
}

TEST_F(ClientVisitTest, AnAutoSaleRampSellsAsTheOfferIsMadeAndHidesOtherOfferButtons) {
    seedRamp(0, {-7, 0, 5}, 5000, 0, true);
    // Ramp 1 already has an open offer and so gets no client. Any change in the coins below can
    // only come from the automatic sale on ramp 0.
    seedRamp(1, {6, 0, 11}, 9000, 8900);
    start();
    frames(150);  // both rebuilt
    placePlayer(ramp(1)->interactableItems->object());
    ASSERT_TRUE(shown(gm().button_OfferAccept));
    const std::int64_t coins = AppDataManager::Instance->COINS();

    ASSERT_TRUE(stepUntil([&] { return AppDataManager::Instance->COINS() != coins; }, 40.0));
    const std::int64_t paid = AppDataManager::Instance->COINS() - coins;
    EXPECT_GE(paid, 4800);
    EXPECT_LE(paid, 5000);
    EXPECT_EQ(store->getInt("SalePrice0", -1), 0);
    EXPECT_EQ(store->getInt("OfferPrice0", -1), 0);
    EXPECT_EQ(ramp(0)->text_VehicleOffer->text, "0");
    EXPECT_FALSE(ramp(0)->sprite_Offer->activeInScene());
    EXPECT_TRUE(ramp(0)->isVehicleSaled);
    EXPECT_TRUE(ramp(0)->canClientMakeOffer);
    EXPECT_EQ(plays("sold_chime"), 1);
    EXPECT_EQ(plays("pop"), 0);
    EXPECT_NE(panel(), OrvScreenName::girlSmallPanel);
    EXPECT_FALSE(shown(gm().button_OfferAccept)) << "hidden wherever the player stands";
    EXPECT_FALSE(shown(gm().button_OfferReject));

    // The player has to leave the zone first, since the buttons come back on entering it and a
    // player who merely stays there does not enter.
    placePlayer(glm::vec3(0, 0, -6));
    placePlayer(ramp(1)->interactableItems->object());
    EXPECT_TRUE(shown(gm().button_OfferAccept)) << "back on re-entering the zone";
    EXPECT_TRUE(shown(gm().button_OfferReject));
}

TEST_F(ClientVisitTest, ARebuiltRampWithAnOpenOfferGetsNoClientButShowsItsMarker) {
    seedRamp(0, {-7, 0, 5}, 5000, 4800);
    start();
    frames(180);
    EXPECT_EQ(find("Client0"), nullptr);
    // The flag is free although an offer is open, unlike after a visit in the same session, where
    // it stays false. After a restore it is therefore the stored offer, not this flag, that keeps
    // clients away.
    EXPECT_TRUE(ramp(0)->canClientMakeOffer);
    EXPECT_TRUE(ramp(0)->sprite_Offer->activeInScene());
    EXPECT_EQ(ramp(0)->text_VehicleOffer->text, "4800");
    EXPECT_FALSE(shown(gm().button_OfferAccept));
    placePlayer(ramp(0)->interactableItems->object());
    EXPECT_TRUE(shown(gm().button_OfferAccept));
    EXPECT_TRUE(shown(gm().button_OfferReject));
}

TEST_F(ClientVisitTest, APlayerAtTheClientsRampIsBroughtBackToTheDisplay) {
    struct Case {
        const char* where;
        int playerRamp;
        OrvScreenName panelOpen;
        OrvScreenName after2s;
    };
    const Case cases[] = {
        {"at the client's ramp, pricing", 0, OrvScreenName::SetVehiclePrice, OrvScreenName::Hud},
        {"at the client's ramp, buying", 0, OrvScreenName::SelectVehicle, OrvScreenName::Hud},
        {"at another ramp", 1, OrvScreenName::SetVehiclePrice, OrvScreenName::SetVehiclePrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The old engine is released first; assigning the new one directly would build it while
        // the old one was still alive. The save is replaced as well and made current before
        // anything is seeded, and the two keys from SetUp have to be written again.
        engine.reset();
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        store = sr::StoredSettings::inMemory();
        sr::StoredSettings::setCurrent(store.get());
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
        seedRamp(0, {-7, 0, 5}, 5000);
        seedRamp(1, {6, 0, 11}, 9000, 8900);
        start();
        frames(150);
        placePlayer(ramp(c.playerRamp)->interactableItems->object());
        GUIManager::Instance->OpenScreenExplicitly(c.panelOpen);
        ASSERT_EQ(panel(), c.panelOpen);
        ClientController* cl = client(0);
        ASSERT_NE(cl, nullptr);
        ASSERT_TRUE(stepUntil([&] { return cl->currentDestinationNumber == 2; }, 40.0));
        const double gestured = sr::Time::realtime();
        // Adding up 120 steps of 1/60 can end a hair below 2.0, so the tiny allowance avoids
        // waiting one frame too many. The extra frame after it lets the scene act on the elapsed
        // time.
        stepUntil([&] { return sr::Time::realtime() >= gestured + 2.0 - 1e-9; }, 3.0);
        frames(1);
        EXPECT_EQ(panel(), c.after2s);
        if (c.after2s == OrvScreenName::Hud) {
            EXPECT_FALSE(shown(gm().button_PurchaseVehicle));
            EXPECT_FALSE(shown(gm().button_EditVehiclePrice));
        }
    }
}

TEST_F(ClientVisitTest, TheClientViewWatchesTheClientWalkInThenTheRamp) {
    seedRamp(0, {-7, 0, 5}, 5000);
    start();
    ASSERT_TRUE(stepUntil([] { return client(0) != nullptr; }, 1.0));
    // The player is not standing at the ramp, so the current ramp is set by hand before the view
    // is asked for; the view then moves the player to that ramp's own position.
    gm().currentRamp = ramp(0)->object();
    gm().SetCamera_OnClient();
    const double t0 = sr::Time::realtime();
    frames(1);
    EXPECT_FALSE(shown(gm().camera_ClientView1));
    // The view starts 0.1 s after the call and stays on the first camera for 7 s, so the switch is
    // due at 7.1 s. The checks sit on both sides of each change, with one frame of slack after it.
    stepUntil([&] { return sr::Time::realtime() >= t0 + 0.1 + kFrame; }, 1.0);
    EXPECT_TRUE(shown(gm().camera_ClientView1));
    EXPECT_EQ(sr::Camera::main()->object(), gm().camera_ClientView1->object());
    EXPECT_LE(flat(gm().fpsPlayer->transform().position(), ramp(0)->playerPosition->transform().position()), 0.05f);
    EXPECT_FALSE(ramp(0)->instructionArrows->activeSelf());

    stepUntil([&] { return sr::Time::realtime() >= t0 + 7.0; }, 8.0);
    EXPECT_TRUE(shown(gm().camera_ClientView1)) << "7 s on the first camera";
    EXPECT_FALSE(shown(gm().camera_ClientView2));
    stepUntil([&] { return sr::Time::realtime() >= t0 + 7.1 + kFrame; }, 1.0);
    EXPECT_FALSE(shown(gm().camera_ClientView1));
    EXPECT_TRUE(shown(gm().camera_ClientView2));
    EXPECT_EQ(sr::Camera::main()->object(), gm().camera_ClientView2->object());
    const sr::Transform& pose = ramp(0)->clientViewCameraPosition->transform();
    EXPECT_LE(glm::distance(gm().camera_ClientView2->object()->transform().position(), pose.position()), 1e-4f);
    EXPECT_TRUE(ramp(0)->instructionArrows->activeSelf());
    EXPECT_EQ(store->getInt("CanShowRampButton", -1), 1);
    EXPECT_EQ(store->getInt("AddShow", -1), 1);

    ASSERT_TRUE(stepUntil([this] { return store->getFloat("OfferPrice0", 0) > 0; }, 40.0));
    EXPECT_FALSE(shown(gm().camera_ClientView2)) << "the offer ends the client view";
}

// Every client spot of a ramp standing anywhere in a placement area can be reached from where
// clients appear, and both exits from the spot: corners and centres of every area.
TEST_F(ClientVisitTest, ClientSpotsAreReachableWhereverARampMayStand) {
    start();
    frames(2);
    auto& nav = sr::NavMesh::current();
    std::vector<glm::vec3> points;
    for (const char* area : {"RampShowArea_Front", "RampShowArea_Back", "dummyRamp"}) {
        sr::SceneObject* o = find(area);
        ASSERT_NE(o, nullptr) << area;
        const sr::WorldBox box = o->get<sr::Volume>()->worldBox();
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sz : {-1.0f, 0.0f, 1.0f})
                if ((sx == 0) == (sz == 0)) points.push_back(box.center + glm::vec3(sx * box.half.x, 0, sz * box.half.z));
    }
    // The first entry is the special place of the first client, followed by one for each template.
    // Index 1, used further down, is therefore the first template and needs a client list that is
    // not empty.
    std::vector<glm::vec3> entrances{gm().firstClientPosition->transform().position()};
    for (const sr::Template& t : gm().clientList) entrances.push_back(t.position());

    // Where the carried ghost would be allowed to set the ramp down: clear of other ramps and
    // of hurdles. A corner the ghost may not use is walked inward to the nearest one it may.
    auto under = [](const sr::SceneObject* o, const sr::SceneObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    };
    // The platform's box is tested against everything it overlaps. Volumes under the ramp's own
    // root are skipped, or the ramp would be stopped by its own parts.
    auto blocked = [&](sr::SceneObject* ramp) {
        const sr::WorldBox box = ramp->findDeep("Platform")->get<sr::Volume>()->worldBox();
        for (sr::Volume* v : sr::PhysicsWorld::current().overlapBox(box.center, box.half, box.rotation))
            if (!under(v->object(), ramp) && (v->object()->compareTag("Ramp") || v->object()->compareTag("RampHurdle")))
                return true;
        return false;
    };
    for (const glm::vec3& p : points) {
        glm::vec3 at(p.x, 0, p.z);
        // A step of 0.25 towards x 0, z 8. From (6, 0, 0) it is about (-0.15, 0, 0.2). The small
        // addition to z keeps normalize from getting a zero vector when the point is exactly that
        // target. Forty steps cover 10 at most.
        const glm::vec3 inward = glm::normalize(glm::vec3(0, 0, 8) - at + glm::vec3(0, 0, 1e-3f)) * 0.25f;
        sr::SceneObject* r = gm().rampPrefab.instantiate(at, gm().RampPos->transform().rotation());
        frames(1);
        for (int step = 0; blocked(r) && step < 40; ++step) {
            at += glm::vec3(inward.x, 0, inward.z);
            r->transform().setPosition(at);
            frames(1);
        }
        ASSERT_FALSE(blocked(r));
        // The mesh was built without this ramp. It has to be rebuilt before the spot is fitted and
        // before any path is asked for, or the answers would describe the empty floor.
        nav.markDirty();
        ASSERT_TRUE(nav.ensureBuilt());
        SCOPED_TRACE("ramp at " + std::to_string(at.x) + ", " + std::to_string(at.z));
        EXPECT_TRUE(r->get<RampHandler>()->Fit_ClientSpot(entrances[1]));
        // Read only after the fit, so that the paths are tested to the spot as the fit leaves it.
        const glm::vec3 spot = r->get<RampHandler>()->clientPostion->transform().position();
        glm::vec3 onMesh;
        EXPECT_TRUE(nav.samplePosition(spot, ClientController::kArrivalDistance, onMesh)) << "the spot is on the floor";
        for (const glm::vec3& e : entrances) EXPECT_TRUE(nav.calculatePath(e, spot));
        for (const auto& exit : gm().clientDestinationPoint) EXPECT_TRUE(nav.calculatePath(spot, exit->transform().position()));
        // The ramp has to be gone before the next point is tried; otherwise it would block the
        // next one and still be part of the mesh.
        sr::destroy(r);
        frames(1);
        nav.markDirty();
    }
}

// A client whose spot becomes unreachable gives up: it leaves and the ramp is free again; the
// next client comes only when the spot can be reached.
TEST_F(ClientVisitTest, AClientThatCannotReachItsSpotLeavesAndFreesTheRamp) {
    seedRamp(0, {-7, 0, 5}, 5000);
    start();
    ASSERT_TRUE(stepUntil([] { return client(0) && client(0)->currentDestinationNumber == 1; }, 2.0));
    frames(60);
    // A crate dropped over the spot, wider than an agent reaches for the nearest floor.
    sr::SceneObject* crate = sr::SceneObject::create("Crate");
    crate->transform().setPosition(ramp(0)->clientPostion->transform().position());
    crate->add<sr::Volume>(glm::vec3(4.5f, 2.0f, 4.5f));
    // Paths are only worked out anew once the mesh is marked, so without this the client would go
    // on walking towards the covered spot.
    sr::NavMesh::current().markDirty();

    ASSERT_TRUE(stepUntil([] { return client(0)->gaveUp(); }, 1.0)) << "gives up at its next polling";
    // The ramp is free as soon as the client gives up, not only when it has left the building.
    EXPECT_TRUE(ramp(0)->canClientMakeOffer);
    EXPECT_EQ(store->getFloat("OfferPrice0", 0), 0.0f);
    ASSERT_TRUE(stepUntil([] { return client(0) == nullptr; }, 40.0)) << "and walks out";
    EXPECT_EQ(store->getFloat("OfferPrice0", 0), 0.0f);

    // The retry delay is in seconds and is turned into frames here. It runs after the client has
    // already walked out, so at least one retry falls due while the crate is still in place.
    frames(static_cast<int>(GameManager::kClientRetryDelay * 60));
    EXPECT_EQ(find("Client1"), nullptr) << "no client can reach the spot";
    EXPECT_TRUE(ramp(0)->canClientMakeOffer);
}

TEST_F(ClientVisitTest, AClientWhoseSpotIsBlockedForAWhileIsFollowedByTheNextOne) {
    seedRamp(0, {-7, 0, 5}, 5000);
    start();
    ASSERT_TRUE(stepUntil([] { return client(0) && client(0)->currentDestinationNumber == 1; }, 2.0));
    sr::SceneObject* crate = sr::SceneObject::create("Crate");
    crate->transform().setPosition(ramp(0)->clientPostion->transform().position());
    crate->add<sr::Volume>(glm::vec3(4.5f, 2.0f, 4.5f));
    sr::NavMesh::current().markDirty();
    ASSERT_TRUE(stepUntil([] { return client(0)->gaveUp(); }, 1.0));
    // The crate is removed only after the client has given up. One frame passes before the mesh is
    // marked again, so that the crate is really gone when the floor is rebuilt.
    sr::destroy(crate);
    frames(1);
    sr::NavMesh::current().markDirty();

    ASSERT_TRUE(stepUntil([] { return client(1) != nullptr; }, GameManager::kClientRetryDelay + 0.5));
    EXPECT_EQ(client(1)->currentClientRamp.get(), ramp(0));
    EXPECT_FALSE(ramp(0)->canClientMakeOffer);
    ASSERT_TRUE(stepUntil([this] { return store->getFloat("OfferPrice0", 0) > 0; }, 40.0));
}

TEST_F(ClientVisitTest, AClientWhoseRampIsGoneIsRemovedWithoutStoring) {
    seedRamp(0, {-7, 0, 5}, 5000);
    start();
    ASSERT_TRUE(stepUntil([] { return client(0) && client(0)->currentDestinationNumber == 1; }, 2.0));
    frames(60);
    const auto before = storedNow();
    sr::destroy(ramp(0)->object());
    // find() is used here so that the object itself must have disappeared: one polling period plus
    // three frames, 0.25 s in all.
    ASSERT_TRUE(stepUntil([] { return find("Client0") == nullptr; }, kPoll + 3 * kFrame));
    // Ten seconds outlast the 8 s between an arrival and its offer, so a leftover timer of the
    // removed client would show up as a change in the store.
    frames(60 * 10);
    EXPECT_EQ(storedNow(), before);
}

TEST_F(ClientVisitTest, TheOfferPopUpClosesItselfAndHasNoButton) {
    start();
    frames(2);
    GUIManager& gui = *GUIManager::Instance;
    ASSERT_EQ(panel(), OrvScreenName::Hud);
    auto* popup = find("girlSmallPanel")->get<Screen_SmallGirlPanel>();
    ASSERT_NE(popup, nullptr);

    gui.OpenScreenExplicitly(OrvScreenName::girlSmallPanel);
    EXPECT_EQ(panel(), OrvScreenName::girlSmallPanel);
    EXPECT_TRUE(active("Hud")) << "a pop-up over the display, not instead of it";
    // Stops two frames short of the pop-up's time and then steps three more, so the closing must
    // fall within that narrow window. With a time of 2 s, the checks come after 118 and 121
    // frames.
    frames(static_cast<int>(popup->showFor * 60) - 2);
    EXPECT_EQ(panel(), OrvScreenName::girlSmallPanel);
    frames(3);
    EXPECT_EQ(panel(), OrvScreenName::Hud) << "closed after its time";

    gui.OpenScreenExplicitly(OrvScreenName::girlSmallPanel);
    // Walks the whole tree below the panel with a stack, the panel itself included, so a button at
    // any depth is found.
    std::vector<sr::SceneObject*> pending{find("girlSmallPanel")};
    while (!pending.empty()) {
        sr::SceneObject* o = pending.back();
        pending.pop_back();
        EXPECT_EQ(o->get<sr::Button>(), nullptr) << o->name() << ": nothing on the pop-up closes it";
        for (std::size_t i = 0; i < o->childCount(); ++i) pending.push_back(o->childAt(i));
    }
    popup->Disable_Event();
    EXPECT_EQ(panel(), OrvScreenName::Hud) << "the scene's own call closes it";

    // A late close never takes another panel away.
    gui.OpenScreenExplicitly(OrvScreenName::Pause);
    popup->Disable_Event();
    EXPECT_EQ(panel(), OrvScreenName::Pause);
}

}  // namespace
