/*
 * Parses CSS colour text into an 8-bit sRGB colour and writes such a colour back in each CSS
 * notation. ParseCssColor trims the text and branches on its form: "#" goes to ReadHex, text
 * without "(" is looked up in kNamedColors, and a function is checked for its brackets before
 * going to ParseColorFunction or to the matching kFunctions row in ParseFunction. ParseFunction
 * splits the body with SplitArguments, reads each token with ReadComponent under its Slot's rules,
 * converts to sRGB and maps the result into the gamut. Every refusal comes back as a CssParse with
 * no colour and one Message. FormatCssColor goes the other way, using Number to drop needless
 * decimals.
 */
#include "core/CssColor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace tw::core {

namespace {

    // The cast to unsigned char is needed because std::tolower on a negative char is undefined.
    char Lower(char c)
    {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }

    // Lowercases a copy, so names, units and keywords compare case-insensitively ("DEG", "Rgb",
    // "SRGB").
    std::string LowerCase(std::string_view text)
    {
        std::string out(text);
        std::ranges::transform(out, out.begin(), Lower);
        return out;
    }

    // The five blanks that count as whitespace here; a vertical tab is not among them and stays
    // part of a token.
    bool IsBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    }

    // Returns a view into the same text, valid only while that text lives; text of blanks only
    // gives an empty view.
    std::string_view Trim(std::string_view text)
    {
        while (!text.empty() && IsBlank(text.front())) {
            text.remove_prefix(1);
        }
        while (!text.empty() && IsBlank(text.back())) {
            text.remove_suffix(1);
        }
        return text;
    }

    // One value inside a colour function.
    struct Component {
        // None stands for the keyword "none".
        enum class Kind { Number, Percent, Angle, None };
        Kind kind = Kind::Number;
        double value = 0.0; // a number, a percentage (50 for 50%) or an angle in degrees
    };

    // Gives nothing for any token it cannot read. The token is lowercased, "none" is taken whole,
    // and otherwise a number is read with an optional unit. For example "50%" is Percent 50,
    // "0.5turn" is Angle 180, "100GRAD" is Angle 90, "1e3" is Number 1000, and "5px" is refused.
    std::optional<Component> ReadComponent(std::string_view token)
    {
        const std::string lower = LowerCase(token);
        if (lower == "none") {
            return Component { Component::Kind::None, 0.0 };
        }
        std::string_view number = lower;
        // std::from_chars does not take a leading "+", so it is dropped here. A second sign after
        // it is refused, since from_chars would read "+-5" as -5 once the "+" is gone.
        if (!number.empty() && number.front() == '+') {
            number.remove_prefix(1);
            if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
                return std::nullopt;
            }
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // A number too large for a double, such as "1e999", gives result_out_of_range and is
        // refused here. "inf" and "nan" fail the finiteness test.
        if (error != std::errc {} || end == number.data() || !std::isfinite(value)) {
            return std::nullopt;
        }
        // from_chars reads "inf" and "nan", which CSS does not know; a number starts with a digit, "." or a sign.
        const char first = number.front();
        // A leading "-" can only start a finite number here, because "-inf" and "-nan" were
        // already stopped by the finiteness test.
        if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == '-')) {
            return std::nullopt;
        }
        // The unit is whatever from_chars left unread, already lowercased: for "45deg" it is
        // "deg", and for "45" it is empty.
        const std::string_view unit(end, static_cast<std::size_t>(number.data() + number.size() - end));
        if (unit.empty()) {
            return Component { Component::Kind::Number, value };
        }
        if (unit == "%") {
            return Component { Component::Kind::Percent, value };
        }
        if (unit == "deg") {
            return Component { Component::Kind::Angle, value };
        }
        if (unit == "grad") {
            // A turn is 400 grad, so a grad is 0.9 degrees: 100grad is 90.
            return Component { Component::Kind::Angle, value * 0.9 };
        }
        if (unit == "rad") {
            // π rad is 180 degrees.
            return Component { Component::Kind::Angle, value * 180.0 / std::numbers::pi };
        }
        if (unit == "turn") {
            // 0.25turn is 90 degrees.
            return Component { Component::Kind::Angle, value * 360.0 };
        }
        // Any other unit is refused, as is a repeated "%" such as "5%%".
        return std::nullopt;
    }

    // The components of a colour function, split by blanks or by commas, with the alpha after "/" or the fourth
    // comma.
    struct Arguments {
        // values holds the channel tokens, not yet checked. alpha holds the token after "/" or
        // after the fourth comma. commas records which form was used, because ParseFunction
        // applies the older rules only to the comma form.
        std::vector<std::string> values;
        std::optional<std::string> alpha;
        bool commas = false;
    };

    // A single comma anywhere selects the comma form. In that form "/" is refused, and each piece
    // must be one non-empty token: "1,,2", a trailing comma and "1, 2 3, 4" are all refused. The
    // blank form splits on the first "/" and then on runs of blanks. error is written only when
    // nothing is returned.
    std::optional<Arguments> SplitArguments(std::string_view body, Message& error)
    {
        Arguments arguments;
        arguments.commas = body.find(',') != std::string_view::npos;
        if (arguments.commas) {
            if (body.find('/') != std::string_view::npos) {
                error = { TW_TRANSLATE_NOOP("Message",
                    "A color with commas between its values takes its alpha after a fourth "
                    "comma, not after \"/\".") };
                return std::nullopt;
            }
            std::size_t start = 0;
            while (true) {
                const std::size_t comma = body.find(',', start);
                // When no comma follows, the count is npos, so substr takes the rest of the body.
                const std::string_view piece
                    = Trim(body.substr(start, comma == std::string_view::npos ? comma : comma - start));
                if (piece.empty() || std::ranges::any_of(piece, IsBlank)) {
                    error = { TW_TRANSLATE_NOOP("Message", "Every value between the commas must be one value.") };
                    return std::nullopt;
                }
                arguments.values.emplace_back(piece);
                if (comma == std::string_view::npos) {
                    break;
                }
                start = comma + 1;
            }
            // Exactly four pieces make the last one the alpha: "255, 0, 0, 0.5" gives values 255,
            // 0, 0 and alpha "0.5". Two or five pieces all stay values, and ParseFunction refuses
            // them by their count.
            if (arguments.values.size() == 4) {
                arguments.alpha = arguments.values.back();
                arguments.values.pop_back();
            }
            return arguments;
        }
        // Without a "/", substr(0, npos) is the whole body.
        const std::size_t slash = body.find('/');
        std::string_view main = body.substr(0, slash);
        if (slash != std::string_view::npos) {
            const std::string_view alpha = Trim(body.substr(slash + 1));
            // The alpha must be a single token: "1 2 3 / 0.5 0.2", "1 2 3 / 0.5 / 1" and a "/"
            // with nothing after it are all refused.
            if (alpha.empty() || std::ranges::any_of(alpha, [](char c) { return IsBlank(c) || c == '/'; })) {
                error = { TW_TRANSLATE_NOOP("Message", "One alpha value must follow \"/\".") };
                return std::nullopt;
            }
            arguments.alpha = std::string(alpha);
        }
        main = Trim(main);
        // main is trimmed after each token, so no empty token is ever added. An empty body gives
        // no values and is refused later by its count.
        while (!main.empty()) {
            std::size_t end = 0;
            while (end < main.size() && !IsBlank(main[end])) {
                ++end;
            }
            arguments.values.emplace_back(main.substr(0, end));
            main = Trim(main.substr(end));
        }
        return arguments;
    }

    // Takes the digits after "#". A short form repeats each digit, which is the digit times 17:
    // "f80" is 255, 136, 0. A long form reads pairs. The alpha digit or pair is ignored here and
    // read by ParseCssColor. Because isxdigit has passed, the lambda only ever sees 0-9 and a-f in
    // either case.
    std::optional<Rgb> ReadHex(std::string_view digits)
    {
        if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
            return std::nullopt;
        }
        if (!std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
            return std::nullopt;
        }
        const auto value
            = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : Lower(c) - 'a' + 10; };
        if (digits.size() <= 4) {
            return Rgb { value(digits[0]) * 17, value(digits[1]) * 17, value(digits[2]) * 17 };
        }
        return Rgb { value(digits[0]) * 16 + value(digits[1]), value(digits[2]) * 16 + value(digits[3]),
            value(digits[4]) * 16 + value(digits[5]) };
    }

    // Writes a fixed number of decimals and then drops trailing zeros and the point: 12.50 becomes
    // "12.5" and 3.00 becomes "3". A value that would round to zero is set to 0 first, so that
    // -0.001 at two decimals gives "0" and not "-0".
    std::string Number(double value, int decimals)
    {
        if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) {
            value = 0.0;
        }
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        std::string text(buffer);
        if (text.find('.') != std::string::npos) {
            // This runs only when a "." is present, so at worst it stops at that point.
            while (text.back() == '0') {
                text.pop_back();
            }
            if (text.back() == '.') {
                text.pop_back();
            }
        }
        return text;
    }

    // The 148 CSS named colours, with both spellings of the gray names and the aqua/cyan and
    // fuchsia/magenta pairs. ParseCssColor scans the list linearly for an exact lowercase match,
    // so it does not rely on any order.
    const std::array<NamedColor, 148> kNamedColors { {
        NamedColor { "aliceblue", { 240, 248, 255 } },
        NamedColor { "antiquewhite", { 250, 235, 215 } },
        NamedColor { "aqua", { 0, 255, 255 } },
        NamedColor { "aquamarine", { 127, 255, 212 } },
        NamedColor { "azure", { 240, 255, 255 } },
        NamedColor { "beige", { 245, 245, 220 } },
        NamedColor { "bisque", { 255, 228, 196 } },
        NamedColor { "black", { 0, 0, 0 } },
        NamedColor { "blanchedalmond", { 255, 235, 205 } },
        NamedColor { "blue", { 0, 0, 255 } },
        NamedColor { "blueviolet", { 138, 43, 226 } },
        NamedColor { "brown", { 165, 42, 42 } },
        NamedColor { "burlywood", { 222, 184, 135 } },
        NamedColor { "cadetblue", { 95, 158, 160 } },
        NamedColor { "chartreuse", { 127, 255, 0 } },
        NamedColor { "chocolate", { 210, 105, 30 } },
        NamedColor { "coral", { 255, 127, 80 } },
        NamedColor { "cornflowerblue", { 100, 149, 237 } },
        NamedColor { "cornsilk", { 255, 248, 220 } },
        NamedColor { "crimson", { 220, 20, 60 } },
        NamedColor { "cyan", { 0, 255, 255 } },
        NamedColor { "darkblue", { 0, 0, 139 } },
        NamedColor { "darkcyan", { 0, 139, 139 } },
        NamedColor { "darkgoldenrod", { 184, 134, 11 } },
        NamedColor { "darkgray", { 169, 169, 169 } },
        NamedColor { "darkgreen", { 0, 100, 0 } },
        NamedColor { "darkgrey", { 169, 169, 169 } },
        NamedColor { "darkkhaki", { 189, 183, 107 } },
        NamedColor { "darkmagenta", { 139, 0, 139 } },
        NamedColor { "darkolivegreen", { 85, 107, 47 } },
        NamedColor { "darkorange", { 255, 140, 0 } },
        NamedColor { "darkorchid", { 153, 50, 204 } },
        NamedColor { "darkred", { 139, 0, 0 } },
        NamedColor { "darksalmon", { 233, 150, 122 } },
        NamedColor { "darkseagreen", { 143, 188, 143 } },
        NamedColor { "darkslateblue", { 72, 61, 139 } },
        NamedColor { "darkslategray", { 47, 79, 79 } },
        NamedColor { "darkslategrey", { 47, 79, 79 } },
        NamedColor { "darkturquoise", { 0, 206, 209 } },
        NamedColor { "darkviolet", { 148, 0, 211 } },
        NamedColor { "deeppink", { 255, 20, 147 } },
        NamedColor { "deepskyblue", { 0, 191, 255 } },
        NamedColor { "dimgray", { 105, 105, 105 } },
        NamedColor { "dimgrey", { 105, 105, 105 } },
        NamedColor { "dodgerblue", { 30, 144, 255 } },
        NamedColor { "firebrick", { 178, 34, 34 } },
        NamedColor { "floralwhite", { 255, 250, 240 } },
        NamedColor { "forestgreen", { 34, 139, 34 } },
        NamedColor { "fuchsia", { 255, 0, 255 } },
        NamedColor { "gainsboro", { 220, 220, 220 } },
        NamedColor { "ghostwhite", { 248, 248, 255 } },
        NamedColor { "gold", { 255, 215, 0 } },
        NamedColor { "goldenrod", { 218, 165, 32 } },
        NamedColor { "gray", { 128, 128, 128 } },
        NamedColor { "green", { 0, 128, 0 } },
        NamedColor { "greenyellow", { 173, 255, 47 } },
        NamedColor { "grey", { 128, 128, 128 } },
        NamedColor { "honeydew", { 240, 255, 240 } },
        NamedColor { "hotpink", { 255, 105, 180 } },
        NamedColor { "indianred", { 205, 92, 92 } },
        NamedColor { "indigo", { 75, 0, 130 } },
        NamedColor { "ivory", { 255, 255, 240 } },
        NamedColor { "khaki", { 240, 230, 140 } },
        NamedColor { "lavender", { 230, 230, 250 } },
        NamedColor { "lavenderblush", { 255, 240, 245 } },
        NamedColor { "lawngreen", { 124, 252, 0 } },
        NamedColor { "lemonchiffon", { 255, 250, 205 } },
        NamedColor { "lightblue", { 173, 216, 230 } },
        NamedColor { "lightcoral", { 240, 128, 128 } },
        NamedColor { "lightcyan", { 224, 255, 255 } },
        NamedColor { "lightgoldenrodyellow", { 250, 250, 210 } },
        NamedColor { "lightgray", { 211, 211, 211 } },
        NamedColor { "lightgreen", { 144, 238, 144 } },
        NamedColor { "lightgrey", { 211, 211, 211 } },
        NamedColor { "lightpink", { 255, 182, 193 } },
        NamedColor { "lightsalmon", { 255, 160, 122 } },
        NamedColor { "lightseagreen", { 32, 178, 170 } },
        NamedColor { "lightskyblue", { 135, 206, 250 } },
        NamedColor { "lightslategray", { 119, 136, 153 } },
        NamedColor { "lightslategrey", { 119, 136, 153 } },
        NamedColor { "lightsteelblue", { 176, 196, 222 } },
        NamedColor { "lightyellow", { 255, 255, 224 } },
        NamedColor { "lime", { 0, 255, 0 } },
        NamedColor { "limegreen", { 50, 205, 50 } },
        NamedColor { "linen", { 250, 240, 230 } },
        NamedColor { "magenta", { 255, 0, 255 } },
        NamedColor { "maroon", { 128, 0, 0 } },
        NamedColor { "mediumaquamarine", { 102, 205, 170 } },
        NamedColor { "mediumblue", { 0, 0, 205 } },
        NamedColor { "mediumorchid", { 186, 85, 211 } },
        NamedColor { "mediumpurple", { 147, 112, 219 } },
        NamedColor { "mediumseagreen", { 60, 179, 113 } },
        NamedColor { "mediumslateblue", { 123, 104, 238 } },
        NamedColor { "mediumspringgreen", { 0, 250, 154 } },
        NamedColor { "mediumturquoise", { 72, 209, 204 } },
        NamedColor { "mediumvioletred", { 199, 21, 133 } },
        NamedColor { "midnightblue", { 25, 25, 112 } },
        NamedColor { "mintcream", { 245, 255, 250 } },
        NamedColor { "mistyrose", { 255, 228, 225 } },
        NamedColor { "moccasin", { 255, 228, 181 } },
        NamedColor { "navajowhite", { 255, 222, 173 } },
        NamedColor { "navy", { 0, 0, 128 } },
        NamedColor { "oldlace", { 253, 245, 230 } },
        NamedColor { "olive", { 128, 128, 0 } },
        NamedColor { "olivedrab", { 107, 142, 35 } },
        NamedColor { "orange", { 255, 165, 0 } },
        NamedColor { "orangered", { 255, 69, 0 } },
        NamedColor { "orchid", { 218, 112, 214 } },
        NamedColor { "palegoldenrod", { 238, 232, 170 } },
        NamedColor { "palegreen", { 152, 251, 152 } },
        NamedColor { "paleturquoise", { 175, 238, 238 } },
        NamedColor { "palevioletred", { 219, 112, 147 } },
        NamedColor { "papayawhip", { 255, 239, 213 } },
        NamedColor { "peachpuff", { 255, 218, 185 } },
        NamedColor { "peru", { 205, 133, 63 } },
        NamedColor { "pink", { 255, 192, 203 } },
        NamedColor { "plum", { 221, 160, 221 } },
        NamedColor { "powderblue", { 176, 224, 230 } },
        NamedColor { "purple", { 128, 0, 128 } },
        NamedColor { "rebeccapurple", { 102, 51, 153 } },
        NamedColor { "red", { 255, 0, 0 } },
        NamedColor { "rosybrown", { 188, 143, 143 } },
        NamedColor { "royalblue", { 65, 105, 225 } },
        NamedColor { "saddlebrown", { 139, 69, 19 } },
        NamedColor { "salmon", { 250, 128, 114 } },
        NamedColor { "sandybrown", { 244, 164, 96 } },
        NamedColor { "seagreen", { 46, 139, 87 } },
        NamedColor { "seashell", { 255, 245, 238 } },
        NamedColor { "sienna", { 160, 82, 45 } },
        NamedColor { "silver", { 192, 192, 192 } },
        NamedColor { "skyblue", { 135, 206, 235 } },
        NamedColor { "slateblue", { 106, 90, 205 } },
        NamedColor { "slategray", { 112, 128, 144 } },
        NamedColor { "slategrey", { 112, 128, 144 } },
        NamedColor { "snow", { 255, 250, 250 } },
        NamedColor { "springgreen", { 0, 255, 127 } },
        NamedColor { "steelblue", { 70, 130, 180 } },
        NamedColor { "tan", { 210, 180, 140 } },
        NamedColor { "teal", { 0, 128, 128 } },
        NamedColor { "thistle", { 216, 191, 216 } },
        NamedColor { "tomato", { 255, 99, 71 } },
        NamedColor { "turquoise", { 64, 224, 208 } },
        NamedColor { "violet", { 238, 130, 238 } },
        NamedColor { "wheat", { 245, 222, 179 } },
        NamedColor { "white", { 255, 255, 255 } },
        NamedColor { "whitesmoke", { 245, 245, 245 } },
        NamedColor { "yellow", { 255, 255, 0 } },
        NamedColor { "yellowgreen", { 154, 205, 50 } },
    } };

    // How each component of a function is read: a percentage's full scale, whether it may be an angle, whether a
    // plain number is allowed (the comma form of hsl wants percentages).
    struct Slot {
        // For example, lab's a and b take 125 here, so 50% is read as 62.5.
        double percentScale = 1.0; // what 100% means
        // A hue slot takes an angle or a plain number (in degrees) and refuses a percentage. Every
        // other slot refuses an angle.
        bool hue = false;
    };

    // One colour function: the lowercase name the text must match, the notation it yields, the
    // rules for its three components, and whether the comma form is accepted.
    struct Function {
        std::string_view name;
        CssNotation notation;
        std::array<Slot, 3> slots;
        bool commasAllowed;
    };

    // rgba and hsla read exactly like rgb and hsl. Only these four take commas. 100% is 255 for
    // rgb channels, 100 for hsl and hwb percentages, 125 for lab a and b, 150 for lch chroma, and
    // 0.4 for oklab a and b and oklch chroma.
    const std::array<Function, 9> kFunctions { {
        { "rgb", CssNotation::Rgb, { { { 255.0, false }, { 255.0, false }, { 255.0, false } } }, true },
        { "rgba", CssNotation::Rgb, { { { 255.0, false }, { 255.0, false }, { 255.0, false } } }, true },
        { "hsl", CssNotation::Hsl, { { { 1.0, true }, { 100.0, false }, { 100.0, false } } }, true },
        { "hsla", CssNotation::Hsl, { { { 1.0, true }, { 100.0, false }, { 100.0, false } } }, true },
        { "hwb", CssNotation::Hwb, { { { 1.0, true }, { 100.0, false }, { 100.0, false } } }, false },
        { "lab", CssNotation::Lab, { { { 100.0, false }, { 125.0, false }, { 125.0, false } } }, false },
        { "lch", CssNotation::Lch, { { { 100.0, false }, { 150.0, false }, { 1.0, true } } }, false },
        { "oklab", CssNotation::Oklab, { { { 1.0, false }, { 0.4, false }, { 0.4, false } } }, false },
        { "oklch", CssNotation::Oklch, { { { 1.0, false }, { 0.4, false }, { 1.0, true } } }, false },
    } };

    // The spaces color() reads, each read as a function of its own once its name is taken off; 100% is a channel of 1.
    const std::array<Function, 2> kColorSpaces { {
        { "display-p3", CssNotation::DisplayP3, { { { 1.0, false }, { 1.0, false }, { 1.0, false } } }, false },
        { "srgb", CssNotation::Srgb, { { { 1.0, false }, { 1.0, false }, { 1.0, false } } }, false },
    } };

    // Used to name messages after "color" and to give color()'s own message for a wrong count of
    // values.
    bool IsColorSpace(CssNotation notation)
    {
        return notation == CssNotation::DisplayP3 || notation == CssNotation::Srgb;
    }

    // source: a TW_TRANSLATE_NOOP literal.
    CssParse Refuse(const char* source, std::vector<std::string> arguments = {})
    {
        // A refusal has no colour and is not clipped; its arguments are the values for the
        // message's %1 and %2, in order.
        return { std::nullopt, false, { source, std::move(arguments), MessageIcon::Information } };
    }

    // Chromas beyond anything sRGB holds (its largest are about 0.32 in OKLab and 134 in Lab) but small enough for
    // the conversions' cubes.
    constexpr double kMaxOklabChroma = 1.0;
    // This is also the bound for LCH chroma, as kMaxOklabChroma is for OKLCH chroma.
    constexpr double kMaxLabChroma = 1000.0;
    // A color() channel far beyond every display. The three are scaled down together to at most this, their ratios
    // and so the hue kept, where 1e300 would overflow the transfer curve's power of 2.4.
    constexpr double kMaxChannel = 1000.0;

    // Lab or OKLab with its a and b scaled down, hue kept, to at most maxChroma.
    Triple CappedChroma(const Triple& lab, double maxChroma)
    {
        // Chroma is the length of (a, b). For example, a 3000 and b 4000 give a chroma of 5000,
        // which exceeds 1000, so the scale is 0.2 and the result is a 600, b 800. Lightness is
        // left as it is.
        const double chroma = std::hypot(lab[1], lab[2]);
        if (!(chroma > maxChroma))
            return lab;
        const double scale = maxChroma / chroma;
        return { lab[0], lab[1] * scale, lab[2] * scale };
    }

    // The three channels scaled down together, their ratios kept, until none is beyond kMaxChannel.
    Triple CappedChannels(const Triple& channels)
    {
        // For example, (2000, 500, -1000) has a largest magnitude of 2000, so the scale is 0.5 and
        // the result is (1000, 250, -500); signs are kept.
        const double largest = std::max({ std::abs(channels[0]), std::abs(channels[1]), std::abs(channels[2]) });
        if (!(largest > kMaxChannel))
            return channels;
        const double scale = kMaxChannel / largest;
        return { channels[0] * scale, channels[1] * scale, channels[2] * scale };
    }

    // Shared by a color() with no space name and one with the wrong count of values.
    CssParse RefuseColorValues()
    {
        return Refuse(TW_TRANSLATE_NOOP("Message", "color() takes a color space, three values and an optional alpha."));
    }

    // The checks run in this order: splitting, comma permission, count, each component against its
    // slot, the comma-form rules, and the alpha. Then the values become sRGB for the function's
    // notation. The CssParse returned holds the colour, whether it was clipped or mapped, the
    // message and whether the alpha makes it translucent.
    CssParse ParseFunction(const Function& function, std::string_view body)
    {
        Message error;
        const std::optional<Arguments> arguments = SplitArguments(body, error);
        if (!arguments) {
            // SplitArguments' message is passed on as it came, not built through Refuse.
            return { std::nullopt, false, std::move(error) };
        }
        // The messages name the function the text called: color(), not its space.
        const std::string name(IsColorSpace(function.notation) ? "color" : function.name);
        // For example, "lab(50, 0, 0)" is refused here.
        if (arguments->commas && !function.commasAllowed) {
            return Refuse(
                TW_TRANSLATE_NOOP("Message", "%1() takes its values separated by blanks, not commas."), { name });
        }
        // "rgb(1 2)" and "rgb(1, 2, 3, 4, 5)" both reach this check, with two and five values.
        if (arguments->values.size() != 3) {
            if (IsColorSpace(function.notation)) {
                return RefuseColorValues();
            }
            return Refuse(TW_TRANSLATE_NOOP("Message", "%1() takes three values and an optional alpha."), { name });
        }
        std::array<double, 3> values {};
        std::array<Component::Kind, 3> kinds {};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::optional<Component> component = ReadComponent(arguments->values[i]);
            if (!component) {
                return Refuse(TW_TRANSLATE_NOOP("Message", "\"%1\" is not a value %2() understands."),
                    { arguments->values[i], name });
            }
            const Slot& slot = function.slots[i];
            kinds[i] = component->kind;
            switch (component->kind) {
            case Component::Kind::None:
                if (arguments->commas) {
                    return Refuse(TW_TRANSLATE_NOOP(
                        "Message", "\"none\" is not allowed when the values are separated by commas."));
                }
                // "none" reads as 0 in every slot, so a hue of "none" is 0 degrees.
                values[i] = 0.0;
                break;
            case Component::Kind::Angle:
                // For example, "rgb(10deg 0 0)" is refused.
                if (!slot.hue) {
                    return Refuse(
                        TW_TRANSLATE_NOOP("Message", "\"%1\": only a hue takes an angle."), { arguments->values[i] });
                }
                values[i] = component->value;
                break;
            case Component::Kind::Percent:
                if (slot.hue) {
                    return Refuse(
                        TW_TRANSLATE_NOOP("Message", "\"%1\": a hue is a number or an angle, not a percentage."),
                        { arguments->values[i] });
                }
                // For example, "50%" in lab's a slot is 50 / 100 × 125 = 62.5, and in an rgb slot
                // it is 127.5, which becomes 0.5 below.
                values[i] = component->value / 100.0 * slot.percentScale;
                break;
            case Component::Kind::Number:
                // A plain number keeps its value as written; in a hue slot it counts as degrees.
                values[i] = component->value;
                break;
            }
        }
        // The blank form has no such rules: "rgb(255 50% 0)" and "hsl(120 100 50)" are both read.
        if (arguments->commas) {
            // The comma form keeps the older rules: rgb's three values all numbers or all percentages, hsl's
            // saturation and lightness percentages.
            if (function.notation == CssNotation::Rgb && !(std::ranges::all_of(kinds, [](auto k) {
                    return k == Component::Kind::Number;
                }) || std::ranges::all_of(kinds, [](auto k) { return k == Component::Kind::Percent; }))) {
                return Refuse(TW_TRANSLATE_NOOP(
                    "Message", "rgb() with commas takes three numbers or three percentages, not a mix."));
            }
            // For example, "hsl(120, 100, 50)" is refused and "hsl(120, 100%, 50%)" passes; the
            // hue is not checked.
            if (function.notation == CssNotation::Hsl
                && (kinds[1] != Component::Kind::Percent || kinds[2] != Component::Kind::Percent)) {
                return Refuse(TW_TRANSLATE_NOOP(
                    "Message", "hsl() with commas takes its saturation and lightness as percentages."));
            }
        }
        // Without an alpha the colour is never translucent.
        bool translucent = false;
        if (arguments->alpha) {
            const std::optional<Component> alpha = ReadComponent(*arguments->alpha);
            // The alpha is refused when it cannot be read, when it is an angle, or when it is
            // "none" in the comma form; a percentage is allowed.
            if (!alpha || alpha->kind == Component::Kind::Angle
                || (alpha->kind == Component::Kind::None && arguments->commas)) {
                return Refuse(TW_TRANSLATE_NOOP("Message", "\"%1\" is not an alpha value."), { *arguments->alpha });
            }
            // "none" is no opacity at all; above 1 (100%) is opaque.
            const double opacity = alpha->kind == Component::Kind::Percent ? alpha->value / 100.0 : alpha->value;
            // For example, "50%" and "0.5" are translucent, "1" and "150%" are opaque, and a
            // negative alpha is translucent.
            translucent = alpha->kind == Component::Kind::None || opacity < 1.0;
        }

        Triple srgb {};
        // Lab and OKLab, also in their polar forms, with the lightness that stands for white.
        Triple (*labToSrgb)(const Triple&) = nullptr;
        double white = 0.0;
        switch (function.notation) {
        case CssNotation::Rgb:
            // For example, rgb(255 127.5 0) becomes (1, 0.5, 0). The values are clamped and not
            // gamut-mapped, and clipped is true when any channel was outside 0..1, as in rgb(300 0
            // 0).
            srgb = { values[0] / 255.0, values[1] / 255.0, values[2] / 255.0 };
            // rgb() clamps to its range rather than mapping: its values are sRGB already.
            return { TripleToRgb(ClipToSrgb(srgb)), !InSrgbGamut(srgb), {}, translucent };
        case CssNotation::Hsl:
            // The hue goes through NormalizedHue. Saturation and lightness are clamped to 0..1, so
            // hsl(0 150% 50%) is read as 100% saturation.
            srgb = HslToSrgb(NormalizedHue(values[0]), std::clamp(values[1] / 100.0, 0.0, 1.0),
                std::clamp(values[2] / 100.0, 0.0, 1.0));
            break;
        case CssNotation::Hwb:
            // Whiteness and blackness are each clamped to 0..1 separately.
            srgb = HwbToSrgb(NormalizedHue(values[0]), std::clamp(values[1] / 100.0, 0.0, 1.0),
                std::clamp(values[2] / 100.0, 0.0, 1.0));
            break;
        // A chroma far beyond every display is taken as the largest that still converts to finite numbers: mapped
        // into sRGB it gives the same colour, at the lightness and hue the text gave, where 1e20 would overflow.
        case CssNotation::Lab:
            // Only a and b are scaled; out-of-range lightness is handled after the switch.
            values = CappedChroma(values, kMaxLabChroma);
            labToSrgb = LabToSrgb;
            white = 100.0;
            break;
        case CssNotation::Lch:
            // A negative chroma becomes 0 and a chroma above 1000 becomes 1000; then FromPolar
            // turns lightness, chroma and hue into Lab.
            values = FromPolar({ values[0], std::clamp(values[1], 0.0, kMaxLabChroma), values[2] });
            labToSrgb = LabToSrgb;
            white = 100.0;
            break;
        case CssNotation::Oklab:
            values = CappedChroma(values, kMaxOklabChroma);
            labToSrgb = OklabToSrgb;
            white = 1.0;
            break;
        case CssNotation::Oklch:
            // The same as LCH, with OKLab's bound of 1.
            values = FromPolar({ values[0], std::clamp(values[1], 0.0, kMaxOklabChroma), values[2] });
            labToSrgb = OklabToSrgb;
            white = 1.0;
            break;
        case CssNotation::Srgb:
            // The channels are kept as given apart from the cap; channels outside 0..1 are handled
            // by MapToSrgbGamut below.
            srgb = CappedChannels(values);
            break;
        case CssNotation::DisplayP3:
            // The cap applies to the display-p3 channels before they are converted.
            srgb = DisplayP3ToSrgb(CappedChannels(values));
            break;
        case CssNotation::Hex:
            break;
        }
        if (labToSrgb) {
            // Lightness beyond its range is the end it passed; at either end the colour is white or black whatever
            // chroma it is given, as CSS maps such a colour into sRGB.
            values[0] = std::clamp(values[0], 0.0, white);
            srgb = labToSrgb(values);
            // At either end the result is pure white or pure black. clipped then tells whether the
            // converted colour, with its chroma, lay outside sRGB.
            if (values[0] <= 0.0 || values[0] >= white) {
                const double end = values[0] > 0.0 ? 1.0 : 0.0;
                return { TripleToRgb({ end, end, end }), !InSrgbGamut(srgb), {}, translucent };
            }
        }
        // Every other colour is mapped into sRGB by MapToSrgbGamut, and its clipped flag is passed
        // on.
        const GamutMapped mapped = MapToSrgbGamut(srgb);
        return { TripleToRgb(mapped.srgb), mapped.clipped, {}, translucent };
    }

    // color(): the name of its space, then the space's three values.
    CssParse ParseColorFunction(std::string_view body)
    {
        // The space name ends at the first blank, comma or "/". For example, "display-p3 1 0 0"
        // gives the space "display-p3" and the body " 1 0 0". "srgb, 1, 0, 0" leaves a body
        // beginning with a comma, which ParseFunction refuses.
        body = Trim(body);
        // find_first_of gives npos when no separator follows, so the minimum keeps the whole body
        // as the name: "color(srgb)" gives "srgb" and an empty body, which is then refused by its
        // count.
        const std::size_t end = std::min(body.find_first_of(" \t\n\r\f,/"), body.size());
        const std::string_view space = body.substr(0, end);
        // Both "color()" and "color(/ 1)" give an empty space name.
        if (space.empty()) {
            return RefuseColorValues();
        }
        // The space is matched case-insensitively: "SRGB" is srgb.
        const std::string lower = LowerCase(space);
        for (const Function& function : kColorSpaces) {
            if (function.name == lower) {
                return ParseFunction(function, body.substr(end));
            }
        }
        return Refuse(TW_TRANSLATE_NOOP("Message", "color() takes the space srgb or display-p3, not \"%1\"."),
            { std::string(space) });
    }

} // namespace

