#pragma once
#include "core/ColorSpaces.h"
#include "core/ColorValue.h"
#include "core/Messages.h"
#include "core/Template.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::core {

// How the converter reads a code. Rgb: as a CSS colour first, then by the form of the six notations (three numbers
// are R, G, B). Hsl: three numbers H, S, L only. Html: as the HTML Hex field reads it only (#F80 is #000F80).
enum class CodeReading { Rgb, Hsl, Html };

// The programmers' converter: the six notations of one code, without a window. A code that is no CSS colour has its
// notation told by its form: "#" (HTML), "&" (VB), "$" (Delphi), "0x" or "0X" (C++), commas (three numbers: R, G, B,
// or H, S, L with CodeReading::Hsl), else six characters (HTML without its "#"). Each is checked as its code field
// checks it with notify off: corrections are made silently, and a refusal gives the field's messages.
struct Conversion {
    // "RGB: 255, 128, 0", "HSL: 20, 240, 120", "HTML Hex: #FF8000", "VB Hex: &H80FF&", "Delphi Hex: $0080FF",
    // "C++ Hex: 0x80FF", in this order; empty when the code is refused. HSL shows an HSL code's numbers as
    // entered, as the fields keep them, although the colour rounds to RGB.
    std::vector<std::string> lines;
    // Why the code was refused, in order: the field's messages, or the converter's own when the code is of no
    // notation.
    std::vector<Message> refusal;
    // The colour of an accepted code.
    std::optional<ColorValue> color;
    // A CSS colour outside sRGB was mapped into it.
    bool clipped = false;
    // What the user is told beside an accepted code: that its alpha plays no part.
    std::vector<Message> notes;
};

// The CSS colours are hex in any case with "#" and 3, 4, 6 or 8 digits (#777 is #777777), the named colours, rgb(),
// hsl(), hwb(), lab(), lch(), oklab(), oklch() and color() in srgb or display-p3. A code that is no CSS colour but a
// name of the xkcd list as FindXkcdColor finds it ("dusty rose", "Dusty-Rose") is that colour. A code that neither
// CSS, the names nor the forms above accept is refused: one that looks like CSS (a function or a bare name) with the
// CSS reason, any other with the fields' messages; "#" alone is no code (the HTML field would take it for black).
// Blanks around code are ignored. No desktop is asked: a VB system colour constant has no colour here and is
// refused.
Conversion ConvertCode(std::string_view code, CodeReading reading);

// One notation of a colour under the name --format knows it by.
struct NamedNotation {
    std::string name;
    std::string text;
};

// Every notation of an accepted conversion, in this order: the six built-in ones ("decimal", "hsl240", "html",
// "vb", "delphi", "cpp"), the CSS ones ("hex", "rgb", "hsl", "hwb", "lab", "lch", "oklab", "oklch", "display-p3",
// "srgb"), "name" (the nearest colour name, bare, as NearestColorName gives it), then the templates under their keys
// (TemplateKey). A template whose key is taken by an earlier notation,
// or whose pattern is malformed, is left out. Empty for a refused code. unmapped is the colour before it was mapped
// into sRGB (gamma-encoded sRGB, channels beyond 0..1), for a pick outside sRGB: "display-p3" and "srgb" write it in
// place of the conversion's colour, as FormatCssColor does.
std::vector<NamedNotation> AllNotations(const Conversion& conversion, const std::vector<ColorTemplate>& templates,
    const std::optional<Triple>& unmapped = std::nullopt);

// The names AllNotations gives, for checking a --format before any code is read.
std::vector<std::string> NotationNames(const std::vector<ColorTemplate>& templates);

// The names of the built-in and CSS notations and "name", which no template can take.
std::vector<std::string> ReservedNotationNames();

// The longest name a template may have, in characters: a name is a menu entry and a row's caption, not a text.
inline constexpr std::size_t kMaxTemplateName = 64;

// Why the template at index of the list cannot be kept as it is, one sentence (no name, a name longer than
// kMaxTemplateName or with control characters, a name a built-in notation or an earlier template has, no pattern, a
// malformed pattern); empty when it can.
Message TemplateProblem(const std::vector<ColorTemplate>& templates, std::size_t index);

// All notations as one JSON object on one line, in the order above.
std::string NotationsJson(const std::vector<NamedNotation>& notations);

} // namespace tw::core
