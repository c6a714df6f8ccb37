/*
 * Stands in for an ad network by recording requests and letting the test decide when and how they
 * are answered. Creating an ad registers its handle with a readable name, and later calls look
 * that name up to write their log line; loads also join a queue. The test then resolves queued
 * loads or fires events for the one full-screen ad marked as showing, and these reach the game
 * through the post functions. A handle that was never created is ignored and leaves no line in the
 * log.
 */
#include "support/ScriptedAdNetwork.h"

#include <algorithm>

namespace sr::ads {

bool ScriptedAdNetwork::called(const std::string& line) const {
    return std::find(calls_.begin(), calls_.end(), line) != calls_.end();
}

std::string ScriptedAdNetwork::nameOf(AdHandle handle) const {
    auto it = known_.find(handle);
    return it == known_.end() ? std::string() : it->second.name;
}

void ScriptedAdNetwork::initialize(std::function<void(const InitializationStatus&)> done) {
    calls_.push_back("initialize");
    // Answered at once, inside the call, unlike loads, which wait for the test.
    if (done) done(InitializationStatus{true, "scripted network ready"});
}

void ScriptedAdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
    std::string ids;
    for (auto& id : configuration.testDeviceIds) ids += (ids.empty() ? "" : ",") + id;
    calls_.push_back("request configuration test-devices=[" + ids + "]");
}

void ScriptedAdNetwork::create(AdHandle handle, const AdUnit& unit) {
    // One counter serves all kinds, so a banner followed by a rewarded ad gives "banner#1" and
    // "rewarded#2", not "rewarded#1".
    std::string name = std::string(adKindName(unit.kind)) + "#" + std::to_string(++created_);
    known_[handle] = Known{unit, name};
    std::string line = "create " + name + " unit=" + unit.adUnitId;
    if (unit.kind == AdKind::Banner || unit.kind == AdKind::Rectangle) {
        line += " size=" + unit.size.toString() + " position=" + adPositionName(unit.position);
        // The offset is logged only for a custom position, so expected lines for the fixed
        // positions carry no coordinates.
        if (unit.position == AdPosition::Custom)
            line += "(" + std::to_string(unit.offset.x) + "," + std::to_string(unit.offset.y) + ")";
    }
    calls_.push_back(line);
}

void ScriptedAdNetwork::load(AdHandle handle, const AdRequest& request) {
    auto it = known_.find(handle);
    if (it == known_.end()) return;
    std::string line = "load " + it->second.name;
    std::string words;
    for (auto& k : request.keywords()) words += (words.empty() ? "" : ",") + k;
    if (!words.empty()) line += " keywords=" + words;
    calls_.push_back(line);
    // A second load of the same ad replaces the unanswered one.
    std::erase_if(pending_, [&](const PendingLoad& p) { return p.handle == handle; });
    // The replacement goes to the back of the queue, so reloading an ad also changes its index for
    // resolveLoad.
    pending_.push_back({handle, it->second.unit.kind, it->second.unit.adUnitId, it->second.name});
}

void ScriptedAdNetwork::show(AdHandle handle) {
    auto it = known_.find(handle);
    if (it == known_.end()) return;
    calls_.push_back("show " + it->second.name);
    // Banners and rectangles are logged but leave showing_ alone, so a full-screen ad already up
    // still receives the fired events. No earlier successful load is required.
    if (it->second.unit.kind == AdKind::Interstitial || it->second.unit.kind == AdKind::Rewarded) showing_ = handle;
}

void ScriptedAdNetwork::hide(AdHandle handle) {
    auto it = known_.find(handle);
    if (it != known_.end()) calls_.push_back("hide " + it->second.name);
}

// Drops the unanswered load and the showing mark, so no later event can be fired for this ad. The
// entry in known_ stays, which lets nameOf still name it afterwards.
void ScriptedAdNetwork::destroy(AdHandle handle) {
    auto it = known_.find(handle);
    if (it == known_.end()) return;
    calls_.push_back("destroy " + it->second.name);
    std::erase_if(pending_, [&](const PendingLoad& p) { return p.handle == handle; });
    if (showing_ == handle) showing_.reset();
}

bool ScriptedAdNetwork::resolveLoad(std::size_t index, bool fill, std::string error) {
    if (index >= pending_.size()) return false;
    // Copied and removed before the result is posted, so the load no longer counts as pending when
    // the event goes out.
    PendingLoad p = pending_[index];
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    if (fill)
        postLoaded(p.handle);
    else
        postFailedToLoad(p.handle, std::move(error));
    return true;
}

bool ScriptedAdNetwork::resolveLoad(AdKind kind, bool fill, std::string error) {
    // The queue is in request order, so the first match is the oldest; its index is handed to the
    // other overload.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].kind == kind) return resolveLoad(i, fill, std::move(error));
    return false;
}

// The ad stays marked as showing, as it does after a reward, so a test can fire opened, reward and
// closed in turn.
bool ScriptedAdNetwork::fireOpened() {
    if (!showing_) return false;
    postOpening(*showing_);
    return true;
}

bool ScriptedAdNetwork::fireEarnedReward(Reward reward) {
    if (!showing_) return false;
    postEarnedReward(*showing_, std::move(reward));
    return true;
}

bool ScriptedAdNetwork::fireClosed() {
    if (!showing_) return false;
    postClosed(*showing_);
    showing_.reset();
    return true;
}

bool ScriptedAdNetwork::fireFailedToShow(std::string error) {
    if (!showing_) return false;
    // The handle is read from showing_ before the reset empties it.
    postFailedToShow(*showing_, std::move(error));
    showing_.reset();
    return true;
}

}  // namespace sr::ads
