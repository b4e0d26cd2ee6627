#pragma once
#include "core/ColorSpaces.h"
#include "core/ColorValue.h"
#include "core/Messages.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tw::core {

// The notations of CSS colours that the program writes and reads.
enum class CssNotation { Hex, Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch };
inline constexpr std::array kCssNotations { CssNotation::Hex, CssNotation::Rgb, CssNotation::Hsl, CssNotation::Hwb,
    CssNotation::Lab, CssNotation::Lch, CssNotation::Oklab, CssNotation::Oklch };

// "hex", "rgb", "hsl", "hwb", "lab", "lch", "oklab", "oklch".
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
// lab(), lch(), oklab() and oklch() in the space-separated form (with "/ alpha" and "none") and, for rgb and hsl,
// the comma-separated form; angles in deg, grad, rad or turn. Names and functions ignore case; blanks around the
// text are ignored. The lightness of lab(), lch(), oklab() and oklch() is clamped to its range, and at either end
// the colour is black or white whatever its chroma. Alpha is read and checked but plays no part: the program's
// colours are opaque.
CssParse ParseCssColor(std::string_view text);

// The colour written in one notation: "#ff8000", "rgb(255 128 0)", "hsl(30.12deg 100% 50%)", ...
std::string FormatCssColor(Rgb color, CssNotation notation);

// The 148 named colours in alphabetical order, with their values.
struct NamedColor {
    std::string_view name;
    Rgb color;
};
const std::array<NamedColor, 148>& CssNamedColors();

} // namespace tw::core
