#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

// The mobile ads SDK as the game sees it: views and full-screen ads with events, a backend
// (AdNetwork) that serves them, and MobileAds, which chooses the backend and delivers every
// event inside the engine frame, so handlers may touch scene objects.
namespace sr::ads {

using AdHandle = std::uint64_t;

enum class AdKind { Banner, Rectangle, Interstitial, Rewarded };
const char* adKindName(AdKind kind);

// Screen positions of a view. Custom places the view's top-left corner at given coordinates.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };
const char* adPositionName(AdPosition position);

// What the front end reports about the screen (pixels).
struct ScreenMetrics {
    int widthPx = 1280;
    int heightPx = 720;
    float scale = 1.0f;       // pixels per density-independent pixel
    int safeAreaWidthPx = 0;  // 0: not known
};

// View sizes in density-independent pixels.
struct AdSize {
    static constexpr int FullWidth = -1;  // as wide as the screen
    static constexpr int AutoHeight = 0;  // chosen from the screen height

    int width = 320;
    int height = 50;
    bool adaptive = false;

    static const AdSize Banner;           // 320x50
    static const AdSize SmartBanner;      // full width, height by screen
    static const AdSize MediumRectangle;  // 300x250
    // A banner anchored to the top or bottom edge at the given width, for the current orientation.
    // A width of 0 or less gives an invalid size, which fails to load.
    static AdSize anchoredAdaptive(int width);

    bool valid() const { return (width > 0 || width == FullWidth) && height >= 0; }
    // The concrete size on this screen.
    glm::ivec2 resolve(const ScreenMetrics& screen) const;
    std::string toString() const;
    bool operator==(const AdSize&) const = default;
};

class AdRequest {
public:
    AdRequest& addKeyword(std::string keyword) {
        keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
    bool ready = true;
    std::string description;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdValue {
    std::int64_t micros = 0;
    std::string currency;
};

// An ad's event source; a handler may destroy the ad that raised it.
template <class... Args>
using AdEvent = sr::Event<Args...>;

// Everything a backend knows about one ad object.
struct AdUnit {
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    glm::ivec2 offset{0};  // for AdPosition::Custom
};

enum class AdEventType { Loaded, FailedToLoad, Opening, Closed, FailedToShow, EarnedReward, Paid };

struct QueuedAdEvent {
    AdHandle handle = 0;  // 0: a plain call (initialisation completion)
    AdEventType type = AdEventType::Loaded;
    std::string message;
    Reward reward;
    AdValue value;
    std::function<void()> call;
};

// A backend that serves ads. Its calls come from the game; its answers go through the post
// helpers, which queue them for the next frame's delivery.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void create(AdHandle handle, const AdUnit& unit) = 0;
    virtual void load(AdHandle handle, const AdRequest& request) = 0;
    virtual void show(AdHandle handle) = 0;
    virtual void hide(AdHandle handle) = 0;  // views only
    virtual void destroy(AdHandle handle) = 0;
    // Once per frame before events are delivered, with the engine's real time.
    virtual void update(double /*realtime*/) {}

protected:
    static void postLoaded(AdHandle h);
    static void postFailedToLoad(AdHandle h, std::string message);
    static void postOpening(AdHandle h);
    static void postClosed(AdHandle h);
    static void postFailedToShow(AdHandle h, std::string message);
    static void postEarnedReward(AdHandle h, Reward reward);
    static void postPaid(AdHandle h, AdValue value);
};

// Common part of views and full-screen ads: a handle at the network it was created with.
// Not copyable; destroying the object destroys the ad.
class AdObject {
public:
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;
    virtual ~AdObject();

    AdHandle handle() const { return handle_; }
    const AdUnit& unit() const { return unit_; }
    const std::string& adUnitId() const { return unit_.adUnitId; }
    bool destroyed() const { return destroyed_; }
    void destroy();

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;  // error message
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<const AdValue&> onPaidEvent;

protected:
    explicit AdObject(AdUnit unit);
    void load(const AdRequest& request);
    // Must not touch the object after raising an event: a handler may destroy it.
    virtual void deliver(const QueuedAdEvent& e);

    std::shared_ptr<AdNetwork> network_;
    bool loaded_ = false;

private:
    friend class MobileAds;
    AdUnit unit_;
    AdHandle handle_;
    bool destroyed_ = false;
};

// A banner strip or a medium rectangle. Once loaded it shows unless hidden.
class BannerView : public AdObject {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, int x, int y);  // AdPosition::Custom

    void loadAd(const AdRequest& request) { load(request); }
    void show();
    void hide();
    bool isLoaded() const { return loaded_; }
    const AdSize& size() const { return unit().size; }
    AdPosition position() const { return unit().position; }
};

// An ad that covers the screen until the player closes it.
class FullScreenAd : public AdObject {
public:
    void loadAd(const AdRequest& request) { load(request); }
    void show();
    bool isLoaded() const { return loaded_; }  // loaded and not shown yet

    AdEvent<const std::string&> onAdFailedToShow;

protected:
    using AdObject::AdObject;
    void deliver(const QueuedAdEvent& e) override;
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId);
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string adUnitId);
    AdEvent<const Reward&> onUserEarnedReward;

protected:
    void deliver(const QueuedAdEvent& e) override;
};

// The SDK's entry point: initialisation, request configuration, the backend, the screen, and the
// event queue. As an engine service it delivers queued events in beforeFrame (made on first use
// of any ad object). State is process-wide; reset() restores the defaults.
class MobileAds : public Subsystem {
public:
    static void initialize(std::function<void(const InitializationStatus&)> done);
    static bool initializeCalled();
    static void setRequestConfiguration(const RequestConfiguration& configuration);
    static const RequestConfiguration& requestConfiguration();

    // Choose the backend before creating ads; an ad keeps the network it was created with.
    // Without a choice a SimulatedAdNetwork with default settings serves.
    static void setNetwork(std::shared_ptr<AdNetwork> network);
    static std::shared_ptr<AdNetwork> network();

    static void setScreen(const ScreenMetrics& screen);
    static const ScreenMetrics& screen();
    static float deviceScale() { return screen().scale; }
    static int safeAreaWidth() { return screen().safeAreaWidthPx; }
    static int screenWidth() { return screen().widthPx; }

    // Backends queue here; pump() updates the networks in use and delivers what was queued
    // before it started (events raised during delivery wait for the next frame).
    static void post(QueuedAdEvent e);
    static void pump();
    static std::size_t queuedEvents();

    static void reset();

    MobileAds() = default;
    ~MobileAds() override;
    void beforeFrame() override { pump(); }

private:
    friend class AdObject;
    static AdHandle enroll(AdObject* object);
    static void withdraw(AdHandle handle);
};

}  // namespace sr::ads
