// Adobe Swatch Exchange files: the reader and writer declared in PaletteFormats.h.
#include "core/ColorSpaces.h"
#include "core/PaletteFormats.h"
#include "core/PaletteReading.h"
#include "core/Utf8.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tw::core {

namespace {

    using palette_reading::Finish;
    using palette_reading::Refuse;

    constexpr std::string_view kSignature = "ASEF";
    constexpr std::size_t kHeaderSize = 12; // signature, version (two uint16), block count (uint32)
    constexpr std::size_t kBlockHeaderSize = 6; // type (uint16), length of the data that follows (uint32)
    constexpr std::uint16_t kGroupStart = 0xC001;
    constexpr std::uint16_t kColorEntry = 0x0001;
    constexpr std::uint16_t kNormalColor = 2;
    // A name's length is a uint16 that counts its terminating zero too.
    constexpr std::size_t kMaxNameUnits = 0xFFFF - 1;

    // Reads big-endian numbers from the front of a span of bytes. Every read is preceded by a check of has(), so a
    // read never passes the end.
    class Cursor {
    public:
        explicit Cursor(std::string_view bytes)
            : m_bytes(bytes)
        {
        }
        bool has(std::size_t count) const { return m_bytes.size() - m_at >= count; }
        bool atEnd() const { return m_at == m_bytes.size(); }
        std::size_t remaining() const { return m_bytes.size() - m_at; }
        std::uint16_t u16() { return static_cast<std::uint16_t>(number(2)); }
        std::uint32_t u32() { return number(4); }
        float f32() { return std::bit_cast<float>(number(4)); }
        std::string_view take(std::size_t count)
        {
            const std::string_view taken = m_bytes.substr(m_at, count);
            m_at += count;
            return taken;
        }

    private:
        std::uint32_t number(std::size_t size)
        {
            std::uint32_t value = 0;
            for (const char byte : take(size))
                value = (value << 8) | static_cast<unsigned char>(byte);
            return value;
        }

        std::string_view m_bytes;
        std::size_t m_at = 0;
    };

