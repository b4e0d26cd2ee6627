#include "core/CssColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tw::core {
namespace {

    struct ParseCase {
        const char* text;
        Rgb color;
        bool clipped;
        bool translucent = false;
    };

    void PrintTo(const ParseCase& c, std::ostream* os)
    {
        *os << c.text;
    }

    class CssParseTable : public testing::TestWithParam<ParseCase> { };
    TEST_P(CssParseTable, Reads)
    {
        const CssParse parse = ParseCssColor(GetParam().text);
        ASSERT_TRUE(parse.color) << parse.error.text();
        EXPECT_EQ(*parse.color, GetParam().color);
        EXPECT_EQ(parse.clipped, GetParam().clipped);
        EXPECT_EQ(parse.translucent, GetParam().translucent);
    }
    INSTANTIATE_TEST_SUITE_P(Css, CssParseTable,
        testing::Values(ParseCase { "#ff8000", { 255, 128, 0 }, false },
            ParseCase { "#FF8000", { 255, 128, 0 }, false }, ParseCase { "#f80", { 255, 136, 0 }, false },
            ParseCase { "#f808", { 255, 136, 0 }, false, true },
            ParseCase { "#ff800080", { 255, 128, 0 }, false, true },
            ParseCase { "  RebeccaPurple ", { 102, 51, 153 }, false },
            ParseCase { "aliceblue", { 240, 248, 255 }, false }, ParseCase { "yellowgreen", { 154, 205, 50 }, false },
            ParseCase { "rgb(255 128 0)", { 255, 128, 0 }, false },
            ParseCase { "RGB(255 128 0 / 50%)", { 255, 128, 0 }, false, true },
            ParseCase { "rgb(255, 128, 0)", { 255, 128, 0 }, false },
            ParseCase { "rgba(255,128,0,0.5)", { 255, 128, 0 }, false, true },
            ParseCase { "rgb(100% 50% 0%)", { 255, 128, 0 }, false },
            ParseCase { "rgb(100% 128 none)", { 255, 128, 0 }, false },
            ParseCase { "rgb(300 -5 0)", { 255, 0, 0 }, true },
            ParseCase { "hsl(30deg 100% 50%)", { 255, 128, 0 }, false },
            ParseCase { "hsl(30 100 50)", { 255, 128, 0 }, false },
            ParseCase { "hsla(30, 100%, 50%, 1)", { 255, 128, 0 }, false },
            ParseCase { "hsl(3.14159265rad 100% 50%)", { 0, 255, 255 }, false },
            ParseCase { "hsl(0.5turn 100% 50%)", { 0, 255, 255 }, false },
            ParseCase { "hsl(200grad 100% 50%)", { 0, 255, 255 }, false },
            ParseCase { "hsl(-330deg 100% 50%)", { 255, 128, 0 }, false },
            ParseCase { "hsl(none 0% 50%)", { 128, 128, 128 }, false },
            ParseCase { "hwb(30 0% 0%)", { 255, 128, 0 }, false },
            ParseCase { "hwb(0 60% 60%)", { 128, 128, 128 }, false },
            ParseCase { "lab(54.29 80.8 69.89)", { 255, 0, 0 }, false },
            ParseCase { "lab(100% 0 0)", { 255, 255, 255 }, false },
            ParseCase { "lch(54.29 106.84 40.85)", { 255, 0, 0 }, false },
            ParseCase { "oklab(0.62796 0.22486 0.12585)", { 255, 0, 0 }, false },
            ParseCase { "oklab(62.796% 56.215% 31.4625%)", { 255, 0, 0 }, false },
            ParseCase { "oklch(0.62796 0.25768 29.23)", { 255, 0, 0 }, false },
            ParseCase { "oklch(1 0 none)", { 255, 255, 255 }, false },
            // Out of sRGB: chroma is reduced, lightness and hue kept.
            ParseCase { "oklch(0.7 0.15 200)", { 0, 183, 192 }, true },
            ParseCase { "oklch(0.7 0.4 30)", { 255, 88, 67 }, true },
            ParseCase { "oklch(1.2 0.2 100)", { 255, 255, 255 }, true },
            ParseCase { "oklch(0 0.2 100)", { 0, 0, 0 }, true }, ParseCase { "lab(50 200 0)", { 255, 0, 137 }, true },
            // Opaque alphas, and the ones the colour cannot keep.
            ParseCase { "#FF8000ff", { 255, 128, 0 }, false }, ParseCase { "#f80F", { 255, 136, 0 }, false },
            ParseCase { "rgb(0 0 0 / 0)", { 0, 0, 0 }, false, true },
            ParseCase { "rgb(0 0 0 / 100%)", { 0, 0, 0 }, false }, ParseCase { "rgb(0 0 0 / 2)", { 0, 0, 0 }, false },
            ParseCase { "rgb(0 0 0 / none)", { 0, 0, 0 }, false, true },
            ParseCase { "oklch(0.5 0.1 30 / 99.9%)", { 148, 75, 64 }, false, true },
            // Lightness is clamped to its range, and at either end the colour is white or black whatever its
            // chroma.
            ParseCase { "oklch(1 1.6 210)", { 255, 255, 255 }, true },
            ParseCase { "oklch(0 0.1 240)", { 0, 0, 0 }, true },
            ParseCase { "oklab(150% 0.5 0.2)", { 255, 255, 255 }, true },
            ParseCase { "oklch(1.2 0 0)", { 255, 255, 255 }, false }, ParseCase { "oklab(-1 0 0)", { 0, 0, 0 }, false },
            ParseCase { "lab(101 -20 -20)", { 255, 255, 255 }, true },
            ParseCase { "lab(100 -20 -20)", { 255, 255, 255 }, true },
            ParseCase { "lch(150 150 20)", { 255, 255, 255 }, true }, ParseCase { "lch(-5 30 30)", { 0, 0, 0 }, true },
            // Channels that are halves exactly round up, as CSS rounds them.
            ParseCase { "hwb(120 30% 50%)", { 77, 128, 77 }, false },
            ParseCase { "hsl(0 80% 50%)", { 230, 26, 26 }, false },
            ParseCase { "rgb(10% 30% 90%)", { 26, 77, 230 }, false },
            // color() in sRGB and Display P3. Their grays are the same, and sRGB red is display-p3 0.9175 0.2003
            // 0.1386. Beyond sRGB the colour is mapped as oklch() is, lighter where P3's red is lighter than sRGB's;
            // a channel past any display gives white or black.
            ParseCase { "color(srgb 1 0.5 0)", { 255, 128, 0 }, false },
            ParseCase { "COLOR(SRGB 100% 50% 0%)", { 255, 128, 0 }, false },
            ParseCase { "color(srgb none 0.5 0 / 50%)", { 0, 128, 0 }, false, true },
            ParseCase { "color(display-p3 0.5 0.5 0.5)", { 128, 128, 128 }, false },
            ParseCase { "color(Display-P3 0.9175 0.2003 0.1386 / 1)", { 255, 0, 0 }, false },
            ParseCase { "color(display-p3 100% 0% 0%)", { 255, 11, 12 }, true },
            ParseCase { "color(display-p3 0 1 0)", { 0, 251, 41 }, true },
            ParseCase { "color(srgb 1.2 0.5 0)", { 255, 159, 110 }, true },
            ParseCase { "color(srgb 1.09 -0.23 -0.15)", { 255, 0, 6 }, true },
            ParseCase { "color(srgb 1e300 0 0)", { 255, 255, 255 }, true },
            ParseCase { "color(display-p3 -1e300 0 0)", { 0, 0, 0 }, true }));

