/*
 * Checks palette reading and writing for GIMP .gpl text, Adobe Swatch Exchange (ASE) binary files
 * and hex-code lists, and checks the CSS and design-token JSON outputs, which can only be written.
 * Small helpers build ASE bytes by hand, apart from the program's writer, so written files can be
 * compared byte for byte and damaged files can be made on purpose. A separate Lab-to-sRGB routine
 * checks the colour conversion. Parameterised suites pair each bad input with the exact refusal
 * text the reader must return. Later tests cover finding the format by content and by file name,
 * size limits, and fitting imported entries into the forty boxes and exporting them again.
 */
#include "core/PaletteFormats.h"
#include "core/ColorSpaces.h"
#include "core/CssColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tw::core {

// GoogleTest finds this overload by argument-dependent lookup because it sits in tw::core beside
// PaletteEntry. Failure messages then show the channels and the name instead of raw bytes.
void PrintTo(const PaletteEntry& entry, std::ostream* os)
{
    const Rgb rgb = SplitColor(entry.color);
    *os << "(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << " \"" << entry.name << "\")";
}

namespace {

    using namespace std::string_literals;
    using Entries = std::vector<PaletteEntry>;

    // Collects each message's text in order, so a list of notes can be compared with EXPECT_EQ
    // against plain strings.
    std::vector<std::string> Texts(const std::vector<Message>& messages)
    {
        std::vector<std::string> texts;
        for (const Message& message : messages)
            texts.push_back(message.text());
        return texts;
    }

    // Keeps the colours in their order and drops the names, for checks that concern colour values
    // only.
    std::vector<ColorValue> Colors(const Entries& entries)
    {
        std::vector<ColorValue> colors;
        for (const PaletteEntry& entry : entries)
            colors.push_back(entry.color);
        return colors;
    }

    // Gives a copy with every name cleared. This is the expected read-back for a format that
    // stores no names.
    Entries Unnamed(const Entries& entries)
    {
        Entries unnamed = entries;
        for (PaletteEntry& entry : unnamed)
            entry.name.clear();
        return unnamed;
    }

