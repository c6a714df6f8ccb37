/*
 * Builds the two kinds of JSON value that need care, quoted strings and numbers, for callers that
 * assemble larger JSON text by hand.
 */
#include "script/Json.h"

#include <cmath>
#include <cstdio>

#include "engine/core/FloatText.h"

namespace sr::app {

void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    // Unsigned matters: where char is signed, a UTF-8 byte of 0x80 or above would be negative,
    // pass the c < 0x20 test and be escaped.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

std::string jsonNumber(double v) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(v)) return "null";
    return FloatText::shortest(v);
}

}  // namespace sr::app
