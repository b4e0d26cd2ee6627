/*
 * Reads palette files into ImportedPalette values and writes palette entries out in five formats.
 * ReadPaletteFile picks a reader by content first (the ASE signature, the GIMP magic line), then
 * by file extension, and as a last try reads the bytes as a hex list. Each reader checks the size
 * limit, walks lines with LineWalk and ends through the palette_reading helpers, which give
 * refusals the exclamation icon and refuse a palette without colours. OneLineText lets GIMP names
 * read back as they were written, while UniqueNames, CssSlug and TokenName turn names into
 * distinct CSS properties and token keys. FitToPalette and PaletteEntries move entries into and
 * out of the fixed-size Palette.
 */
#include "core/PaletteFormats.h"

#include "core/Json.h"
#include "core/PaletteReading.h"
#include "core/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace tw::core {

namespace palette_reading {

    // Every refusal carries the exclamation icon, whatever icon the reason was built with, and no
    // palette.
    PaletteRead Refuse(Message reason)
    {
        reason.icon = MessageIcon::Exclamation;
        return { std::nullopt, std::move(reason) };
    }

    Message FileTooLarge()
    {
        // The limit is shown in whole MiB; the integer division rounds it down.
        return { TW_TRANSLATE_NOOP(
                     "Message", "The file is too large to be a palette: palette files have at most %1 MiB."),
            { std::to_string(kMaxPaletteFileBytes / (1024 * 1024)) } };
    }

    Message TooManyColors()
    {
        return { TW_TRANSLATE_NOOP("Message", "The palette file holds more than %1 colors, more than any palette has."),
            { std::to_string(kMaxPaletteEntries) } };
    }

    PaletteRead Finish(ImportedPalette palette)
    {
        // A read that ends here succeeds only with at least one colour; a file of comments and
        // headers alone is refused.
        if (palette.entries.empty())
            return Refuse({ TW_TRANSLATE_NOOP("Message", "The palette file holds no colors.") });
        return { std::move(palette), {} };
    }

} // namespace palette_reading

namespace {

    using palette_reading::Finish;
    using palette_reading::Refuse;

    // No LF here, because LineWalk has already split lines at it. The CR is included so that lines
    // of CRLF files lose it when trimmed.
    constexpr std::string_view kBlanks = " \t\r\v\f";
    // The UTF-8 byte order mark, dropped before a text format's first line is read so that the
    // magic line still matches.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view kGplMagic = "GIMP Palette";
    constexpr std::string_view kAseSignature = "ASEF";

    std::string_view Trim(std::string_view text)
    {
        const std::size_t first = text.find_first_not_of(kBlanks);
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    }

    std::string_view WithoutByteOrderMark(std::string_view bytes)
    {
        return bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
    }

    bool IsAsciiLetter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    bool IsAsciiDigit(char c)
    {
        return c >= '0' && c <= '9';
    }

