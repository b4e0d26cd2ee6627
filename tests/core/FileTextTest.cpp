/*
 * Tests the file-text encoding, which writes a text as a two-digit key followed by numbers each
 * ended by a random letter, and its decoding, along with the palette's text form, the default
 * palette, the first-empty-box search and the colour text made of a digit and a value. Random
 * draws are scripted where an encoding must be predicted exactly, and taken from the system source
 * where encodings must differ yet decode alike. Malformed input is fed to the decoder and parsers
 * to show that they refuse, or return partial text, rather than fail.
 */
#include "core/FileText.h"
#include "core/PaletteText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <set>

namespace tw::core {
namespace {

    // Answers the scripted numbers in order, then 0.
    UnitRandom Scripted(std::deque<double> values)
    {
        // The deque is copied into the lambda, and mutable lets each call pop the front of that
        // copy.
        return [values]() mutable {
            // Once the script runs out every draw is 0, so an encoder asking for more draws still
            // gets a value in range.
            if (values.empty())
                return 0.0;
            const double next = values.front();
            values.pop_front();
            return next;
        };
    }

    // The draws that give one separator letter: its place in the alphabet, then its case.
    void AddSeparator(std::deque<double>& draws, char letter)
    {
        const bool capital = letter >= 'A' && letter <= 'Z';
        const int index = (capital ? letter - 'A' : letter - 'a');
        // The middle of the index-th of 26 equal slices of 0..1: 'k' gives 10.5 / 26 ≈ 0.404.
        draws.push_back((index + 0.5) / 26.0);
        // Capital and small take draws on opposite sides of one half.
        draws.push_back(capital ? 0.25 : 0.75);
    }

    // The draw that gives the key drawn / 2 (25..99 before halving).
    double KeyDraw(int drawn)
    {
        // The middle of one of 75 slots for 25..99: drawn 40 gives 15.5 / 75 ≈ 0.207, which halves
        // to key 20.
        return (drawn - 25 + 0.5) / 75.0;
    }

    TEST(FileText, TheWorkedEncodingAndItsDecoding)
    {
        // The key's draw comes first, then two draws for each of eight separators, one after the
        // key and one after each of the seven characters.
        std::deque<double> draws { KeyDraw(40) };
        for (const char letter : std::string("kQacXzbM"))
            AddSeparator(draws, letter);
        const std::string encoded = EncodeFileText("Pal 255", Scripted(draws));
        // Key 20, then seven numbers, each followed by the scripted letter in order.
        EXPECT_EQ(encoded, "20k33Q32a28c9X84z72b54M");
        EXPECT_EQ(DecodeFileText(encoded), "Pal 255");
    }

