/*
 * Checks how a multi-monitor desktop in scaled pixels maps onto one picture of it. The tests cover
 * laying the monitors out in device pixels and finding the device pixel under a pointer and back.
 * They also cover locating monitors inside pictures of other sizes, mapping picture pixels to
 * display pixels, and averaging a square of pixels for a colour sample. Two layouts carry most
 * cases: kMixed, with different scales side by side, and kLeftLow, with a monitor at negative
 * coordinates and a fractional scale. The expected values come from each monitor's scaled
 * rectangle multiplied by its scale.
 */
#include "core/Desktop.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw::core {
namespace {

    // A 1920x1080 monitor at scale 1 and, right of it, a 1280x1024 monitor at scale 2 (640x512 scaled).
    const std::vector<MonitorGeometry> kMixed { { { 0, 0, 1920, 1080 }, 1.0 }, { { 1920, 0, 640, 512 }, 2.0 } };
    // A 1280x1024 monitor left of and lower than a 1920x1080 primary at scale 1.5 (1280x720 scaled).
    const std::vector<MonitorGeometry> kLeftLow { { { 0, 0, 1280, 720 }, 1.5 }, { { -1280, 200, 1280, 1024 }, 1.0 } };

    // Device sizes are scaled sizes times the scale (640x512 at 2 is 1280x1024); for kLeftLow the
    // bounds are 1280 + 1920 = 3200 wide and 200 + 1024 = 1224 high.
    TEST(DesktopTest, LaysMonitorsOutInDevicePixels)
    {
        const DesktopPicture mixed = LayOutDesktop(kMixed);
        EXPECT_EQ(mixed.bounds, (PixelRect { 0, 0, 3200, 1080 }));
        ASSERT_EQ(mixed.monitors.size(), 2U);
        EXPECT_EQ(mixed.monitors[0], (PixelRect { 0, 0, 1920, 1080 }));
        EXPECT_EQ(mixed.monitors[1], (PixelRect { 1920, 0, 1280, 1024 }));

        const DesktopPicture leftLow = LayOutDesktop(kLeftLow);
        EXPECT_EQ(leftLow.bounds, (PixelRect { -1280, 0, 3200, 1224 }));
        // Monitor rectangles count from the bounds' corner, so the primary at scaled x 0 lands at
        // picture x 1280 while the bounds keep the desktop origin -1280.
        EXPECT_EQ(leftLow.monitors[0], (PixelRect { 1280, 0, 1920, 1080 }));
        EXPECT_EQ(leftLow.monitors[1], (PixelRect { 0, 200, 1280, 1024 }));

        // No monitors gives no rectangles.
        EXPECT_TRUE(LayOutDesktop({}).monitors.empty());
    }

    // A pointer position in scaled desktop coordinates and the picture pixel expected under it, or
    // nullopt where no monitor covers it.
    struct PointCase {
        const char* name;
        const std::vector<MonitorGeometry>* monitors;
        double x;
        double y;
        std::optional<PicturePoint> expected;
    };

