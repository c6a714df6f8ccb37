/*
 * Turns text into finite floating-point values and back. Parsing checks the form of the text first
 * and only then lets strtod or strtof convert it, so hex or leading spaces, which those functions
 * would take, never reach them. Formatting prints with rising precision until the matching read
 * function returns the original value, then lays out the digits itself.
 */
#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sr {
namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the text is a plain decimal as described in the header.
bool plainDecimal(std::string_view t) {
    // One index walks the text, and the final comparison with its size rejects anything left over.
    // Digits on both sides of the point share a count, so "5." and ".5" pass while "-." fails.
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < t.size() && digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && digit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && digit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

// strtod reads the C locale's decimal point, and the game never changes the C locale.
template <typename T, typename Read>
std::optional<T> parse(std::string_view text, Read read) {
    if (text.size() > 400 || !plainDecimal(text)) return std::nullopt;
    char buf[402];
    // A string_view need not end in a zero byte, which the C functions require; 400 characters and
    // the terminator fit in the buffer.
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    errno = 0;
    char* end = nullptr;
    const T v = read(buf, &end);
    // ERANGE can also report a value too close to zero, not just one too large.
    if (end != buf + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Writes `digits` (no point) times ten to the power `exp` the way to_chars would: the shorter of
// fixed and exponent forms.
std::string layout(bool negative, const std::string& digits, int exp) {
    std::string fixed;
    const int n = static_cast<int>(digits.size());
    if (exp >= 0) {
        // The first digit has the weight 10^exp, so exp + 1 digits stand before the point: "1"
        // with exp 2 is padded to 100, "25" with exp 0 becomes 2.5.
        if (exp + 1 >= n) {
            fixed = digits + std::string(static_cast<std::size_t>(exp + 1 - n), '0');
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(exp + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exp + 1));
        }
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    }
    std::string sci = digits.substr(0, 1);
    if (n > 1) sci += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    sci += e;
    const std::string sign = negative ? "-" : "";
    // 10000 and 1e+04 are equally long, so the fixed form stays; 100000 loses to 1e+05.
    return sign + (sci.size() < fixed.size() ? sci : fixed);
}

template <typename T, typename Read>
std::string shortestOf(T v, int maxDigits, Read read) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    for (int p = 1; p <= maxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        // The last precision is taken without a match: 17 digits for double and 9 for float are
        // enough to identify any finite value.
        if (read(buf, nullptr) != v && p < maxDigits) continue;
        // buf reads "-d.ddde-XX": split it into sign, digits and exponent.
        const char* s = buf;
        const bool negative = *s == '-';
        if (negative) ++s;
        std::string digits;
        for (; *s && *s != 'e'; ++s)
            if (digit(*s)) digits += *s;
        const int exp = std::atoi(s + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        return layout(negative, digits, exp);
    }
    return "0";
}

}  // namespace

std::optional<double> FloatText::parseDouble(std::string_view text) {
    return parse<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::optional<float> FloatText::parseFloat(std::string_view text) {
    return parse<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::string FloatText::shortest(double v) {
    return shortestOf(v, 17, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::string FloatText::shortest(float v) {
    return shortestOf(v, 9, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace sr
