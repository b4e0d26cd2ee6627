/*
 * Tests that an ICC display profile, loaded from bytes, turns 8-bit device pixels into sRGB. It
 * checks that pixels are averaged in linear light, that colours outside sRGB are flagged and
 * gamut-mapped, that a profile reports its name, that unusable bytes are refused with a reason,
 * that damaged bytes do not fault, and that a cache shares built profiles. Expected colours come
 * from a small independent pipeline here: chromaticities to XYZ matrices, a Cramer solve and the
 * sRGB encoding. Tests that need system profile files read them at run time and skip when they are
 * absent.
 */
#include "core/DisplayProfile.h"
#include "core/ColorSpaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tw::core {
namespace {

    using Bytes = std::vector<std::uint8_t>;

    // Every TW_READ_COLORD_PROFILE call joins its file name to this directory.
    const std::filesystem::path kColordProfiles = "/usr/share/color/icc/colord";

    // An empty optional means the file could not be opened; an empty but readable file gives an
    // empty vector instead.
    std::optional<Bytes> ReadProfile(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Reads a profile of the colord-data package, or skips the test that needs it.
#define TW_READ_COLORD_PROFILE(variable, file)                                                                         \
    const std::optional<Bytes> variable = ReadProfile(kColordProfiles / (file));                                       \
    if (!variable) {                                                                                                   \
        GTEST_SKIP() << (kColordProfiles / (file)) << " is missing: the colord-data package provides it";              \
    }

    // Records a non-fatal failure when the load reports a problem or yields no profile, but still
    // returns the pointer, which may be null, so callers check it before use.
    std::shared_ptr<const DisplayProfile> LoadOrFail(const Bytes& icc)
    {
        const DisplayProfile::Loaded loaded = DisplayProfile::Load(icc);
        EXPECT_EQ(loaded.problem, ProfileProblem::None);
        EXPECT_TRUE(loaded.profile);
        return loaded.profile;
    }

    // The figures the expected values are worked out from, independently of the program's own colour code: the
    // primaries' and white's chromaticities as Adobe RGB (1998) and IEC 61966-2-1 (sRGB) publish them.
    struct Chromaticities {
        double red[2];
        double green[2];
        double blue[2];
    };
    // White as x, y chromaticity; RgbToXyz scales both primary sets so RGB 1, 1, 1 lands on it.
    constexpr double kD65[2] = { 0.3127, 0.3290 };
    constexpr Chromaticities kSrgbPrimaries { { 0.64, 0.33 }, { 0.30, 0.60 }, { 0.15, 0.06 } };
    constexpr Chromaticities kAdobePrimaries { { 0.64, 0.33 }, { 0.21, 0.71 }, { 0.15, 0.06 } };
    // Adobe RGB's exponent, 563 / 256 ≈ 2.1992, used below as a pure power curve with no linear
    // segment near black.
    constexpr double kAdobeGamma = 563.0 / 256.0;

    using Matrix = std::array<Triple, 3>;

    // Solves m * x = v by Cramer's rule.
    Triple Solve(const Matrix& m, const Triple& v)
    {
        // Determinant by cofactor expansion along the first row.
        const auto det = [](const Matrix& a) {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        Triple x {};
        // Column j of the answer is the determinant with column j replaced by v, divided by
        // det(m), so m must be invertible; three non-collinear primaries make it so.
        for (std::size_t column = 0; column < 3; ++column) {
            Matrix replaced = m;
            for (std::size_t row = 0; row < 3; ++row) {
                replaced[row][column] = v[row];
            }
            x[column] = det(replaced) / det(m);
        }
        return x;
    }

    // The matrix from linear RGB to XYZ: each primary's XYZ at Y = 1, scaled so that RGB 1, 1, 1 gives the white.
    Matrix RgbToXyz(const Chromaticities& primaries)
    {
        // x, y to XYZ at Y = 1: X = x / y, Z = (1 - x - y) / y; D65 gives about 0.9505, 1, 1.0891.
        const auto xyz = [](const double(&xy)[2]) {
            return Triple { xy[0] / xy[1], 1.0, (1 - xy[0] - xy[1]) / xy[1] };
        };
        const Triple r = xyz(primaries.red);
        const Triple g = xyz(primaries.green);
        const Triple b = xyz(primaries.blue);
        // Primaries stand as columns, so multiplying by linear RGB sums each primary's XYZ
        // weighted by its channel.
        const Matrix unscaled { { { r[0], g[0], b[0] }, { r[1], g[1], b[1] }, { r[2], g[2], b[2] } } };
        // The scale solves unscaled * scale = white, so full red, green and blue together add up
        // to D65.
        const Triple scale = Solve(unscaled, xyz(kD65));
        Matrix m = unscaled;
        for (auto& row : m) {
            for (std::size_t c = 0; c < 3; ++c) {
                row[c] *= scale[c];
            }
        }
        return m;
    }

    // The sRGB encoding, linear below 0.0031308 and a 1/2.4 power above, applied to the magnitude
    // with the sign put back, so negative channels of out-of-gamut colours stay negative.
    double EncodeSrgb(double linear)
    {
        const double magnitude = std::abs(linear);
        return std::copysign(
            magnitude <= 0.0031308 ? 12.92 * magnitude : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055, linear);
    }

    Triple SrgbOfAdobe(Rgb device)
    {
        // 8-bit Adobe value to linear light: 128 gives (128 / 255)^2.1992 ≈ 0.22.
        const auto decode = [](int channel) { return std::pow(channel / 255.0, kAdobeGamma); };
        const Matrix adobe = RgbToXyz(kAdobePrimaries);
        const Triple linear { decode(device.red), decode(device.green), decode(device.blue) };
        Triple xyz {};
        for (std::size_t row = 0; row < 3; ++row) {
            // Linear Adobe RGB to XYZ, one matrix row per output component.
            xyz[row] = adobe[row][0] * linear[0] + adobe[row][1] * linear[1] + adobe[row][2] * linear[2];
        }
        // Solving against the sRGB matrix inverts it; channels may land below 0 or above 1 for
        // colours outside sRGB.
        const Triple srgbLinear = Solve(RgbToXyz(kSrgbPrimaries), xyz);
        return { EncodeSrgb(srgbLinear[0]), EncodeSrgb(srgbLinear[1]), EncodeSrgb(srgbLinear[2]) };
    }

    // For sRGB.icc the expected result is the device value itself, only scaled to 0..1.
    Triple Scaled(Rgb rgb)
    {
        return { rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0 };
    }

    struct ConversionCase {
        const char* profile;
        Rgb device;
        Triple expected; // unmapped sRGB, gamma-encoded
    };

    TEST(DisplayProfileTest, ConvertsDisplayValuesToSrgb)
    {
        // SwappedRedAndGreen.icc expects red and green exchanged, so 200, 100, 50 should come out
        // as 100, 200, 50.
        const ConversionCase cases[] = {
            { "sRGB.icc", { 0, 0, 0 }, Scaled({ 0, 0, 0 }) },
            { "sRGB.icc", { 255, 255, 255 }, Scaled({ 255, 255, 255 }) },
            { "sRGB.icc", { 255, 0, 0 }, Scaled({ 255, 0, 0 }) },
            { "sRGB.icc", { 18, 52, 86 }, Scaled({ 18, 52, 86 }) },
            { "sRGB.icc", { 200, 100, 50 }, Scaled({ 200, 100, 50 }) },
            { "sRGB.icc", { 3, 128, 254 }, Scaled({ 3, 128, 254 }) },
            { "sRGB.icc", { 0, 255, 0 }, Scaled({ 0, 255, 0 }) },
            // Adobe RGB's red and blue share sRGB's chromaticities but are brighter; its green lies far outside.
            { "AdobeRGB1998.icc", { 255, 0, 0 }, SrgbOfAdobe({ 255, 0, 0 }) },
            { "AdobeRGB1998.icc", { 0, 255, 0 }, SrgbOfAdobe({ 0, 255, 0 }) },
            { "AdobeRGB1998.icc", { 0, 0, 255 }, SrgbOfAdobe({ 0, 0, 255 }) },
            { "AdobeRGB1998.icc", { 255, 255, 255 }, SrgbOfAdobe({ 255, 255, 255 }) },
            { "AdobeRGB1998.icc", { 128, 128, 128 }, SrgbOfAdobe({ 128, 128, 128 }) },
            { "AdobeRGB1998.icc", { 200, 150, 100 }, SrgbOfAdobe({ 200, 150, 100 }) },
            { "AdobeRGB1998.icc", { 40, 60, 50 }, SrgbOfAdobe({ 40, 60, 50 }) },
            { "SwappedRedAndGreen.icc", { 255, 0, 0 }, Scaled({ 0, 255, 0 }) },
            { "SwappedRedAndGreen.icc", { 200, 100, 50 }, Scaled({ 100, 200, 50 }) },
        };
        for (const ConversionCase& c : cases) {
            // GTEST_SKIP returns from the test, so the first missing profile also stops every
            // later case in the table.
            TW_READ_COLORD_PROFILE(icc, c.profile);
            const auto profile = LoadOrFail(*icc);
            ASSERT_TRUE(profile);
            const std::string what = std::string(c.profile) + " " + std::to_string(c.device.red) + ","
                + std::to_string(c.device.green) + "," + std::to_string(c.device.blue);
            // A span of one pixel, so the mean it converts is that pixel.
            const ConvertedColor converted = ConvertPixels(*profile, std::span(&c.device, 1));
            // A colour counts as inside when each expected channel lies within 0.001 of 0..1;
            // Adobe RGB's full green has a negative red and must be flagged.
            const bool inside = std::ranges::all_of(c.expected, [](double v) { return v > -0.001 && v < 1.001; });
            EXPECT_EQ(converted.outsideSrgb, !inside) << what;
            // Inside colours are compared as the rounded 8-bit output; outside ones on the
            // unmapped srgb triple, because their 8-bit colour is gamut-mapped and no longer
            // matches the expectation.
            if (inside) {
                // The profiles' colorants are stored to four or five decimals, which near black makes up to one
                // 8-bit step: sRGB.icc's green carries a red of 0.0004 in linear light, 1.4 steps encoded.
                const Rgb color = SplitColor(converted.color);
                EXPECT_NEAR(color.red, std::round(c.expected[0] * 255), 1) << what;
                EXPECT_NEAR(color.green, std::round(c.expected[1] * 255), 1) << what;
                EXPECT_NEAR(color.blue, std::round(c.expected[2] * 255), 1) << what;
            } else {
                for (std::size_t i = 0; i < 3; ++i) {
                    // 0.5 / 255 is half an 8-bit step.
                    EXPECT_NEAR(converted.srgb[i], c.expected[i], 0.5 / 255) << what << " channel " << i;
                }
            }
        }
    }

    TEST(DisplayProfileTest, ColoursOutsideSrgbKeepTheirChannelsAndAreMappedIntoIt)
    {
        TW_READ_COLORD_PROFILE(icc, "AdobeRGB1998.icc");
        const auto profile = LoadOrFail(*icc);
        ASSERT_TRUE(profile);

        const Rgb green { 0, 255, 0 };
        const ConvertedColor converted = ConvertPixels(*profile, std::span(&green, 1));
        EXPECT_TRUE(converted.outsideSrgb);
        // Adobe's full green needs a clearly negative sRGB red and keeps nearly full green.
        EXPECT_LT(converted.srgb[0], -0.1);
        EXPECT_GT(converted.srgb[1], 0.9);
        // The colour shown must equal the gamut mapping of the srgb triple, and must differ from
        // turning that raw triple straight into 8 bits.
        EXPECT_EQ(converted.color, MakeColor(TripleToRgb(MapToSrgbGamut(converted.srgb).srgb)));
        EXPECT_NE(converted.color, MakeColor(TripleToRgb(converted.srgb))) << "mapped, not clipped";

        // Brighter than sRGB's red: above 1, not clipped to it.
        const Rgb red { 255, 0, 0 };
        Triple linear {};
        // One linear-light triple per input pixel, written into the caller's span.
        profile->toLinearSrgb(std::span(&red, 1), std::span(&linear, 1));
        // Adobe red shares sRGB red's chromaticity, so only its red channel grows past 1; green
        // stays near 0.
        EXPECT_GT(linear[0], 1.3);
        EXPECT_NEAR(linear[1], 0.0, 0.001);
    }

    TEST(DisplayProfileTest, PixelsAreAveragedInLinearLight)
    {
        TW_READ_COLORD_PROFILE(icc, "sRGB.icc");
        const auto profile = LoadOrFail(*icc);
        ASSERT_TRUE(profile);
        const std::vector<Rgb> blackAndWhite { { 0, 0, 0 }, { 255, 255, 255 } };
        const ConvertedColor mean = ConvertPixels(*profile, blackAndWhite);
        // Linear mean 0.5 encodes to 1.055 * 0.5^(1/2.4) - 0.055 ≈ 0.735, which is 187.5 of 255
        // and rounds to 188.
        EXPECT_EQ(mean.color, MakeColor(188, 188, 188)); // linear 0.5, not the 128 of the encoded values
        EXPECT_FALSE(mean.outsideSrgb);

        // A 9x9 square of one colour gives that colour; one of two colours weighs them by their counts.
        std::vector<Rgb> square(81, Rgb { 200, 100, 50 });
        // 81 equal pixels must give back the same 8-bit colour exactly, with no rounding drift.
        EXPECT_EQ(SplitColor(ConvertPixels(*profile, square).color), (Rgb { 200, 100, 50 }));
        // 27 black pixels leave 54 of the 81 at 200, 100, 50.
        std::fill(square.begin(), square.begin() + 27, Rgb { 0, 0, 0 });
        // Red 200 decodes to about 0.578 linear; two thirds of that, 0.385, encodes to about
        // 0.654, near 167 of 255.
        const double expected = EncodeSrgb(std::pow((200 / 255.0 + 0.055) / 1.055, 2.4) * 54 / 81);
        EXPECT_NEAR(ConvertPixels(*profile, square).srgb[0], expected, 0.5 / 255);
    }

    TEST(DisplayProfileTest, ProfilesNameThemselves)
    {
        TW_READ_COLORD_PROFILE(srgb, "sRGB.icc");
        TW_READ_COLORD_PROFILE(adobe, "AdobeRGB1998.icc");
        // Both names must match these strings exactly.
        EXPECT_EQ(LoadOrFail(*srgb)->name(), "sRGB");
        EXPECT_EQ(LoadOrFail(*adobe)->name(), "Compatible with Adobe RGB (1998)");
    }

    // A copy of a profile with four bytes replaced.
    Bytes Patched(Bytes icc, std::size_t offset, const char (&four)[5])
    {
        // The profile is taken by value, so every case patches its own copy.
        std::memcpy(icc.data() + offset, four, 4);
        return icc;
    }

    // The offset of a tag's signature in the tag table.
    std::size_t TagEntry(const Bytes& icc, const char (&signature)[5])
    {
        // The tag count is the big-endian 32-bit number at byte 128, just after the 128-byte ICC
        // header.
        const std::size_t count = (std::size_t { icc[128] } << 24) | (std::size_t { icc[129] } << 16)
            | (std::size_t { icc[130] } << 8) | icc[131];
        // Tag entries start at byte 132 and take 12 bytes each, a four-byte signature followed by
        // offset and size; only the signature is compared.
        for (std::size_t entry = 132; entry < 132 + 12 * count; entry += 12) {
            if (std::memcmp(icc.data() + entry, signature, 4) == 0) {
                return entry;
            }
        }
        // A missing tag records a failure and returns 0, so the caller's patch then lands at the
        // start of the profile.
        ADD_FAILURE() << "no tag " << signature;
        return 0;
    }

    TEST(DisplayProfileTest, ProfilesThatCannotServeSayWhy)
    {
        TW_READ_COLORD_PROFILE(srgb, "sRGB.icc");
        // Byte 12 of the ICC header holds the device class signature.
        constexpr std::size_t deviceClass = 12;
        // A fixed seed makes the noise the same on every run.
        std::mt19937 random(20240);
        Bytes noise(1000);
        for (auto& byte : noise) {
            byte = static_cast<std::uint8_t>(random());
        }
        // The eight-byte PNG file signature, followed by the noise.
        Bytes png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        png.insert(png.end(), noise.begin(), noise.end());

        struct Case {
            const char* name;
            Bytes icc;
            ProfileProblem problem;
        };
        // Printer, device-link and curve-less copies cannot serve a display conversion;
        // input-device and colour-space classes with the same data still load.
        const Case cases[] = {
            { "no bytes", {}, ProfileProblem::Empty },
            { "one byte too many", Bytes(kMaxProfileBytes + 1), ProfileProblem::TooLarge },
            { "noise", noise, ProfileProblem::Unreadable },
            { "a PNG picture", png, ProfileProblem::Unreadable },
            { "the first 200 bytes of a profile", Bytes(srgb->begin(), srgb->begin() + 200),
                ProfileProblem::Unreadable },
            { "a printer's RGB profile", Patched(*srgb, deviceClass, "prtr"), ProfileProblem::NoConversion },
            { "a device link", Patched(*srgb, deviceClass, "link"), ProfileProblem::NoConversion },
            { "no red curve", Patched(*srgb, TagEntry(*srgb, "rTRC"), "zzzz"), ProfileProblem::NoConversion },
            { "an input device's profile", Patched(*srgb, deviceClass, "scnr"), ProfileProblem::None },
            { "a colour space's profile", Patched(*srgb, deviceClass, "spac"), ProfileProblem::None },
        };
        for (const Case& c : cases) {
            const DisplayProfile::Loaded loaded = DisplayProfile::Load(c.icc);
            EXPECT_EQ(loaded.problem, c.problem) << c.name;
            // A profile comes back exactly when no problem is reported.
            EXPECT_EQ(loaded.profile != nullptr, c.problem == ProfileProblem::None) << c.name;
        }

        // Checked last because skipping ends the test; the table above has already run by then.
        const std::filesystem::path gray = "/usr/share/color/icc/Gray.icc";
        if (const std::optional<Bytes> icc = ReadProfile(gray)) {
            EXPECT_EQ(DisplayProfile::Load(*icc).problem, ProfileProblem::NotRgb);
        } else {
            GTEST_SKIP() << gray << " is missing: the icc-profiles-free package provides it";
        }
    }

    // Damaged profiles are read without a fault (the sanitizer build watches the memory): cut short anywhere, or
    // with bytes overwritten. Whatever loads also converts.
    TEST(DisplayProfileTest, DamagedProfilesNeverFault)
    {
        TW_READ_COLORD_PROFILE(srgb, "sRGB.icc");
        TW_READ_COLORD_PROFILE(adobe, "AdobeRGB1998.icc");
        const std::vector<Rgb> pixels { { 0, 0, 0 }, { 255, 128, 3 }, { 255, 255, 255 } };
        std::vector<Triple> linear(pixels.size());
        // Converting and naming run only on profiles that loaded; their results are thrown away,
        // since the test only needs nothing to fault.
        const auto tryProfile = [&](const Bytes& icc) {
            if (const auto profile = DisplayProfile::Load(icc).profile) {
                profile->toLinearSrgb(pixels, linear);
                static_cast<void>(profile->name());
            }
        };
        std::mt19937 random(7);
        for (const Bytes* original : { &*srgb, &*adobe }) {
            // Each cut grows by one plus a quarter: 1, 2, 3, 4, 6, 8, 11, 14 and so on, dense
            // where the header is short and sparse further on.
            for (std::size_t size = 1; size < original->size(); size += 1 + size / 4) {
                tryProfile(Bytes(original->begin(), original->begin() + static_cast<std::ptrdiff_t>(size)));
            }
            for (int round = 0; round < 300; ++round) {
                Bytes damaged = *original;
                // Mostly the header and tag table, where sizes and offsets live.
                const std::size_t reach = round % 2 ? damaged.size() : 400;
                for (int i = 0; i < 4; ++i) {
                    // Four random bytes changed per round, each at a random position.
                    damaged[random() % reach] = static_cast<std::uint8_t>(random());
                }
                tryProfile(damaged);
            }
        }
    }

    TEST(DisplayProfileTest, DisplayP3AndSrgbConvertBothWays)
    {
        // Pure sRGB red expressed in Display P3 components.
        const Triple red = SrgbToDisplayP3({ 1, 0, 0 });
        EXPECT_NEAR(red[0], 0.9175, 0.0001);
        EXPECT_NEAR(red[1], 0.2003, 0.0001);
        EXPECT_NEAR(red[2], 0.1386, 0.0001);
        // Display P3's green lies outside sRGB: its red and blue come out negative.
        const Triple green = DisplayP3ToSrgb({ 0, 1, 0 });
        EXPECT_NEAR(green[0], -0.5116, 0.0001);
        EXPECT_NEAR(green[1], 1.0183, 0.0001);
        EXPECT_NEAR(green[2], -0.3107, 0.0001);
        const Triple white = SrgbToDisplayP3({ 1, 1, 1 });
        for (double c : white) {
            EXPECT_NEAR(c, 1.0, 1e-9);
        }

        // Thirteen values per channel from -0.25 to 1.25, 2197 triples, taking in negatives and
        // values above 1; a step of 0.125 is exact in binary, so 1.25 is reached.
        for (double r = -0.25; r <= 1.25; r += 0.125) {
            for (double g = -0.25; g <= 1.25; g += 0.125) {
                for (double b = -0.25; b <= 1.25; b += 0.125) {
                    const Triple back = DisplayP3ToSrgb(SrgbToDisplayP3({ r, g, b }));
                    EXPECT_NEAR(back[0], r, 1e-9);
                    EXPECT_NEAR(back[1], g, 1e-9);
                    EXPECT_NEAR(back[2], b, 1e-9);
                }
            }
        }
    }

    TEST(DisplayProfileTest, TheCacheBuildsEachProfileOnce)
    {
        TW_READ_COLORD_PROFILE(srgb, "sRGB.icc");
        // Copies that differ only in the profile's identifier bytes, which the conversion does not read.
        constexpr std::size_t identifier = 84;
        // Each n puts a different value into byte 84, so the cache sees distinct bytes.
        const auto variant = [&](int n) {
            Bytes copy = *srgb;
            copy[identifier] = static_cast<std::uint8_t>(n);
            return copy;
        };
        ProfileCache cache;
        const auto first = cache.get(variant(1)).profile;
        ASSERT_TRUE(first);
        // The same bytes must return the very same shared object, not an equal one built again.
        EXPECT_EQ(cache.get(variant(1)).profile, first);
        EXPECT_NE(cache.get(variant(2)).profile, first);

        // Eight entries at most: seven more push out the one asked for longest ago.
        for (int n = 3; n <= 9; ++n) {
            // After 1 and 2, variants 3 to 8 fill eight entries and 9 pushes out 1, last asked for
            // before 2.
            cache.get(variant(n));
        }
        // Building 1 again pushes out 2, leaving 3 to 9 and 1.
        const auto rebuilt = cache.get(variant(1)).profile;
        EXPECT_NE(rebuilt, first) << "dropped and built again";
        // Asking again keeps a profile, however long ago it came in.
        for (int n = 10; n <= 15; ++n) {
            cache.get(variant(n));
        }
        // Variants 10 to 15 push out 3 to 8, so 1 is still held, and asking for it now makes it
        // the latest.
        EXPECT_EQ(cache.get(variant(1)).profile, rebuilt);
        cache.get(variant(16));
        cache.get(variant(17));
        // 16 and 17 push out 9 and 10, the two asked for longest ago, and 1 stays.
        EXPECT_EQ(cache.get(variant(1)).profile, rebuilt) << "asked for recently, so kept";

        const Bytes noise(600, 0x5A);
        // Refusals pass through the cache with their reasons.
        EXPECT_EQ(cache.get(noise).problem, ProfileProblem::Unreadable);
        EXPECT_EQ(cache.get({}).problem, ProfileProblem::Empty);
    }

} // namespace
} // namespace tw::core