    TEST(DesktopTest, ThePointerMapsToTheDevicePixelOfItsMonitor)
    {
        // The offset from a monitor's scaled corner is multiplied by its scale: 1920.5 is 0.5 into
        // the scale-2 monitor, so 1 device pixel, picture x 1921. On the 1.5 primary, (100, 100)
        // becomes (150, 150) plus picture x 1280. A product a hair under a whole number,
        // 0.9999999, still lands on that whole pixel, while 1279.9 * 1.5 = 1919.85 gives 1919.
        const PointCase cases[] = {
            { "first pixel", &kMixed, 0, 0, PicturePoint { 0, 0 } },
            { "last pixel left of the seam", &kMixed, 1919, 1079, PicturePoint { 1919, 1079 } },
            { "first pixel right of the seam", &kMixed, 1920, 0, PicturePoint { 1920, 0 } },
            { "half a scaled pixel is a device pixel", &kMixed, 1920.5, 0.5, PicturePoint { 1921, 1 } },
            { "a hair below a whole device pixel", &kMixed, 1920 + 0.9999999 / 2, 0, PicturePoint { 1921, 0 } },
            { "bottom-right corner of the scaled monitor", &kMixed, 2559.5, 511.5, PicturePoint { 3199, 1023 } },
            { "below the shorter monitor is a gap", &kMixed, 2000, 600, std::nullopt },
            { "beyond the right edge", &kMixed, 2560, 10, std::nullopt },
            { "left of the desktop", &kMixed, -1, 10, std::nullopt },
            { "scaled primary right of the picture's origin", &kLeftLow, 0, 0, PicturePoint { 1280, 0 } },
            { "scaled primary, fractional scale", &kLeftLow, 100, 100, PicturePoint { 1430, 150 } },
            { "scaled primary, last pixel", &kLeftLow, 1279.9, 719.9, PicturePoint { 3199, 1079 } },
            { "monitor left of the primary", &kLeftLow, -1280, 200, PicturePoint { 0, 200 } },
            { "its last column at the seam", &kLeftLow, -1, 1223, PicturePoint { 1279, 1223 } },
            { "above the lower monitor is a gap", &kLeftLow, -10, 100, std::nullopt },
        };
        for (const PointCase& c : cases) {
            const DesktopPicture picture = LayOutDesktop(*c.monitors);
            EXPECT_EQ(PicturePixelAt(*c.monitors, picture, c.x, c.y), c.expected) << c.name;
            // Every pixel found leads back to a position on the same pixel.
            if (c.expected) {
                // Going back must give a scaled position that maps to the same pixel, so the two
                // directions agree at every tested point.
                const std::optional<ScaledPoint> back = ScaledPointOf(*c.monitors, picture, *c.expected);
                ASSERT_TRUE(back) << c.name;
                EXPECT_EQ(PicturePixelAt(*c.monitors, picture, back->x, back->y), c.expected) << c.name;
            }
        }
        // (2000, 1050) lies within the second monitor's columns but below its 1024 rows.
        EXPECT_FALSE(ScaledPointOf(kMixed, LayOutDesktop(kMixed), { 2000, 1050 })) << "a pixel in the gap";
    }

    TEST(DesktopTest, PicturesInOtherUnitsAreSharedByScaledRectangles)
    {
        // A portal picture in scaled pixels (2560x1080) and one at twice that size.
        const std::vector<PixelRect> scaled = MonitorPartsOf(kMixed, 2560, 1080);
        // 2560x1080 is kMixed's scaled extent, so the parts equal the scaled rectangles, and a
        // picture twice as large doubles each one.
        EXPECT_EQ(scaled, (std::vector<PixelRect> { { 0, 0, 1920, 1080 }, { 1920, 0, 640, 512 } }));
        const std::vector<PixelRect> doubled = MonitorPartsOf(kMixed, 5120, 2160);
        EXPECT_EQ(doubled, (std::vector<PixelRect> { { 0, 0, 3840, 2160 }, { 3840, 0, 1280, 1024 } }));
        // For kLeftLow the scaled extent runs from x -1280 to 1280, so the primary's part starts
        // at 1280 and the lower monitor's at (0, 200).
        const std::vector<PixelRect> leftLow = MonitorPartsOf(kLeftLow, 2560, 1224);
        EXPECT_EQ(leftLow, (std::vector<PixelRect> { { 1280, 0, 1280, 720 }, { 0, 200, 1280, 1024 } }));
    }

    // Which device pixel of the display a pixel of a desktop picture shows: pixel for pixel for a picture of the
    // desktop's device size, through each monitor's part for any other.
    TEST(DesktopTest, PicturePixelsFindTheirDisplayPixels)
    {
        struct Case {
            const char* what;
            const std::vector<MonitorGeometry>* monitors;
            int width, height;
            PicturePoint pixel, display;
        };
        // In the scaled kMixed picture, pixel (2000, 100) is 80 columns into the part starting at
        // 1920; times 2 gives display (2080, 200). A device-size picture only shifts by the bounds
        // origin, so x 0 on kLeftLow becomes -1280. A pixel in no part goes to the nearest
        // monitor, here column 1919. In the 5120 picture the part is 1280 wide for 1280 device
        // pixels, so column 1279 lands at 1920 + 1279 = 3199.
        const Case cases[] = {
            { "device size", &kMixed, 3200, 1080, { 2000, 100 }, { 2000, 100 } },
            { "device size, left of the primary", &kLeftLow, 3200, 1224, { 0, 300 }, { -1280, 300 } },
            { "scaled, first monitor", &kMixed, 2560, 1080, { 100, 100 }, { 100, 100 } },
            { "scaled, second monitor at scale 2", &kMixed, 2560, 1080, { 2000, 100 }, { 2080, 200 } },
            { "scaled, its last pixel", &kMixed, 2560, 1080, { 2559, 511 }, { 3198, 1022 } },
            { "scaled, a gap: the nearest monitor", &kMixed, 2560, 1080, { 2000, 800 }, { 1919, 800 } },
            { "scaled, primary at 1.5", &kLeftLow, 2560, 1224, { 1920, 360 }, { 960, 540 } },
            { "twice the scaled size", &kMixed, 5120, 2160, { 3840 + 1279, 0 }, { 3199, 0 } },
        };
        for (const Case& c : cases) {
            const PicturePlacement placement = PlacePicture(*c.monitors, c.width, c.height);
            EXPECT_EQ(DisplayPixelOf(placement, c.pixel), c.display) << c.what;
        }
    }