    char AsciiLower(char c)
    {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

    std::optional<int> HexDigit(char c)
    {
        if (IsAsciiDigit(c))
            return c - '0';
        const char lower = AsciiLower(c);
        if (lower >= 'a' && lower <= 'f')
            return lower - 'a' + 10;
        return std::nullopt;
    }

    // Walks a text line by line: each call gives the next line without its LF, or nothing after the last. A text
    // ending in LF has an empty last line, which every reader passes over as blank.
    class LineWalk {
    public:
        explicit LineWalk(std::string_view text)
            : m_text(text)
        {
        }
        std::optional<std::string_view> next()
        {
            // m_start passes the text's size only after the last line. For a, LF, b the calls give
            // "a", "b", then nothing; for a, LF they give "a" and ""; an empty text gives one
            // empty line.
            if (m_start > m_text.size())
                return std::nullopt;
            // find gives npos when no LF is left; min turns that into the text's end, so the last
            // line runs to it.
            const std::size_t end = std::min(m_text.find('\n', m_start), m_text.size());
            const std::string_view line = m_text.substr(m_start, end - m_start);
            m_start = end + 1;
            ++m_number;
            return line;
        }
        // The number of the line next() gave last, counting from 1.
        std::size_t number() const { return m_number; }

    private:
        std::string_view m_text;
        std::size_t m_start = 0;
        std::size_t m_number = 0;
    };

    // A name or title as a .gpl line holds it: well-formed UTF-8 on one line, without blanks around it. The reader
    // and the writer both pass names through here, so what one writes the other reads back unchanged.
    std::string OneLineText(std::string_view text)
    {
        std::string line = ValidUtf8(text);
        // CR and LF become spaces before trimming, so a pasted two-line name stays one line with
        // its parts apart.
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        return std::string(Trim(line));
    }

    std::string HexCode(ColorValue color, bool upperCase)
    {
        const Rgb rgb = SplitColor(color);
        char text[32];
        // Two hex digits per channel: (255, 128, 0) gives #FF8000 or #ff8000.
        std::snprintf(text, sizeof text, upperCase ? "#%02X%02X%02X" : "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
        return text;
    }

    Message LineRefusal(const char* source, std::size_t number)
    {
        // The line number fills %1, and Refuse sets the icon.
        return { source, { std::to_string(number) } };
    }

    // GIMP palette colour lines: whole numbers 0..255 separated by blanks, then the name after a blank.
    struct GplColor {
        ColorValue color = 0;
        std::string name;
    };

    std::optional<GplColor> ParseGplColor(std::string_view text, int channels)
    {
        // Room for an RGBA line's fourth number, which is read and range-checked but not kept.
        int values[4] {};
        for (int i = 0; i < channels; ++i) {
            const std::size_t start = text.find_first_not_of(" \t");
            // Only spaces and tabs separate numbers, and every number after the first needs at
            // least one before it: "12-3" fails at its second number, while "12 -3" fails on
            // range.
            if (start == std::string_view::npos || (i > 0 && start == 0))
                return std::nullopt;
            text.remove_prefix(start);
            int value = -1;
            // from_chars takes no '+' and fails on values too large for int; a '-' parses, and the
            // range check then refuses the value.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || value < 0 || value > 255)
                return std::nullopt;
            values[i] = value;
            text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        }
        // The last number must end the text or be followed by a blank, so "255 0 0x" is refused.
        // The trimmed rest is the name: "255 128 0 Orange" gives (255, 128, 0) named Orange.
        if (!text.empty() && kBlanks.find(text.front()) == std::string_view::npos)
            return std::nullopt;
        return GplColor { MakeColor(values[0], values[1], values[2]), OneLineText(text) };
    }

    std::optional<ColorValue> ParseHexCode(std::string_view text)
    {
        const bool marked = text.starts_with('#');
        if (marked)
            text.remove_prefix(1);
        int digits[8] {};
        // Three or six digits with or without '#'; eight only without it.
        if (text.size() != 3 && text.size() != 6 && !(text.size() == 8 && !marked))
            return std::nullopt;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::optional<int> digit = HexDigit(text[i]);
            if (!digit)
                return std::nullopt;
            digits[i] = *digit;
        }
        if (text.size() == 3)
            return MakeColor(digits[0] * 17, digits[1] * 17, digits[2] * 17);
        // Paint.NET's AARRGGBB: the alpha pair comes first and is passed over.
        const int offset = text.size() == 8 ? 2 : 0;
        // With eight digits, 80FF8000 skips 80 and gives FF8000.
        return MakeColor(digits[offset] * 16 + digits[offset + 1], digits[offset + 2] * 16 + digits[offset + 3],
            digits[offset + 4] * 16 + digits[offset + 5]);
    }

    // Hands out names no earlier entry took: a base already taken gets -2, -3, ... added. Remembering where each
    // base's count stands keeps a file of a thousand equal names from trying every earlier suffix again.
    class UniqueNames {
    public:
        std::string take(const std::string& base)
        {
            // A base seen for the first time is returned as it is and remembered.
            if (m_taken.insert(base).second)
                return base;
            // Suffixes start at 2 for each base, and a candidate an earlier entry already took is
            // passed over: with red and red-2 taken, another red becomes red-3. Every name handed
            // out is taken itself, so a later base red-2 gets red-2-2.
            int& next = m_next.try_emplace(base, 2).first->second;
            for (;;) {
                std::string candidate = base + '-' + std::to_string(next++);
                if (m_taken.insert(candidate).second)
                    return candidate;
            }
        }

    private:
        std::set<std::string> m_taken;
        std::map<std::string, int> m_next;
    };

    std::string NumberedName(std::size_t index)
    {
        // Positions count from 1: index 0 gives color-1.
        return "color-" + std::to_string(index + 1);
    }

    // A name as a CSS custom property's: ASCII letters in lower case, digits and non-ASCII characters (which CSS
    // names may hold as they are), every run of anything else one '-', none at the ends.
    std::string CssSlug(std::string_view name)
    {
        std::string slug;
        bool separated = false;
        for (const char32_t code : DecodeUtf8(name)) {
            const bool asciiWord
                = code < 0x80 && (IsAsciiLetter(static_cast<char>(code)) || IsAsciiDigit(static_cast<char>(code)));
            // ASCII punctuation and blanks only mark a break. The '-' is written before the next
            // kept character, so none lands at either end: "Sky Blue #2" gives sky-blue-2.
            if (!asciiWord && code < 0x80) {
                separated = true;
                continue;
            }
            if (separated && !slug.empty())
                slug += '-';
            separated = false;
            if (code < 0x80)
                slug += AsciiLower(static_cast<char>(code));
            else
                AppendUtf8(slug, code);
        }
        return slug;
    }

    // A name as a design token's: '.', '{' and '}' belong to token references and become '-'; '$' starts the
    // format's own properties and cannot start a name.
    std::string TokenName(std::string_view name)
    {
        std::string token = ValidUtf8(Trim(name));
        std::replace_if(
            token.begin(), token.end(), [](char c) { return c == '.' || c == '{' || c == '}'; }, '-');
        // "$brand.primary" has become "$brand-primary" and loses its '$' here. A name made only of
        // '$' becomes empty, and the writer then falls back to a numbered name.
        token.erase(0, token.find_first_not_of('$'));
        // Trimmed again because dropping '$' can bare blanks: "$ accent" gives accent.
        return std::string(Trim(token));
    }

} // namespace

std::string_view PaletteFileExtension(PaletteFormat format)
{
    switch (format) {
    case PaletteFormat::Gpl:
        return "gpl";
    case PaletteFormat::Ase:
        return "ase";
    case PaletteFormat::HexList:
        return "hex";
    case PaletteFormat::Css:
        return "css";
    case PaletteFormat::DesignTokens:
        return "json";
    }
    // Reached only for a value outside the enumerators, and gives an empty extension.
    return {};
}

bool CanReadPaletteFormat(PaletteFormat format)
{
    // CSS and design-token files are written but never read back.
    return format == PaletteFormat::Gpl || format == PaletteFormat::Ase || format == PaletteFormat::HexList;
}

std::optional<PaletteFormat> PaletteFormatForFileName(std::string_view fileName)
{
    // Only '/' separates folders. The extension follows the last dot and is compared in ASCII
    // lower case, so Colors.GPL is a GIMP palette, while a name without a dot has no format.
    const std::size_t slash = fileName.rfind('/');
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), AsciiLower);
    constexpr std::pair<std::string_view, PaletteFormat> kExtensions[] = {
        { "gpl", PaletteFormat::Gpl },
        { "ase", PaletteFormat::Ase },
        { "hex", PaletteFormat::HexList },
        { "txt", PaletteFormat::HexList },
        { "css", PaletteFormat::Css },
        { "json", PaletteFormat::DesignTokens },
        { "tokens", PaletteFormat::DesignTokens },
    };
    for (const auto& [known, format] : kExtensions) {
        if (extension == known)
            return format;
    }
    return std::nullopt;
}

