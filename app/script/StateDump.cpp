/*
 * Writes the state of the running game as one JSON document, for reading after or during a
 * scripted run. stateDumpJson appends section after section to a single string, taking values from
 * the scene, the settings store, the ledger, the log and the event feed, and from the hooks for
 * the navigator. writeStateDump puts that string in a file. Commas are placed by hand: a section's
 * opening text also closes the one before it, so moving or adding a section means checking both
 * neighbours.
 */
#include "script/StateDump.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/StoredSettings.h"
#include "game/State/AppDataManager.h"
#include "game/State/Ledger.h"
#include "script/EventFeed.h"
#include "script/Json.h"
#include "script/UiAccess.h"

namespace sr::app {

std::string stateDumpJson(const GameHooks& hooks) {
    std::string j = "{\n  \"time\": {\"real\": " + jsonNumber(Time::realtime()) +
                    ", \"game\": " + jsonNumber(Time::time()) + ", \"scale\": " + jsonNumber(Time::timeScale()) +
                    "},\n  \"scene\": ";
    appendJsonString(j, Scene::current().name());

    j += ",\n  \"navigator\": ";
    // The hook may be unset, and calling an empty std::function throws. An unset hook and a
    // missing navigator both give null, while a navigator with an empty stack gives [].
    auto stack = hooks.navigatorStack ? hooks.navigatorStack() : std::nullopt;
    if (!stack) {
        j += "null";
    } else {
        j += "[";
        for (std::size_t i = 0; i < stack->size(); ++i) {
            if (i) j += ", ";
            appendJsonString(j, (*stack)[i]);
        }
        j += "]";
    }

    j += ",\n  \"objects\": [";
    // A flag and not an index decides the comma, because skipped objects would otherwise leave a
    // comma before the first one written.
    bool first = true;
    for (auto& o : Scene::current().objects()) {
        // An object waiting to be destroyed is still in the scene's list but is left out of the
        // dump.
        if (o->destroyPending()) continue;
        j += first ? "\n    {" : ",\n    {";
        first = false;
        j += "\"path\": ";
        appendJsonString(j, o->path());
        j += ", \"active\": ";
        j += o->activeInScene() ? "true" : "false";
        glm::vec3 p = o->transform().position();
        j += ", \"position\": [" + jsonNumber(p.x) + ", " + jsonNumber(p.y) + ", " + jsonNumber(p.z) + "]";
        bool found = false;
        std::string text = ui::objectText(o.get(), found);
        // The text key appears only on objects that have a text, so an empty text differs from
        // none.
        if (found) {
            j += ", \"text\": ";
            appendJsonString(j, text);
        }
        j += "}";
    }
    j += "\n  ],\n  \"stored\": {";
    first = true;
    for (const auto& e : StoredSettings::current().entries()) {
        j += first ? "\n    " : ",\n    ";
        first = false;
        appendJsonString(j, e.key);
        j += ": {\"type\": ";
        switch (e.type) {
            case StoredSettings::Type::Int: j += "\"int\", \"value\": " + std::to_string(e.i); break;
            // The float is widened to double before printing, so a stored 0.1f appears as
            // 0.10000000149011612.
            case StoredSettings::Type::Float: j += "\"float\", \"value\": " + jsonNumber(e.f); break;
            case StoredSettings::Type::String:
                j += "\"string\", \"value\": ";
                appendJsonString(j, e.s);
                break;
        }
        j += "}";
    }
    // What the player is told about saving, and what is still waiting to be saved.
    const auto& store = StoredSettings::current();
    j += "\n  },\n  \"save\": {\"pending\": " + std::to_string(store.pendingCount()) + ", \"notice\": ";
    // Serial 0 stands for no notice so far and is written as null.
    if (store.notice().serial == 0) {
        j += "null";
    } else {
        j += "{\"text\": ";
        appendJsonString(j, store.notice().text);
        j += std::string(", \"lasting\": ") + (store.notice().lasting ? "true" : "false") + "}";
    }
    j += "},\n  \"ledger\": ";
    // Without an AppDataManager instance there is no ledger to sum up, and the section is null.
    // "balanced" comes from a check on the settings store, where an empty answer means no
    // imbalance; the other figures come from the summary.
    if (auto* data = AppDataManager::Instance.get()) {
        const LedgerSummary book = data->ledger.summary();
        j += "{\"opening\": " + std::to_string(book.opening) + ", \"balance\": " + std::to_string(book.balance) +
             ", \"changes\": " + std::to_string(book.changes) + ", \"sales\": " + std::to_string(book.sales) +
             ", \"balanced\": " + (Ledger::imbalance(StoredSettings::current()).empty() ? "true" : "false") +
             ", \"summary\": ";
        appendJsonString(j, Ledger::describe(book));
        j += "}";
    } else {
        j += "null";
    }
    j += ",\n  \"events\": [";
    std::vector<FeedEvent> events;
    for (const auto& l : Log::lines()) events.push_back({l.realtime, "log", l.text});
    collectFeedEvents(events);
    // Log lines and feed events arrive as two separate runs and are merged by time. The sort is
    // stable, so at equal times log lines stay ahead of feed events and each source keeps its own
    // order.
    std::stable_sort(events.begin(), events.end(),
                     [](const FeedEvent& a, const FeedEvent& b) { return a.realtime < b.realtime; });
    first = true;
    for (const auto& e : events) {
        j += first ? "\n    {" : ",\n    {";
        first = false;
        j += "\"real\": " + jsonNumber(e.realtime) + ", \"kind\": ";
        appendJsonString(j, e.kind);
        j += ", \"what\": ";
        appendJsonString(j, e.what);
        j += "}";
    }
    j += "\n  ]\n}\n";
    return j;
}

// Replaces a file that already exists. The result follows the script world's convention: empty on
// success, otherwise words that fit after "got" in an error line.
std::string writeStateDump(const std::string& file, const GameHooks& hooks) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Opening does not create folders, so a path into a missing one ends here.
    if (!out) return "a file that cannot be written";
    out << stateDumpJson(hooks);
    return out ? "" : "a failed write";
}

}  // namespace sr::app
