#pragma once
#include <string>
#include <string_view>

namespace sr::app {

// Appends a JSON string literal (with quotes) for UTF-8 text.
void appendJsonString(std::string& out, std::string_view s);
// Shortest text that reads back as the same double (finite values; others become null).
std::string jsonNumber(double v);

}  // namespace sr::app
