// Where money may move: only the trade model and the ledger change the balance, and no flag of a
// purchase passes between panels through GameManager. Nothing below the screens switches a
// widget of the heads-up display through GameManager: it asks the display (HudRequests, the
// trade's offer-button events); nor the controller's zones and cameras: it asks the controller. A whole-tree scan; each failure names the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Rule {
    const char* what;
    std::regex pattern;
    std::vector<std::string> allowed;  // files (under src/) that may match; "dir/" allows a folder
};

bool isAllowed(const std::string& file, const std::vector<std::string>& allowed) {
    for (const auto& a : allowed)
        if (file == a || (a.ends_with('/') && file.starts_with(a))) return true;
    return false;
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all = {
        // A change of the balance: COINS with an argument, or addCoins.
        {"changes the balance", std::regex(R"(\bCOINS\s*\(\s*[^)\s]|\baddCoins\s*\()"),
         {"game/Showroom/Trade.cpp", "game/State/AppDataManager.h", "game/State/AppDataManager.cpp"}},
        // The names stay on GameManager as forwards to the trade model's state.
        {"sets a purchase flag of GameManager",
         std::regex(R"((isSetNewVehicle|isEditVehiclePrice|currentVehicleNumber)\s*=[^=])"),
         {"game/Showroom/GameManager.h"}},
        // The screens switch the display's widgets; the scene configuration wires them. The
        // showroom's zones and cameras are the controller's own: the others ask it (ShowPart).
        {"switches a widget of the heads-up display",
         std::regex(R"((\bgm_?|\bgm\(\)|GameManager::Instance(\.get\(\))?)\s*(->|\.)\s*)"
                    R"((button_|tutorial_|image_|vehicleRotatorButtons|trigger_|camera_))"),
         {"game/Screens/", "game/scenes/"}},
    };
    return all;
}

TEST(MoneyPathsTest, OnlyTheTradeModelMovesMoneyAndNoPanelLeavesAFlagForTheNext) {
    const fs::path src = fs::path(SHOWROOM_SOURCE_DIR) / "src";
    std::vector<std::string> failures;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            const auto comment = text.find("//");
            const std::string code = comment == std::string::npos ? text : text.substr(0, comment);
            for (const Rule& r : rules())
                if (std::regex_search(code, r.pattern) && !isAllowed(file, r.allowed))
                    failures.push_back(file + ":" + std::to_string(line) + " " + r.what + ": " + text);
        }
    }
    EXPECT_TRUE(failures.empty()) << [&] {
        std::string all;
        for (const auto& f : failures) all += f + "\n";
        return all;
    }();
}

TEST(MoneyPathsTest, TheRulesCatchWhatTheyAreFor) {
    struct Case {
        const char* code;
        std::size_t rule;
        bool caught;
    };
    const Case cases[] = {
        {"data.COINS(data.COINS() + 5, MoneyKind::Sale);", 0, true},
        {"data().addCoins(500, MoneyKind::RewardedVideo);", 0, true},
        {"const auto coins = data.COINS();", 0, false},
        {"if (data.COINS( ) < price)", 0, false},
        {"gm->isSetNewVehicle = true;", 1, true},
        {"gm->currentVehicleNumber=currentVehicle;", 1, true},
        {"if (gm->isEditVehiclePrice == false)", 1, false},
        {"showObject(gm->button_PurchaseVehicle, false);", 2, true},
        {"if (gm) showObject(gm->tutorial_PurchaseVehicle, true);", 2, true},
        {"replaceActions(gm_.button_EditVehiclePrice, editPriceAction);", 2, true},
        {"GameManager::Instance->image_Pointer->object()", 2, true},
        {"gm().button_Rotate_Pos->press();", 2, true},
        {"showObject(button_OfferAccept, true);", 2, false},
        {"gm->hudRequests.show(HudWidget::PurchaseVehicle, false);", 2, false},
        {"showObject(gm->vehicleRotatorButtons, true);", 2, true},
        {"showObject(gm->trigger_DoorOpen, false);", 2, true},
        {"if (gm) showObject(gm->camera_ClientView2, false);", 2, true},
        {"GameManager::Instance.get()->camera_ClientView1->object()", 2, true},
        {"showObject(trigger_DoorOpen, false);", 2, false},
        {"if (gm) gm->ShowPart(ShowroomPart::ClientView2, false);", 2, false},
        {"gm->hudRequests.show(HudWidget::VehicleRotatorButtons, false);", 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(std::regex_search(c.code, rules()[c.rule].pattern), c.caught) << c.code;
}

}  // namespace
