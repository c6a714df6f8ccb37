// Every way the game changes the balance goes through AppDataManager's COINS setter: the change is
// announced once, from the balance before it, booked in the ledger with its kind, and the HUD
// counts to the stored balance. A write past the setter would store the balance without the
// announcement or the booking.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/InputField.h"
#include "game/Screens/Tutorial/Screen_ShowroomPurchase.h"
#include "game/Showroom/InteractionsFixture.h"

namespace interactions_test {
namespace {

class CoinPathsTest : public ShowroomSceneTest {};

TEST_F(CoinPathsTest, EveryChangeOfTheBalanceGoesThroughTheSetter) {
    struct Path {
        const char* what;
        std::function<void(sr::StoredSettings&)> seed;
        std::function<void()> act;
        int change;
        const char* kind;  // as the ledger books it
    };
    const Path paths[] = {
        {"accepting an offer",
         [](sr::StoredSettings& s) {
             s.setInt("SHOWROOM_PurchasedId", 1);
             s.setInt("RampNumber", 1);
             s.setFloat("RampPosX0", -7);
             s.setFloat("RampPosZ0", 5);
             s.setFloat("SalePrice0", 6000);
             s.setFloat("OfferPrice0", 4800);
         },
         [this] {
             seconds(0.5);  // the ramp is rebuilt and restored; it is the current ramp
             hud->Button_OfferAccept();
         },
         4800, "sale"},
        {"the upgrade", {}, [this] { gm->UpgradeShoowRoom(); }, -50000, "upgrade"},
        {"buying the showroom", {},
         [this] {
             hud->Button_PurchaseShowRoomClicked();
             auto* naming = panel(OrvScreenName::ShowRoom_Purchase)->get<Screen_ShowroomPurchase>();
             ASSERT_TRUE(naming->input_ShowRoomName->insertText("Velvet Motors"));
             naming->Button_Save_ShowRoomName_Clicked();
         },
         -40000, "showroom"},
        {"the free-coins video", {},
         [this] {
             armRewarded();
             hud->Button_WatchAd();
             ads->RewardedCompleted(fakeAds);
         },
         500, "rewarded_video"},
        {"the bonus video", {},
         [this] {
             armRewarded();
             hud->Button_BonusWatchAd();
             ads->RewardedCompleted(fakeAds);
         },
         2500, "rewarded_video"},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        restart(Save::Fresh);
        if (p.seed) p.seed(*store);
        build();
        std::vector<int> announced;
        sr::Subscription heard = data->onCoinsChanged.connect([&](int previous) { announced.push_back(previous); });

        p.act();
        EXPECT_EQ(announced, std::vector<int>{50000}) << "one announcement, from the balance before";
        EXPECT_EQ(store->getInt("COINS", -1), 50000 + p.change);
        ASSERT_EQ(store->ledger().size(), 2u) << "the opening balance and the change";
        EXPECT_EQ(store->ledger().back().kind, p.kind);
        EXPECT_EQ(store->ledger().back().amount, p.change);
        EXPECT_EQ(data->ledger.imbalance(), "");
        seconds(1.05);
        EXPECT_EQ(hud->text_totalCash->text, sr::NumberFormat::grouped(50000 + p.change));
    }
}

}  // namespace
}  // namespace interactions_test