// The empty result is reached only by a value outside the enumeration.
std::string_view CssNotationName(CssNotation notation)
{
    switch (notation) {
    case CssNotation::Hex:
        return "hex";
    case CssNotation::Rgb:
        return "rgb";
    case CssNotation::Hsl:
        return "hsl";
    case CssNotation::Hwb:
        return "hwb";
    case CssNotation::Lab:
        return "lab";
    case CssNotation::Lch:
        return "lch";
    case CssNotation::Oklab:
        return "oklab";
    case CssNotation::Oklch:
        return "oklch";
    case CssNotation::DisplayP3:
        return "display-p3";
    case CssNotation::Srgb:
        return "srgb";
    }
    return {};
}

// The inverse of CssNotationName, matched case-insensitively over kCssNotations: "HSL" gives Hsl,
// and an unknown name gives nothing.
std::optional<CssNotation> CssNotationFromName(std::string_view name)
{
    const std::string lower = LowerCase(name);
    for (const CssNotation notation : kCssNotations) {
        if (CssNotationName(notation) == lower) {
            return notation;
        }
    }
    return std::nullopt;
}

CssParse ParseCssColor(std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    // A text that is empty or all blanks is refused before any branch.
    if (trimmed.empty()) {
        return Refuse(TW_TRANSLATE_NOOP("Message", "The color is empty."));
    }
    // Any length other than 3, 4, 6 or 8, or any digit that is not hex, is refused; so is "#"
    // alone.
    if (trimmed.front() == '#') {
        const std::string_view digits = trimmed.substr(1);
        if (const std::optional<Rgb> rgb = ReadHex(digits)) {
            // The alpha of #rgba and #rrggbbaa is opaque only as "f" or "ff".
            const std::string_view alpha = digits.substr(digits.size() > 4 ? 6 : 3);
            // A hex colour is never marked as clipped.
            return { rgb, false, {}, std::ranges::any_of(alpha, [](char c) { return Lower(c) != 'f'; }) };
        }
        return Refuse(TW_TRANSLATE_NOOP("Message", "A hex color has 3, 4, 6 or 8 hex digits after \"#\"."));
    }
    const std::size_t open = trimmed.find('(');
    if (open == std::string_view::npos) {
        // A name must match whole, apart from case, so "Dark Blue" and "dark-blue" are refused.
        const std::string name = LowerCase(trimmed);
        for (const NamedColor& named : kNamedColors) {
            if (named.name == name) {
                return { named.color, false, {} };
            }
        }
        return Refuse(TW_TRANSLATE_NOOP("Message", "\"%1\" is not a CSS color name."), { std::string(trimmed) });
    }
    // For example, "rgb(1 2 3) x" is refused.
    if (trimmed.back() != ')') {
        return Refuse(TW_TRANSLATE_NOOP("Message", "The color function is not closed with \")\"."));
    }
    // name is the text before the first "(", trimmed and lowercased; body is everything between
    // that "(" and the final ")".
    const std::string name = LowerCase(Trim(trimmed.substr(0, open)));
    const std::string_view body = trimmed.substr(open + 1, trimmed.size() - open - 2);
    // This refuses nested functions such as "rgb(calc(1) 0 0)", as well as "rgb((1 2 3))".
    if (body.find_first_of("()") != std::string_view::npos) {
        return Refuse(TW_TRANSLATE_NOOP("Message", "A color function holds plain values, without further brackets."));
    }
    // The start of trimmed is already free of blanks, and lowercasing keeps the length, so the
    // sizes differ only when a blank stands before "(". "rgb (0 0 0)" is therefore refused below,
    // quoting "rgb ".
    const bool bare = trimmed.substr(0, open).size() == name.size();
    if (name == "color" && bare) {
        return ParseColorFunction(body);
    }
    for (const Function& function : kFunctions) {
        if (function.name == name && bare) {
            return ParseFunction(function, body);
        }
    }
    // The message quotes the name as typed, not lowercased.
    return Refuse(TW_TRANSLATE_NOOP("Message", "\"%1()\" is not a CSS color function."),
        { std::string(trimmed.substr(0, open)) });
}