    void AppendBigEndian(std::string& out, std::uint32_t value, int bytes)
    {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xFF);
    }

    // UTF-16 code units to UTF-8, up to the first zero unit (the terminator), and at most the units a name can have
    // with its terminator, so that a name read is one the writer can give back whole. A surrogate without its
    // partner becomes U+FFFD.
    std::string NameFromUtf16(std::string_view bytes)
    {
        Cursor units(bytes.substr(0, kMaxNameUnits * 2));
        std::u32string name;
        while (units.has(2)) {
            const char32_t unit = units.u16();
            if (unit == 0)
                break;
            if (unit >= 0xD800 && unit <= 0xDBFF && units.has(2)) {
                Cursor ahead = units;
                const char32_t low = ahead.u16();
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    units = ahead;
                    name += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    continue;
                }
            }
            name += unit >= 0xD800 && unit <= 0xDFFF ? char32_t { 0xFFFD } : unit;
        }
        return EncodeUtf8(name);
    }

    // UTF-8 to UTF-16 code units, cut at the first U+0000 (which would end the name for a reader) and at whole
    // characters to the most the format's length field allows.
    std::u16string NameToUtf16(std::string_view name)
    {
        std::u16string units;
        for (const char32_t code : DecodeUtf8(name)) {
            if (code == 0)
                break;
            const std::size_t width = code >= 0x10000 ? 2 : 1;
            if (units.size() + width > kMaxNameUnits)
                break;
            if (width == 2) {
                units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                units += static_cast<char16_t>(code);
            }
        }
        return units;
    }

    Message Damaged(const char* source, std::vector<std::string> arguments = {})
    {
        return { source, std::move(arguments) };
    }

    Message BlockPastEnd()
    {
        return Damaged(
            TW_TRANSLATE_NOOP("Message", "The palette file is damaged: a block runs past the end of the file."));
    }

    Message EntryPastBlock()
    {
        return Damaged(TW_TRANSLATE_NOOP(
            "Message", "The palette file is damaged: a name or a color runs past the end of its block."));
    }

    // A name: its length in UTF-16 units with the terminator, then the units.
    std::optional<std::string> ReadName(Cursor& block)
    {
        if (!block.has(2))
            return std::nullopt;
        const std::size_t units = block.u16();
        if (!block.has(units * 2))
            return std::nullopt;
        return NameFromUtf16(block.take(units * 2));
    }

    // The colour models of the format and the number of values each stores.
    enum class Model { Rgb, Cmyk, Lab, Gray };
    struct ModelName {
        std::string_view tag;
        Model model;
        std::size_t values;
    };
    constexpr ModelName kModels[] = {
        { "RGB ", Model::Rgb, 3 },
        { "CMYK", Model::Cmyk, 4 },
        { "LAB ", Model::Lab, 3 },
        { "Gray", Model::Gray, 1 },
    };

    // The colours converted on the way in, for the notes.
    struct Conversions {
        std::size_t cmyk = 0;
        std::size_t lab = 0;
        std::size_t gray = 0;
        std::size_t outsideSrgb = 0; // Lab colours that sRGB cannot show and that were mapped into it
    };

    double Unit(float value)
    {
        return std::clamp(static_cast<double>(value), 0.0, 1.0);
    }

    // Lab as the format stores it: lightness 0..1 for 0..100, a and b -128..127. It is read as CSS's lab() is, so
    // that a colour gives the same RGB from a swatch file as from a code: lightness at either end is black or
    // white, and a colour outside sRGB has its chroma reduced until it fits.
    Rgb LabToRgb(const float values[], Conversions& conversions)
    {
        const double lightness = std::clamp(static_cast<double>(values[0]) * 100.0, 0.0, 100.0);
        const double a = std::clamp(static_cast<double>(values[1]), -128.0, 127.0);
        const double b = std::clamp(static_cast<double>(values[2]), -128.0, 127.0);
        const Triple srgb = LabToSrgb({ lightness, a, b });
        if (lightness <= 0.0 || lightness >= 100.0) {
            const double end = lightness > 0.0 ? 1.0 : 0.0;
            if (!InSrgbGamut(srgb))
                ++conversions.outsideSrgb;
            return TripleToRgb({ end, end, end });
        }
        const GamutMapped mapped = MapToSrgbGamut(srgb);
        if (mapped.clipped)
            ++conversions.outsideSrgb;
        return TripleToRgb(mapped.srgb);
    }

    Rgb ToRgb(Model model, const float values[], Conversions& conversions)
    {
        switch (model) {
        case Model::Rgb:
            return TripleToRgb({ Unit(values[0]), Unit(values[1]), Unit(values[2]) });
        case Model::Cmyk: {
            ++conversions.cmyk;
            const double white = 1.0 - Unit(values[3]);
            return TripleToRgb(
                { (1.0 - Unit(values[0])) * white, (1.0 - Unit(values[1])) * white, (1.0 - Unit(values[2])) * white });
        }
        case Model::Lab:
            ++conversions.lab;
            return LabToRgb(values, conversions);
        case Model::Gray:
            ++conversions.gray;
            return TripleToRgb({ Unit(values[0]), Unit(values[0]), Unit(values[0]) });
        }
        return {};
    }

    // The model's four characters as the user can read them: anything but printable ASCII shows as '?'.
    std::string PrintableTag(std::string_view tag)
    {
        std::string text(tag);
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
        return text;
    }

    // A colour entry's data: name, model, values, colour type. Bytes after them are passed over.
    struct EntryRead {
        std::optional<PaletteEntry> entry;
        Message error;
    };

    EntryRead ReadColorEntry(std::string_view data, Conversions& conversions)
    {
        Cursor block(data);
        std::optional<std::string> name = ReadName(block);
        if (!name || !block.has(4))
            return { std::nullopt, EntryPastBlock() };
        const std::string_view tag = block.take(4);
        const auto model
            = std::find_if(std::begin(kModels), std::end(kModels), [&](const ModelName& m) { return m.tag == tag; });
        if (model == std::end(kModels)) {
            return { std::nullopt,
                { TW_TRANSLATE_NOOP(
                      "Message", "The palette file holds a color in a color model this program does not know: \"%1\"."),
                    { PrintableTag(tag) } } };
        }
        if (!block.has(model->values * 4 + 2))
            return { std::nullopt, EntryPastBlock() };
        float values[4] {};
        for (std::size_t i = 0; i < model->values; ++i) {
            values[i] = block.f32();
            if (!std::isfinite(values[i])) {
                return { std::nullopt,
                    Damaged(TW_TRANSLATE_NOOP(
                        "Message", "The palette file is damaged: a color has a value that is not a number.")) };
            }
        }
        // The colour type (global, spot, normal) means nothing to a palette of plain colours.
        static_cast<void>(block.u16());
        return { PaletteEntry { MakeColor(ToRgb(model->model, values, conversions)), std::move(*name) }, {} };
    }

    void AddNote(std::vector<Message>& notes, const char* source, std::size_t count)
    {
        if (count > 0)
            notes.push_back({ source, { std::to_string(count) } });
    }

} // namespace