std::optional<PaletteFormat> PaletteFormatOfContent(std::string_view bytes)
{
    // The ASE signature is tested on the raw bytes, before any byte order mark is dropped. Hex
    // lists have no mark and are never found here.
    if (bytes.starts_with(kAseSignature))
        return PaletteFormat::Ase;
    LineWalk lines(WithoutByteOrderMark(bytes));
    const std::optional<std::string_view> first = lines.next();
    if (first && Trim(*first) == kGplMagic)
        return PaletteFormat::Gpl;
    return std::nullopt;
}

PaletteRead ReadPaletteFile(std::string_view bytes, std::string_view fileName)
{
    if (bytes.size() > kMaxPaletteFileBytes)
        return Refuse(palette_reading::FileTooLarge());
    // Content wins over the name: a .txt file whose first line is the GIMP magic is read as a GIMP
    // palette.
    std::optional<PaletteFormat> format = PaletteFormatOfContent(bytes);
    if (!format)
        format = PaletteFormatForFileName(fileName);
    if (!format) {
        // When neither content nor name gives the format, the bytes are tried as a hex list, and a
        // refusal from that reader is replaced by one that lists the formats the program opens.
        PaletteRead read = ReadHexListPalette(bytes);
        if (!read.palette) {
            return Refuse({ TW_TRANSLATE_NOOP("Message",
                "The file is not a palette this program can open. It opens GIMP palettes (.gpl), Adobe Swatch "
                "Exchange files (.ase) and lists of hex codes (.hex, .txt).") });
        }
        return read;
    }
    switch (*format) {
    case PaletteFormat::Gpl:
        return ReadGplPalette(bytes);
    case PaletteFormat::Ase:
        return ReadAsePalette(bytes);
    case PaletteFormat::HexList:
        return ReadHexListPalette(bytes);
    case PaletteFormat::Css:
    case PaletteFormat::DesignTokens:
        break;
    }
    // Reached for .css, .json and .tokens names whose content is neither ASE nor GIMP.
    return Refuse({ TW_TRANSLATE_NOOP(
        "Message", "Palettes in CSS and JSON files can be saved but not opened: the program does not read them.") });
}

