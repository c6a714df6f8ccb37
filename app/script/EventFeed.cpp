/*
 * Gathers what happened during a run into one list of timed events: sounds, haptic cues, opened
 * addresses, save notices and ads. Save notices pile up in file-level state as noteSaveNotice
 * meets them; the other sources keep their own records, which are read when collectFeedEvents is
 * called. Events are appended source by source, so a caller that wants them in time order has to
 * sort.
 */
#include "script/EventFeed.h"

#include <cstdio>

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/store/StoredSettings.h"

namespace sr::app {
namespace {
std::vector<FeedEvent> g_notices;
std::uint64_t g_lastNotice = 0;
}  // namespace

void noteSaveNotice(double realtime) {
    const auto& n = StoredSettings::current().notice();
    // The serial tells a new notice from one still showing: a notice seen over 100 frames is
    // recorded once, with the time of the first.
    if (n.serial == g_lastNotice) return;
    g_lastNotice = n.serial;
    g_notices.push_back({realtime, "notice", n.text});
}

void collectFeedEvents(std::vector<FeedEvent>& out) {
    if (Engine::exists()) {
        if (auto* audio = Engine::current().findSystem<AudioSystem>()) {
            // Sound records are read only from the silent backend; with another one the feed
            // simply has no sounds.
            if (auto* silent = dynamic_cast<SilentAudioBackend*>(&audio->backend())) {
                for (const auto& r : silent->records()) {
                    char buf[160];
                    std::snprintf(buf, sizeof buf, "%s volume %.3g pitch %.3g%s", r.clip.c_str(), r.volume, r.pitch,
                                  r.oneShot ? " one-shot" : (r.loop ? " loop" : ""));
                    out.push_back({r.realtime, "sound", buf});
                }
            }
        }
    }
    for (const auto& h : Haptics::records()) out.push_back({h.realtime, "haptic", Haptics::kindName(h.kind)});
    for (const auto& a : Application::openedAddresses()) out.push_back({a.realtime, "open", a.address});
    out.insert(out.end(), g_notices.begin(), g_notices.end());
    if (auto sim = std::dynamic_pointer_cast<ads::SimulatedAdNetwork>(ads::MobileAds::network())) {
        for (const auto& r : sim->records())
            out.push_back({r.realtime, "ad", std::string(ads::adKindName(r.kind)) + " " + r.adUnitId + " " + r.event});
    }
}

}  // namespace sr::app