    // A 4x3 picture with one value per pixel: red = 10 * x, green = 10 * y, blue 0..11 in reading order.
    struct Pattern {
        // Writing at y * 5 + x skips the padding pixel of each row; each pixel gets alpha 0xFF,
        // red in bits 16-23, green in 8-15 and blue in the low byte.
        Pattern()
        {
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    pixels[static_cast<std::size_t>(y * 5 + x)] = 0xFF000000U | static_cast<std::uint32_t>(10 * x) << 16
                        | static_cast<std::uint32_t>(10 * y) << 8 | static_cast<std::uint32_t>(y * 4 + x);
        }
        // A stride of five pixels: the fifth of each row is never read.
        std::uint32_t pixels[15] { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
            0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF };
        // Width 4, height 3, stride 5: a read of a padding pixel would pull 0xFF channels into a
        // mean and break the expected values.
        PixelRows rows() const { return { pixels, 4, 3, 5 }; }
    };

    TEST(DesktopTest, AveragesTheSquareInsideThePicture)
    {
        const Pattern pattern;
        struct Case {
            const char* name;
            int x;
            int y;
            int size;
            std::optional<Rgb> expected;
        };
        // The square is centred on (x, y) and clipped to the picture, and means round half up. At
        // (0, 0) size 3 spans -1..1, of which only 2x2 pixels exist. In the middle, blue is
        // (0+1+2+4+5+6+8+9+10)/9 = 5.
        const Case cases[] = {
            { "1x1 is the pixel itself", 2, 1, 1, Rgb { 20, 10, 6 } },
            { "3x3 in the middle", 1, 1, 3, Rgb { 10, 10, 5 } },
            { "3x3 at the top-left corner averages 2x2", 0, 0, 3, Rgb { 5, 5, 3 } }, // blue (0+1+4+5)/4 = 2.5 -> 3
            { "3x3 at the bottom-right corner", 3, 2, 3, Rgb { 25, 15, 9 } }, // blue (6+7+10+11)/4 = 8.5 -> 9
            { "9x9 covers the whole picture", 1, 1, 9, Rgb { 15, 10, 6 } }, // blue 66/12 = 5.5 -> 6
            { "5x5 on the right edge", 3, 1, 5, Rgb { 20, 10, 6 } }, // columns 1..3, rows 0..2: blue 54 / 9
            { "a centre outside is nothing", 4, 0, 3, std::nullopt },
            { "a negative centre is nothing", 0, -1, 1, std::nullopt },
        };
        // A centre outside the picture gives no value even where the clipped square would still
        // hold pixels, as column 3 would for centre (4, 0).
        for (const Case& c : cases) {
            const std::optional<ColorValue> mean = AverageSquare(pattern.rows(), c.x, c.y, c.size);
            if (!c.expected) {
                EXPECT_FALSE(mean) << c.name;
                continue;
            }
            ASSERT_TRUE(mean) << c.name;
            EXPECT_EQ(SplitColor(*mean), *c.expected) << c.name;
        }
        // Only the sizes 9 and 7 are checked here: 9 is accepted and 7 is not.
        EXPECT_TRUE(IsAverageSize(9));
        EXPECT_FALSE(IsAverageSize(7));
    }

} // namespace
} // namespace tw::core