PaletteRead ReadGplPalette(std::string_view bytes)
{
    if (bytes.size() > kMaxPaletteFileBytes)
        return Refuse(palette_reading::FileTooLarge());
    LineWalk lines(WithoutByteOrderMark(bytes));
    const std::optional<std::string_view> first = lines.next();
    if (!first || Trim(*first) != kGplMagic) {
        return Refuse({ TW_TRANSLATE_NOOP(
            "Message", "The file is not a GIMP palette: its first line is not \"GIMP Palette\".") });
    }
    ImportedPalette palette;
    // A "Channels: RGBA" header makes every colour line after it need a fourth number.
    int channels = 3;
    while (const std::optional<std::string_view> line = lines.next()) {
        const std::string_view text = Trim(*line);
        if (text.empty() || text.front() == '#')
            continue;
        const std::size_t colon = text.find(':');
        // Header lines start with a letter and hold a colon; colour lines start with a digit, so
        // they never match. Keys other than Name and Channels, such as Columns, are skipped.
        if (IsAsciiLetter(text.front()) && colon != std::string_view::npos) {
            const std::string_view key = Trim(text.substr(0, colon));
            const std::string_view value = Trim(text.substr(colon + 1));
            // A later Name line replaces an earlier one.
            if (key == "Name")
                palette.title = OneLineText(value);
            else if (key == "Channels")
                channels = value == "RGBA" ? 4 : 3;
            continue;
        }
        std::optional<GplColor> color = ParseGplColor(text, channels);
        if (!color) {
            // LineWalk's count includes the magic line, so it matches the line number shown in an
            // editor.
            return Refuse(LineRefusal(TW_TRANSLATE_NOOP("Message",
                                          "Line %1 of the palette file is not a color: a color line starts with "
                                          "three whole numbers from 0 to 255 (red, green, blue)."),
                lines.number()));
        }
        // Checked before adding, so a file past the limit is refused as a whole rather than cut
        // short.
        if (palette.entries.size() == kMaxPaletteEntries)
            return Refuse(palette_reading::TooManyColors());
        palette.entries.push_back({ color->color, std::move(color->name) });
    }
    return Finish(std::move(palette));
}

PaletteRead ReadHexListPalette(std::string_view bytes)
{
    if (bytes.size() > kMaxPaletteFileBytes)
        return Refuse(palette_reading::FileTooLarge());
    LineWalk lines(WithoutByteOrderMark(bytes));
    ImportedPalette palette;
    while (const std::optional<std::string_view> line = lines.next()) {
        const std::string_view text = Trim(*line);
        // Blank lines and lines starting with ';' or '//' are passed over. Every other line must
        // be a single hex code with nothing after it, so "#FF8000 red" is refused.
        if (text.empty() || text.starts_with(';') || text.starts_with("//"))
            continue;
        const std::optional<ColorValue> color = ParseHexCode(text);
        if (!color) {
            return Refuse(LineRefusal(TW_TRANSLATE_NOOP("Message",
                                          "Line %1 of the palette file is not a color: each line holds one hex code "
                                          "such as #FF8000 or #F80."),
                lines.number()));
        }
        if (palette.entries.size() == kMaxPaletteEntries)
            return Refuse(palette_reading::TooManyColors());
        // Hex lists carry no names.
        palette.entries.push_back({ *color, {} });
    }
    return Finish(std::move(palette));
}

