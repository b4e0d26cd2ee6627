#pragma once
#include <string>
#include <string_view>

namespace tw::core {

// A text as a JSON string, quotes included: made well-formed UTF-8 first, quotes, backslashes and control characters
// escaped (the short forms where JSON has them, else \u00XX).
std::string JsonString(std::string_view text);

} // namespace tw::core
