#pragma once
#include "core/ColorSpaces.h"
#include "core/ColorValue.h"
#include "core/Messages.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tw::core {

// The notations of CSS colours that the program writes and reads. DisplayP3 and Srgb are the color() function in
// those two spaces.
enum class CssNotation { Hex, Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch, DisplayP3, Srgb };
inline constexpr std::array kCssNotations { CssNotation::Hex, CssNotation::Rgb, CssNotation::Hsl, CssNotation::Hwb,
    CssNotation::Lab, CssNotation::Lch, CssNotation::Oklab, CssNotation::Oklch, CssNotation::DisplayP3,
    CssNotation::Srgb };

// "hex", "rgb", "hsl", "hwb", "lab", "lch", "oklab", "oklch", "display-p3", "srgb".
std::string_view CssNotationName(CssNotation notation);
std::optional<CssNotation> CssNotationFromName(std::string_view name);

// A CSS colour read from text.
struct CssParse {
    std::optional<Rgb> color; // nothing when the text was refused
    bool clipped = false; // the colour lay outside sRGB and was mapped into it
    Message error; // why the text was refused, one sentence
    bool translucent = false; // the text gave an alpha below 1, which the colour cannot keep
};

// Reads hex (#rgb, #rgba, #rrggbb, #rrggbbaa, any case), the named colours, rgb()/rgba(), hsl()/hsla(), hwb(),
// lab(), lch(), oklab(), oklch() and color() in the spaces srgb and display-p3 (channels 0..1 or percentages), in
// the space-separated form (with "/ alpha" and "none") and, for rgb and hsl, the comma-separated form; angles in
// deg, grad, rad or turn. Names, functions and color()'s spaces ignore case; blanks around the text are ignored. The
// lightness of lab(), lch(), oklab() and oklch() is clamped to its range, and at either end the colour is black or
// white whatever its chroma. Alpha is read and checked but plays no part: the program's colours are opaque.
CssParse ParseCssColor(std::string_view text);

// The colour written in one notation: "#ff8000", "rgb(255 128 0)", "hsl(30.12deg 100% 50%)", ...,
// "color(srgb 1 0.502 0)". A colour picked outside sRGB is the sRGB colour nearest to it; its unmapped sRGB
// (gamma-encoded, channels beyond 0..1) is written instead by DisplayP3 and Srgb, which can express it, and ignored
// by the other notations.
std::string FormatCssColor(Rgb color, CssNotation notation, const std::optional<Triple>& unmapped = std::nullopt);

// The 148 named colours in alphabetical order, with their values.
struct NamedColor {
    std::string_view name;
    Rgb color;
};
const std::array<NamedColor, 148>& CssNamedColors();

} // namespace tw::core
