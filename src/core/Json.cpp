/*
 * Turns any text into a quoted JSON string literal, one byte at a time, after repairing its UTF-8;
 * the design-token writer quotes its keys with it.
 */
#include "core/Json.h"

#include "core/Utf8.h"

#include <cstdio>

namespace tw::core {

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : ValidUtf8(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // The cast to unsigned char keeps bytes of multibyte UTF-8 sequences, which are
            // negative where char is signed, out of this branch, so they are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[16];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

} // namespace tw::core