std::string WritePaletteFile(PaletteFormat format, std::span<const PaletteEntry> entries, std::string_view title)
{
    switch (format) {
    case PaletteFormat::Gpl:
        return WriteGplPalette(entries, title);
    case PaletteFormat::Ase:
        return WriteAsePalette(entries);
    case PaletteFormat::HexList:
        return WriteHexListPalette(entries);
    case PaletteFormat::Css:
        return WriteCssPalette(entries);
    case PaletteFormat::DesignTokens:
        return WriteDesignTokensPalette(entries);
    }
    return {};
}

std::string WriteGplPalette(std::span<const PaletteEntry> entries, std::string_view title)
{
    // The layout ReadGplPalette takes back: the magic line, a Name line only when the title is not
    // blank, a Columns header the reader skips, and a '#' comment line.
    std::string out(kGplMagic);
    out += '\n';
    if (const std::string name = OneLineText(title); !name.empty())
        out += "Name: " + name + '\n';
    out += "Columns: 5\n#\n";
    for (const PaletteEntry& entry : entries) {
        const Rgb rgb = SplitColor(entry.color);
        char channels[40];
        // Each channel is padded to width 3, so (255, 128, 0) gives "255 128   0". The name
        // follows after a tab, which the reader takes as the blank before it.
        std::snprintf(channels, sizeof channels, "%3d %3d %3d", rgb.red, rgb.green, rgb.blue);
        out += channels;
        if (const std::string name = OneLineText(entry.name); !name.empty())
            out += '\t' + name;
        out += '\n';
    }
    return out;
}

std::string WriteHexListPalette(std::span<const PaletteEntry> entries)
{
    std::string out;
    for (const PaletteEntry& entry : entries)
        out += HexCode(entry.color, true) + '\n';
    return out;
}

std::string WriteCssPalette(std::span<const PaletteEntry> entries)
{
    std::string out = ":root {\n";
    UniqueNames names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string slug = CssSlug(entries[i].name);
        // An entry whose name gives no slug is named by its position. UniqueNames keeps entries
        // named Red and red from both becoming --red: the second becomes --red-2.
        const std::string property = names.take(slug.empty() ? NumberedName(i) : std::move(slug));
        out += "  --" + property + ": " + HexCode(entries[i].color, false) + ";\n";
    }
    out += "}\n";
    return out;
}

std::string WriteDesignTokensPalette(std::span<const PaletteEntry> entries)
{
    std::string out = "{\n";
    UniqueNames names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string token = TokenName(entries[i].name);
        out += "  ";
        // The key goes through JsonString because token names keep every other character, quotes
        // and backslashes included.
        out += JsonString(names.take(token.empty() ? NumberedName(i) : std::move(token)));
        out += ": { \"$type\": \"color\", \"$value\": \"" + HexCode(entries[i].color, false) + "\" }";
        // A comma follows every token but the last, since JSON allows no trailing comma.
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

FittedPalette FitToPalette(std::span<const PaletteEntry> entries)
{
    FittedPalette fitted;
    fitted.palette = EmptyPalette();
    // At most kPaletteSize entries fit. The rest are counted in leftOut, and slots past the
    // entries keep what EmptyPalette gives them.
    const std::size_t used = std::min(entries.size(), static_cast<std::size_t>(kPaletteSize));
    for (std::size_t i = 0; i < used; ++i) {
        fitted.palette[i] = entries[i].color;
        fitted.names[i] = entries[i].name;
    }
    fitted.leftOut = entries.size() - used;
    return fitted;
}

std::vector<PaletteEntry> PaletteEntries(const Palette& palette, const PaletteNames& names)
{
    std::vector<PaletteEntry> entries;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Empty slots are skipped, so entries do not keep slot positions: a palette with slots 0
        // and 2 filled gives two entries in a row.
        if (palette[i] != kEmptyColor)
            entries.push_back({ palette[i], names[i] });
    }
    return entries;
}

std::vector<PaletteEntry> PaletteEntries(const Palette& palette)
{
    // With no names given, each entry takes its name from a default-constructed PaletteNames.
    return PaletteEntries(palette, PaletteNames {});
}

} // namespace tw::core