    TEST(FileText, KeyIsHalfTheDrawRoundedToEvenAndStaysIn12To50)
    {
        // 25 / 2 = 12.5 rounds to 12 and 27 / 2 = 13.5 to 14, both to even; 99 gives 49.5 and so
        // 50.
        const std::pair<int, std::string> halves[] = { { 25, "12" }, { 27, "14" }, { 98, "49" }, { 99, "50" } };
        for (const auto& [drawn, key] : halves)
            EXPECT_EQ(EncodeFileText("", Scripted({ KeyDraw(drawn) })).substr(0, 2), key) << drawn;

        // Edge draws: 0, just under 1, exactly 1, far above 1, negative and NaN, then a sweep of
        // 0..1 in thousandths.
        std::vector<double> draws { 0.0, std::nextafter(1.0, 0.0), 1.0, 7.5, -0.5,
            std::numeric_limits<double>::quiet_NaN() };
        for (int i = 0; i < 1000; ++i)
            draws.push_back(i / 1000.0);
        for (const double u : draws) {
            // The same draw serves for the key, the letter and its case.
            const std::string encoded = EncodeFileText("x", Scripted({ u, u, u }));
            // stoi reads the leading digits and stops at the first separator letter.
            const int key = std::stoi(encoded);
            EXPECT_GE(key, 12) << u;
            EXPECT_LE(key, 50) << u;
            // A key of 12..50 always has two digits, so index 2 must hold the first separator.
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(encoded[2]))) << u;
            EXPECT_EQ(DecodeFileText(encoded), "x") << u;
        }
    }

    TEST(FileText, EveryEncodingDiffersAndDecodesAlike)
    {
        const std::string plain = BuildPaletteText(DefaultPalette());
        const UnitRandom random = SystemUnitRandom();
        std::set<std::string> encodings;
        for (int i = 0; i < 20; ++i) {
            const std::string encoded = EncodeFileText(plain, random);
            EXPECT_EQ(DecodeFileText(encoded), plain);
            encodings.insert(encoded);
        }
        // Twenty system-random encodings of the same text must all be different.
        EXPECT_EQ(encodings.size(), 20u);
    }

    TEST(FileText, EveryByteSurvivesTheRoundTrip)
    {
        std::string plain;
        // Every byte value from 0 to 255, NUL included.
        for (int code = 0; code < 256; ++code)
            plain += static_cast<char>(static_cast<unsigned char>(code));
        EXPECT_EQ(DecodeFileText(EncodeFileText(plain, SystemUnitRandom())), plain);
    }

    TEST(FileText, GarbageDecodesToSomeTextWithoutFailing)
    {
        // With key 20 a number n decodes to the code n + 20, so 33 gives '5' and -20 gives NUL; a
        // code outside 0..255, or any malformed number, empties the whole result.
        const std::pair<std::string, std::string> cases[] = {
            { "", "" },
            { "20k", "" },
            { "20k33", "5" }, // the last separator may be missing
            { "20k33Q32a", "55" },
            { "Pal 1 2 3", "" }, // a plain text is no encoding
            { "abc", "" },
            { "k33Q", "" }, // no key
            { "20kQ", "" }, // an empty number
            { "20k3-3Q", "" }, // a minus inside a number
            { "20k--3Q", "" },
            { "20k300Q", "" }, // code 320
            { "20k-21Q", "" }, // code -1
            { "20k-20Q", std::string(1, '\0') },
            { "20k9999999999999999999999Q", "" }, // would overflow
            { "99999999999k1Q", "" },
            { "-999999999k1Q", "" },
        };
        // The decoder returns text in every case; there is no error value to check.
        for (const auto& [encoded, plain] : cases)
            EXPECT_EQ(DecodeFileText(encoded), plain) << encoded;
    }

    TEST(FileText, OneLineFilesDecodeTheirLine)
    {
        // A single line decodes as that line alone, and no lines give an empty text.
        EXPECT_EQ(DecodeFileLines({ "20k33Q32a28c9X84z72b54M" }), "Pal 255");
        EXPECT_EQ(DecodeFileLines({}), "");
    }

    TEST(PaletteText, DefaultPaletteMatchesItsGrid)
    {
        // R, G, B of each box, down the columns.
        const int rgb[kPaletteSize][3] = {
            { 255, 255, 255 },
            { 224, 224, 224 },
            { 192, 192, 192 },
            { 128, 128, 128 },
            { 0, 0, 0 }, // greys
            { 255, 192, 192 },
            { 255, 128, 128 },
            { 255, 0, 0 },
            { 192, 0, 0 },
            { 128, 0, 0 },
            { 255, 224, 192 },
            { 255, 192, 128 },
            { 255, 128, 0 },
            { 192, 64, 0 },
            { 128, 64, 0 },
            { 255, 255, 192 },
            { 255, 255, 128 },
            { 255, 255, 0 },
            { 192, 192, 0 },
            { 128, 128, 0 },
            { 192, 255, 192 },
            { 128, 255, 128 },
            { 0, 255, 0 },
            { 0, 192, 0 },
            { 0, 128, 0 },
            { 192, 255, 255 },
            { 128, 255, 255 },
            { 0, 255, 255 },
            { 0, 192, 192 },
            { 0, 128, 128 },
            { 192, 192, 255 },
            { 128, 128, 255 },
            { 0, 0, 255 },
            { 0, 0, 192 },
            { 0, 0, 128 },
            { 255, 192, 255 },
            { 255, 128, 255 },
            { 255, 0, 255 },
            { 192, 0, 192 },
            { 128, 0, 128 },
        };
        // Box i of the palette must match row i of the table.
        const Palette palette = DefaultPalette();
        for (std::size_t i = 0; i < palette.size(); ++i)
            EXPECT_EQ(palette[i], MakeColor(rgb[i][0], rgb[i][1], rgb[i][2])) << i;
    }

    TEST(PaletteText, BuildsAndParsesEveryBoxInOrder)
    {
        // The empty palette's text is "Pal" and one value for each box, each after a single space.
        std::string empty = "Pal";
        for (int i = 0; i < kPaletteSize; ++i)
            empty += " 14149869";
        // Building and parsing must be exact inverses for the empty palette.
        EXPECT_EQ(BuildPaletteText(EmptyPalette()), empty);
        EXPECT_EQ(ParsePaletteText(empty), EmptyPalette());

        Palette mixed = DefaultPalette();
        // One box inside the palette and the last box emptied, to show their places survive.
        mixed[3] = kEmptyColor;
        mixed[39] = kEmptyColor;
        EXPECT_EQ(ParsePaletteText(BuildPaletteText(mixed)), mixed);
        // The same palette also survives the file encoding in between.
        EXPECT_EQ(ParsePaletteText(DecodeFileText(EncodeFileText(BuildPaletteText(mixed), SystemUnitRandom()))), mixed);
    }

    // "Pal" and 39 values of 1: one more value makes a palette.
    const std::string kValues39 = [] {
        // Forty pieces are needed after "Pal", so these 39 leave exactly one to add.
        std::string text;
        for (int i = 0; i < 39; ++i)
            text += " 1";
        return text;
    }();

    TEST(PaletteText, RefusesAnythingButPalAndFortyColours)
    {
        const std::string cases[] = {
            "",
            "Pal",
            "Pal ",
            "Pal1" + kValues39, // the first piece is skipped, so only 39 values follow
            "pal" + kValues39 + " 1", // the prefix is case-sensitive
            "Pal" + kValues39, // 39 values
            "Pal" + kValues39 + "  1", // two spaces make an empty 40th piece
            " Pal" + kValues39 + " 1",
            "Pal" + kValues39 + " 1x",
            "Pal" + kValues39 + " 1.5",
            "Pal" + kValues39 + " +1",
            "Pal" + kValues39 + " -1",
            "Pal" + kValues39 + " 16777216",
            "Pal" + kValues39 + " 99999999999999999999",
            "Pal" + kValues39 + " 1\r\n",
            "Pal" + kValues39 + " ",
        };
        // Each of these texts must give no palette at all, not a partial one.
        for (const std::string& text : cases)
            EXPECT_FALSE(ParsePaletteText(text).has_value()) << text;
    }

    // What follows the 40th value and what stands between "Pal" and the first space play no part.
    TEST(PaletteText, IgnoresThePieceBeforeTheFirstSpaceAndPiecesAfterTheFortieth)
    {
        // Thirty-nine boxes of 1 and a last box of 16777215, the largest 24-bit value.
        Palette expected;
        expected.fill(1);
        expected[39] = 16777215;
        const std::string values = kValues39 + " 16777215";
        const std::string cases[] = {
            "Pal" + values,
            "Pal" + values + " ", // an empty 41st piece
            "Pal" + values + " 1", // 41 values
            "Pal" + values + " 5 x -3 1.5  ", // more pieces, whatever they hold
            "PalX" + values, // a first piece that is not empty
            "Palette" + values, // "ette" is the skipped piece
        };
        for (const std::string& text : cases)
            EXPECT_EQ(ParsePaletteText(text), expected) << text;
        // The 40th value ends at the next space even when more follows.
        expected[39] = 2;
        // Only the 40th value counts, here 2; the 3 after it is ignored.
        EXPECT_EQ(ParsePaletteText("Pal" + kValues39 + " 2 3"), expected);
    }

    TEST(PaletteText, FirstEmptyBoxLooksInIndexOrder)
    {
        // Black, 0, is a colour and not an empty box, so the first five filled boxes push the
        // answer to 5.
        Palette palette = EmptyPalette();
        for (int i = 0; i < 5; ++i)
            palette[static_cast<std::size_t>(i)] = 0;
        EXPECT_EQ(FirstEmptyBox(palette), 5);
        palette = DefaultPalette();
        palette[39] = kEmptyColor;
        EXPECT_EQ(FirstEmptyBox(palette), 39);
        palette[39] = MakeColor(237, 232, 215); // the empty colour itself counts as empty
        EXPECT_EQ(FirstEmptyBox(palette), 39);
        // 1 is not empty, and the default palette has no other empty box, so there is no answer.
        palette[39] = 1;
        EXPECT_EQ(FirstEmptyBox(palette), std::nullopt);
    }

    TEST(ColorText, BuildsTheDigitThenTheValue)
    {
        // The text is the digit followed straight by the decimal value.
        EXPECT_EQ(BuildColorText({ 1, 16777215 }), "116777215");
        EXPECT_EQ(BuildColorText({ 2, 0 }), "20");
        EXPECT_EQ(ParseColorText("116777215"), (ColorText { 1, 16777215 }));
        EXPECT_EQ(ParseColorText("20"), (ColorText { 2, 0 }));
        EXPECT_EQ(ParseColorText("2033023"), (ColorText { 2, 33023 }));
        // A colour of the desktop's scheme (button face, 0x8000000F; the last constant, 0x80000018).
        EXPECT_EQ(ParseColorText("1-2147483633"), (ColorText { 1, static_cast<ColorValue>(0x8000000Fu) }));
        EXPECT_EQ(ParseColorText("2-2147483624"), (ColorText { 2, static_cast<ColorValue>(0x80000018u) }));
        EXPECT_EQ(BuildColorText({ 1, static_cast<ColorValue>(0x8000000Fu) }), "1-2147483633");
        // Refused: empty or digit-only text, digits other than 1 and 2, signs, spaces, fractions,
        // values over 24 bits, and negatives other than those in the scheme's range.
        for (const char* text : { "", "1", "2", "3255", "0255", "1abc", "1 255", "1255 ", "1+255", "1-1", "116777216",
                 "1255.0", "19999999999999", "Pal 1", "1-2147483623", "1-", "1--2147483633" })
            EXPECT_FALSE(ParseColorText(text).has_value()) << text;
    }

} // namespace
} // namespace tw::core
