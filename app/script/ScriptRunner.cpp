/*
 * Checks a whole play script up front and then plays it a piece per frame. loadText turns each
 * line into a Command through parseLine, so a mistyped line is reported before anything runs. tick
 * then works through the commands: those that finish at once run one after another in the same
 * call, while wait, walk, face and a busy pad leave a flag or a time behind and are resumed at the
 * top of the next tick. next_ stays on a command until it is done, which lets a late failure still
 * name the right line.
 */
#include "script/ScriptRunner.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/StoredSettings.h"

namespace sr::app {
namespace {

// verb -> minimum number of words after it (and maximum, -1 = any)
const std::map<std::string, std::pair<int, int>>& arity() {
    // The counts are a first filter; parseLine checks the words themselves afterwards. A verb
    // added here also needs a branch in tick, where an unmatched verb is passed over without an
    // error.
    static const std::map<std::string, std::pair<int, int>> a = {
        {"wait", {1, 1}},   {"goto", {1, 1}},   {"walk", {2, 2}},  {"look", {2, 2}},   {"face", {1, 1}},   {"use", {0, 0}},   {"press", {1, 1}},
        {"type", {1, -1}},  {"toggle", {2, 2}}, {"slide", {2, 2}}, {"expect", {2, -1}}, {"dump", {1, 1}},
        {"screenshot", {1, 2}}, {"measure", {0, 0}}, {"quit", {0, 0}}, {"pad", {1, 4}},
    };
    return a;
}

// Accepts a string only if all of it is a finite number: "3s" leaves end at the s, and "nan",
// "inf" or an overflowing "1e999" fail isfinite. v may be changed even when the result is false.
bool toDouble(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v);
}

std::string shortest(float f) { return FloatText::shortest(f); }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Restarts at the first command. Stops at the first bad line, with the commands before it already
// in commands_, so a script that failed to load must not be ticked.
bool ScriptRunner::loadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    commands_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        Command c;
        std::string err;
        if (!parseLine(raw, line, c, err)) {
            error = "script:" + std::to_string(line) + ": " + err;
            return false;
        }
        // Blank and comment lines come back with an empty verb; they take no slot but still count
        // in the line numbers.
        if (!c.verb.empty()) commands_.push_back(std::move(c));
    }
    return true;
}

// Fills out from one line and checks everything that can be known without the running game. tick
// relies on this: it indexes args and converts numbers without testing them again.
bool ScriptRunner::parseLine(const std::string& rawIn, int line, Command& out, std::string& error) {
    std::string raw = rawIn;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // The cut is made anywhere in the line, even inside text: "type Name a#b" types just "a".
    auto hash = raw.find('#');
    if (hash != std::string::npos) raw = raw.substr(0, hash);
    std::istringstream words(raw);
    std::string verb;
    if (!(words >> verb)) return true;  // blank or comment
    out.line = line;
    out.verb = verb;
    std::string w;
    while (words >> w) out.args.push_back(w);
    // rest is cut from the raw line instead of being joined from args, so that runs of spaces
    // inside a text survive. Only the blanks at its two ends go.
    auto pos = raw.find(verb) + verb.size();
    auto start = raw.find_first_not_of(" \t", pos);
    out.rest = start == std::string::npos ? "" : raw.substr(start);
    while (!out.rest.empty() && (out.rest.back() == ' ' || out.rest.back() == '\t')) out.rest.pop_back();

    auto it = arity().find(verb);
    if (it == arity().end()) {
        std::string verbs;
        // The map is sorted, so the verbs are listed alphabetically.
        for (const auto& [known, counts] : arity()) verbs += (verbs.empty() ? "" : ", ") + known;
        error = "expected a command (" + verbs + "), got " + inQuotes(verb);
        return false;
    }
    int n = static_cast<int>(out.args.size());
    auto [lo, hi] = it->second;
    if (n < lo || (hi >= 0 && n > hi)) {
        // Three shapes: "2" when both limits agree, "2 or more" without an upper limit, and "1-2"
        // for a range, as with screenshot.
        error = "expected " + std::to_string(lo) + (hi == lo ? "" : hi < 0 ? " or more" : "-" + std::to_string(hi)) +
                " argument(s) after " + verb + ", got " + std::to_string(n);
        return false;
    }
    double d;
    if (verb == "wait" && (!toDouble(out.args[0], d) || d < 0)) {
        error = "expected a number of seconds after wait, got " + inQuotes(out.args[0]);
        return false;
    }
    if ((verb == "walk" || verb == "look") && (!toDouble(out.args[0], d) || !toDouble(out.args[1], d))) {
        error = "expected two numbers after " + verb + ", got " + inQuotes(out.rest);
        return false;
    }
    if (verb == "slide" && !toDouble(out.args[1], d)) {
        error = "expected a number after slide NAME, got " + inQuotes(out.args[1]);
        return false;
    }
    if (verb == "screenshot" && out.args.size() == 2 && out.args[1] != "shown") {
        error = "expected nothing or shown after screenshot FILE, got " + inQuotes(out.args[1]);
        return false;
    }
    if (verb == "toggle" && out.args[1] != "on" && out.args[1] != "off") {
        error = "expected on or off after toggle NAME, got " + inQuotes(out.args[1]);
        return false;
    }
    if (verb == "expect") {
        const std::string& what = out.args[0];
        // These counts include the word after expect itself, so stored needs 3: stored, KEY and
        // VALUE. The message below subtracts that word again.
        static const std::map<std::string, int> minWords = {
            {"stored", 3}, {"absent", 2}, {"text", 2}, {"active", 3}, {"panel", 2}, {"log", 2}};
        auto m = minWords.find(what);
        if (m == minWords.end()) {
            error = "expected stored, absent, text, active, panel or log after expect, got " + inQuotes(what);
            return false;
        }
        // absent, panel and active take an exact count. The others end in free text that may hold
        // several words; for text it may also be left out, which expects an empty text.
        if (n < m->second || ((what == "absent" || what == "panel" || what == "active") && n > m->second)) {
            error = "expected expect " + what + " with " + std::to_string(m->second - 1) + " argument(s), got " +
                    std::to_string(n - 1);
            return false;
        }
        if (what == "active" && out.args[2] != "yes" && out.args[2] != "no") {
            error = "expected yes or no after expect active NAME, got " + inQuotes(out.args[2]);
            return false;
        }
    }
    return true;
}