    class CssRefusalTable : public testing::TestWithParam<const char*> { };
    TEST_P(CssRefusalTable, RefusesWithAReason)
    {
        const CssParse parse = ParseCssColor(GetParam());
        EXPECT_FALSE(parse.color);
        EXPECT_FALSE(parse.error.empty());
    }
    INSTANTIATE_TEST_SUITE_P(Css, CssRefusalTable,
        testing::Values("", "#", "#ff80a", "#ff800", "#gg8000", "notacolour", "transparentish", "rgb(255 128)",
            "rgb(255 128 0 0)", "rgb(255, 128 0)", "rgb(255, 50%, 0)", "rgb(255 128 0", "rgb(255,128,none)",
            "hsl(30, 100, 50)", "hsl(30% 100% 50%)", "rgb(10deg 0 0)", "hwb(30, 0%, 0%)", "oklch(0.7, 0.1, 20)",
            "lab(50 20 x)", "rgb(255 128 0 / )", "rgb(255 128 0 / 1 / 1)", "rgb(255 128 0 / 10deg)", "rgb(inf 0 0)",
            "rgb(nan 0 0)", "rgb(1e999 0 0)", "rgb(calc(1) 0 0)", "rgb (1 2 3)", "rgb(++1 0 0)", "color(rec2020 1 0 0)",
            "color(xyz 0.5 0.5 0.5)", "color()", "color(srgb)", "color(srgb 1 0)", "color(srgb 1 0 0 0)",
            "color(srgb 1, 0, 0)", "color(srgb 1 0 10deg)", "color(1 0 0)", "color (srgb 1 0 0)",
            "color(srgb 1 0 0 / )", "srgb(1 0 0)", "display-p3(1 0 0)"));

