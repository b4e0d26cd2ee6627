/*
 * Converts colours among gamma-encoded sRGB (0..1), linear sRGB, CIE XYZ with a D65 white, D50
 * Lab, OKLab, Display P3, and CSS's HSL and HWB, and fits colours from outside sRGB into it. Every
 * conversion between spaces is a 3x3 matrix product combined with the sRGB transfer curve, the
 * OKLab cube roots or the Lab curve. XYZ D65 is the hub that every route passes through. Most
 * inverse matrices are computed once, at static initialization, from their forward matrices, and
 * each one is defined after its source so that it reads a matrix that is already initialized.
 * MapToSrgbGamut builds on the OKLab and polar conversions to lower a colour's chroma by
 * bisection.
 */
#include "core/ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::core {

namespace {

    using Matrix = std::array<Triple, 3>;

    // Matrix times column vector, with the matrix stored row by row.
    Triple Multiply(const Matrix& m, const Triple& v)
    {
        Triple out {};
        for (std::size_t row = 0; row < 3; ++row) {
            out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
        }
        return out;
    }

    // The inverse as the adjugate over the determinant: each entry is the 2x2 cofactor of the
    // transposed position, and the determinant is expanded along the first row.
    Matrix Inverse(const Matrix& m)
    {
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
            - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        Matrix r {};
        r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
        r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
        r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
        r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
        r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
        r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
        r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
        r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
        r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
        return r;
    }

    // Linear sRGB to CIE XYZ (D65), from sRGB's primaries and white point.
    const Matrix kLinearSrgbToXyz { { { 0.41239079926595934, 0.357584339383878, 0.1804807884018343 },
        { 0.21263900587151027, 0.715168678767756, 0.07219231536073371 },
        { 0.01933081871559182, 0.11919477979462598, 0.9505321522496607 } } };
    // Computed rather than written out, so that a round trip sRGB to XYZ to sRGB agrees to double
    // precision.
    const Matrix kXyzToLinearSrgb = Inverse(kLinearSrgbToXyz);

    // Bradford chromatic adaptation from D65 to D50.
    const Matrix kD65ToD50 { { { 1.0479297925449969, 0.022946870601609652, -0.05019226628920524 },
        { 0.02962780877005599, 0.9904344267538799, -0.017073799063418826 },
        { -0.009243040646204504, 0.015055191490298152, 0.7518742814281371 } } };
    const Matrix kD50ToD65 = Inverse(kD65ToD50);

    // OKLab: XYZ (D65) to cone responses, and their cube roots to L, a, b.
    const Matrix kXyzToLms { { { 0.8190224379967030, 0.3619062600528904, -0.1288737815209879 },
        { 0.0329836539323885, 0.9292868615863434, 0.0361446663506424 },
        { 0.0481771893596242, 0.2642395317527308, 0.6335478284694309 } } };
    const Matrix kLmsToXyz = Inverse(kXyzToLms);
    const Matrix kLmsToOklab { { { 0.2104542683093140, 0.7936177747023054, -0.0040720430116193 },
        { 1.9779985324311684, -2.4285922420485799, 0.4505937096174110 },
        { 0.0259040424655478, 0.7827717124575296, -0.8086757549230774 } } };
    const Matrix kOklabToLms = Inverse(kLmsToOklab);

    // Linear Display P3 to CIE XYZ (D65) and back, as CSS Color 4 publishes them: fractions from P3's primaries and
    // D65 that are exactly each other's inverse.
    const Matrix kLinearP3ToXyz { { { 608311.0 / 1250200.0, 189793.0 / 714400.0, 198249.0 / 1000160.0 },
        { 35783.0 / 156275.0, 247089.0 / 357200.0, 198249.0 / 2500400.0 },
        { 0.0, 32229.0 / 714400.0, 5220557.0 / 5000800.0 } } };
    const Matrix kXyzToLinearP3 { { { 446124.0 / 178915.0, -333277.0 / 357830.0, -72051.0 / 178915.0 },
        { -14852.0 / 17905.0, 63121.0 / 35810.0, 423.0 / 17905.0 },
        { 11844.0 / 330415.0, -50337.0 / 660830.0, 316169.0 / 330415.0 } } };

