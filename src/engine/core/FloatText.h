#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sr {

// Floating-point numbers to and from text the same way on every toolchain (the browser's library
// has no floating-point from_chars/to_chars), independent of the C locale's decimal point.
class FloatText {
public:
    // Plain decimal only: an optional '-', digits with an optional point, an optional exponent.
    // No spaces, '+', hex, "inf" or "nan"; a value out of range is no value.
    static std::optional<double> parseDouble(std::string_view text);
    static std::optional<float> parseFloat(std::string_view text);
    // The shortest text that reads back as the same number, fixed or with an exponent, whichever
    // is shorter (fixed on a tie): 2.5 -> "2.5", 100 -> "100", 1e20 -> "1e+20", 0.1f -> "0.1".
    static std::string shortest(double v);
    static std::string shortest(float v);
};

}  // namespace sr
