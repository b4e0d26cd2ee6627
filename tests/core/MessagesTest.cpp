#include "core/Messages.h"

#include <gtest/gtest.h>

namespace tw::core {
namespace {

    // Arguments go in once, in one pass: what a user typed ("%2", "100%") is never read as a marker, and a marker
    // the translation uses twice or out of order is filled each time.
    TEST(Messages, ArgumentsAreFilledInOnePass)
    {
        struct Case {
            const char* source;
            std::vector<std::string> arguments;
            const char* text;
        };
        const Case cases[] = {
            { "%1 is not a valid RGB value.", { "abc" }, "abc is not a valid RGB value." },
            { "%1 is not a valid RGB value.", { "%2" }, "%2 is not a valid RGB value." },
            { "\"%1\" is not a value %2() understands.", { "%2", "rgb" }, "\"%2\" is not a value rgb() understands." },
            { "%2 before %1, and %1 again", { "one", "two" }, "two before one, and one again" },
            { "50% of %1", { "it" }, "50% of it" },
            { "a marker without its argument: %3", { "x" }, "a marker without its argument: %3" },
            { "ends on %", {}, "ends on %" },
            { "%1", { "" }, "" },
        };
        for (const Case& c : cases)
            EXPECT_EQ(FillArguments(c.source, c.arguments), c.text) << c.source;
    }

    TEST(Messages, CompareByTheTextTheUserReads)
    {
        const Message refusal { "%1 is not a valid VB hex code.", { "&HG&" } };
        EXPECT_EQ(refusal.text(), "&HG& is not a valid VB hex code.");
        EXPECT_EQ(refusal, Message("%1", { "&HG& is not a valid VB hex code." }));
        EXPECT_FALSE(refusal == Message("%1", { "&HG& is not a valid VB hex code." }, MessageIcon::Exclamation));
        EXPECT_TRUE(Message().empty());
        EXPECT_EQ(Message().text(), "");
    }

} // namespace
} // namespace tw::core