PaletteRead ReadAsePalette(std::string_view bytes)
{
    if (bytes.size() > kMaxPaletteFileBytes)
        return Refuse(palette_reading::FileTooLarge());
    if (!bytes.starts_with(kSignature)) {
        return Refuse({ TW_TRANSLATE_NOOP(
            "Message", "The file is not an Adobe Swatch Exchange file: it does not begin with \"ASEF\".") });
    }
    Cursor file(bytes);
    if (!file.has(kHeaderSize)) {
        return Refuse(Damaged(TW_TRANSLATE_NOOP("Message", "The palette file is damaged: it ends within its header.")));
    }
    file.take(kSignature.size());
    const std::uint16_t major = file.u16();
    const std::uint16_t minor = file.u16();
    if (major != 1) {
        return Refuse({ TW_TRANSLATE_NOOP("Message",
                            "The swatch file has version %1.%2; this program reads Adobe Swatch Exchange version 1."),
            { std::to_string(major), std::to_string(minor) } });
    }
    // The count is checked against the room the file has for blocks before anything relies on it.
    const std::uint32_t count = file.u32();
    if (count > file.remaining() / kBlockHeaderSize) {
        return Refuse(Damaged(TW_TRANSLATE_NOOP("Message",
                                  "The palette file is damaged: it announces %1 blocks but has room for at most %2."),
            { std::to_string(count), std::to_string(file.remaining() / kBlockHeaderSize) }));
    }

    ImportedPalette palette;
    Conversions conversions;
    std::size_t blocks = 0;
    while (!file.atEnd()) {
        if (!file.has(kBlockHeaderSize))
            return Refuse(BlockPastEnd());
        const std::uint16_t type = file.u16();
        const std::uint32_t length = file.u32();
        if (!file.has(length))
            return Refuse(BlockPastEnd());
        const std::string_view data = file.take(length);
        ++blocks;
        if (type == kColorEntry) {
            EntryRead read = ReadColorEntry(data, conversions);
            if (!read.entry)
                return Refuse(std::move(read.error));
            if (palette.entries.size() == kMaxPaletteEntries)
                return Refuse(palette_reading::TooManyColors());
            palette.entries.push_back(std::move(*read.entry));
        } else if (type == kGroupStart) {
            // Groups are flattened; their names go nowhere, but must fit their block like any other.
            Cursor group(data);
            if (!ReadName(group))
                return Refuse(EntryPastBlock());
        }
    }
    if (blocks < count) {
        return Refuse(Damaged(TW_TRANSLATE_NOOP("Message",
                                  "The palette file is damaged: it ends after %1 of the %2 blocks it announces."),
            { std::to_string(blocks), std::to_string(count) }));
    }

    AddNote(palette.notes, TW_TRANSLATE_NOOP("Message", "Colors converted from CMYK to RGB: %1."), conversions.cmyk);
    AddNote(palette.notes, TW_TRANSLATE_NOOP("Message", "Colors converted from Lab to RGB: %1."), conversions.lab);
    AddNote(palette.notes, TW_TRANSLATE_NOOP("Message", "Colors converted from gray to RGB: %1."), conversions.gray);
    AddNote(palette.notes,
        TW_TRANSLATE_NOOP("Message", "Lab colors beyond what RGB can show, brought to the closest RGB color: %1."),
        conversions.outsideSrgb);
    return Finish(std::move(palette));
}

std::string WriteAsePalette(std::span<const PaletteEntry> entries)
{
    std::string out(kSignature);
    AppendBigEndian(out, 1, 2);
    AppendBigEndian(out, 0, 2);
    AppendBigEndian(out, static_cast<std::uint32_t>(entries.size()), 4);
    for (const PaletteEntry& entry : entries) {
        const std::u16string name = NameToUtf16(entry.name);
        const std::size_t units = name.size() + 1;
        AppendBigEndian(out, kColorEntry, 2);
        AppendBigEndian(out, static_cast<std::uint32_t>(2 + units * 2 + 4 + 3 * 4 + 2), 4);
        AppendBigEndian(out, static_cast<std::uint32_t>(units), 2);
        for (const char16_t unit : name)
            AppendBigEndian(out, unit, 2);
        AppendBigEndian(out, 0, 2);
        out += "RGB ";
        const Rgb rgb = SplitColor(entry.color);
        for (const int channel : { rgb.red, rgb.green, rgb.blue })
            AppendBigEndian(out, std::bit_cast<std::uint32_t>(static_cast<float>(channel) / 255.0F), 4);
        AppendBigEndian(out, kNormalColor, 2);
    }
    return out;
}

} // namespace tw::core