    // A refusal of color() names color() itself, not its space, and names a space it does not read.
    TEST(Css, ColorFunctionRefusalsNameIt)
    {
        struct Case {
            const char* text;
            const char* message;
        };
        const Case cases[] = {
            { "color(rec2020 1 0 0)", "color() takes the space srgb or display-p3, not \"rec2020\"." },
            { "color(srgb 1 0)", "color() takes a color space, three values and an optional alpha." },
            { "color( / 1)", "color() takes a color space, three values and an optional alpha." },
            { "color(display-p3 1, 0, 0)", "color() takes its values separated by blanks, not commas." },
            { "color(srgb 1 x 0)", "\"x\" is not a value color() understands." },
        };
        for (const Case& c : cases)
            EXPECT_EQ(ParseCssColor(c.text).error.text(), c.message) << c.text;
    }

    // However absurd the chroma, the colour keeps the lightness it was given: it is mapped into sRGB, never turned
    // into white or black by numbers that overflow.
    TEST(Css, AnAbsurdChromaKeepsTheLightness)
    {
        struct Case {
            const char* text;
            const char* sameAs;
        };
        const Case cases[] = {
            { "oklch(0.5 1e20 30)", "oklch(0.5 1 30)" },
            { "oklch(0.5 1e50 30)", "oklch(0.5 1 30)" },
            { "oklab(0.5 1e300 1e300)", "oklab(0.5 0.7071 0.7071)" },
            { "lch(50 1e30 200)", "lch(50 1000 200)" },
            { "lab(50 -1e40 0)", "lab(50 -1000 0)" },
        };
        for (const Case& c : cases) {
            const CssParse absurd = ParseCssColor(c.text);
            const CssParse bounded = ParseCssColor(c.sameAs);
            ASSERT_TRUE(absurd.color) << c.text;
            ASSERT_TRUE(bounded.color) << c.sameAs;
            EXPECT_TRUE(absurd.clipped) << c.text;
            EXPECT_EQ(*absurd.color, *bounded.color) << c.text;
            const double lightness = SrgbToOklab(RgbToTriple(*absurd.color))[0];
            EXPECT_GT(lightness, 0.3) << c.text;
            EXPECT_LT(lightness, 0.75) << c.text;
        }
    }

