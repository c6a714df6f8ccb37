/*
 * Holds a play script's text and takes from its comment lines what has to be set up before the
 * run. load comes first, because hasCommand and readHeaders work on the text it stored.
 * readHeaders turns the header lines into options and typed setting entries, and seed later writes
 * those entries into a store. Problems come back as a false result with one line of text.
 */
#include "script/ScriptFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FloatText.h"

namespace sr::app {
namespace {

template <class T>
bool parseWhole(const std::string& s, T& out) {
    // from_chars stops at the first character it cannot use, so the end pointer is compared too:
    // "12x" parses 12 but leaves ptr before the x and is refused. A value too large for T sets ec.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
    const auto v = FloatText::parseFloat(s);
    if (v) out = *v;
    return v.has_value();
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

bool ScriptFile::load(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "--script needs a play script file";
        return false;
    }
    std::error_code ec;
    // Tested before opening, since on some platforms a directory opens like a file. With the
    // error_code overload a missing path gives false instead of throwing, and the open below
    // reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = "play script '" + path + "' is a directory, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    // Tests the file stream and not ss: copying an empty file marks only ss as failed, so an empty
    // script still loads.
    if (!in || in.bad()) {
        error = "cannot read play script '" + path + "'";
        return false;
    }
    path_ = path;
    text_ = ss.str();
    // Some editors start a UTF-8 file with a byte-order mark; it is not part of line 1.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.erase(0, 3);
    return true;
}

bool ScriptFile::hasCommand() const {
    std::istringstream lines(text_);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] != '#') return true;
    }
    return false;
}

bool ScriptFile::readHeaders(std::string& error) {
    // Cleared first so that a second call does not add the same headers again.
    args_.clear();
    argLines_.clear();
    stored_.clear();
    std::istringstream in(text_);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::string hash, kind;
        words >> hash >> kind;
        // The # must be a word of its own: "#args:" is an ordinary comment. Headers count wherever
        // they stand in the file, not just at its top.
        if (hash != "#") continue;
        auto fail = [&](const std::string& expected, const std::string& got) {
            error = "script:" + std::to_string(line) + ": expected " + expected + ", got " + got;
            return false;
        };
        if (kind == "args:") {
            ArgsLine here{line, {}};
            for (std::string a; words >> a;) {
                if (a == "--script") return fail("options for this script's run", "--script (a script names no other)");
                args_.push_back(a);
                here.args.push_back(a);
            }
            argLines_.push_back(std::move(here));
        } else if (kind == "stored:") {
            StoredSettings::Entry e{};
            std::string type, value;
            if (!(words >> e.key >> type))
                return fail("# stored: KEY int|float|string VALUE", inQuotes(raw));
            // Skips the blanks before the value and keeps the rest of the line, trailing blanks
            // included. With nothing after the type it stays empty, which is valid for a string
            // and refused for a number.
            std::getline(words >> std::ws, value);
            // Numbers lose their trailing blanks. For an empty value the search gives npos, and
            // npos + 1 wraps to 0, so number is empty too.
            std::string number = value.substr(0, value.find_last_not_of(" \t") + 1);
            if (type == "int") {
                e.type = StoredSettings::Type::Int;
                if (!parseWhole(number, e.i)) return fail("a whole number for " + e.key, inQuotes(value));
            } else if (type == "float") {
                e.type = StoredSettings::Type::Float;
                if (!parseFloat(number, e.f)) return fail("a number for " + e.key, inQuotes(value));
            } else if (type == "string") {
                e.type = StoredSettings::Type::String;
                e.s = value;  // as written, spaces inside kept
            } else {
                return fail("int, float or string after # stored: " + e.key, inQuotes(type));
            }
            stored_.push_back(std::move(e));
        }
    }
    return true;
}

void ScriptFile::seed(StoredSettings& store) const {
    for (const auto& e : stored_) {
        switch (e.type) {
            case StoredSettings::Type::Int: store.setInt(e.key, e.i); break;
            case StoredSettings::Type::Float: store.setFloat(e.key, e.f); break;
            case StoredSettings::Type::String: store.setString(e.key, e.s); break;
        }
    }
}

}  // namespace sr::app
