#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace sr::ads {

// An ad network without a server: a load answers after a latency of real time and fills with a
// probability; shown ads are models that a front end draws as overlays and the player closes.
// Without a network (Application::internetReachability) every load fails, as a real one's would.
class SimulatedAdNetwork : public AdNetwork {
public:
    struct Settings {
        double latency = 1.0;  // seconds of real time from load to answer
        double fill = 1.0;     // probability that a load fills, 0..1
        bool autoClose = false;  // headless: a full-screen ad closes itself once closable
        double interstitialCloseDelay = 2.0;
        double rewardedDuration = 5.0;
        Reward reward{"coins", 1};
    };
    struct ShownAd {
        AdHandle id = 0;  // what closeAd takes
        AdKind kind = AdKind::Banner;
        std::string adUnitId;
        AdPosition position = AdPosition::Bottom;
        glm::ivec2 offset{0};  // AdPosition::Custom
        glm::ivec2 size{0};    // density-independent pixels, resolved for the screen
        double realtimeShown = 0;
        bool closable = false;
        double countdown = 0;  // rewarded: seconds of the video left
        bool rewardEarned = false;
    };
    struct Record {
        double realtime;
        AdKind kind;
        std::string adUnitId;
        std::string event;
    };

    SimulatedAdNetwork() = default;
    explicit SimulatedAdNetwork(Settings settings) : settings_(std::move(settings)) {}

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Command-line values: nullopt and a one-line error for a bad one.
    static std::optional<double> parseLatency(std::string_view text, std::string& error);
    static std::optional<double> parseFill(std::string_view text, std::string& error);

    // Views that are on screen and full-screen ads being shown, in the order they appeared.
    std::vector<ShownAd> visibleAds() const;
    // The close button of a full-screen ad; refused (false) before it is closable.
    bool closeAd(AdHandle id);
    const std::vector<Record>& records() const { return records_; }
    // A long run that has read the records lets them go (a day of play holds thousands).
    void clearRecords() {
        records_.clear();
        records_.shrink_to_fit();
    }
    bool initialized() const { return initialized_; }

    void initialize(std::function<void(const InitializationStatus&)> done) override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    void create(AdHandle handle, const AdUnit& unit) override;
    void load(AdHandle handle, const AdRequest& request) override;
    void show(AdHandle handle) override;
    void hide(AdHandle handle) override;
    void destroy(AdHandle handle) override;
    void update(double realtime) override;

private:
    enum class Stage { Idle, Loading, Loaded, Showing };
    struct Slot {
        AdUnit unit;
        Stage stage = Stage::Idle;
        double loadStarted = 0;
        bool hidden = false;  // views: hide() until show()
        double shownAt = 0;
        bool closable = false;
        bool rewardEarned = false;
        long order = 0;  // when it appeared, for drawing order
    };

    void record(const Slot& s, std::string event);
    bool fullScreen(const Slot& s) const;
    void close(AdHandle handle, Slot& s);
    void appear(Slot& s, double now);

    Settings settings_;
    std::map<AdHandle, Slot> slots_;
    std::vector<Record> records_;
    double now_ = 0;
    long appeared_ = 0;
    bool initialized_ = false;
};

}  // namespace sr::ads