    // Adobe Swatch Exchange bytes built from the format's description: big-endian numbers, UTF-16 names whose
    // length counts the terminating zero, blocks of a type, a length and their data.
    std::string U16(unsigned value)
    {
        // Writes the high byte first, so 0x1234 becomes the bytes 0x12, 0x34. Only the low 16 bits
        // of value survive.
        return { static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF) };
    }

    std::string U32(std::uint32_t value)
    {
        // Writes two big-endian halves, upper first: 0x00010002 becomes 00 01 00 02.
        return U16(value >> 16) + U16(value & 0xFFFF);
    }

    std::string F32(float value)
    {
        // bit_cast reuses the float's IEEE 754 bit pattern without any numeric conversion, so 1.0F
        // is written as 3F 80 00 00.
        return U32(std::bit_cast<std::uint32_t>(value));
    }

    std::string AseName(std::u16string_view name)
    {
        // The count is taken in UTF-16 code units plus one for the terminator. For u"Red" the
        // bytes are a count of 4, six bytes of name and two zero bytes. A surrogate pair counts as
        // two units because the loop walks code units, not characters.
        std::string bytes = U16(static_cast<unsigned>(name.size() + 1));
        for (const char16_t unit : name)
            bytes += U16(unit);
        return bytes + U16(0);
    }

    // A block is a 16-bit type, a 32-bit byte length and then the data. A block with no data is
    // therefore exactly six bytes long.
    std::string Block(unsigned type, std::string_view data)
    {
        return U16(type) + U32(static_cast<std::uint32_t>(data.size())) + std::string(data);
    }

    // A colour's data is its name, a four-byte model tag, one float per value and a trailing
    // 16-bit field that is always written as 2.
    std::string ColorData(std::u16string_view name, std::string_view model, std::initializer_list<float> values)
    {
        // The model is copied byte for byte, so callers pass tags already padded to four bytes,
        // such as "RGB " and "LAB ".
        std::string data = AseName(name) + std::string(model);
        for (const float value : values)
            data += F32(value);
        return data + U16(2);
    }

    std::string ColorBlock(std::u16string_view name, std::string_view model, std::initializer_list<float> values)
    {
        // In these helpers, type 0x0001 is a colour, 0xC001 starts a group and 0xC002 ends one.
        return Block(0x0001, ColorData(name, model, values));
    }

    std::string GroupStart(std::u16string_view name)
    {
        // A group start carries only its name, with no model or values.
        return Block(0xC001, AseName(name));
    }

    // A group end has no data, so it is just the six bytes of type and zero length.
    const std::string kGroupEnd = Block(0xC002, "");

    // The header is "ASEF", version 1.0 as two 16-bit parts, then a 32-bit block count. Passing
    // count overrides the real number of blocks, so a file can announce more or fewer blocks than
    // it holds.
    std::string AseFile(const std::vector<std::string>& blocks, std::optional<std::uint32_t> count = std::nullopt)
    {
        std::string bytes = "ASEF" + U16(1) + U16(0) + U32(count.value_or(static_cast<std::uint32_t>(blocks.size())));
        for (const std::string& block : blocks)
            bytes += block;
        return bytes;
    }

    // D50 Lab to 8-bit sRGB from the CIE formulas, Bradford's D50-to-D65 matrix and sRGB's matrix and curve, as
    // published, apart from the program's own colour maths.
    Rgb ExpectedLab(double lightness, double a, double b)
    {
        // These are the exact CIE fractions. Their product kappa * epsilon is 216/27 = 8, the
        // lightness where the cube curve takes over from the linear segment.
        const double epsilon = 216.0 / 24389.0;
        const double kappa = 24389.0 / 27.0;
        // For L = 50, a = 20, b = -30 this gives fy = 66/116 ≈ 0.569, fx ≈ 0.609 and fz ≈ 0.719.
        const double fy = (lightness + 16.0) / 116.0;
        const double fx = fy + a / 500.0;
        const double fz = fy - b / 200.0;
        // Cubes f when the cube is above epsilon. Otherwise it uses the linear segment that CIE
        // defines for very dark values.
        const auto inverse = [&](double f) { return f * f * f > epsilon ? f * f * f : (116.0 * f - 16.0) / kappa; };
        // X and Z are scaled by the D50 white point, while Y is taken straight from the lightness
        // because the white point's Y is 1.
        const double xyz50[3] { 0.96422 * inverse(fx), lightness > kappa * epsilon ? fy * fy * fy : lightness / kappa,
            0.82521 * inverse(fz) };
        const double bradford[3][3] { { 0.9555766, -0.0230393, 0.0631636 }, { -0.0282895, 1.0099416, 0.0210077 },
            { 0.0122982, -0.0204830, 1.3299098 } };
        const double toSrgb[3][3] { { 3.2404542, -1.5371385, -0.4985314 }, { -0.9692660, 1.8760108, 0.0415560 },
            { 0.0556434, -0.2040259, 1.0572252 } };
        double xyz65[3] {};
        double linear[3] {};
        // Two matrix products are applied in turn: D50 XYZ to D65 XYZ, then D65 XYZ to linear
        // sRGB.
        for (int i = 0; i < 3; ++i)
            xyz65[i] = bradford[i][0] * xyz50[0] + bradford[i][1] * xyz50[1] + bradford[i][2] * xyz50[2];
        for (int i = 0; i < 3; ++i)
            linear[i] = toSrgb[i][0] * xyz65[0] + toSrgb[i][1] * xyz65[1] + toSrgb[i][2] * xyz65[2];
        int channels[3] {};
        for (int i = 0; i < 3; ++i) {
            // This is the sRGB transfer curve: linear up to 0.0031308, a 1/2.4 power above it.
            const double v = linear[i] <= 0.0031308 ? 12.92 * linear[i] : 1.055 * std::pow(linear[i], 1 / 2.4) - 0.055;
            // A channel outside 0..1 fails the check instead of being clamped, so a reference
            // value can never hide a gamut problem. Colours outside sRGB are checked against the
            // CSS parser instead.
            EXPECT_TRUE(v >= 0.0 && v <= 1.0) << "the test's Lab colour should lie inside sRGB";
            channels[i] = static_cast<int>(std::lround(v * 255.0));
        }
        return { channels[0], channels[1], channels[2] };
    }

    // Allows one step per channel, because the program's own colour maths may round a value to the
    // neighbouring integer.
    void ExpectNear(ColorValue actual, Rgb expected)
    {
        const Rgb rgb = SplitColor(actual);
        EXPECT_NEAR(rgb.red, expected.red, 1);
        EXPECT_NEAR(rgb.green, expected.green, 1);
        EXPECT_NEAR(rgb.blue, expected.blue, 1);
    }

    // Names in several scripts, one outside the Basic Multilingual Plane (a surrogate pair in UTF-16), one with
    // blanks inside, and none at all.
    const Entries kNamedEntries {
        { MakeColor(252, 233, 79), "Butter 1" },
        { MakeColor(0, 0, 0), "" },
        { MakeColor(255, 255, 255), "Grün – très clair" },
        { MakeColor(1, 2, 3), "藍色" },
        { MakeColor(255, 128, 0), "🎨 Orange 🎨" },
        { MakeColor(10, 20, 30), "two  inner  spaces" },
    };

    // Every channel value 0..255 in each channel, so that a format's quantisation loses none of them.
    Entries EveryChannelValue()
    {
        // Red rises from 0 to 255 while green falls. Blue steps by 7 modulo 256, and since 7 and
        // 256 share no factor, blue also takes every value exactly once.
        Entries entries;
        for (int c = 0; c < 256; ++c)
            entries.push_back({ MakeColor(c, 255 - c, (c * 7) % 256), {} });
        return entries;
    }

    TEST(PaletteFormats, WritableAndReadableFormatsGiveBackWhatTheyWrote)
    {
        // Formats that can only be written are skipped, because nothing could read them back.
        for (const PaletteFormat format : kPaletteFormats) {
            if (!CanReadPaletteFormat(format))
                continue;
            SCOPED_TRACE(std::string(PaletteFileExtension(format)));
            // Of the readable formats, only the hex list drops names, so its expected result is
            // the unnamed copy.
            const bool keepsNames = format != PaletteFormat::HexList;
            // The file name carries the format's own extension, so detection by name agrees with
            // detection by content.
            const std::string fileName = "palette." + std::string(PaletteFileExtension(format));
            for (const Entries& entries : { kNamedEntries, EveryChannelValue() }) {
                const std::string bytes = WritePaletteFile(format, entries, "My Palette");
                const PaletteRead read = ReadPaletteFile(bytes, fileName);
                ASSERT_TRUE(read.palette) << read.error.text();
                EXPECT_EQ(read.palette->entries, keepsNames ? entries : Unnamed(entries));
                // Writer output needs no colour conversion, so reading it back must produce no
                // notes.
                EXPECT_TRUE(read.palette->notes.empty());
                // Only .gpl stores a title; the other formats read back with an empty one.
                EXPECT_EQ(read.palette->title, format == PaletteFormat::Gpl ? "My Palette" : "");
            }
        }
    }

    TEST(PaletteFormats, GplIsWrittenAsGimpWritesIt)
    {
        // The third name has blanks at both ends and line breaks inside, to check that no name can
        // split a line of the file.
        const Entries entries { { MakeColor(252, 233, 79), "Butter 1" }, { MakeColor(0, 0, 0), "" },
            { MakeColor(78, 154, 6), " line\nbreak\r " } };
        // Channels are right-aligned in three columns and a tab precedes each name. An unnamed
        // colour has no tab. Breaks inside a name become single spaces and blanks at its ends are
        // trimmed. The title loses its trailing line break.
        EXPECT_EQ(WriteGplPalette(entries, "Tango\n"),
            "GIMP Palette\n"
            "Name: Tango\n"
            "Columns: 5\n"
            "#\n"
            "252 233  79\tButter 1\n"
            "  0   0   0\n"
            " 78 154   6\tline break\n");
        // An empty title gives no Name line, and an empty palette leaves only the header lines.
        EXPECT_EQ(WriteGplPalette({}, ""), "GIMP Palette\nColumns: 5\n#\n");
    }

    // Files as GIMP, Inkscape, Krita and hand editing leave them.
    struct GplCase {
        const char* label;
        std::string text;
        Entries entries;
        const char* title = "";
    };

    // Prints only the label, so a failing parameter is named readably instead of dumped as bytes.
    void PrintTo(const GplCase& c, std::ostream* os)
    {
        *os << c.label;
    }

    class GplTolerance : public testing::TestWithParam<GplCase> { };
    TEST_P(GplTolerance, Reads)
    {
        // Calls the .gpl reader directly, so format detection plays no part in these cases.
        const PaletteRead read = ReadGplPalette(GetParam().text);
        ASSERT_TRUE(read.palette) << read.error.text();
        EXPECT_EQ(read.palette->entries, GetParam().entries);
        EXPECT_EQ(read.palette->title, GetParam().title);
    }
    // A UTF-8 byte order mark and CRLF line ends are accepted. Blanks after the numbers give no
    // name. Numbers after the third become part of the name ("2 3"). Leading zeros ("007") are
    // read as decimal, and tabs separate like spaces. Headers may appear after colour lines, where
    // a later Name line sets the title. With Channels: RGBA the fourth number is taken as alpha,
    // not as a name. Each invalid UTF-8 byte becomes U+FFFD, so the two-byte "\xC0\xAF" gives two
    // replacement characters.
    INSTANTIATE_TEST_SUITE_P(Gpl, GplTolerance,
        testing::Values(GplCase { "headers_and_comment",
                            "GIMP Palette\nName: Tango Icon Theme\nColumns: 3\n#\n252 233  79\tButter 1\n",
                            { { MakeColor(252, 233, 79), "Butter 1" } }, "Tango Icon Theme" },
            GplCase { "crlf_bom_blank_lines", "\xEF\xBB\xBFGIMP Palette\r\n\r\nName: X\r\n\r\n1 2 3\tOne\r\n\r\n",
                { { MakeColor(1, 2, 3), "One" } }, "X" },
            GplCase { "missing_names_and_spaces_in_names",
                "GIMP Palette\n  8   8   8\n 68  44  44 \t \n255 0 0 dark  red  (bright) \n",
                { { MakeColor(8, 8, 8), "" }, { MakeColor(68, 44, 44), "" },
                    { MakeColor(255, 0, 0), "dark  red  (bright)" } } },
            GplCase { "names_that_look_like_comments_or_numbers",
                "GIMP Palette\n255 255 255\t#FFFFFF - White\n1 1 1 2 3\n",
                { { MakeColor(255, 255, 255), "#FFFFFF - White" }, { MakeColor(1, 1, 1), "2 3" } } },
            GplCase { "indented_comments_and_magic_with_trailing_blanks",
                "GIMP Palette \t\n   # a comment\n\t#\n007\t008\t009\n", { { MakeColor(7, 8, 9), "" } } },
            GplCase { "unknown_headers_anywhere", "GIMP Palette\nColumns: 16\nVersion: 2\n1 1 1\nName: Late\n",
                { { MakeColor(1, 1, 1), "" } }, "Late" },
            GplCase { "rgba_channels", "GIMP Palette\nChannels: RGBA\n10 20 30 128 Half\n1 2 3 4\n",
                { { MakeColor(10, 20, 30), "Half" }, { MakeColor(1, 2, 3), "" } } },
            GplCase { "invalid_utf8_in_names", "GIMP Palette\n1 2 3 caf\xE9 \xC0\xAF!\n",
                { { MakeColor(1, 2, 3), "caf\uFFFD \uFFFD\uFFFD!" } } },
            GplCase { "no_final_line_break", "GIMP Palette\n4 5 6", { { MakeColor(4, 5, 6), "" } } }));

    // Each case has a label for test output, the raw input, and the exact error text the reader
    // must give.
    struct RefusalCase {
        const char* label;
        std::string bytes;
        std::string error;
    };

    void PrintTo(const RefusalCase& c, std::ostream* os)
    {
        *os << c.label;
    }

    // %1 is filled with the line number by FillArguments; lines are counted from 1.
    constexpr const char* kGplLineRefusal
        = "Line %1 of the palette file is not a color: a color line starts with three "
          "whole numbers from 0 to 255 (red, green, blue).";

    std::string GplLine(int number)
    {
        return FillArguments(kGplLineRefusal, { std::to_string(number) });
    }

    class GplRefusal : public testing::TestWithParam<RefusalCase> { };
    // Besides the text, every refusal must carry the exclamation icon, unlike the information icon
    // used for notes.
    TEST_P(GplRefusal, SaysWhy)
    {
        const PaletteRead read = ReadGplPalette(GetParam().bytes);
        EXPECT_FALSE(read.palette);
        EXPECT_EQ(read.error.text(), GetParam().error);
        EXPECT_EQ(read.error.icon, MessageIcon::Exclamation);
    }
    INSTANTIATE_TEST_SUITE_P(Gpl, GplRefusal,
        testing::Values(
            RefusalCase { "empty_file", "", "The file is not a GIMP palette: its first line is not \"GIMP Palette\"." },
            RefusalCase { "other_first_line", "JASC-PAL\n0100\n1\n1 2 3\n",
                "The file is not a GIMP palette: its first line is not \"GIMP Palette\"." },
            RefusalCase { "magic_not_first", "\nGIMP Palette\n1 2 3\n",
                "The file is not a GIMP palette: its first line is not \"GIMP Palette\"." },
            RefusalCase { "no_colors", "GIMP Palette\nName: Empty\n#\n", "The palette file holds no colors." },
            RefusalCase { "above_255", "GIMP Palette\n1 2 3\n\n256 0 0\n", GplLine(4) },
            RefusalCase { "negative", "GIMP Palette\n-1 0 0\n", GplLine(2) },
            RefusalCase { "two_numbers", "GIMP Palette\n#\n12 34\n", GplLine(3) },
            RefusalCase { "glued_name", "GIMP Palette\n1 2 3x\n", GplLine(2) },
            RefusalCase { "hex_code", "GIMP Palette\nff 00 00\n", GplLine(2) },
            RefusalCase { "digits_past_int", "GIMP Palette\n99999999999999999999 0 0\n", GplLine(2) },
            RefusalCase { "alpha_missing", "GIMP Palette\nChannels: RGBA\n1 2 3\n", GplLine(3) }));

    // Every palette GIMP ships (Debian's gimp-data) is read as it is: as many colours as it has colour lines,
    // names and titles kept, and written and read again unchanged.
    TEST(PaletteFormats, ReadsThePalettesGimpShips)
    {
        // The test depends on a system folder and skips itself where that folder is not installed.
        const std::filesystem::path folder = "/usr/share/gimp/2.0/palettes";
        if (!std::filesystem::is_directory(folder))
            GTEST_SKIP() << folder << " is missing: the gimp-data package provides it";
        std::size_t files = 0;
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            if (item.path().extension() != ".gpl")
                continue;
            SCOPED_TRACE(item.path().string());
            ++files;
            // Opening in binary mode keeps any CR bytes, so the reader sees the file exactly as it
            // is stored.
            std::ifstream stream(item.path(), std::ios::binary);
            const std::string bytes { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
            std::size_t colorLines = 0;
            std::size_t start = 0;
            // Counts lines whose first non-blank character is a digit, as an estimate that does
            // not use the reader. Only lines that end with '\n' are counted, because the loop
            // stops at the last line break.
            for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::size_t first = bytes.find_first_not_of(" \t", start);
                // The check first < end is also false when find_first_not_of returns npos, so a
                // blank last stretch counts nothing.
                colorLines += first < end && bytes[first] >= '0' && bytes[first] <= '9' ? 1 : 0;
            }
            const PaletteRead read = ReadPaletteFile(bytes, item.path().filename().string());
            ASSERT_TRUE(read.palette) << read.error.text();
            EXPECT_EQ(read.palette->entries.size(), colorLines);
            EXPECT_FALSE(read.palette->title.empty());
            // Writing and reading each shipped palette again must keep every entry and the title
            // unchanged.
            const PaletteRead again = ReadGplPalette(WriteGplPalette(read.palette->entries, read.palette->title));
            ASSERT_TRUE(again.palette);
            EXPECT_EQ(again.palette->entries, read.palette->entries);
            EXPECT_EQ(again.palette->title, read.palette->title);
        }
        // Makes sure the loop ran at all, so an empty folder cannot pass without checking
        // anything.
        EXPECT_GT(files, 0U);

        // Each sample names a shipped file, the index of an entry in it, and the entry and title
        // expected there.
        struct Sample {
            const char* file;
            std::size_t index;
            PaletteEntry entry;
            const char* title;
        };
        // The samples cover a plain name, a colour without a name, a name that looks like a hex
        // comment, and a name that contains numbers.
        const Sample samples[] {
            { "Tango.gpl", 0, { MakeColor(252, 233, 79), "Butter 1" }, "Tango Icon Theme" },
            { "Bears.gpl", 1, { MakeColor(68, 44, 44), "" }, "Bears" },
            { "Visibone.gpl", 0, { MakeColor(255, 255, 255), "#FFFFFF - White" }, "Visibone" },
            { "Named_Colors.gpl", 1, { MakeColor(248, 248, 255), "ghost white (248 248 255)" }, "Named Colors" },
        };
        for (const Sample& sample : samples) {
            std::ifstream stream(folder / sample.file, std::ios::binary);
            const std::string bytes { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
            const PaletteRead read = ReadGplPalette(bytes);
            ASSERT_TRUE(read.palette) << sample.file << ": " << read.error.text();
            ASSERT_GT(read.palette->entries.size(), sample.index);
            EXPECT_EQ(read.palette->entries[sample.index], sample.entry) << sample.file;
            EXPECT_EQ(read.palette->title, sample.title);
        }
    }

    TEST(PaletteFormats, AseIsWrittenAsTheFormatDescribesIt)
    {
        // 51/255 is exactly 0.2. The emoji lies outside the Basic Multilingual Plane, so it must
        // be written as the surrogate pair D83C DFA8.
        const Entries entries { { MakeColor(255, 128, 0), "Orange" }, { MakeColor(0, 0, 51), "" },
            { MakeColor(1, 2, 3), "a🎨" } };
        // Each channel is written as a float c/255 under the model "RGB ", and names are written
        // in UTF-16 with their counted terminator.
        EXPECT_EQ(WriteAsePalette(entries),
            AseFile({ ColorBlock(u"Orange", "RGB ", { 1.0F, 128 / 255.0F, 0.0F }),
                ColorBlock(u"", "RGB ", { 0.0F, 0.0F, 0.2F }),
                ColorBlock(u"a\xD83C\xDFA8", "RGB ", { 1 / 255.0F, 2 / 255.0F, 3 / 255.0F }) }));
    }

    // A file as an Adobe program exports it: a loose colour, then a group with one colour of each model.
    TEST(PaletteFormats, AseGroupsAreFlattenedAndOtherModelsConverted)
    {
        const std::string bytes = AseFile({
            ColorBlock(u"Loose", "RGB ", { 1.0F, 0.5F, 0.0F }),
            GroupStart(u"Brand"),
            ColorBlock(u"Ink", "CMYK", { 0.0F, 0.5F, 1.0F, 0.2F }),
            ColorBlock(u"Clay", "LAB ", { 0.5F, 20.0F, -30.0F }),
            ColorBlock(u"Moss", "LAB ", { 0.8F, -10.0F, 40.0F }),
            ColorBlock(u"Mid", "Gray", { 0.5F }),
            kGroupEnd,
            ColorBlock(u"Vivid", "LAB ", { 0.5F, 127.0F, -128.0F }),
        });
        const PaletteRead read = ReadAsePalette(bytes);
        ASSERT_TRUE(read.palette) << read.error.text();
        const Entries& entries = read.palette->entries;
        ASSERT_EQ(entries.size(), 6U);
        const char* names[] { "Loose", "Ink", "Clay", "Moss", "Mid", "Vivid" };
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].name, names[i]);
        // 0.5 × 255 = 127.5, which is expected to round up to 128.
        EXPECT_EQ(SplitColor(entries[0].color), (Rgb { 255, 128, 0 }));
        // (1 - c)(1 - k) in each channel: 0.8, 0.4 and 0 of 255.
        EXPECT_EQ(SplitColor(entries[1].color), (Rgb { 204, 102, 0 }));
        // Lab lightness is stored as a fraction and scaled by 100 (0.5 becomes 50), while a and b
        // are used as they stand.
        ExpectNear(entries[2].color, ExpectedLab(50.0, 20.0, -30.0));
        ExpectNear(entries[3].color, ExpectedLab(80.0, -10.0, 40.0));
        // A gray value of 0.5 becomes 128 in all three channels, the same rounding as in the RGB
        // case.
        EXPECT_EQ(SplitColor(entries[4].color), (Rgb { 128, 128, 128 }));
        // Beyond sRGB, the colour is mapped into it exactly as the same colour typed as a CSS code.
        const CssParse css = ParseCssColor("lab(50 127 -128)");
        // clipped confirms that this colour really lies outside sRGB, so the comparison that
        // follows exercises the mapping.
        ASSERT_TRUE(css.color && css.clipped);
        EXPECT_EQ(SplitColor(entries[5].color), *css.color);
        // There is one note per source model with its count, then one for clipped colours. Vivid
        // counts among the three Lab colours as well as in the clipping note.
        EXPECT_EQ(Texts(read.palette->notes),
            (std::vector<std::string> { "Colors converted from CMYK to RGB: 1.", "Colors converted from Lab to RGB: 3.",
                "Colors converted from gray to RGB: 1.",
                "Lab colors beyond what RGB can show, brought to the closest RGB color: 1." }));
        // Conversion notes carry the information icon, while refusals carry the exclamation icon.
        EXPECT_EQ(read.palette->notes.front().icon, MessageIcon::Information);
    }

    TEST(PaletteFormats, AseNamesComeFromUtf16WithBadSurrogatesReplaced)
    {
        // Each case pairs a UTF-16 name as stored in the file with the UTF-8 text expected after
        // reading.
        struct Case {
            std::u16string name;
            const char* utf8;
        };
        const Case cases[] {
            { u"Grün 藍", "Grün 藍" },
            { u"\xD83C\xDFA8!", "🎨!" },
            { u"\xD83Cx", "\uFFFDx" }, // a high surrogate without its low one
            { u"x\xD83C", "x\uFFFD" }, // ... at the end
            { u"\xDFA8\xD83C", "\uFFFD\uFFFD" }, // the pair the wrong way round
            { std::u16string(u"ab\0cd", 5), "ab" }, // the first zero ends the name
            { u"", "" },
        };
        for (const Case& c : cases) {
            // Each name is put into one black RGB colour, so only the name decoding can differ
            // between cases.
            const PaletteRead read = ReadAsePalette(AseFile({ ColorBlock(c.name, "RGB ", { 0.0F, 0.0F, 0.0F }) }));
            ASSERT_TRUE(read.palette) << read.error.text();
            EXPECT_EQ(read.palette->entries.at(0).name, c.utf8);
        }
        // A name without its terminating zero is read to the end of its length all the same.
        const std::string unterminated = U16(2) + U16(u'h') + U16(u'i') + "RGB " + F32(0) + F32(0) + F32(0) + U16(2);
        const PaletteRead read = ReadAsePalette(AseFile({ Block(0x0001, unterminated) }));
        ASSERT_TRUE(read.palette) << read.error.text();
        EXPECT_EQ(read.palette->entries.at(0).name, "hi");
    }

    // What other writers do that the format allows: bytes left in a block after its colour, blocks of unknown
    // types, groups left out of the block count.
    TEST(PaletteFormats, AseToleratesWhatOtherWritersDo)
    {
        // Four zero bytes follow the colour's own data inside its block. The reader has to move on
        // by the block length, not by the number of bytes it parsed.
        const std::string padded = Block(0x0001, ColorData(u"Padded", "RGB ", { 0.0F, 1.0F, 0.0F }) + "\0\0\0\0"s);
        // The header announces 2 blocks although 5 follow, so reading has to continue to the end
        // of the file past the announced count. The unknown type 0x7777 must be skipped silently.
        const std::string bytes = AseFile(
            { GroupStart(u"G"), padded, Block(0x7777, "whatever"), kGroupEnd, ColorBlock(u"Last", "Gray", { 1.0F }) },
            2);
        const PaletteRead read = ReadAsePalette(bytes);
        ASSERT_TRUE(read.palette) << read.error.text();
        EXPECT_EQ(read.palette->entries,
            (Entries { { MakeColor(0, 255, 0), "Padded" }, { MakeColor(255, 255, 255), "Last" } }));
        // Values outside their range are clamped to it.
        const PaletteRead clamped = ReadAsePalette(AseFile({ ColorBlock(u"", "RGB ", { -0.5F, 2.0F, 0.5F }) }));
        ASSERT_TRUE(clamped.palette);
        EXPECT_EQ(SplitColor(clamped.palette->entries.at(0).color), (Rgb { 0, 255, 128 }));
    }

    class AseRefusal : public testing::TestWithParam<RefusalCase> { };
    TEST_P(AseRefusal, SaysWhy)
    {
        const PaletteRead read = ReadAsePalette(GetParam().bytes);
        EXPECT_FALSE(read.palette);
        EXPECT_EQ(read.error.text(), GetParam().error);
        EXPECT_EQ(read.error.icon, MessageIcon::Exclamation);
    }

    // kRed is 34 bytes: a 6-byte block head, a 10-byte name, a 4-byte model, 12 bytes of floats
    // and the 2-byte type field.
    const std::string kRed = ColorBlock(u"Red", "RGB ", { 1.0F, 0.0F, 0.0F });
    constexpr const char* kPastFile = "The palette file is damaged: a block runs past the end of the file.";
    constexpr const char* kPastBlock = "The palette file is damaged: a name or a color runs past the end of its block.";
    constexpr const char* kNotANumber = "The palette file is damaged: a color has a value that is not a number.";

    // In huge_count the 46-byte file leaves 34 bytes after its 12-byte header, and at least 6
    // bytes per block gives room for 5. huge_block_length uses a length near the 32-bit maximum.
    // cmyk_with_rgb_values fails because CMYK needs four values and only three are present. In
    // unprintable_model every byte outside printable ASCII is shown as '?'. A file with only
    // groups, or with no blocks, holds no colours.
    INSTANTIATE_TEST_SUITE_P(Ase, AseRefusal,
        testing::Values(RefusalCase { "not_ase", "GIMP Palette\n",
                            "The file is not an Adobe Swatch Exchange file: it does not begin with \"ASEF\"." },
            RefusalCase { "header_cut", "ASEF"s + U16(1), "The palette file is damaged: it ends within its header." },
            RefusalCase { "version_2", "ASEF"s + U16(2) + U16(0) + U32(0),
                "The swatch file has version 2.0; this program reads Adobe Swatch Exchange version 1." },
            RefusalCase { "huge_count", AseFile({ kRed }, 0xFFFFFFFF),
                "The palette file is damaged: it announces 4294967295 blocks but has room for at most 5." },
            RefusalCase { "fewer_blocks_than_counted", AseFile({ kRed }, 2),
                "The palette file is damaged: it ends after 1 of the 2 blocks it announces." },
            RefusalCase { "block_header_cut", AseFile({ kRed, U16(1) + U16(0) }, 1), kPastFile },
            RefusalCase { "block_past_file", AseFile({ kRed.substr(0, kRed.size() - 1) }), kPastFile },
            RefusalCase { "huge_block_length", AseFile({ U16(1) + U32(0xFFFFFFF0) + "RGB " }), kPastFile },
            RefusalCase { "name_past_block",
                AseFile({ Block(0x0001, U16(50) + U16(u'R') + U16(0) + "RGB " + F32(1) + F32(0) + F32(0) + U16(2)) }),
                kPastBlock },
            RefusalCase { "name_length_cut", AseFile({ Block(0x0001, "\0"s) }), kPastBlock },
            RefusalCase { "model_cut", AseFile({ Block(0x0001, AseName(u"R") + "RG") }), kPastBlock },
            RefusalCase {
                "values_cut", AseFile({ Block(0x0001, AseName(u"R") + "RGB " + F32(1) + F32(0)) }), kPastBlock },
            RefusalCase { "type_missing", AseFile({ Block(0x0001, AseName(u"R") + "RGB " + F32(1) + F32(0) + F32(0)) }),
                kPastBlock },
            RefusalCase { "cmyk_with_rgb_values",
                AseFile({ Block(0x0001, AseName(u"R") + "CMYK" + F32(1) + F32(0) + F32(0) + U16(2)) }), kPastBlock },
            RefusalCase { "group_name_past_block", AseFile({ Block(0xC001, U16(9) + U16(u'G')) }), kPastBlock },
            RefusalCase { "nan",
                AseFile({ ColorBlock(u"", "RGB ", { 0.0F, std::numeric_limits<float>::quiet_NaN(), 0.0F }) }),
                kNotANumber },
            RefusalCase { "infinity",
                AseFile({ ColorBlock(u"", "LAB ", { 0.5F, 0.0F, -std::numeric_limits<float>::infinity() }) }),
                kNotANumber },
            RefusalCase { "unknown_model", AseFile({ ColorBlock(u"", "HSB ", { 0.0F, 0.0F, 0.0F }) }),
                "The palette file holds a color in a color model this program does not know: \"HSB \"." },
            RefusalCase { "unprintable_model", AseFile({ ColorBlock(u"", "\x01Z\x7F\xFF", { 0.0F }) }),
                "The palette file holds a color in a color model this program does not know: \"?Z??\"." },
            RefusalCase {
                "only_groups", AseFile({ GroupStart(u"Empty"), kGroupEnd }), "The palette file holds no colors." },
            RefusalCase { "no_blocks", AseFile({}), "The palette file holds no colors." }));

    // A file cut short anywhere is refused: no beginning of it reads as a smaller palette.
    TEST(PaletteFormats, AseCutShortAnywhereIsRefused)
    {
        // The file has a group, an RGB colour, and a CMYK colour whose name is a surrogate pair,
        // so cuts land inside every kind of field.
        const std::string bytes
            = AseFile({ GroupStart(u"G"), kRed, ColorBlock(u"🎨", "CMYK", { 0, 0, 0, 1 }), kGroupEnd });
        // The whole file must read, so each failure below comes from the cut alone.
        ASSERT_TRUE(ReadAsePalette(bytes).palette);
        // Tries every proper prefix, from empty to one byte short. The header's block count makes
        // even a cut at a block boundary fail rather than read as a shorter palette.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const PaletteRead read = ReadAsePalette(bytes.substr(0, size));
            EXPECT_FALSE(read.palette) << size;
            EXPECT_FALSE(read.error.empty()) << size;
        }
    }

    TEST(PaletteFormats, HexListReadsCodesInTheirCommonForms)
    {
        // The text has a byte order mark, CRLF and LF line ends, comment lines starting with ';'
        // and '//', a blank line, and blanks around a code. Eight digits without '#' lose their
        // first two digits. Three-digit shorthand doubles each digit, so f80 becomes FF8800.
        const std::string text = "\xEF\xBB\xBF; Paint.NET palette\r\n"
                                 "FFFF8000\r\n"
                                 "#ff8000\n"
                                 "  FF8000  \n"
                                 "\n"
                                 "// shorthand\n"
                                 "#f80\n"
                                 "F80\n";
        const PaletteRead read = ReadHexListPalette(text);
        ASSERT_TRUE(read.palette) << read.error.text();
        EXPECT_EQ(Colors(read.palette->entries),
            (std::vector<ColorValue> { MakeColor(255, 128, 0), MakeColor(255, 128, 0), MakeColor(255, 128, 0),
                MakeColor(255, 136, 0), MakeColor(255, 136, 0) }));
        // The writer uses uppercase #RRGGBB, one per line, whatever form the code was read in.
        EXPECT_EQ(WriteHexListPalette(read.palette->entries), "#FF8000\n#FF8000\n#FF8000\n#FF8800\n#FF8800\n");
    }

    // %1 is the line number counted from 1, blank and comment lines included.
    constexpr const char* kHexLineRefusal
        = "Line %1 of the palette file is not a color: each line holds one hex code such as #FF8000 or #F80.";

    std::string HexLine(int number)
    {
        return FillArguments(kHexLineRefusal, { std::to_string(number) });
    }

    class HexListRefusal : public testing::TestWithParam<RefusalCase> { };
    TEST_P(HexListRefusal, SaysWhy)
    {
        const PaletteRead read = ReadHexListPalette(GetParam().bytes);
        EXPECT_FALSE(read.palette);
        EXPECT_EQ(read.error.text(), GetParam().error);
    }
    INSTANTIATE_TEST_SUITE_P(HexList, HexListRefusal,
        testing::Values(RefusalCase { "empty", "", "The palette file holds no colors." },
            RefusalCase { "comments_only", "; nothing\n// here\n\n", "The palette file holds no colors." },
            RefusalCase { "hash_comment", "#FF8000\n# my colors\n", HexLine(2) },
            RefusalCase { "five_digits", "\n\nFF800\n", HexLine(3) },
            RefusalCase { "eight_digits_with_hash", "#FF8000FF\n", HexLine(1) },
            RefusalCase { "not_hex", "#GG8000\n", HexLine(1) },
            RefusalCase { "two_codes", "#FF8000 #000000\n", HexLine(1) },
            RefusalCase { "named_code", "#FF8000 orange\n", HexLine(1) },
            RefusalCase { "css_function", "rgb(255 128 0)\n", HexLine(1) }));

    TEST(PaletteFormats, HostileSizesAreRefusedBeforeTheyCostMuch)
    {
        // The input is one byte over the limit and made only of line breaks. Each reader, and
        // ReadPaletteFile, must give the size message rather than a content error.
        const std::string tooLarge(kMaxPaletteFileBytes + 1, '\n');
        const std::string tooLargeText = "The file is too large to be a palette: palette files have at most 16 MiB.";
        EXPECT_EQ(ReadGplPalette(tooLarge).error.text(), tooLargeText);
        EXPECT_EQ(ReadAsePalette(tooLarge).error.text(), tooLargeText);
        EXPECT_EQ(ReadHexListPalette(tooLarge).error.text(), tooLargeText);
        EXPECT_EQ(ReadPaletteFile(tooLarge, "x.gpl").error.text(), tooLargeText);

        const std::string tooMany = "The palette file holds more than 100000 colors, more than any palette has.";
        std::string hexList;
        std::string gpl = "GIMP Palette\n";
        std::vector<std::string> blocks;
        // The <= bound builds kMaxPaletteEntries + 1 colours in each of the three readable
        // formats.
        for (std::size_t i = 0; i <= kMaxPaletteEntries; ++i) {
            hexList += "000\n";
            gpl += "0 0 0\n";
            // A Gray colour with an empty name is the shortest colour block: 20 bytes, 6 of them
            // the block head.
            blocks.push_back(ColorBlock(u"", "Gray", { 0.0F }));
        }
        EXPECT_EQ(ReadHexListPalette(hexList).error.text(), tooMany);
        EXPECT_EQ(ReadGplPalette(gpl).error.text(), tooMany);
        EXPECT_EQ(ReadAsePalette(AseFile(blocks)).error.text(), tooMany);
        // One fewer is a palette, if a long one.
        blocks.pop_back();
        const PaletteRead longest = ReadAsePalette(AseFile(blocks));
        ASSERT_TRUE(longest.palette) << longest.error.text();
        EXPECT_EQ(longest.palette->entries.size(), kMaxPaletteEntries);
    }

    TEST(PaletteFormats, CssUsesNamesAsPropertiesWhereTheyGiveOne)
    {
        // A name becomes a property by lowercasing, turning each run of other characters into one
        // '-' and trimming the ends; accented letters are kept. Colours without a usable name get
        // color-N, where N is the 1-based position. A property already used gets -2 appended.
        const Entries entries {
            { MakeColor(252, 233, 79), "Butter 1" }, { MakeColor(0, 0, 0), "" },
            { MakeColor(255, 255, 255), "  Grün / Très Clair! " },
            { MakeColor(1, 2, 3), "butter-1" }, // taken by the first: numbered on
            { MakeColor(4, 5, 6), "--- ***" }, // no slug: numbered by position
            { MakeColor(7, 8, 9), "Color 7" }, // takes the name the seventh entry would be given ...
            { MakeColor(10, 11, 12), "" }, // ... which then gets a suffix
        };
        // Values are written in lowercase #rrggbb, in the order of the entries.
        EXPECT_EQ(WriteCssPalette(entries),
            ":root {\n"
            "  --butter-1: #fce94f;\n"
            "  --color-2: #000000;\n"
            "  --grün-très-clair: #ffffff;\n"
            "  --butter-1-2: #010203;\n"
            "  --color-5: #040506;\n"
            "  --color-7: #070809;\n"
            "  --color-7-2: #0a0b0c;\n"
            "}\n");
        // An empty palette still gives an empty :root rule.
        EXPECT_EQ(WriteCssPalette({}), ":root {\n}\n");
    }

    TEST(PaletteFormats, DesignTokensAreEscapedJsonWithValidNames)
    {
        // Names keep their case and spaces and are escaped for JSON. A leading '$' is dropped, and
        // '.', '{' and '}' each become '-'. "$$$" leaves nothing and falls back to color-6. The
        // repeated "Butter 1" gets -2, and an invalid UTF-8 byte becomes U+FFFD.
        const Entries entries {
            { MakeColor(252, 233, 79), "Butter 1" },
            { MakeColor(0, 0, 0), "" },
            { MakeColor(255, 255, 255), "say \"hi\"\\\t\x01" },
            { MakeColor(1, 2, 3), "$brand.primary {x}" },
            { MakeColor(4, 5, 6), "Butter 1" },
            { MakeColor(7, 8, 9), "$$$" },
            { MakeColor(10, 11, 12), "bad \xFF utf-8" },
        };
        EXPECT_EQ(WriteDesignTokensPalette(entries),
            "{\n"
            "  \"Butter 1\": { \"$type\": \"color\", \"$value\": \"#fce94f\" },\n"
            "  \"color-2\": { \"$type\": \"color\", \"$value\": \"#000000\" },\n"
            "  \"say \\\"hi\\\"\\\\\\t\\u0001\": { \"$type\": \"color\", \"$value\": \"#ffffff\" },\n"
            "  \"brand-primary -x-\": { \"$type\": \"color\", \"$value\": \"#010203\" },\n"
            "  \"Butter 1-2\": { \"$type\": \"color\", \"$value\": \"#040506\" },\n"
            "  \"color-6\": { \"$type\": \"color\", \"$value\": \"#070809\" },\n"
            "  \"bad \uFFFD utf-8\": { \"$type\": \"color\", \"$value\": \"#0a0b0c\" }\n"
            "}\n");
        // An empty palette gives an empty JSON object.
        EXPECT_EQ(WriteDesignTokensPalette({}), "{\n}\n");
    }

    TEST(PaletteFormats, FormatsAreKnownByContentThenByName)
    {
        // byName is what the extension alone gives; byContent is what the first bytes alone give.
        // Hex lists have no signature, so their byContent is empty.
        struct Case {
            const char* fileName;
            std::string bytes;
            std::optional<PaletteFormat> byName;
            std::optional<PaletteFormat> byContent;
        };
        const std::string gpl = "GIMP Palette\n1 2 3\n";
        const std::string ase = AseFile({ kRed });
        // Extensions are matched without regard to case, and both .tokens.json and .tokens mean
        // design tokens. Only the last path part counts, so a folder named *.gpl gives no format.
        // GIMP content with a byte order mark and CRLF is still recognised inside a .txt file.
        const Case cases[] {
            { "/home/me/colors.gpl", gpl, PaletteFormat::Gpl, PaletteFormat::Gpl },
            { "SWATCHES.ASE", ase, PaletteFormat::Ase, PaletteFormat::Ase },
            { "list.hex", "#000\n", PaletteFormat::HexList, std::nullopt },
            { "list.Txt", "#000\n", PaletteFormat::HexList, std::nullopt },
            { "vars.css", ":root {}", PaletteFormat::Css, std::nullopt },
            { "design.tokens.json", "{}", PaletteFormat::DesignTokens, std::nullopt },
            { "design.tokens", "{}", PaletteFormat::DesignTokens, std::nullopt },
            { "gimp-saved-as.txt", "\xEF\xBB\xBFGIMP Palette\r\n1 2 3\r\n", PaletteFormat::HexList,
                PaletteFormat::Gpl },
            { "folder.gpl/palette", ase, std::nullopt, PaletteFormat::Ase },
            { "no-extension", "#000\n", std::nullopt, std::nullopt },
        };
        for (const Case& c : cases) {
            EXPECT_EQ(PaletteFormatForFileName(c.fileName), c.byName) << c.fileName;
            EXPECT_EQ(PaletteFormatOfContent(c.bytes), c.byContent) << c.fileName;
        }

        // Reading goes by the content first, then the name, then tries a hex list.
        EXPECT_EQ(Colors(ReadPaletteFile(gpl, "colors.txt").palette->entries), (std::vector { MakeColor(1, 2, 3) }));
        EXPECT_EQ(Colors(ReadPaletteFile(ase, "colors.hex").palette->entries), (std::vector { MakeColor(255, 0, 0) }));
        // A name without an extension falls back to reading as a hex list.
        EXPECT_EQ(Colors(ReadPaletteFile("fff\n", "colors").palette->entries), (std::vector { kWhite }));
        EXPECT_EQ(ReadPaletteFile("garbage", "colors.dat").error.text(),
            "The file is not a palette this program can open. It opens GIMP palettes (.gpl), Adobe Swatch Exchange "
            "files (.ase) and lists of hex codes (.hex, .txt).");
        // When the name says .gpl but the content does not match, the GIMP reader's own refusal is
        // returned rather than the general message.
        EXPECT_EQ(ReadPaletteFile("1 2 3\n", "colors.gpl").error.text(),
            "The file is not a GIMP palette: its first line is not \"GIMP Palette\".");
        EXPECT_EQ(ReadPaletteFile("#fff\n", "colors.hex").palette->entries.size(), 1U);
        // Names of formats that can only be written are refused by name, even though the content
        // would read as a hex list.
        for (const char* writeOnly : { "vars.css", "tokens.json" }) {
            EXPECT_EQ(ReadPaletteFile("#fff\n", writeOnly).error.text(),
                "Palettes in CSS and JSON files can be saved but not opened: the program does not read them.");
        }
        // Each format's own extension maps back to it, and CSS and design tokens are the only
        // formats that cannot be read.
        for (const PaletteFormat format : kPaletteFormats) {
            EXPECT_EQ(PaletteFormatForFileName("x." + std::string(PaletteFileExtension(format))), format);
            EXPECT_EQ(
                CanReadPaletteFormat(format), format != PaletteFormat::Css && format != PaletteFormat::DesignTokens);
        }
    }

    TEST(PaletteFormats, ImportsFitTheFortyBoxes)
    {
        // Entry i gets colour value i and name "n" + i, so both fields show where the entry
        // landed.
        const auto numbered = [](std::size_t count) {
            Entries entries;
            for (std::size_t i = 0; i < count; ++i)
                entries.push_back({ static_cast<ColorValue>(i), "n" + std::to_string(i) });
            return entries;
        };
        struct Case {
            std::size_t count;
            std::size_t filled;
            std::size_t leftOut;
        };
        // The cases sit around the limit of 40: up to 40 entries fill that many boxes, and the
        // rest are counted in leftOut.
        for (const Case c :
            { Case { 1, 1, 0 }, Case { 39, 39, 0 }, Case { 40, 40, 0 }, Case { 41, 40, 1 }, Case { 1000, 40, 960 } }) {
            const FittedPalette fitted = FitToPalette(numbered(c.count));
            EXPECT_EQ(fitted.leftOut, c.leftOut) << c.count;
            // Boxes past the filled ones must hold kEmptyColor and an empty name.
            for (std::size_t box = 0; box < fitted.palette.size(); ++box) {
                const bool filled = box < c.filled;
                EXPECT_EQ(fitted.palette[box], filled ? static_cast<ColorValue>(box) : kEmptyColor) << box;
                EXPECT_EQ(fitted.names[box], filled ? "n" + std::to_string(box) : "") << box;
            }
        }
    }

    TEST(PaletteFormats, ExportsTakeTheFilledBoxesInIndexOrderWithTheirNames)
    {
        Palette palette = EmptyPalette();
        PaletteNames names;
        // Boxes 0, 7 and 39 are filled. Box 8 has a name but no colour, so its name must be
        // dropped on export.
        palette[0] = MakeColor(1, 1, 1);
        palette[7] = MakeColor(7, 7, 7);
        names[7] = "Seven";
        names[8] = "named but empty";
        palette[39] = MakeColor(39, 39, 39);
        // Only filled boxes are exported, in index order, each with the name of its box.
        EXPECT_EQ(PaletteEntries(palette, names),
            (Entries { { MakeColor(1, 1, 1), "" }, { MakeColor(7, 7, 7), "Seven" }, { MakeColor(39, 39, 39), "" } }));
        // An empty grid exports no entries at all.
        EXPECT_EQ(PaletteEntries(EmptyPalette()), Entries {});
        const Palette defaults = DefaultPalette();
        // This holds only if every default box is filled, since empty boxes would be left out.
        EXPECT_EQ(Colors(PaletteEntries(defaults)), std::vector(defaults.begin(), defaults.end()));

        // The grid's own palette, with its gaps closed, comes back from a .gpl file into the first boxes.
        const FittedPalette fitted
            = FitToPalette(ReadGplPalette(WriteGplPalette(PaletteEntries(palette, names), "")).palette->entries);
        // After export and import the gaps are closed: box 0 holds (1,1,1), box 1 holds "Seven",
        // box 2 holds the colour from box 39, and box 3 is empty.
        EXPECT_EQ(fitted.names[1], "Seven");
        EXPECT_EQ(fitted.palette[2], MakeColor(39, 39, 39));
        EXPECT_EQ(fitted.palette[3], kEmptyColor);
    }

} // namespace
} // namespace tw::core
