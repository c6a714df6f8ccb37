#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace sr::ads {

// A network for tests: every load waits until the test answers it, the test raises the events of
// the full-screen ad being shown, and every call the game makes is kept as a line of text.
// Ads are numbered in creation order per network ("banner#1"), so lines are stable across tests.
class ScriptedAdNetwork : public AdNetwork {
public:
    struct PendingLoad {
        AdHandle handle;
        AdKind kind;
        std::string adUnitId;
        std::string name;  // "interstitial#2"
    };

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    bool called(const std::string& line) const;

    // Loads not yet answered, oldest first.
    const std::vector<PendingLoad>& pendingLoads() const { return pending_; }
    // Answers one load: filled, or failed with the error text. False when there is no such load.
    bool resolveLoad(std::size_t index, bool fill, std::string error = "No fill");
    bool resolveLoad(AdKind kind, bool fill, std::string error = "No fill");  // the oldest of that kind

    // Events of the full-screen ad last shown; false when none is showing.
    bool fireOpened();
    bool fireEarnedReward(Reward reward = {"coins", 1});
    bool fireClosed();  // ends the showing
    bool fireFailedToShow(std::string error = "Failed to show");  // ends the showing
    std::optional<AdHandle> showing() const { return showing_; }

    // The display name of an ad ("rewarded#3"), empty when this network never saw it.
    std::string nameOf(AdHandle handle) const;

    void initialize(std::function<void(const InitializationStatus&)> done) override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    void create(AdHandle handle, const AdUnit& unit) override;
    void load(AdHandle handle, const AdRequest& request) override;
    void show(AdHandle handle) override;
    void hide(AdHandle handle) override;
    void destroy(AdHandle handle) override;

private:
    struct Known {
        AdUnit unit;
        std::string name;
    };
    std::vector<std::string> calls_;
    std::vector<PendingLoad> pending_;
    std::map<AdHandle, Known> known_;
    std::optional<AdHandle> showing_;
    int created_ = 0;
};

}  // namespace sr::ads
