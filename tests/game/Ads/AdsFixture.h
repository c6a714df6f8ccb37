#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/MobileAds.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/store/StoredSettings.h"
#include "game/Ads/AdmobImplementation.h"
#include "game/Ads/AdsManager.h"
#include "game/scenes/AdsSetup.h"
#include "support/ScriptedAdNetwork.h"

namespace ads_test {

// The run-wide ads object as the main menu builds it, over the scripted network: loads wait for
// the test, the test fires the events of the ad on screen, every SDK call is kept as text.
class AdsTest : public sr::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        net = std::make_shared<sr::ads::ScriptedAdNetwork>();
        sr::ads::MobileAds::setNetwork(net);
    }

    // The object with AdsManager and AdmobImplementation, as addAdsManager makes it.
    void build() {
        {
            sr::BuildScope scope;
            game::addAdsManager();
        }
        manager = AdsManager::Instance.get();
        ASSERT_NE(manager, nullptr);
        admob = manager->object()->get<AdmobImplementation>();
        ASSERT_NE(admob, nullptr);
    }
    // Builds and runs past the mediator's one-second start, when the first requests are out.
    void startUp() {
        build();
        seconds(1.1);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // Answers the oldest load of a kind; its event arrives in the next frame.
    void answer(sr::ads::AdKind kind, bool fill) {
        ASSERT_TRUE(net->resolveLoad(kind, fill)) << "no pending " << sr::ads::adKindName(kind) << " load";
        frames(1);
    }
    int pending(sr::ads::AdKind kind) const {
        int n = 0;
        for (auto& p : net->pendingLoads()) n += p.kind == kind;
        return n;
    }
    // SDK calls that start with a prefix ("show interstitial", "load rewarded").
    int countCalls(const std::string& prefix) const {
        int n = 0;
        for (auto& c : net->calls()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    int countLog(const std::string& line) const {
        int n = 0;
        for (auto& l : sr::Log::lines()) n += l.text == line;
        return n;
    }
    std::vector<std::string> adLog() const {
        std::vector<std::string> out;
        for (auto& l : sr::Log::lines())
            if (l.text.rfind("LOG", 0) == 0) out.push_back(l.text);
        return out;
    }

    std::shared_ptr<sr::ads::ScriptedAdNetwork> net;
    AdsManager* manager = nullptr;
    AdmobImplementation* admob = nullptr;
};

}  // namespace ads_test