std::string FormatCssColor(Rgb color, CssNotation notation, const std::optional<Triple>& unmapped)
{
    const Triple srgb = RgbToTriple(color);
    switch (notation) {
    case CssNotation::Hex: {
        char buffer[8];
        // The "& 0xFF" keeps each channel to two digits, so "#rrggbb" and its terminator fit the
        // eight-byte buffer; the digits are lowercase.
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", color.red & 0xFF, color.green & 0xFF, color.blue & 0xFF);
        return buffer;
    }
    case CssNotation::Rgb:
        // This gives the blank-separated form with integer channels, for example "rgb(255 128 0)".
        return "rgb(" + std::to_string(color.red) + " " + std::to_string(color.green) + " " + std::to_string(color.blue)
            + ")";
    case CssNotation::Hsl: {
        const Triple hsl = SrgbToHsl(srgb);
        // The hue is written in degrees, and saturation and lightness as percentages, each with at
        // most two decimals and no trailing zeros.
        return "hsl(" + Number(hsl[0], 2) + "deg " + Number(hsl[1] * 100.0, 2) + "% " + Number(hsl[2] * 100.0, 2)
            + "%)";
    }
    case CssNotation::Hwb: {
        const Triple hsl = SrgbToHsl(srgb);
        // Whiteness is the smallest channel and blackness is one minus the largest, so (1, 0.5, 0)
        // gives 0% and 0%; the hue is taken from HSL.
        const double white = std::min({ srgb[0], srgb[1], srgb[2] });
        const double black = 1.0 - std::max({ srgb[0], srgb[1], srgb[2] });
        return "hwb(" + Number(hsl[0], 2) + "deg " + Number(white * 100.0, 2) + "% " + Number(black * 100.0, 2) + "%)";
    }
    case CssNotation::Lab: {
        const Triple lab = SrgbToLab(srgb);
        return "lab(" + Number(lab[0], 2) + " " + Number(lab[1], 2) + " " + Number(lab[2], 2) + ")";
    }
    case CssNotation::Lch: {
        const Triple lch = ToPolar(SrgbToLab(srgb));
        // A chroma that would show as 0 at two decimals writes the hue as "none", because a gray
        // has no hue.
        const bool gray = lch[1] < 0.005;
        return "lch(" + Number(lch[0], 2) + " " + Number(lch[1], 2) + " " + (gray ? "none" : Number(lch[2], 2)) + ")";
    }
    // Five decimals, where four are not enough for every 8-bit colour to read back as itself: near a channel of 0
    // the cube of OKLab turns an error of 0.00005 into a step of that channel.
    case CssNotation::Oklab: {
        const Triple lab = SrgbToOklab(srgb);
        return "oklab(" + Number(lab[0], 5) + " " + Number(lab[1], 5) + " " + Number(lab[2], 5) + ")";
    }
    case CssNotation::Oklch: {
        const Triple lch = ToPolar(SrgbToOklab(srgb));
        // The same gray test at OKLCH's five decimals; the hue is still written with two.
        const bool gray = lch[1] < 0.000005;
        return "oklch(" + Number(lch[0], 5) + " " + Number(lch[1], 5) + " " + (gray ? "none" : Number(lch[2], 2)) + ")";
    }
    // As few decimals as give every 8-bit colour back as itself: three for srgb, whose channels are steps of 1/255,
    // and four for display-p3, where with three some 600,000 colours read back a step off: near a channel of 0 the
    // steep start of the transfer curve magnifies the rounding of the other space's channels.
    case CssNotation::DisplayP3:
    case CssNotation::Srgb: {
        // The unmapped colour is used when one is given, so a pick outside sRGB keeps channels
        // beyond 0..1; otherwise the 8-bit colour is used. srgb writes these channels directly,
        // and display-p3 converts them first.
        const Triple source = unmapped.value_or(srgb);
        const bool p3 = notation == CssNotation::DisplayP3;
        const Triple channels = p3 ? SrgbToDisplayP3(source) : source;
        const int decimals = p3 ? 4 : 3;
        return "color(" + std::string(CssNotationName(notation)) + " " + Number(channels[0], decimals) + " "
            + Number(channels[1], decimals) + " " + Number(channels[2], decimals) + ")";
    }
    }
    return {};
}

const std::array<NamedColor, 148>& CssNamedColors()
{
    // Every call returns the same table that ParseCssColor searches.
    return kNamedColors;
}

} // namespace tw::core
