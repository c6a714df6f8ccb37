#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

// Whole numbers written with thousands separators.
class NumberFormat {
public:
    // Groups of three with `separator`: 52500 -> "52,500", -1234 -> "-1,234", 0 -> "0".
    static std::string thousands(std::int64_t value, std::string_view separator = ",");
    // Grouped with the player's separator: the system locale's when it groups by thousands,
    // else ",". A machine with only the C locale (or none that loads) gives ",".
    static std::string grouped(std::int64_t value) { return thousands(value, separator()); }

    static const std::string& separator();
    // Fixes the separator (tests, or a language setting); nullopt goes back to the locale's.
    static void overrideSeparator(std::optional<std::string> sep);
};

}  // namespace sr
