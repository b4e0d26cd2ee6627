#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tw::core {
namespace {

    // Ill-formed UTF-8 becomes one U+FFFD per longest well-formed beginning, as Unicode recommends; well-formed text
    // stays as it is, and the result is well-formed, so cleaning it again changes nothing.
    TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters)
    {
        struct Case {
            std::string text;
            std::string valid;
        };
        const Case cases[] {
            { "plain ASCII", "plain ASCII" },
            { "Grün 藍 🎨", "Grün 藍 🎨" },
            { std::string("a\0b", 3), std::string("a\0b", 3) },
            { "\x80", "\uFFFD" }, // a continuation byte alone
            { "\xC0\xAF", "\uFFFD\uFFFD" }, // an overlong '/': C0 never starts a sequence
            { "\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD" }, // overlong three-byte form
            { "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD" }, // a surrogate
            { "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD" }, // past U+10FFFF
            { "\xE2\x82", "\uFFFD" }, // cut short at the end
            { "\xE2\x82"
              "A",
                "\uFFFD"
                "A" }, // cut short by another character
            { "\xF0\x9F\x8E"
              "\xF0\x9F\x8E\xA8",
                "\uFFFD🎨" },
            { "\xFF\xFE", "\uFFFD\uFFFD" },
        };
        for (const Case& c : cases) {
            EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.text;
            EXPECT_EQ(ValidUtf8(c.valid), c.valid) << c.text;
        }
        EXPECT_EQ(DecodeUtf8("a🎨"), U"a🎨");
        EXPECT_EQ(EncodeUtf8(U"a\U0001F3A8"), "a🎨");
        EXPECT_EQ(EncodeUtf8(std::u32string { 0xD800, 0x110000 }), "\uFFFD\uFFFD");
    }

} // namespace
} // namespace tw::core
