#pragma once
#include "core/ColorValue.h"

#include <array>

namespace tw::core {

// Three channels of a colour space, in that space's own units.
using Triple = std::array<double, 3>;

// sRGB with channels 0..1 (gamma-encoded), and the spaces it is converted through. Lab and LCH use the D50 white
// point, reached from sRGB's D65 by the Bradford adaptation; OKLab and OKLCH use D65.
Triple SrgbToOklab(const Triple& srgb);
Triple OklabToSrgb(const Triple& oklab);
Triple XyzD65ToOklab(const Triple& xyz);
Triple SrgbToLab(const Triple& srgb);
Triple LabToSrgb(const Triple& lab);
// Lab or OKLab to its polar form (lightness, chroma, hue in degrees 0..360) and back.
Triple ToPolar(const Triple& lab);
Triple FromPolar(const Triple& lch);
// The distance of two OKLab colours.
double DeltaEOk(const Triple& first, const Triple& second);

// sRGB to Display P3 and back, both gamma-encoded with the sRGB transfer curve and both D65. Neither clamps: a colour
// outside the space it is converted to gets channels below 0 or above 1, and negative channels keep their sign
// through the curve, so that the way back gives the colour again.
Triple SrgbToDisplayP3(const Triple& srgb);
Triple DisplayP3ToSrgb(const Triple& p3);

// An sRGB colour fitted into the sRGB gamut by reducing its OKLCH chroma until clipping what remains changes it by
// less than a just noticeable difference; lightness at or beyond the ends gives white or black.
struct GamutMapped {
    Triple srgb {};
    bool clipped = false; // the colour lay outside sRGB and was changed
};
GamutMapped MapToSrgbGamut(const Triple& srgb);

// One sRGB channel (0..1, gamma-encoded) to linear light and back. Values outside 0..1 keep their sign.
double SrgbToLinear(double channel);
double LinearToSrgb(double channel);
// Whether a colour lies in sRGB, to within half an 8-bit step; ClipToSrgb clamps each channel to 0..1.
bool InSrgbGamut(const Triple& srgb);
Triple ClipToSrgb(const Triple& srgb);
// sRGB 0..1 to the program's 0..255 channels (clamped, rounded with halves up) and back.
Rgb TripleToRgb(const Triple& srgb);
Triple RgbToTriple(Rgb rgb);

// CSS's hue, saturation and lightness, and hue, whiteness and blackness: the hue in degrees, the rest 0..1.
double NormalizedHue(double degrees); // 0 <= hue < 360
Triple HslToSrgb(double hue, double saturation, double lightness);
Triple HwbToSrgb(double hue, double whiteness, double blackness);
// Hue, saturation and lightness (0..1) of an sRGB colour; the hue is 0 for grays.
Triple SrgbToHsl(const Triple& rgb);

} // namespace tw::core
