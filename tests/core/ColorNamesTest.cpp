#include "core/ColorNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace tw::core {
namespace {

    struct NearestCase {
        const char* why;
        Rgb color;
        const char* name;
        double deltaE; // worked out apart from the program, from the published OKLab matrices
        bool exact;
        bool fromCss;
    };

    void PrintTo(const NearestCase& c, std::ostream* os)
    {
        *os << c.why;
    }

    class NearestColorNameTable : public testing::TestWithParam<NearestCase> { };
    TEST_P(NearestColorNameTable, NamesTheNearestEntry)
    {
        const NearestCase& c = GetParam();
        const ColorName found = NearestColorName(c.color);
        EXPECT_EQ(found.name, c.name);
        EXPECT_NEAR(found.deltaE, c.deltaE, 0.005);
        EXPECT_EQ(found.exact, c.exact);
        EXPECT_EQ(found.fromCss, c.fromCss);
    }
    INSTANTIATE_TEST_SUITE_P(Names, NearestColorNameTable,
        testing::Values(NearestCase { "a CSS colour", { 255, 99, 71 }, "tomato", 0.0, true, true },
            NearestCase { "rebeccapurple", { 102, 51, 153 }, "rebeccapurple", 0.0, true, true },
            // Of the CSS names that share a colour, the first in alphabetical order.
            NearestCase { "aqua and cyan", { 0, 255, 255 }, "aqua", 0.0, true, true },
            NearestCase { "fuchsia and magenta", { 255, 0, 255 }, "fuchsia", 0.0, true, true },
            NearestCase { "gray and grey", { 128, 128, 128 }, "gray", 0.0, true, true },
            // xkcd has black, white and cyan too: the CSS name wins the tie.
            NearestCase { "white", { 255, 255, 255 }, "white", 0.0, true, true },
            NearestCase { "an xkcd colour", { 192, 115, 122 }, "dusty rose", 0.0, true, false },
            NearestCase { "a name six hex letters long", { 222, 12, 98 }, "cerise", 0.0, true, false },
            NearestCase { "near an xkcd colour", { 190, 115, 122 }, "dusty rose", 0.35, false, false },
            // Near a CSS colour is not a CSS colour: the xkcd coral is nearer than the CSS tomato (1.84).
            NearestCase { "nearer xkcd than CSS", { 255, 88, 67 }, "coral", 1.31, false, false },
            NearestCase { "nearer CSS than xkcd", { 255, 136, 0 }, "darkorange", 0.88, false, true },
            NearestCase { "one step off a CSS colour", { 1, 255, 255 }, "aqua", 0.007, false, true },
            // Equal distances: CSS black before xkcd black, dimgray before dimgrey.
            NearestCase { "black's tie", { 1, 1, 1 }, "black", 6.72, false, true },
            NearestCase { "dimgray's tie", { 100, 100, 100 }, "dimgray", 1.76, false, true },
            NearestCase { "a grey", { 119, 119, 119 }, "medium grey", 2.51, false, false },
            NearestCase { "a light grey", { 250, 250, 250 }, "snow", 0.66, false, true },
            // On the edge between two regions the nearer wins: lightish green 2.5172, toxic green 2.5175;
            // peachy pink 1.7561, blush 1.7564; dodgerblue 1.7996 (CSS), dodger blue 1.8009 (xkcd).
            NearestCase { "lightish or toxic green", { 92, 230, 76 }, "lightish green", 2.517, false, false },
            NearestCase { "peachy pink or blush", { 247, 152, 130 }, "peachy pink", 1.756, false, false },
            NearestCase { "dodgerblue or dodger blue", { 49, 137, 252 }, "dodgerblue", 1.800, false, true }));

    // Every named colour is found exact: an xkcd colour under its own name unless a CSS name has the same colour.
    TEST(ColorNames, EveryNamedColourIsFoundExact)
    {
        for (const NamedColor& css : CssNamedColors()) {
            const ColorName found = NearestColorName(css.color);
            EXPECT_TRUE(found.exact && found.fromCss && found.deltaE == 0.0) << css.name;
            EXPECT_LE(found.name, css.name);
        }
        for (const NamedColor& xkcd : XkcdNamedColors()) {
            const ColorName found = NearestColorName(xkcd.color);
            EXPECT_TRUE(found.exact && found.deltaE == 0.0) << xkcd.name;
            const bool cssToo
                = std::ranges::any_of(CssNamedColors(), [&](const NamedColor& css) { return css.color == xkcd.color; });
            EXPECT_EQ(found.fromCss, cssToo) << xkcd.name;
            if (!cssToo) {
                EXPECT_EQ(found.name, xkcd.name);
            }
        }
    }

