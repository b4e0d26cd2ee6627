/*
 * Checks the WCAG contrast ratio, how it is rounded for display and graded against thresholds,
 * relative luminance, and APCA lightness contrast. The ratio table ties three functions together:
 * `ContrastRatio` of two colours, `ShownContrastRatio` that rounds it down to two decimals, and
 * `GradeContrast` that turns a ratio into five pass flags. Grading the unrounded ratio and the
 * shown one must give the same flags, so the number shown never contradicts the verdict.
 */
#include "core/Contrast.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::core {
namespace {

    // `grades` holds five flags, and `{}` means every threshold fails.
    struct RatioCase {
        Rgb first;
        Rgb second;
        double ratio;
        ContrastGrades grades;
    };

    class ContrastRatioTable : public testing::TestWithParam<RatioCase> { };
    TEST_P(ContrastRatioTable, RatioIsShownRoundedDownAndGradedUnrounded)
    {
        const RatioCase& c = GetParam();
        // Rounded down rather than to nearest: 4.478 is shown as 4.47, not 4.48, so a ratio below
        // 4.5 is never shown as 4.5.
        EXPECT_DOUBLE_EQ(ShownContrastRatio(ContrastRatio(c.first, c.second)), c.ratio);
        EXPECT_DOUBLE_EQ(ContrastRatio(c.second, c.first), ContrastRatio(c.first, c.second))
            << "the order of the colours plays no part";
        EXPECT_EQ(GradeContrast(ContrastRatio(c.first, c.second)), c.grades);
        EXPECT_EQ(GradeContrast(c.ratio), c.grades) << "the ratio shown never contradicts the grades";
    }
    INSTANTIATE_TEST_SUITE_P(Contrast, ContrastRatioTable,
        testing::Values(RatioCase { { 0, 0, 0 }, { 255, 255, 255 }, 21.0, { true, true, true, true, true } },
            RatioCase { { 128, 128, 128 }, { 128, 128, 128 }, 1.0, {} },
            // 4.478:1 is shown as 4.47 and fails AA for normal text.
            RatioCase { { 0x77, 0x77, 0x77 }, { 255, 255, 255 }, 4.47, { false, true, false, false, true } },
            RatioCase { { 0x76, 0x76, 0x76 }, { 255, 255, 255 }, 4.54, { true, true, false, true, true } },
            RatioCase { { 255, 0, 0 }, { 255, 255, 255 }, 3.99, { false, true, false, false, true } },
            RatioCase { { 0, 0, 255 }, { 255, 255, 255 }, 8.59, { true, true, true, true, true } },
            RatioCase { { 0x95, 0x95, 0x95 }, { 255, 255, 255 }, 2.99, {} },
            // 2.9999999999994:1 is just below 3: shown as 2.99 and failing every threshold.
            RatioCase { { 0x1c, 0x5f, 0x98 }, { 0x19, 0x01, 0x02 }, 2.99, {} }));

    // A ratio shown as a threshold has reached it, however close below the threshold it lies.
    TEST(Contrast, ARatioJustBelowAThresholdIsShownBelowIt)
    {
        // 3, 4.5 and 7 are the thresholds the grades are taken against.
        for (const double threshold : { 3.0, 4.5, 7.0 }) {
            EXPECT_DOUBLE_EQ(ShownContrastRatio(threshold), threshold);
            // `nextafter` toward 0 gives the largest double below the threshold. It must be shown
            // one step down, for example 4.49 for 4.5, and graded like that shown value.
            EXPECT_DOUBLE_EQ(ShownContrastRatio(std::nextafter(threshold, 0.0)), threshold - 0.01);
            EXPECT_EQ(GradeContrast(std::nextafter(threshold, 0.0)), GradeContrast(threshold - 0.01)) << threshold;
        }
    }

    TEST(Contrast, LuminanceOfThePrimaries)
    {
        // White and black give the ends of the range, 1 and 0.
        EXPECT_DOUBLE_EQ(RelativeLuminance({ 255, 255, 255 }), 1.0);
        EXPECT_DOUBLE_EQ(RelativeLuminance({ 0, 0, 0 }), 0.0);
        // Pure red and green give exactly their channel weights, 0.2126 and 0.7152.
        EXPECT_NEAR(RelativeLuminance({ 255, 0, 0 }), 0.2126, 1e-12);
        EXPECT_NEAR(RelativeLuminance({ 0, 255, 0 }), 0.7152, 1e-12);
    }

    // `lc` is signed. In the table it is positive for dark text on a light background and negative
    // when the text is lighter.
    struct ApcaCase {
        Rgb text;
        Rgb background;
        double lc;
    };

    class ApcaTable : public testing::TestWithParam<ApcaCase> { };
    TEST_P(ApcaTable, MatchesThePublishedLc)
    {
        // Agrees with the published values to within 0.01 Lc.
        EXPECT_NEAR(ApcaContrast(GetParam().text, GetParam().background), GetParam().lc, 0.01);
    }
    // The reference pairs published with the 0.0.98G constants, and the two extremes.
    INSTANTIATE_TEST_SUITE_P(Contrast, ApcaTable,
        testing::Values(ApcaCase { { 0x88, 0x88, 0x88 }, { 255, 255, 255 }, 63.056469930209424 },
            ApcaCase { { 255, 255, 255 }, { 0x88, 0x88, 0x88 }, -68.54146436644962 },
            ApcaCase { { 0, 0, 0 }, { 0xAA, 0xAA, 0xAA }, 58.146262578561334 },
            ApcaCase { { 0xAA, 0xAA, 0xAA }, { 0, 0, 0 }, -56.24113336839742 },
            ApcaCase { { 0, 0, 0 }, { 255, 255, 255 }, 106.04067321268862 },
            ApcaCase { { 255, 255, 255 }, { 0, 0, 0 }, -107.88473318309848 },
            ApcaCase { { 0x77, 0x77, 0x77 }, { 0x78, 0x78, 0x78 }, 0.0 }));

} // namespace
} // namespace tw::core
