/*
 * Checks the colour-vision simulation against values worked out here, independently of the
 * program. ThroughMatrix recomputes each dichromacy from the published matrices, and the program's
 * result must match it byte for byte. Achromatopsia is checked against relative luminance. The
 * table-driven row version is checked pixel by pixel against the exact per-colour simulation. The
 * contrast comparison is checked for its ratio, its threshold and its per-vision flags, with the
 * pair taken in both orders.
 */
#include "core/ColorVision.h"

#include "core/ColorSpaces.h"
#include "core/Contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tw::core {
namespace {

    using Matrix = std::array<std::array<double, 3>, 3>;

    // As published by Machado, Oliveira and Fernandes (2009) for severity 1.0, rows giving linear R, G and B.
    const Matrix kPaperProtanopia { { { 0.152286, 1.052583, -0.204868 }, { 0.114503, 0.786281, 0.099216 },
        { -0.003882, -0.048116, 1.051998 } } };
    const Matrix kPaperDeuteranopia { { { 0.367322, 0.860646, -0.227968 }, { 0.280085, 0.672501, 0.047413 },
        { -0.011820, 0.042940, 0.968881 } } };
    const Matrix kPaperTritanopia { { { 1.255528, -0.076749, -0.178779 }, { -0.078411, 0.930809, 0.147602 },
        { 0.004733, 0.691367, 0.303900 } } };

    // Decodes each channel to linear light, applies one matrix row per output channel, and clamps
    // to 0..1 before re-encoding, because rows with negative weights can leave that range. For
    // pure red under protanopia, the rows give 0.152286, 0.114503 and -0.003882, which encode to
    // 109, 95 and 0 once the last is clamped.
    Rgb ThroughMatrix(const Matrix& m, Rgb color)
    {
        const Triple srgb = RgbToTriple(color);
        const Triple linear { SrgbToLinear(srgb[0]), SrgbToLinear(srgb[1]), SrgbToLinear(srgb[2]) };
        Triple out {};
        for (std::size_t row = 0; row < 3; ++row)
            out[row] = LinearToSrgb(
                std::clamp(m[row][0] * linear[0] + m[row][1] * linear[1] + m[row][2] * linear[2], 0.0, 1.0));
        return TripleToRgb(out);
    }

