#pragma once
#include "core/ColorValue.h"

#include <array>
#include <cstdint>
#include <span>

namespace tw::core {

// How a colour looks to someone who lacks one kind of cone (protanopia: L, deuteranopia: M, tritanopia: S) or sees
// no colour at all (achromatopsia).
//
// The three dichromacies use the model of Machado, Oliveira and Fernandes (2009) at severity 1.0: one 3x3 matrix
// each, applied to linear sRGB. It treats all three kinds with one physiologically based model, its matrices are
// published ready for sRGB displays, and a single matrix product per pixel (no choice between two half-planes per
// pixel, as Brettel's model makes) is cheap enough to show a whole magnifier view simulated.
// Achromatopsia keeps only the relative luminance (0.2126 R + 0.7152 G + 0.0722 B in linear light, as WCAG
// computes it), so a colour turns into the grey of its own luminance and a contrast ratio stays what it was, but for
// the rounding of the grey to 8 bits.
enum class ColorVision { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };
inline constexpr std::array kColorVisions { ColorVision::Protanopia, ColorVision::Deuteranopia, ColorVision::Tritanopia,
    ColorVision::Achromatopsia };

// The colour decoded to linear light, multiplied, each channel clamped to 0..1 and encoded again (halves rounded
// up). White stays white and black black under each.
Rgb SimulateColorVision(Rgb color, ColorVision vision);

// A row of pixels simulated in place, for a view of the screen: each pixel is 0xAARRGGBB (as a 32-bit RGB or ARGB
// image holds it; opaque, the alpha byte is kept as it is). Through tables rather than the transfer curves, so a
// channel may come out one step off SimulateColorVision's.
void SimulateColorVisionRow(std::span<std::uint32_t> pixels, ColorVision vision);

// A pair of colours, the text's and the background's say, judged as each kind of vision sees it: the WCAG 2.x
// contrast ratio of the two simulated colours, and whether it falls below the highest WCAG threshold (3, 4.5 or
// 7) that the pair reaches as it is. A pair that reaches none of them falls below nothing.
struct SimulatedContrast {
    ColorVision vision = ColorVision::Protanopia;
    double ratio = 1.0; // as ContrastRatio gives it, unrounded
    bool belowThreshold = false;
};
struct ContrastUnderVision {
    double ratio = 1.0; // the pair as it is
    double threshold = 0.0; // the highest of 3, 4.5 and 7 that ratio reaches, or 0
    std::array<SimulatedContrast, kColorVisions.size()> simulated {}; // in the order of kColorVisions
};
ContrastUnderVision CompareContrastUnderVision(Rgb first, Rgb second);

} // namespace tw::core
