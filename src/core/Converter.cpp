/*
 * Reads a colour code given on its own into a Conversion, which holds either the six built-in
 * lines with the colour or the messages that refuse it. ConvertCode tries, in order, a CSS colour,
 * an xkcd name, comma-separated numbers and then the hex forms. The hex forms go through the same
 * field checks as the editor, with corrections left silent. The second part names every notation
 * of an accepted Conversion: the built-in lines, the CSS forms, the nearest name and the user
 * templates. It also judges template names against those notation names and writes the notations
 * as one JSON object.
 */
#include "core/Converter.h"

#include "core/CodeChecks.h"
#include "core/ColorNames.h"
#include "core/CssColor.h"
#include "core/Hsl.h"
#include "core/Json.h"
#include "core/Notations.h"
#include "core/Template.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace tw::core {

namespace {

    // source: a TW_TRANSLATE_NOOP literal.
    Message Refusal(const char* source, std::vector<std::string> arguments = {})
    {
        return { source, std::move(arguments), MessageIcon::Exclamation };
    }

    Message Refusal(Message message)
    {
        message.icon = MessageIcon::Exclamation;
        return message;
    }

    std::optional<std::array<std::string, 3>> SplitThree(std::string_view code)
    {
        std::array<std::string, 3> parts;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto comma = code.find(',');
            // The first two pieces must end at a comma and the third must not. So "1,2" fails at
            // the second piece, and "1,2,3,4" fails at the third.
            if ((i < 2) != (comma != std::string_view::npos))
                return std::nullopt;
            parts[i] = std::string(TrimBlanks(code.substr(0, comma)));
            // An empty piece, as in "1,,3", is refused before any field check sees it.
            if (parts[i].empty())
                return std::nullopt;
            code = i < 2 ? code.substr(comma + 1) : std::string_view {};
        }
        return parts;
    }

    std::vector<std::string> LinesOf(ColorValue color, const std::optional<Hsl>& entered)
    {
        Notations n = DescribeColor(color);
        // The HSL line repeats the three numbers as entered, instead of the ones DescribeColor
        // derives from the RGB colour they were turned into.
        if (entered) {
            n.hue = std::to_string(entered->hue);
            n.sat = std::to_string(entered->sat);
            n.lum = std::to_string(entered->lum);
        }
        // These lines are in the order of kBuiltInNames, and AllNotations relies on that order to
        // name each line.
        return { "RGB: " + n.red + ", " + n.green + ", " + n.blue, "HSL: " + n.hue + ", " + n.sat + ", " + n.lum,
            "HTML Hex: " + n.html, "VB Hex: " + n.vb, "Delphi Hex: " + n.delphi, "C++ Hex: " + n.cpp };
    }

    Conversion Refused(std::vector<Message> messages)
    {
        Conversion conversion;
        conversion.refusal = std::move(messages);
        return conversion;
    }

    Conversion Accepted(ColorValue color, const std::optional<Hsl>& entered)
    {
        Conversion conversion;
        conversion.lines = LinesOf(color, entered);
        conversion.color = color;
        return conversion;
    }

    Conversion FromHex(const HexCodeCheck& check)
    {
        // Without a colour, the hex check's own messages become the refusal unchanged.
        if (!check.color)
            return Refused(check.messages);
        return Accepted(*check.color, std::nullopt);
    }

    Conversion FromNumbers(std::string_view code, CodeReading reading)
    {
        const auto parts = SplitThree(code);
        if (!parts)
            return Refused({ Refusal(reading == CodeReading::Hsl
                    ? TW_TRANSLATE_NOOP("Message", "An HSL code is three numbers H, S, L separated by commas.")
                    : TW_TRANSLATE_NOOP("Message", "An RGB code is three numbers R, G, B separated by commas.")) });
        std::array<int, 3> values {};
        // The fields are checked in order. The first one refused ends the conversion with that
        // field's messages alone, so later fields are not judged.
        for (std::size_t i = 0; i < 3; ++i) {
            std::optional<int> value;
            std::vector<Message> messages;
            if (reading == CodeReading::Hsl) {
                // A code on its own alters no colour, so the refusals for black and white do not apply.
                auto check = CheckHslField(static_cast<HslPart>(i), (*parts)[i], GreyLimit::None);
                value = check.value;
                messages = std::move(check.messages);
            } else {
                auto check = CheckRgbField((*parts)[i]);
                value = check.value;
                messages = std::move(check.messages);
            }
            if (!value)
                return Refused(std::move(messages));
            values[i] = *value;
        }
        if (reading == CodeReading::Hsl) {
            const Hsl hsl { static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
                static_cast<std::int16_t>(values[2]) };
            return Accepted(HslToRgb(hsl), hsl);
        }
        return Accepted(MakeColor(values[0], values[1], values[2]), std::nullopt);
    }

    Conversion NoCode(std::string_view code)
    {
        return Refused({ Refusal(TW_TRANSLATE_NOOP("Message",
                                     "%1 is no color code: give #RRGGBB, RRGGBB, &H...&, $00..., "
                                     "0x... or three numbers R, G, B, or a CSS color."),
            { std::string(code) }) });
    }

    Conversion Convert(std::string_view code, CodeReading reading)
    {
        constexpr auto quiet = NotifyCorrections::Off;
        // Under the HSL reading every code is read as numbers; under the RGB reading a comma
        // decides. Any other reading goes on to the hex forms.
        if (reading == CodeReading::Hsl || (reading == CodeReading::Rgb && code.find(',') != std::string_view::npos))
            return FromNumbers(code, reading);
        if (code.empty())
            return Refused({ Refusal(TW_TRANSLATE_NOOP("Message", "No color code was given.")) });
        // The sign alone has no digits to read, though the HTML field pads it to black.
        if (code == "#")
            return NoCode(code);
        // The Html reading sends every code through the HTML check, whatever its first character
        // is.
        if (reading == CodeReading::Html || code.starts_with('#'))
            return FromHex(CheckHtmlHex(code, quiet));
        if (code.starts_with('&'))
            return FromHex(CheckVbHex(code, quiet, {}));
        if (code.starts_with('$'))
            return FromHex(CheckDelphiHex(code, quiet));
        if (code.starts_with("0x") || code.starts_with("0X"))
            return FromHex(CheckCppHex(code, quiet));
        // Six characters of no other form are an HTML code without its "#"; the HTML check judges the digits.
        if (CharacterCount(code) == 6)
            return FromHex(CheckHtmlHex(code, quiet));
        return NoCode(code);
    }

} // namespace