    // Every notation reads back as the colour it was written from: some telling colours, those whose OKLab or OKLCH
    // text once read back a step off (#00ffff as 1, 255, 255), and a spread of 4094 colours through the whole cube.
    TEST(Css, EveryNotationReadsBackWhatItWrites)
    {
        std::vector<Rgb> colors { Rgb { 255, 128, 0 }, Rgb { 0, 0, 0 }, Rgb { 255, 255, 255 }, Rgb { 1, 2, 3 },
            Rgb { 102, 51, 153 }, Rgb { 0, 255, 0 }, Rgb { 12, 200, 254 }, Rgb { 128, 128, 128 }, Rgb { 0, 255, 255 },
            Rgb { 0, 166, 210 }, Rgb { 0, 184, 193 } };
        for (int value = 0; value <= 0xFFFFFF; value += 4099)
            colors.push_back({ value & 0xFF, (value >> 8) & 0xFF, value >> 16 });
        for (const Rgb color : colors) {
            for (const CssNotation notation : kCssNotations) {
                const std::string text = FormatCssColor(color, notation);
                const CssParse parse = ParseCssColor(text);
                ASSERT_TRUE(parse.color) << text << ": " << parse.error.text();
                EXPECT_EQ(*parse.color, color) << text;
                EXPECT_FALSE(parse.clipped) << text;
            }
        }
    }

    // hsl() and hwb() of whole numbers against exact arithmetic. With the hue in degrees, each channel is a fraction
    // of 300000 (hsl) or 6000 (hwb), or W / (W + B) for a gray; 255 times it is rounded with halves up, as CSS rounds.
    TEST(Css, HslAndHwbChannelsAreRoundedAsExactArithmeticRoundsThem)
    {
        const auto rounded = [](long numerator, long denominator) {
            return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
        };
        for (const int hue : { 0, 7, 45, 120, 200, 241, 300 }) {
            for (int first = 0; first <= 100; ++first) {
                for (int second = 0; second <= 100; ++second) {
                    std::array<int, 3> hsl {};
                    std::array<int, 3> hwb {};
                    for (const int n : { 0, 1, 2 }) {
                        // How far the hue lies from this channel's primary, in thirtieths, between -30 and 30.
                        const int k = (30 * std::array { 0, 8, 4 }[n] + hue) % 360;
                        const long t = std::max(-30, std::min({ k - 90, 270 - k, 30 }));
                        const long saturation = first;
                        const long lightness = second;
                        hsl[n] = rounded(
                            255 * (3000 * lightness - saturation * std::min(lightness, 100 - lightness) * t), 300000);
                        const long whiteness = first;
                        const long blackness = second;
                        hwb[n] = whiteness + blackness >= 100
                            ? rounded(255 * whiteness, whiteness + blackness)
                            : rounded(255 * ((30 - t) * (100 - whiteness - blackness) + 60 * whiteness), 6000);
                    }
                    const std::string numbers
                        = std::to_string(hue) + " " + std::to_string(first) + "% " + std::to_string(second) + "%)";
                    EXPECT_EQ(*ParseCssColor("hsl(" + numbers).color, (Rgb { hsl[0], hsl[1], hsl[2] }))
                        << "hsl(" << numbers;
                    EXPECT_EQ(*ParseCssColor("hwb(" + numbers).color, (Rgb { hwb[0], hwb[1], hwb[2] }))
                        << "hwb(" << numbers;
                }
            }
        }
    }

