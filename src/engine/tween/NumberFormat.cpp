#include "engine/tween/NumberFormat.h"

#include <locale>
#include <stdexcept>

namespace sr {

namespace {
std::string localeSeparator() {
    try {
        const std::locale loc("");
        const auto& np = std::use_facet<std::numpunct<char>>(loc);
        const std::string g = np.grouping();
        const char sep = np.thousands_sep();
        // Only plain ASCII separators for groups of three; anything else (no grouping, a byte of a
        // multi-byte separator) falls back to the comma.
        if (!g.empty() && g[0] == 3 && sep > 0x20 && sep < 0x7F) return std::string(1, sep);
    } catch (const std::runtime_error&) {
        // No such locale on this machine.
    }
    return ",";
}

std::optional<std::string>& overridden() {
    static std::optional<std::string> s;
    return s;
}
}  // namespace

std::string NumberFormat::thousands(std::int64_t value, std::string_view separator) {
    // Magnitude as unsigned so the most negative value has one too.
    const bool negative = value < 0;
    std::uint64_t m = negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(m);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size() + 1);
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

const std::string& NumberFormat::separator() {
    static const std::string fromLocale = localeSeparator();
    return overridden() ? *overridden() : fromLocale;
}

void NumberFormat::overrideSeparator(std::optional<std::string> sep) {
    overridden() = std::move(sep);
}

}  // namespace sr