Conversion ConvertCode(std::string_view code, CodeReading reading)
{
    // The code is trimmed first, so every check and every message that quotes the code see the
    // same text.
    code = TrimBlanks(code);
    // CSS comes first, so that a hex colour means what a stylesheet means by it in any case and length: #777 is
    // #777777, not the HTML field's padded #000777.
    const CssParse css = reading == CodeReading::Rgb ? ParseCssColor(code) : CssParse {};
    if (css.color) {
        Conversion conversion = Accepted(MakeColor(*css.color), std::nullopt);
        conversion.clipped = css.clipped;
        if (css.translucent)
            conversion.notes.push_back(
                { TW_TRANSLATE_NOOP("Message", "The alpha of %1 is ignored: the colors here are opaque."),
                    { std::string(code) }, MessageIcon::Information });
        return conversion;
    }
    // A name of the xkcd list is no code of any other form: its words hold no digits, and no name is six hex
    // letters. Read before the forms, it is not taken for an HTML code without its "#" ("cerise").
    if (reading == CodeReading::Rgb)
        if (const std::optional<NamedColor> named = FindXkcdColor(code))
            return Accepted(MakeColor(named->color), std::nullopt);
    Conversion conversion = Convert(code, reading);
    // An RGB code that the forms refuse is answered with the CSS parser's error instead when it
    // holds a parenthesis, or when it is letters only but not six of them long (for example
    // "rebeccapurpl"). A six-letter word such as "abcdef" keeps the HTML check's message, since it
    // could be hex.
    if (conversion.lines.empty() && reading == CodeReading::Rgb) {
        const bool looksCss = code.find('(') != std::string_view::npos
            || (!code.empty()
                && std::all_of(
                    code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })
                && CharacterCount(code) != 6);
        if (looksCss)
            return Refused({ Refusal(css.error) });
    }
    // The field's message names the code as typed; a full-width "８" looks like a digit and deserves a word.
    const bool ascii
        = std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // The note is added after the field's own refusal, not in its place. A code refused as CSS
    // above never gets it.
    if (conversion.lines.empty() && !ascii)
        conversion.refusal.push_back(Refusal(TW_TRANSLATE_NOOP("Message",
            "Color codes are written in ASCII: full-width and other "
            "non-ASCII characters are not read as digits or "
            "letters.")));
    return conversion;
}

} // namespace tw::core

namespace tw::core {

namespace {

