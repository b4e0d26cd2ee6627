/*
 * Produces a message's English text by putting its arguments into its source, and compares
 * messages by that text.
 */
#include "core/Messages.h"

namespace tw::core {

std::string Message::text() const
{
    return source ? FillArguments(source, arguments) : std::string();
}

bool operator==(const Message& a, const Message& b)
{
    // Two messages with different sources or arguments but the same icon and filled text compare
    // equal.
    return a.icon == b.icon && a.text() == b.text();
}

std::string FillArguments(std::string_view source, const std::vector<std::string>& arguments)
{
    std::string text;
    text.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        // Only one digit follows '%': "%10" is argument 1 followed by "0".
        if (c == '%' && i + 1 < source.size() && source[i + 1] >= '1' && source[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(source[i + 1] - '1');
            if (index < arguments.size()) {
                text += arguments[index];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace tw::core