    // XYZ of the white with Y = 1, from its chromaticity (x, y) taken as x/y, 1 and (1 - x - y)/y.
    const Triple kD50White { 0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585 };
    // The threshold and slope of Lab's linear segment near black; their product is 216/27 = 8, the
    // lightness at which LabToSrgb switches its Y formula.
    constexpr double kLabEpsilon = 216.0 / 24389.0;
    constexpr double kLabKappa = 24389.0 / 27.0;

    // The sRGB transfer curve on all three channels; Display P3 uses it too.
    Triple Linearized(const Triple& encoded)
    {
        return { SrgbToLinear(encoded[0]), SrgbToLinear(encoded[1]), SrgbToLinear(encoded[2]) };
    }

    Triple Encoded(const Triple& linear)
    {
        return { LinearToSrgb(linear[0]), LinearToSrgb(linear[1]), LinearToSrgb(linear[2]) };
    }

    Triple SrgbToXyz(const Triple& srgb)
    {
        return Multiply(kLinearSrgbToXyz, Linearized(srgb));
    }

    Triple XyzToSrgb(const Triple& xyz)
    {
        return Encoded(Multiply(kXyzToLinearSrgb, xyz));
    }

} // namespace

// Works on the magnitude and restores the sign, so a negative channel from an out-of-gamut
// conversion mirrors the curve. The two pieces meet at 0.04045, which is 0.0031308 in linear
// light, the threshold that LinearToSrgb uses.
double SrgbToLinear(double c)
{
    const double magnitude = std::abs(c);
    const double linear = magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, c);
}

double LinearToSrgb(double c)
{
    const double magnitude = std::abs(c);
    const double gamma = magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055;
    return std::copysign(gamma, c);
}

bool InSrgbGamut(const Triple& srgb)
{
    // Less than half an 8-bit step outside: the stored colour is the same with or without mapping.
    constexpr double tolerance = 0.5 / 255.0;
    // For example, -0.001 or 1.0015 still count as inside, while -0.003 does not.
    return std::ranges::all_of(srgb, [](double c) { return c >= -tolerance && c <= 1.0 + tolerance; });
}

Triple ClipToSrgb(const Triple& srgb)
{
    return { std::clamp(srgb[0], 0.0, 1.0), std::clamp(srgb[1], 0.0, 1.0), std::clamp(srgb[2], 0.0, 1.0) };
}

Rgb TripleToRgb(const Triple& srgb)
{
    // Halves round up, as in CSS. A channel that is a half exactly, such as the green of hsl(0 80% 50%), 25.5, can
    // come out a hair below it, because the decimal fractions on its way have no exact binary form (0.5 - 0.4 gives
    // 0.09999999999999998): what lies within 1e-9 of a half is taken as that half. The arithmetic strays by some
    // 1e-13, and the few decimals a colour is written with keep any channel that is not a half much farther away.
    constexpr double halfTolerance = 1e-9;
    // Clamping before scaling keeps each channel within 0..255 whatever the input.
    const auto channel
        = [](double c) { return static_cast<int>(std::floor(std::clamp(c, 0.0, 1.0) * 255.0 + 0.5 + halfTolerance)); };
    return { channel(srgb[0]), channel(srgb[1]), channel(srgb[2]) };
}

Triple RgbToTriple(Rgb rgb)
{
    return { rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0 };
}
double NormalizedHue(double degrees)
{
    // fmod keeps the sign of its argument, so -30 gives -30 and is turned into 330, while 720
    // gives 0.
    const double hue = std::fmod(degrees, 360.0);
    return hue < 0.0 ? hue + 360.0 : hue;
}