// With rest "stored Name  a  b" and words 2, pos moves past "stored" and "Name", then over the
// blanks, and "a  b" is returned with its inner spacing. Too few words give an empty string.
std::string ScriptRunner::restAfter(const Command& c, std::size_t words) const {
    // The text after the first `words` words of the rest, spacing kept.
    std::size_t pos = 0;
    const std::string& r = c.rest;
    for (std::size_t i = 0; i < words; ++i) {
        pos = r.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = r.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    pos = r.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? "" : r.substr(pos);
}

// Leaves next_ and the pending flags alone, so another tick after a failure would try the same
// command again; the caller has to stop at Failed.
ScriptRunner::Status ScriptRunner::fail(const Command& c, const std::string& expected, const std::string& got) {
    failure_ = "script:" + std::to_string(c.line) + ": expected " + expected + ", got " + got;
    return Status::Failed;
}

// At most one of the four pending states is set, because each command that sets one returns at
// once. When it is over, next_ moves on and the loop below continues in the same call, so no extra
// frame is lost between commands.
ScriptRunner::Status ScriptRunner::tick(ScriptWorld& world, double realNow) {
    if (waitUntil_ >= 0) {
        // The tiny allowance keeps rounding in the clock from costing one more frame: after "wait
        // 0.5" at 10.0 the script goes on at the first tick whose time is 10.5 or later.
        if (realNow + 1e-9 < waitUntil_) return Status::Running;
        waitUntil_ = -1;
        ++next_;
    }
    if (walking_) {
        std::string why;
        bool done = world.walkStep(why);
        // A reason counts as failure whatever walkStep returned, so it is tested before done.
        if (!why.empty()) return fail(commands_[next_], "to walk", why);
        if (!done) return Status::Running;
        walking_ = false;
        ++next_;
    }
    if (padding_) {
        if (world.padBusy()) return Status::Running;
        padding_ = false;
        ++next_;
    }
    if (facing_) {
        std::string why;
        bool done = world.faceStep(why);
        if (!why.empty()) return fail(commands_[next_], "to face " + commands_[next_].args[0], why);
        if (!done) return Status::Running;
        facing_ = false;
        ++next_;
    }
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        const auto& a = c.args;
        std::string err;
        if (c.verb == "wait") {
            double s = std::strtod(a[0].c_str(), nullptr);
            waitUntil_ = realNow + s;
            if (s > 0) return Status::Running;
            // "wait 0" lets no frame pass. The time goes back to -1, which means no wait is
            // pending, and the script moves on.
            waitUntil_ = -1;
        } else if (c.verb == "goto") {
            if (!(err = world.gotoObject(a[0])).empty()) return fail(c, "to put the player at " + a[0], err);
        } else if (c.verb == "walk") {
            float x = std::strtof(a[0].c_str(), nullptr), z = std::strtof(a[1].c_str(), nullptr);
            if (!(err = world.walkStart(x, z)).empty()) return fail(c, "to walk", err);
            walking_ = true;
            return Status::Running;
        } else if (c.verb == "look") {
            if (!(err = world.look(std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr))).empty())
                return fail(c, "to look", err);
        } else if (c.verb == "face") {
            if (!(err = world.faceStart(a[0])).empty()) return fail(c, "to face " + a[0], err);
            facing_ = true;
            return Status::Running;
        } else if (c.verb == "use") {
            if (!(err = world.use()).empty()) return fail(c, "something to use", err);
        } else if (c.verb == "press") {
            if (!(err = world.press(a[0])).empty()) return fail(c, "an active, interactable button " + a[0], err);
        } else if (c.verb == "type") {
            // The text starts after the field's name, with its inner spacing kept; without any
            // text, an empty string is typed.
            if (!(err = world.type(a[0], restAfter(c, 1))).empty()) return fail(c, "an input field " + a[0], err);
        } else if (c.verb == "toggle") {
            if (!(err = world.toggle(a[0], a[1] == "on")).empty()) return fail(c, "a toggle " + a[0], err);
        } else if (c.verb == "slide") {
            if (!(err = world.slide(a[0], std::strtod(a[1].c_str(), nullptr))).empty())
                return fail(c, "a slider " + a[0], err);
        } else if (c.verb == "dump") {
            if (!(err = world.dump(a[0])).empty()) return fail(c, "to write " + a[0], err);
        } else if (c.verb == "screenshot") {
            // A second word can only be "shown", since parseLine refused anything else, so the
            // count is enough.
            if (!(err = world.screenshot(a[0], a.size() == 2)).empty()) return fail(c, "a screenshot in " + a[0], err);
        } else if (c.verb == "pad") {
            if (!(err = world.pad(a)).empty()) return fail(c, "the virtual pad to take " + inQuotes(c.rest), err);
            // The pad's steps take a frame each: the next line sees them done.
            if (world.padBusy()) {
                padding_ = true;
                return Status::Running;
            }
        } else if (c.verb == "measure") {
            world.restartMeasure();
        } else if (c.verb == "quit") {
            quit_ = true;
            world.requestQuit();
            // Returns before the shared step at the end of the loop, so it advances by itself.
            // Commands after quit would run if tick were called again.
            ++next_;
            return Status::Finished;
        } else if (c.verb == "expect") {
            const std::string& what = a[0];
            auto& store = StoredSettings::current();
            if (what == "stored") {
                const std::string& key = a[1];
                std::string want = restAfter(c, 2);
                // Stays "absent" if no entry has the key; otherwise the message shows the stored
                // value with its type, which tells a string "5" from an int 5.
                std::string got = "absent";
                bool ok = false;
                for (const auto& e : store.entries()) {
                    if (e.key != key) continue;
                    double w;
                    switch (e.type) {
                        case StoredSettings::Type::Int:
                            got = std::to_string(e.i) + " (int)";
                            // Compared as numbers, so "5.0" also matches a stored 5.
                            ok = toDouble(want, w) && w == static_cast<double>(e.i);
                            break;
                        case StoredSettings::Type::Float:
                            got = shortest(e.f) + " (float)";
                            // The script's decimal is read as a double while the store holds a
                            // float: 0.1 and 0.1f differ by about 1.5e-9. The tolerance is 1e-6 up
                            // to a magnitude of 1 and grows with larger values, to 0.001 at 1000.
                            ok = toDouble(want, w) && std::fabs(w - e.f) <= 1e-6 * std::max(1.0, std::fabs(w));
                            break;
                        case StoredSettings::Type::String:
                            got = inQuotes(e.s) + " (string)";
                            ok = e.s == want;
                            break;
                    }
                }
                if (!ok) return fail(c, key + " stored as " + want, got);
            } else if (what == "absent") {
                if (store.hasKey(a[1])) return fail(c, a[1] + " absent", "it is stored");
            } else if (what == "text") {
                std::string want = restAfter(c, 2);
                bool found = false;
                std::string got = world.text(a[1], found);
                // Without a text, got is the world's description of what it found, so it is not
                // quoted; a text that was read is.
                if (!found) return fail(c, "text " + inQuotes(want) + " on " + a[1], got);
                if (got != want) return fail(c, "text " + inQuotes(want) + " on " + a[1], inQuotes(got));
            } else if (what == "active") {
                SceneObject* o = Scene::current().find(a[1]);
                bool want = a[2] == "yes";
                // A missing object fails even when "no" is wanted: inactive means present but
                // switched off.
                if (!o) return fail(c, a[1] + (want ? " active" : " inactive"), "no object of that name");
                if (o->activeInScene() != want)
                    return fail(c, a[1] + (want ? " active" : " inactive"), want ? "inactive" : "active");
            } else if (what == "panel") {
                bool found = false;
                std::string got = world.currentPanel(found);
                if (!found) return fail(c, "panel " + a[1], got);
                if (got != a[1]) return fail(c, "panel " + a[1], inQuotes(got));
            } else if (what == "log") {
                std::string want = restAfter(c, 1);
                if (!Log::contains(want)) return fail(c, "a log line containing " + inQuotes(want), "none");
            }
        }
        ++next_;
    }
    return Status::Finished;
}

}  // namespace sr::app