    TEST(ColorNames, DistanceIsShownWithOneDecimal)
    {
        const struct {
            double deltaE;
            const char* shown;
        } cases[] = { { 0.0, "0.0" }, { 0.007, "0.1" }, { 0.05, "0.1" }, { 0.149, "0.1" }, { 1.84, "1.8" },
            { 1.85, "1.9" }, { 9.96, "10.0" }, { 123.45, "123.5" } };
        for (const auto& c : cases)
            EXPECT_EQ(FormatDeltaE(c.deltaE), c.shown) << c.deltaE;
    }

    TEST(ColorNames, TheXkcdListIsCompleteSortedAndLicensed)
    {
        const auto& names = XkcdNamedColors();
        EXPECT_EQ(names.size(), 949U);
        for (std::size_t i = 1; i < names.size(); ++i)
            EXPECT_LT(names[i - 1].name, names[i].name);
        for (const NamedColor& named : names) {
            EXPECT_TRUE(std::ranges::all_of(named.name, [](char c) {
                return (c >= 'a' && c <= 'z') || c == ' ' || c == '/' || c == '\'';
            })) << named.name;
        }
        // Spot checks against the survey's published values.
        EXPECT_EQ(names.front().name, "acid green");
        EXPECT_EQ(names.front().color, (Rgb { 143, 254, 9 }));
        EXPECT_EQ(names.back().name, "yellowy green");
        EXPECT_EQ(names.back().color, (Rgb { 191, 241, 40 }));

        std::ifstream license(std::filesystem::path(TW_SOURCE_DIR) / "src/core/XkcdColorNames.LICENSE");
        ASSERT_TRUE(license) << "XkcdColorNames.LICENSE is missing";
        const std::string text { std::istreambuf_iterator<char>(license), std::istreambuf_iterator<char>() };
        EXPECT_NE(text.find("https://creativecommons.org/publicdomain/zero/1.0/"), std::string::npos);
        EXPECT_NE(text.find("CC0 1.0 Universal"), std::string::npos);
    }

    struct FindCase {
        const char* given;
        std::optional<Rgb> color;
    };

    void PrintTo(const FindCase& c, std::ostream* os)
    {
        *os << '"' << c.given << '"';
    }

    class FindXkcdColorTable : public testing::TestWithParam<FindCase> { };
    TEST_P(FindXkcdColorTable, FindsOnlyAnUnambiguousName)
    {
        const std::optional<NamedColor> found = FindXkcdColor(GetParam().given);
        ASSERT_EQ(found.has_value(), GetParam().color.has_value());
        if (found) {
            EXPECT_EQ(found->color, *GetParam().color);
        }
    }
    INSTANTIATE_TEST_SUITE_P(Names, FindXkcdColorTable,
        testing::Values(FindCase { "dusty rose", Rgb { 192, 115, 122 } },
            FindCase { "Dusty-Rose", Rgb { 192, 115, 122 } }, FindCase { "  DUSTY__rose\t", Rgb { 192, 115, 122 } },
            FindCase { "dusty - rose", Rgb { 192, 115, 122 } }, FindCase { "dustyrose", Rgb { 192, 115, 122 } },
            FindCase { "robins egg", Rgb { 109, 237, 253 } }, FindCase { "Robin's Egg Blue", Rgb { 152, 239, 249 } },
            // Names that differ only by blanks or punctuation: each as written, and nothing for a spelling that
            // could be either.
            FindCase { "green yellow", Rgb { 201, 255, 39 } }, FindCase { "green-yellow", Rgb { 201, 255, 39 } },
            FindCase { "green/yellow", Rgb { 181, 206, 8 } }, FindCase { "greenyellow", std::nullopt },
            FindCase { "dark blue", Rgb { 0, 3, 91 } }, FindCase { "darkblue", Rgb { 3, 7, 100 } },
            FindCase { "Dark-Blue", Rgb { 0, 3, 91 } }, FindCase { "bluegreen", Rgb { 1, 122, 121 } },
            FindCase { "blue green", Rgb { 19, 126, 109 } }, FindCase { "Blue/Green", Rgb { 15, 155, 142 } },
            // Only the xkcd list: its tomato is not the CSS one.
            FindCase { "tomato", Rgb { 239, 64, 38 } }, FindCase { "dusty!rose", std::nullopt },
            FindCase { "dusty rose pink", std::nullopt }, FindCase { "", std::nullopt },
            FindCase { " - ", std::nullopt }, FindCase { "#c0737a", std::nullopt }));

    // Each name is found as it is written, in upper case and with hyphens for blanks, although some have
    // neighbours that differ only by blanks or punctuation.
    TEST(ColorNames, EveryXkcdNameFindsItsOwnColour)
    {
        for (const NamedColor& named : XkcdNamedColors()) {
            std::string shouted(named.name);
            for (char& c : shouted)
                c = c == ' ' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            for (const std::string& given : { std::string(named.name), shouted }) {
                const std::optional<NamedColor> found = FindXkcdColor(given);
                ASSERT_TRUE(found) << given;
                EXPECT_EQ(found->name, named.name) << given;
            }
        }
    }

} // namespace
} // namespace tw::core