// CSS's formula, with saturation and lightness in 0..1. For hue 0, s 1, l 0.5: a = 0.5, and red
// has k = 0, giving 0.5 + 0.5 = 1, while green has k = 8, giving 0.5 - 0.5 = 0.
Triple HslToSrgb(double hue, double saturation, double lightness)
{
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double a = saturation * std::min(lightness, 1.0 - lightness);
        return lightness - a * std::max(-1.0, std::min({ k - 3.0, 9.0 - k, 1.0 }));
    };
    return { f(0.0), f(8.0), f(4.0) };
}

Triple HwbToSrgb(double hue, double whiteness, double blackness)
{
    // Whiteness and blackness that together reach 1 leave only a grey in their proportion: 0.6 and
    // 0.6 give 0.5.
    if (whiteness + blackness >= 1.0) {
        const double gray = whiteness / (whiteness + blackness);
        return { gray, gray, gray };
    }
    // Otherwise the fully saturated hue is squeezed into the range from whiteness up to 1 -
    // blackness.
    Triple rgb = HslToSrgb(hue, 1.0, 0.5);
    for (double& c : rgb) {
        c = c * (1.0 - whiteness - blackness) + whiteness;
    }
    return rgb;
}

// Hue, saturation and lightness (0..1) of an sRGB colour; the hue is 0 for grays.
Triple SrgbToHsl(const Triple& rgb)
{
    const double max = std::max({ rgb[0], rgb[1], rgb[2] });
    const double min = std::min({ rgb[0], rgb[1], rgb[2] });
    const double lightness = (max + min) / 2.0;
    const double delta = max - min;
    double hue = 0.0;
    double saturation = 0.0;
    if (delta > 0.0) {
        // With rgb (1, 0.5, 0.5): lightness is 0.75 and saturation is (1 - 0.75) / 0.25 = 1.
        saturation
            = lightness == 0.0 || lightness == 1.0 ? 0.0 : (max - lightness) / std::min(lightness, 1.0 - lightness);
        // On a tie, red is tested first and then green. Adding 6 keeps a red-dominant hue
        // positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, that is 330 degrees.
        if (max == rgb[0]) {
            hue = (rgb[1] - rgb[2]) / delta + (rgb[1] < rgb[2] ? 6.0 : 0.0);
        } else if (max == rgb[1]) {
            hue = (rgb[2] - rgb[0]) / delta + 2.0;
        } else {
            hue = (rgb[0] - rgb[1]) / delta + 4.0;
        }
        hue *= 60.0;
    }
    return { hue, saturation, lightness };
}

Triple XyzD65ToOklab(const Triple& xyz)
{
    // std::cbrt keeps the sign, so cone responses below 0 from colours outside the spectrum locus
    // still convert.
    Triple lms = Multiply(kXyzToLms, xyz);
    for (double& c : lms) {
        c = std::cbrt(c);
    }
    return Multiply(kLmsToOklab, lms);
}

Triple SrgbToOklab(const Triple& srgb)
{
    return XyzD65ToOklab(SrgbToXyz(srgb));
}

Triple OklabToSrgb(const Triple& oklab)
{
    // Cubing undoes the cube roots of XyzD65ToOklab, and it keeps the sign as well.
    Triple lms = Multiply(kOklabToLms, oklab);
    for (double& c : lms) {
        c = c * c * c;
    }
    return XyzToSrgb(Multiply(kLmsToXyz, lms));
}

Triple SrgbToLab(const Triple& srgb)
{
    // Lab is defined against D50, so the D65 XYZ is adapted before being divided by the D50 white.
    const Triple xyz = Multiply(kD65ToD50, SrgbToXyz(srgb));
    Triple f {};
    for (std::size_t i = 0; i < 3; ++i) {
        const double x = xyz[i] / kD50White[i];
        f[i] = x > kLabEpsilon ? std::cbrt(x) : (kLabKappa * x + 16.0) / 116.0;
    }
    return { 116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2]) };
}