    TEST(Css, WritesEachNotation)
    {
        const Rgb orange { 255, 128, 0 };
        EXPECT_EQ(FormatCssColor(orange, CssNotation::Hex), "#ff8000");
        EXPECT_EQ(FormatCssColor(orange, CssNotation::Rgb), "rgb(255 128 0)");
        EXPECT_EQ(FormatCssColor(orange, CssNotation::Hsl), "hsl(30.12deg 100% 50%)");
        EXPECT_EQ(FormatCssColor(orange, CssNotation::Hwb), "hwb(30.12deg 0% 0%)");
        EXPECT_EQ(FormatCssColor(orange, CssNotation::Lab), "lab(67.82 45.49 74.84)");
        EXPECT_EQ(FormatCssColor(orange, CssNotation::Oklch), "oklch(0.73189 0.1858 52.98)");
        EXPECT_EQ(FormatCssColor({ 255, 255, 255 }, CssNotation::Oklch), "oklch(1 0 none)");
        EXPECT_EQ(FormatCssColor({ 255, 255, 255 }, CssNotation::Lab), "lab(100 0 0)");
        EXPECT_EQ(FormatCssColor(orange, CssNotation::Srgb), "color(srgb 1 0.502 0)");
        EXPECT_EQ(FormatCssColor(orange, CssNotation::DisplayP3), "color(display-p3 0.9361 0.529 0.1987)");
        EXPECT_EQ(FormatCssColor({ 255, 255, 255 }, CssNotation::Srgb), "color(srgb 1 1 1)");
        EXPECT_EQ(FormatCssColor({ 255, 255, 255 }, CssNotation::DisplayP3), "color(display-p3 1 1 1)");
        EXPECT_EQ(FormatCssColor({ 0, 0, 0 }, CssNotation::Srgb), "color(srgb 0 0 0)");
        EXPECT_EQ(FormatCssColor({ 0, 0, 0 }, CssNotation::DisplayP3), "color(display-p3 0 0 0)");
    }

    // color() is written with three decimals in srgb and four in display-p3, the fewest that give every colour
    // back; three in display-p3 would put some 600,000 colours a step off, most near a channel of 0. The whole cube
    // takes half a minute, so this sweeps every channel value to 20, where the transfer curve is steepest, and every
    // seventh beyond.
    TEST(Css, ColorFunctionReadsBackEveryColourOfADenseSweep)
    {
        std::vector<int> values;
        for (int value = 0; value <= 255; value += value < 20 ? 1 : 7)
            values.push_back(value);
        values.push_back(255);
        for (const int red : values) {
            for (const int green : values) {
                for (const int blue : values) {
                    const Rgb color { red, green, blue };
                    for (const CssNotation notation : { CssNotation::DisplayP3, CssNotation::Srgb }) {
                        const std::string text = FormatCssColor(color, notation);
                        const CssParse parse = ParseCssColor(text);
                        ASSERT_TRUE(parse.color) << text;
                        ASSERT_EQ(*parse.color, color) << text;
                        ASSERT_FALSE(parse.clipped) << text;
                    }
                }
            }
        }
    }

    // A colour picked outside sRGB keeps its unmapped value for color(), which can write it; the stored colour is
    // the nearest in sRGB, and the other notations write that.
    TEST(Css, ColorFunctionWritesTheUnmappedColour)
    {
        // Linear sRGB to XYZ and XYZ to linear Display P3, as CSS Color 4 publishes them.
        const std::array<Triple, 3> srgbToXyz { { { 0.41239079926595934, 0.357584339383878, 0.1804807884018343 },
            { 0.21263900587151027, 0.715168678767756, 0.07219231536073371 },
            { 0.01933081871559182, 0.11919477979462598, 0.9505321522496607 } } };
        const std::array<Triple, 3> xyzToP3 { { { 2.493496911941425, -0.9313836179191239, -0.40271078445071684 },
            { -0.8294889695615747, 1.7626640603183463, 0.023624685841943577 },
            { 0.03584583024378447, -0.07617238926804182, 0.9568845240076872 } } };
        const auto multiply = [](const std::array<Triple, 3>& m, const Triple& v) {
            return Triple { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
                m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2], m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
        };
        const auto channels = [](const std::string& text, std::string_view prefix) {
            EXPECT_TRUE(text.starts_with(prefix)) << text;
            Triple read {};
            std::istringstream stream(text.substr(prefix.size()));
            stream >> read[0] >> read[1] >> read[2];
            return read;
        };

        const Triple unmapped { 1.09, -0.23, -0.15 };
        const GamutMapped mapped = MapToSrgbGamut(unmapped);
        ASSERT_TRUE(mapped.clipped);
        const Rgb stored = TripleToRgb(mapped.srgb);
        EXPECT_EQ(FormatCssColor(stored, CssNotation::Srgb, unmapped), "color(srgb 1.09 -0.23 -0.15)");

        const Triple linear = multiply(xyzToP3,
            multiply(srgbToXyz, { SrgbToLinear(unmapped[0]), SrgbToLinear(unmapped[1]), SrgbToLinear(unmapped[2]) }));
        const Triple p3 = channels(FormatCssColor(stored, CssNotation::DisplayP3, unmapped), "color(display-p3 ");
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(p3[i], LinearToSrgb(linear[i]), 0.5e-4) << i;

        // Both texts read back as the colour that was stored.
        for (const CssNotation notation : { CssNotation::DisplayP3, CssNotation::Srgb }) {
            const CssParse parse = ParseCssColor(FormatCssColor(stored, notation, unmapped));
            ASSERT_TRUE(parse.color);
            EXPECT_EQ(*parse.color, stored) << CssNotationName(notation);
            EXPECT_TRUE(parse.clipped);
        }
        for (const CssNotation notation : kCssNotations) {
            if (notation != CssNotation::DisplayP3 && notation != CssNotation::Srgb) {
                EXPECT_EQ(FormatCssColor(stored, notation, unmapped), FormatCssColor(stored, notation));
            }
        }

        // Inside P3, display-p3 stays within 0..1 where srgb does not; beyond P3 too, both leave it.
        const Triple insideP3 = channels(
            FormatCssColor(stored, CssNotation::DisplayP3, DisplayP3ToSrgb({ 1.0, 0.0, 0.0 })), "color(display-p3 ");
        EXPECT_EQ(insideP3, (Triple { 1.0, 0.0, 0.0 }));
        const Triple beyondP3
            = channels(FormatCssColor(stored, CssNotation::DisplayP3, Triple { 1.5, -0.5, 0.0 }), "color(display-p3 ");
        EXPECT_GT(beyondP3[0], 1.0);
        EXPECT_LT(beyondP3[1], 0.0);
    }