    // Primaries, mixed colours, and the white and black extremes, where clamping and the matrices'
    // row sums matter most.
    constexpr Rgb kSamples[] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 128, 64, 200 }, { 200, 150, 50 },
        { 30, 90, 60 }, { 255, 255, 255 }, { 0, 0, 0 } };

    TEST(ColorVision, DichromaciesFollowThePublishedMatrices)
    {
        // Holds the matrix by reference, since each entry only names one of the constants above.
        const struct {
            ColorVision vision;
            const Matrix& matrix;
        } visions[] = { { ColorVision::Protanopia, kPaperProtanopia },
            { ColorVision::Deuteranopia, kPaperDeuteranopia }, { ColorVision::Tritanopia, kPaperTritanopia } };
        for (const auto& v : visions) {
            for (const Rgb color : kSamples) {
                const Rgb expected = ThroughMatrix(v.matrix, color);
                // Exact equality is expected, so any other rounding or clamping order in the
                // program fails here.
                EXPECT_EQ(SimulateColorVision(color, v.vision), expected)
                    << static_cast<int>(v.vision) << ": " << color.red << ", " << color.green << ", " << color.blue;
            }
        }
        // Red loses most of its light without L cones and keeps it with S cones missing.
        EXPECT_EQ(SimulateColorVision({ 255, 0, 0 }, ColorVision::Protanopia), (Rgb { 109, 95, 0 }));
        // The first row, 1.255528, is clamped to 1 and gives 255. The third row, 0.004733, is just
        // above the linear toe of the curve and encodes to 15.
        EXPECT_EQ(SimulateColorVision({ 255, 0, 0 }, ColorVision::Tritanopia), (Rgb { 255, 0, 15 }));
    }

    TEST(ColorVision, WhiteAndBlackStayUnderEveryVision)
    {
        // Every entry of kColorVisions, achromatopsia included, must leave both ends of the range
        // unchanged.
        for (const ColorVision vision : kColorVisions) {
            EXPECT_EQ(SimulateColorVision({ 255, 255, 255 }, vision), (Rgb { 255, 255, 255 }));
            EXPECT_EQ(SimulateColorVision({ 0, 0, 0 }, vision), (Rgb { 0, 0, 0 }));
        }
    }

    // Achromatopsia gives the grey whose encoded level is the colour's relative luminance, rounded to 8 bits.
    TEST(ColorVision, AchromatopsiaGivesTheGreyOfTheSameLuminance)
    {
        // A step of 15 reaches 255 exactly, giving 18 levels per channel and 5832 colours.
        for (int red = 0; red < 256; red += 15)
            for (int green = 0; green < 256; green += 15)
                for (int blue = 0; blue < 256; blue += 15) {
                    const Rgb color { red, green, blue };
                    const Rgb grey = SimulateColorVision(color, ColorVision::Achromatopsia);
                    ASSERT_TRUE(grey.red == grey.green && grey.green == grey.blue);
                    // The luminance is re-encoded and scaled to 0..255. A difference of at most
                    // half a step, plus a small margin for floating error, means the grey is that
                    // level rounded to nearest.
                    const double level = LinearToSrgb(RelativeLuminance(color)) * 255.0;
                    EXPECT_LE(std::abs(grey.red - level), 0.5 + 1e-9) << red << ", " << green << ", " << blue;
                }
    }

    // The table-driven row keeps each pixel's alpha byte and lands within one step of the exact simulation.
    TEST(ColorVision, ARowMatchesTheExactSimulationWithinAStep)
    {
        std::vector<std::uint32_t> pixels;
        // A step of 5 also reaches 255, giving 52 levels per channel. Alpha alternates between
        // 0xFF and 0x80 with the parity of red plus green, so the row code must carry each pixel's
        // own alpha through.
        for (std::uint32_t red = 0; red < 256; red += 5)
            for (std::uint32_t green = 0; green < 256; green += 5)
                for (std::uint32_t blue = 0; blue < 256; blue += 5)
                    pixels.push_back(((red + green) % 2 ? 0xFF000000u : 0x80000000u) | red << 16 | green << 8 | blue);
        for (const ColorVision vision : kColorVisions) {
            std::vector<std::uint32_t> row = pixels;
            SimulateColorVisionRow(row, vision);
            for (std::size_t i = 0; i < row.size(); ++i) {
                const std::uint32_t before = pixels[i];
                const std::uint32_t after = row[i];
                // ASSERT rather than EXPECT, so a systematic error stops at the first pixel
                // instead of flooding the output.
                ASSERT_EQ(after & 0xFF000000u, before & 0xFF000000u);
                const Rgb exact
                    = SimulateColorVision({ static_cast<int>(before >> 16 & 0xFF), static_cast<int>(before >> 8 & 0xFF),
                                              static_cast<int>(before & 0xFF) },
                        vision);
                const int red = static_cast<int>(after >> 16 & 0xFF);
                const int green = static_cast<int>(after >> 8 & 0xFF);
                const int blue = static_cast<int>(after & 0xFF);
                ASSERT_LE(std::abs(red - exact.red), 1) << std::hex << before;
                ASSERT_LE(std::abs(green - exact.green), 1) << std::hex << before;
                ASSERT_LE(std::abs(blue - exact.blue), 1) << std::hex << before;
            }
        }
    }

    // A pair that reaches a threshold as it is is flagged under each vision that takes it below that threshold.
    TEST(ColorVision, APairIsFlaggedWhereItsContrastFallsBelowItsThreshold)
    {
        // The threshold is the one the unsimulated pair reaches. Red on black has a ratio of 5.25,
        // which reaches 4.5 but not 7.0, so 4.5 applies and only protanopia's 3.29 falls below it.
        const struct {
            const char* why;
            Rgb first;
            Rgb second;
            double ratio;
            double threshold;
            std::array<double, 4> simulated; // protanopia, deuteranopia, tritanopia, achromatopsia
            std::array<bool, 4> below;
        } cases[] = {
            { "red on black: only protanopia", { 255, 0, 0 }, { 0, 0, 0 }, 5.25, 4.5, { 3.29, 6.55, 5.26, 5.24 },
                { true, false, false, false } },
            { "only deuteranopia", { 75, 240, 240 }, { 105, 15, 135 }, 7.44, 7.0, { 8.31, 6.57, 7.41, 7.42 },
                { false, true, false, false } },
            { "only tritanopia", { 15, 75, 135 }, { 135, 255, 255 }, 7.48, 7.0, { 7.37, 7.57, 6.51, 7.50 },
                { false, false, true, false } },
            { "below every threshold: nothing to lose", { 119, 119, 119 }, { 150, 150, 150 }, 1.51, 0.0,
                { 1.51, 1.51, 1.51, 1.51 }, { false, false, false, false } },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why);
            const ContrastUnderVision result = CompareContrastUnderVision(c.first, c.second);
            EXPECT_NEAR(result.ratio, c.ratio, 0.01);
            // Compared exactly, since a threshold is picked rather than computed. A pair reaching
            // no threshold gets 0.0, and no vision can then be flagged.
            EXPECT_EQ(result.threshold, c.threshold);
            for (std::size_t i = 0; i < kColorVisions.size(); ++i) {
                // Results come in kColorVisions order, which the simulated and below arrays of the
                // cases follow.
                EXPECT_EQ(result.simulated[i].vision, kColorVisions[i]);
                EXPECT_NEAR(result.simulated[i].ratio, c.simulated[i], 0.01) << i;
                EXPECT_EQ(result.simulated[i].belowThreshold, c.below[i]) << i;
            }
            // Which colour of the pair comes first does not matter.
            const ContrastUnderVision swapped = CompareContrastUnderVision(c.second, c.first);
            for (std::size_t i = 0; i < kColorVisions.size(); ++i)
                EXPECT_EQ(swapped.simulated[i].belowThreshold, c.below[i]) << i;
        }
    }

} // namespace
} // namespace tw::core