    // These are the keys that --format and the JSON use for the six lines, in the order LinesOf
    // writes them.
    constexpr std::array<std::string_view, 6> kBuiltInNames { "decimal", "hsl240", "html", "vb", "delphi", "cpp" };

} // namespace

std::vector<NamedNotation> AllNotations(
    const Conversion& conversion, const std::vector<ColorTemplate>& templates, const std::optional<Triple>& unmapped)
{
    std::vector<NamedNotation> notations;
    // A refused conversion, or one whose lines are not shaped like LinesOf's output, has no
    // notations.
    if (!conversion.color || conversion.lines.size() != kBuiltInNames.size())
        return notations;
    for (std::size_t i = 0; i < kBuiltInNames.size(); ++i) {
        const std::string& line = conversion.lines[i];
        const std::size_t colon = line.find(": ");
        // Each line's label, up to ": ", is dropped. For example, "RGB: 255, 128, 0" gives decimal
        // = "255, 128, 0".
        notations.push_back({ std::string(kBuiltInNames[i]), line.substr(colon == std::string::npos ? 0 : colon + 2) });
    }
    const Rgb rgb = SplitColor(*conversion.color);
    for (const CssNotation notation : kCssNotations)
        notations.push_back({ std::string(CssNotationName(notation)), FormatCssColor(rgb, notation, unmapped) });
    notations.push_back({ "name", std::string(NearestColorName(rgb).name) });
    for (const ColorTemplate& userTemplate : templates) {
        const std::string key = TemplateKey(userTemplate.name);
        // A template is left out when its key is empty, is "json", or is already used by a
        // built-in notation or an earlier template, so the first of two equal keys wins. A
        // template whose pattern fails to expand for this colour is left out as well.
        const bool taken = key.empty() || key == "json"
            || std::any_of(
                notations.begin(), notations.end(), [&key](const NamedNotation& n) { return n.name == key; });
        TemplateExpansion expansion = ExpandTemplate(userTemplate.pattern, rgb);
        if (!taken && expansion.error.empty())
            notations.push_back({ key, std::move(expansion.text) });
    }
    return notations;
}

std::vector<std::string> NotationNames(const std::vector<ColorTemplate>& templates)
{
    // A conversion with colour 0 and six empty lines passes AllNotations' shape check, so the
    // names come out without any code being converted.
    Conversion black;
    black.lines = std::vector<std::string>(kBuiltInNames.size());
    black.color = 0;
    std::vector<std::string> names;
    for (const NamedNotation& notation : AllNotations(black, templates))
        names.push_back(notation.name);
    return names;
}

std::vector<std::string> ReservedNotationNames()
{
    // Without templates, this gives the built-in, CSS and "name" keys. "json" is added because it
    // is also a value of --format.
    std::vector<std::string> names = NotationNames({});
    names.emplace_back("json");
    return names;
}

Message TemplateProblem(const std::vector<ColorTemplate>& templates, std::size_t index)
{
    // at() throws std::out_of_range for an index past the end. The checks run from the key onward,
    // and the first problem found is the result.
    const ColorTemplate& checked = templates.at(index);
    const std::string key = TemplateKey(checked.name);
    if (key.empty())
        return { TW_TRANSLATE_NOOP("Message", "A template needs a name.") };
    if (std::any_of(
            checked.name.begin(), checked.name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return { TW_TRANSLATE_NOOP(
            "Message", "A template's name is one line of text without tabs or control characters.") };
    if (CharacterCount(checked.name) > kMaxTemplateName)
        return { TW_TRANSLATE_NOOP("Message", "A template's name has at most 64 characters.") };
    const std::vector<std::string> reserved = ReservedNotationNames();
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end())
        return { TW_TRANSLATE_NOOP("Message", "The name \"%1\" is taken by a built-in notation; choose another."),
            { checked.name } };
    // Only earlier templates are compared. So of two templates with the same key, the later one is
    // reported, which is the one AllNotations drops.
    for (std::size_t other = 0; other < index; ++other)
        if (TemplateKey(templates[other].name) == key)
            return { TW_TRANSLATE_NOOP("Message", "Another template is already named \"%1\"; choose another name."),
                { templates[other].name } };
    if (checked.pattern.empty())
        return { TW_TRANSLATE_NOOP("Message", "A template needs a pattern.") };
    // The pattern is expanded once on a default Rgb, and the expansion's error, empty or not, is
    // returned as the answer.
    return ExpandTemplate(checked.pattern, Rgb {}).error;
}

std::string NotationsJson(const std::vector<NamedNotation>& notations)
{
    std::string json = "{";
    for (const NamedNotation& notation : notations) {
        // A separator goes before every pair but the first; a size of 1 means only the opening
        // brace has been written so far.
        if (json.size() > 1)
            json += ", ";
        json += JsonString(notation.name) + ": " + JsonString(notation.text);
    }
    return json + "}";
}

} // namespace tw::core