    TEST(Css, NamedColoursAreTheFullSortedList)
    {
        const auto& names = CssNamedColors();
        EXPECT_EQ(names.size(), 148U);
        for (std::size_t i = 1; i < names.size(); ++i) {
            EXPECT_LT(names[i - 1].name, names[i].name);
        }
    }

    struct SpaceCase {
        Triple input;
        Triple expected;
        double tolerance;
    };

    // OKLab of XYZ inputs as published with the reference matrices, and of the sRGB primaries.
    TEST(Css, OklabMatchesPublishedValues)
    {
        for (const SpaceCase& c : { SpaceCase { { 0.950, 1.000, 1.089 }, { 1.000, 0.000, 0.000 }, 1e-3 },
                 SpaceCase { { 1.000, 0.000, 0.000 }, { 0.450, 1.236, -0.019 }, 2e-3 },
                 SpaceCase { { 0.000, 1.000, 0.000 }, { 0.922, -0.671, 0.263 }, 2e-3 },
                 SpaceCase { { 0.000, 0.000, 1.000 }, { 0.153, -1.415, -0.449 }, 2e-3 } }) {
            const Triple lab = XyzD65ToOklab(c.input);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(lab[i], c.expected[i], c.tolerance) << i;
            }
        }
        for (const SpaceCase& c : { SpaceCase { { 1, 0, 0 }, { 0.62796, 0.22486, 0.12585 }, 1e-4 },
                 SpaceCase { { 0, 1, 0 }, { 0.86644, -0.23389, 0.1795 }, 1e-4 },
                 SpaceCase { { 0, 0, 1 }, { 0.45201, -0.03246, -0.31153 }, 1e-4 },
                 SpaceCase { { 1, 1, 1 }, { 1, 0, 0 }, 1e-6 } }) {
            const Triple lab = SrgbToOklab(c.input);
            const Triple back = OklabToSrgb(lab);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(lab[i], c.expected[i], c.tolerance) << i;
                EXPECT_NEAR(back[i], c.input[i], 1e-9) << i;
            }
        }
    }

    // CIE Lab (D50, Bradford-adapted from sRGB's D65).
    TEST(Css, LabMatchesPublishedValues)
    {
        for (const SpaceCase& c : { SpaceCase { { 1, 0, 0 }, { 54.2905, 80.8049, 69.891 }, 1e-3 },
                 SpaceCase { { 1, 1, 1 }, { 100, 0, 0 }, 1e-6 }, SpaceCase { { 0, 0, 0 }, { 0, 0, 0 }, 1e-9 } }) {
            const Triple lab = SrgbToLab(c.input);
            const Triple back = LabToSrgb(lab);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(lab[i], c.expected[i], c.tolerance) << i;
                EXPECT_NEAR(back[i], c.input[i], 1e-9) << i;
            }
        }
        // lch(29.2345% 44.2 27) is lab(29.2345% 39.3825 20.0664).
        const Triple lab = FromPolar({ 29.2345, 44.2, 27 });
        EXPECT_NEAR(lab[1], 39.3825, 1e-4);
        EXPECT_NEAR(lab[2], 20.0664, 1e-4);
    }

    // Display P3 against the published value of sRGB red, its primaries as sRGB, and the way there and back for
    // colours inside and outside both spaces, negative channels included.
    TEST(Css, DisplayP3MatchesPublishedValuesAndConvertsBack)
    {
        for (const SpaceCase& c : { SpaceCase { { 1, 0, 0 }, { 0.9175, 0.2003, 0.1386 }, 1e-4 },
                 SpaceCase { { 1, 1, 1 }, { 1, 1, 1 }, 1e-12 },
                 SpaceCase { { 0.5, 0.5, 0.5 }, { 0.5, 0.5, 0.5 }, 1e-12 },
                 SpaceCase { { 0, 0, 0 }, { 0, 0, 0 }, 1e-12 }, SpaceCase { { 0, 0, 0 }, { 0, 0, 0 }, 1e-12 } }) {
            const Triple p3 = SrgbToDisplayP3(c.input);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(p3[i], c.expected[i], c.tolerance) << i;
        }
        // P3's red lies outside sRGB, its green and blue channels below 0.
        const Triple red = DisplayP3ToSrgb({ 1, 0, 0 });
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(red[i], (Triple { 1.0931, -0.2267, -0.1501 })[i], 1e-4) << i;
        for (const Triple& srgb : { Triple { 1, 0.5, 0 }, Triple { 0.01, 0.002, 0.9 }, Triple { 1.09, -0.23, -0.15 },
                 Triple { -0.5, 2.0, 0.001 } }) {
            const Triple back = DisplayP3ToSrgb(SrgbToDisplayP3(srgb));
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(back[i], srgb[i], 1e-12) << i;
        }
    }

    TEST(Css, GamutMappingKeepsLightnessAndHueAndStaysNearTheEdge)
    {
        for (const Triple& oklch :
            { Triple { 0.7, 0.4, 30 }, Triple { 0.5, 0.3, 260 }, Triple { 0.9, 0.3, 140 }, Triple { 0.3, 0.2, 90 } }) {
            const Triple srgb = OklabToSrgb(FromPolar(oklch));
            const GamutMapped mapped = MapToSrgbGamut(srgb);
            EXPECT_TRUE(mapped.clipped);
            for (const double c : mapped.srgb) {
                EXPECT_GE(c, 0.0);
                EXPECT_LE(c, 1.0);
            }
            const Triple result = ToPolar(SrgbToOklab(mapped.srgb));
            EXPECT_NEAR(result[0], oklch[0], 0.02) << oklch[2];
            // Within a just noticeable difference of the original's lightness and hue at the chroma it kept.
            EXPECT_LT(DeltaEOk(FromPolar(result), FromPolar({ oklch[0], result[1], oklch[2] })), 0.02) << oklch[2];
            EXPECT_LT(result[1], oklch[1]);
        }
        const GamutMapped inside = MapToSrgbGamut({ 0.2, 0.4, 0.6 });
        EXPECT_FALSE(inside.clipped);
        EXPECT_EQ(inside.srgb, (Triple { 0.2, 0.4, 0.6 }));
    }

} // namespace
} // namespace tw::core