Triple LabToSrgb(const Triple& lab)
{
    const double f1 = (lab[0] + 16.0) / 116.0;
    const double f0 = lab[1] / 500.0 + f1;
    const double f2 = f1 - lab[2] / 200.0;
    const double x = f0 * f0 * f0 > kLabEpsilon ? f0 * f0 * f0 : (116.0 * f0 - 16.0) / kLabKappa;
    // Y is chosen on lightness itself, against the 8 worked out from kLabKappa * kLabEpsilon,
    // rather than on f1 cubed.
    const double y = lab[0] > kLabKappa * kLabEpsilon ? f1 * f1 * f1 : lab[0] / kLabKappa;
    const double z = f2 * f2 * f2 > kLabEpsilon ? f2 * f2 * f2 : (116.0 * f2 - 16.0) / kLabKappa;
    const Triple xyz { x * kD50White[0], y * kD50White[1], z * kD50White[2] };
    return XyzToSrgb(Multiply(kD50ToD65, xyz));
}

Triple ToPolar(const Triple& lab)
{
    const double chroma = std::hypot(lab[1], lab[2]);
    // A grey has chroma 0 and atan2(0, 0) = 0, so its hue comes out 0.
    return { lab[0], chroma, NormalizedHue(std::atan2(lab[2], lab[1]) * 180.0 / std::numbers::pi) };
}

Triple FromPolar(const Triple& lch)
{
    const double radians = lch[2] * std::numbers::pi / 180.0;
    return { lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians) };
}

double DeltaEOk(const Triple& first, const Triple& second)
{
    return std::hypot(first[0] - second[0], first[1] - second[1], first[2] - second[2]);
}

Triple SrgbToDisplayP3(const Triple& srgb)
{
    // No clamping at either end, so sRGB colours outside P3 keep channels below 0 or above 1.
    return Encoded(Multiply(kXyzToLinearP3, SrgbToXyz(srgb)));
}

Triple DisplayP3ToSrgb(const Triple& p3)
{
    return XyzToSrgb(Multiply(kLinearP3ToXyz, Linearized(p3)));
}

GamutMapped MapToSrgbGamut(const Triple& srgb)
{
    // Inside by the tolerance of InSrgbGamut: only the stray of less than half a step is clamped
    // off, and the result is not counted as clipped.
    if (InSrgbGamut(srgb)) {
        return { ClipToSrgb(srgb), false };
    }
    Triple current = ToPolar(SrgbToOklab(srgb));
    // OKLab lightness at or beyond the ends has no colour left to keep, only white or black.
    if (current[0] >= 1.0) {
        return { { 1.0, 1.0, 1.0 }, true };
    }
    if (current[0] <= 0.0) {
        return { { 0.0, 0.0, 0.0 }, true };
    }
    constexpr double jnd = 0.02;
    constexpr double epsilon = 0.0001;
    const auto clippedOf = [](const Triple& lch) { return ClipToSrgb(OklabToSrgb(FromPolar(lch))); };
    const auto distance
        = [](const Triple& clipped, const Triple& lch) { return DeltaEOk(SrgbToOklab(clipped), FromPolar(lch)); };
    Triple clipped = clippedOf(current);
    // When plain clipping already lands within a just noticeable difference, no search is needed.
    if (distance(clipped, current) < jnd) {
        return { clipped, true };
    }
    // Bisection on chroma between 0 and the colour's own chroma, keeping lightness and hue. While
    // minInGamut holds, a midpoint inside the gamut simply raises the lower bound. Once a clipped
    // midpoint has been close enough, the flag stays false, and every later midpoint is judged by
    // its clipped distance.
    double min = 0.0;
    double max = current[1];
    bool minInGamut = true;
    while (max - min > epsilon) {
        const double chroma = (min + max) / 2.0;
        current[1] = chroma;
        const Triple candidate = OklabToSrgb(FromPolar(current));
        if (minInGamut && InSrgbGamut(candidate)) {
            min = chroma;
            continue;
        }
        clipped = ClipToSrgb(candidate);
        const double e = distance(clipped, current);
        if (e < jnd) {
            // A clipped distance within epsilon below the threshold is as close to the boundary as
            // the search is meant to get.
            if (jnd - e < epsilon) {
                return { clipped, true };
            }
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    // The interval has shrunk below 0.0001: the clipped colour last computed is the answer.
    return { clipped, true };
}

} // namespace tw::core
