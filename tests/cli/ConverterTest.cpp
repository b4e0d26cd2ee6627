/*
 * Runs command lines through ParseCommandLine and AnswerWithoutWindow, with string streams in
 * place of the console. It then checks the exit status and the exact text on standard output and
 * standard error. Each table of cases goes through the same loop: SCOPED_TRACE names the arguments
 * of a failing case, Start gives the answer, and EXPECT_EQ compares it. The tables cover plain
 * conversions, refusals, CSS reading and output formats, and colour names. The last test gives an
 * empty code straight to ConvertCode.
 */
#include "core/Converter.h"
#include "core/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tw::core {
namespace {

    constexpr const char* kProgram = "tintwise-color-picker";

    // status stays empty when the arguments ask for no answer before a window, so the program
    // would go on to open one.
    struct Answer {
        std::optional<ExitStatus> status;
        std::string out;
        std::string err;
    };

    // The arguments as the shell hands them over, answered as the program answers them before any window.
    Answer Start(const std::vector<std::string>& args)
    {
        // Two separate streams, so a test can tell output that went to standard output from output
        // that went to standard error.
        std::ostringstream out;
        std::ostringstream err;
        // The program name and version are passed in, so any text that uses them is fixed here.
        const auto status = AnswerWithoutWindow(ParseCommandLine(args), kProgram, "1.0.0", out, err);
        return { status, out.str(), err.str() };
    }

    // Brackets show blanks and tabs inside an argument: { "  #FF8000\t" } gives "[  #FF8000\t] ",
    // so the trace of a failure shows exactly what was passed.
    std::string Joined(const std::vector<std::string>& args)
    {
        std::string all;
        for (const std::string& arg : args)
            all += "[" + arg + "] ";
        return all;
    }

    // The full answer to a conversion: six lines in a fixed order, each ending in a newline.
    std::string Lines(
        const char* rgb, const char* hsl, const char* html, const char* vb, const char* delphi, const char* cpp)
    {
        return std::string("RGB: ") + rgb + "\nHSL: " + hsl + "\nHTML Hex: " + html + "\nVB Hex: " + vb
            + "\nDelphi Hex: " + delphi + "\nC++ Hex: " + cpp + "\n";
    }

    // One case of the first two tables: the arguments and the single text expected.
    struct Case {
        std::vector<std::string> args;
        std::string text; // standard output for a conversion, standard error for a refusal
    };

    TEST(Converter, TellsEachNotationByItsForm)
    {
        // Orange 255, 128, 0 is #FF8000 in HTML order. VB, Delphi and C++ hold it in
        // blue-green-red order, 0x0080FF. VB and C++ drop the leading zeros (&H80FF&, 0x80FF),
        // while Delphi writes "$00" and then the digits without padding, so black is "$000" and 1,
        // 2, 3 is "$0030201". HSL is on a 0..240 scale: hue 20 of 240 is orange.
        const std::string orange = Lines("255, 128, 0", "20, 240, 120", "#FF8000", "&H80FF&", "$0080FF", "0x80FF");
        const std::string blue = Lines("0, 0, 255", "160, 240, 120", "#0000FF", "&HFF0000&", "$00FF0000", "0xFF0000");
        const std::string black = Lines("0, 0, 0", "160, 0, 0", "#000000", "&H0&", "$000", "0x0");
        const std::string dark = Lines("1, 2, 3", "140, 120, 2", "#010203", "&H30201&", "$0030201", "0x30201");
        // "#F80" is read as three-digit CSS hex, each digit doubled, giving #FF8800. With "--as
        // html" the same text is padded on the left with zeros to #000F80.
        const Case cases[] = {
            { { "--convert", "#FF8000" }, orange },
            { { "--convert", "FF8000" }, orange },
            { { "--convert", "  #FF8000\t" }, orange },
            { { "--convert", "#F80" },
                Lines("255, 136, 0", "21, 240, 120", "#FF8800", "&H88FF&", "$0088FF", "0x88FF") },
            { { "--convert", "#F80", "--as", "html" },
                Lines("0, 15, 128", "155, 240, 61", "#000F80", "&H800F00&", "$00800F00", "0x800F00") },
            { { "--convert", "&H80FF&" }, orange },
            { { "--convert", "$00FF0000" }, blue },
            { { "--convert", "$0080FF" }, orange },
            { { "--convert", "0X00FF00" },
                Lines("0, 255, 0", "80, 240, 120", "#00FF00", "&HFF00&", "$00FF00", "0xFF00") },
            { { "--convert", "0x80FF" }, orange },
            { { "--convert", "0XAB12" },
                Lines("18, 171, 0", "76, 240, 81", "#12AB00", "&HAB12&", "$00AB12", "0xAB12") },
            { { "--convert", "255, 128, 0" }, orange },
            { { "--convert", "255,", "128,", "0" }, orange },
            { { "--convert=12.6,0,0" }, Lines("13, 0, 0", "0, 240, 7", "#0D0000", "&HD&", "$00D", "0xD") },
            { { "--convert", "0,0,0" }, black },
            // Black in each notation as the program writes it.
            { { "--convert", "&H0&" }, black },
            { { "--convert", "$000" }, black },
            { { "--convert", "0x0" }, black },
            // "--" ends the options, before or after the code.
            { { "--convert", "1,2,3", "--" }, dark },
            { { "--convert", "--", "1,2,3" }, dark },
            { { "--", "--convert" }, {} }, // no conversion: "--convert" is a file name here
            // The window system's options are no part of the code.
            { { "-platform", "offscreen", "--convert", "1,2,3", "-style=fusion" }, dark },
            // HSL keeps the entered numbers, as the fields do, though the colour rounds to RGB.
            { { "--convert", "160,240,120", "--as", "hsl" }, blue },
            { { "--as=HSL", "--convert", "239, 240, 120" },
                Lines("255, 0, 7", "239, 240, 120", "#FF0007", "&H700FF&", "$00700FF", "0x700FF") },
            { { "--convert", "255,128,0", "--as", "rgb" }, orange },
        };
        // An empty expected text means the case must give no answer at all, only the nullopt
        // status.
        for (const Case& c : cases) {
            SCOPED_TRACE(Joined(c.args));
            const Answer answer = Start(c.args);
            // Here the arguments leave "--convert" to the window, so there is no output to
            // compare.
            if (c.text.empty()) {
                EXPECT_EQ(answer.status, std::nullopt);
                continue;
            }
            // On a failed status the error text is streamed, so the reason shows beside the
            // failure.
            EXPECT_EQ(answer.status, ExitStatus::Done) << answer.err;
            EXPECT_EQ(answer.out, c.text);
            EXPECT_EQ(answer.err, "");
        }
    }

    // Each refused code must give the Refused status, nothing on standard output, and exactly the
    // message of the matching field on standard error.
    TEST(Converter, ARefusedCodePrintsTheFieldsMessage)
    {
        const std::string notAscii = "Color codes are written in ASCII: full-width and other non-ASCII characters are "
                                     "not read as digits or letters.\n";
        // Bare lower-case "ff8000" is refused, while bare "FF8000" converts in the table above.
        // "&h80ff" is echoed back as "&H80ff&". "0x1000000" has seven significant digits, one more
        // than white's six. The "--" in the "-1,2,3" case keeps the leading minus from being read
        // as an option. HSL hue stops at 239.
        const Case cases[] = {
            { { "--convert", "ff8000" }, "ff8000 is not a valid HTML hex code.\n" },
            { { "--convert", "#FF80001" }, "HTML hex code must be six characters long.\n" },
            { { "--convert", "#ＦＦ８０００" }, "ＦＦ８０００ is not a valid HTML hex code.\n" + notAscii },
            { { "--convert", "ＦＦ８０００" }, "ＦＦ８０００ is not a valid HTML hex code.\n" + notAscii },
            { { "--convert", "１,２,３" }, "１ is not a valid RGB value.\n" + notAscii },
            { { "--convert", "&h80ff" }, "&H80ff& is not a valid VB hex code.\n" },
            { { "--convert", "&H1000000&" },
                "Validation and conversion could not be completed. Please ensure you entered a proper VB Hex "
                "code.\n\n&H1000000& is neither a color (&H0& to &HFFFFFF&) nor a VB System Color Constant "
                "(&H80000000& to &H80000018&).\n" },
            { { "--convert", "$FF0000" }, "$FF0000 is not a valid Delphi hex code.\n" },
            { { "--convert", "0x1000000" },
                "Incorrect input:\n\n0x1000000 is not a color: a color has at most six significant hex digits, and "
                "0xFFFFFF is white.\n" },
            { { "--convert", "256, 0, 0" }, "Each RGB value cannot exceed 255\n" },
            { { "--convert", "--", "-1,2,3" }, "Each RGB value cannot be less than 0\n" },
            { { "--convert", "0, abc, 0" }, "abc is not a valid RGB value.\n" },
            { { "--convert", "240,240,120", "--as", "hsl" }, "Hue cannot exceed 239\n" },
            { { "--convert", "1, 2" }, "An RGB code is three numbers R, G, B separated by commas.\n" },
            { { "--convert", "1, 2, 3, 4" }, "An RGB code is three numbers R, G, B separated by commas.\n" },
            { { "--convert", "1,,3" }, "An RGB code is three numbers R, G, B separated by commas.\n" },
            { { "--convert", "#FF8000", "--as", "hsl" },
                "An HSL code is three numbers H, S, L separated by commas.\n" },
            { { "--convert", "80FF&" },
                "80FF& is no color code: give #RRGGBB, RRGGBB, &H...&, $00..., 0x... or three numbers R, G, B, or a "
                "CSS color.\n" },
            { { "--convert", "&H8000000F&" },
                "Validation and conversion could not be completed. Please ensure you entered a proper VB Hex "
                "code.\n\n&H8000000F& is a VB System Color Constant: its color comes from the desktop's color "
                "scheme, which is not available here.\n" },
        };
        // Every case expects Refused, so this table holds no case that converts.
        for (const Case& c : cases) {
            SCOPED_TRACE(Joined(c.args));
            const Answer answer = Start(c.args);
            EXPECT_EQ(answer.status, ExitStatus::Refused);
            EXPECT_EQ(answer.out, "");
            EXPECT_EQ(answer.err, c.text);
        }
    }

    // A code is read as CSS first, so hex means what a stylesheet means by it in any case and length; --as html
    // reads it as the HTML Hex field does. Lightness at or beyond its ends is white or black, channels that are
    // halves round up, an OKLab text reads back as the colour it was written from, "#" alone is no code, and an
    // alpha that cannot be kept is said beside the answer.
    TEST(Converter, ReadsCssFirstAndAnswersExactly)
    {
        // The same message is expected whether or not "--as html" is given, so a bare "#" is
        // refused before any reading applies.
        const std::string noCode
            = "# is no color code: give #RRGGBB, RRGGBB, &H...&, $00..., 0x... or three numbers R, G, B, or a CSS "
              "color.\n";
        const std::string failsAll = "AA normal text: fail\nAA large text: fail\nAAA normal text: fail\nAAA large "
                                     "text: fail\nNon-text: fail\n";
        const std::string passesAll = "AA normal text: pass\nAA large text: pass\nAAA normal text: pass\nAAA large "
                                      "text: pass\nNon-text: pass\n";
        // This table and the next hold status, output and error for each case, since some cases
        // succeed and still write a note to standard error.
        const struct {
            std::vector<std::string> args;
            ExitStatus status;
            std::string out;
            std::string err;
        } cases[] = {
            { { "--convert", "#ABC", "--format", "html" }, ExitStatus::Done, "#AABBCC\n", "" },
            { { "--convert", "#abc", "--format", "html" }, ExitStatus::Done, "#AABBCC\n", "" },
            { { "--convert", "#777", "--format", "html" }, ExitStatus::Done, "#777777\n", "" },
            { { "--convert", "#12345", "--format", "html" }, ExitStatus::Done, "#012345\n", "" },
            { { "--convert", "#777", "--as", "html", "--format", "html" }, ExitStatus::Done, "#000777\n", "" },
            { { "--convert", "F80", "--as", "html", "--format", "html" }, ExitStatus::Done, "#000F80\n", "" },
            { { "--convert", "red", "--as", "html" }, ExitStatus::Refused, "",
                "000red is not a valid HTML hex code.\n" },
            { { "--contrast", "#1c5f98", "#190102" }, ExitStatus::Done,
                "Contrast ratio: 2.99:1\n" + failsAll + "APCA Lc: -19.0\n", "" },
            { { "--convert", "oklch(1 1.6 210)", "--format", "decimal" }, ExitStatus::Done, "255, 255, 255\n", "" },
            { { "--convert", "oklch(0 0.1 240)", "--format", "decimal" }, ExitStatus::Done, "0, 0, 0\n", "" },
            { { "--convert", "lab(101 -20 -20)", "--format", "decimal" }, ExitStatus::Done, "255, 255, 255\n", "" },
            { { "--convert", "hwb(120 30% 50%)", "--format", "decimal" }, ExitStatus::Done, "77, 128, 77\n", "" },
            { { "--convert", "hsl(0 80% 50%)", "--format", "decimal" }, ExitStatus::Done, "230, 26, 26\n", "" },
            { { "--convert", "#00ffff", "--format", "oklab" }, ExitStatus::Done, "oklab(0.9054 -0.14944 -0.0394)\n",
                "" },
            { { "--convert", "oklab(0.9054 -0.14944 -0.0394)", "--format", "decimal" }, ExitStatus::Done,
                "0, 255, 255\n", "" },
            { { "--convert", "#FF8000", "--format", "display-p3" }, ExitStatus::Done,
                "color(display-p3 0.9361 0.529 0.1987)\n", "" },
            { { "--convert", "color(display-p3 1 0 0)", "--format", "srgb" }, ExitStatus::Done,
                "color(srgb 1 0.043 0.047)\n", "" },
            { { "--convert", "color(rec2020 1 0 0)" }, ExitStatus::Refused, "",
                "color() takes the space srgb or display-p3, not \"rec2020\".\n" },
            { { "--convert", "#" }, ExitStatus::Refused, "", noCode },
            { { "--convert", "#", "--as", "html" }, ExitStatus::Refused, "", noCode },
            { { "--convert", "rgb(0 0 0 / 0)", "--format", "html" }, ExitStatus::Done, "#000000\n",
                "The alpha of rgb(0 0 0 / 0) is ignored: the colors here are opaque.\n" },
            { { "--contrast", "#0008", "white" }, ExitStatus::Done,
                "Contrast ratio: 21.00:1\n" + passesAll + "APCA Lc: 106.0\n",
                "The alpha of #0008 is ignored: the colors here are opaque.\n" },
        };
        // Every field of every case is compared, even when the expected text is empty.
        for (const auto& c : cases) {
            SCOPED_TRACE(Joined(c.args));
            const Answer answer = Start(c.args);
            EXPECT_EQ(answer.status, c.status);
            EXPECT_EQ(answer.out, c.out);
            EXPECT_EQ(answer.err, c.err);
        }
    }

    // A code that is no CSS colour may be a name of the xkcd list, as it is written or with hyphens for blanks; a
    // CSS name keeps its CSS colour. --format name prints the nearest name, bare, and JSON holds it after srgb.
    TEST(Converter, ReadsColourNamesAndPrintsTheNearest)
    {
        // "dusty", "rose" as two arguments is read as the one name "dusty rose", and "--format
        // hex" writes it in lower case with "#". "--format NAME" is accepted in capitals. cyan
        // prints as aqua, the nearest name for the same colour.
        const struct {
            std::vector<std::string> args;
            ExitStatus status;
            std::string out;
            std::string err;
        } cases[] = {
            { { "--convert", "dusty rose", "--format", "html" }, ExitStatus::Done, "#C0737A\n", "" },
            { { "--convert", "dusty", "rose", "--format", "hex" }, ExitStatus::Done, "#c0737a\n", "" },
            { { "--convert", "Dusty-Rose" }, ExitStatus::Done,
                Lines("192, 115, 122", "236, 91, 145", "#C0737A", "&H7A73C0&", "$007A73C0", "0x7A73C0"), "" },
            // Six letters, yet a name and no HTML code without its "#".
            { { "--convert", "cerise", "--format", "html" }, ExitStatus::Done, "#DE0C62\n", "" },
            { { "--convert", "green/yellow", "--format", "html" }, ExitStatus::Done, "#B5CE08\n", "" },
            // CSS first: tomato and greenyellow are CSS colours, whatever xkcd calls them.
            { { "--convert", "tomato", "--format", "html" }, ExitStatus::Done, "#FF6347\n", "" },
            { { "--convert", "greenyellow", "--format", "html" }, ExitStatus::Done, "#ADFF2F\n", "" },
            { { "--convert", "dusty-rose", "--as", "html" }, ExitStatus::Refused, "",
                "HTML hex code must be six characters long.\n" },
            { { "--convert", "nocolour" }, ExitStatus::Refused, "", "\"nocolour\" is not a CSS color name.\n" },
            { { "--convert", "tomato", "--format", "name" }, ExitStatus::Done, "tomato\n", "" },
            { { "--convert", "#C0737A", "--format", "name" }, ExitStatus::Done, "dusty rose\n", "" },
            { { "--convert", "#FF5843", "--format", "name" }, ExitStatus::Done, "coral\n", "" },
            { { "--convert", "#777", "--format", "NAME" }, ExitStatus::Done, "medium grey\n", "" },
            { { "--convert", "cyan", "--format", "name" }, ExitStatus::Done, "aqua\n", "" },
        };
        // Same loop as the previous test, but the status comes from each case.
        for (const auto& c : cases) {
            SCOPED_TRACE(Joined(c.args));
            const Answer answer = Start(c.args);
            EXPECT_EQ(answer.status, c.status);
            EXPECT_EQ(answer.out, c.out);
            EXPECT_EQ(answer.err, c.err);
        }
        // Only part of the JSON is checked, by substring, so this pins the order of the keys srgb,
        // name and swiftui and the exact spacing between them, but not the rest of the text.
        const std::string json = Start({ "--convert", "rebeccapurple", "--format", "json" }).out;
        EXPECT_NE(json.find("\"srgb\": \"color(srgb 0.4 0.2 0.6)\", \"name\": \"rebeccapurple\", \"swiftui\""),
            std::string::npos)
            << json;
    }

    TEST(Converter, AnEmptyCodeIsRefusedWithAMessage)
    {
        // ConvertCode is called directly, without the command line, with the RGB reading.
        const Conversion conversion = ConvertCode("", CodeReading::Rgb);
        EXPECT_TRUE(conversion.lines.empty());
        // ASSERT stops the test here, so refusal[0] is never read from an empty list.
        ASSERT_EQ(conversion.refusal.size(), 1u);
        EXPECT_EQ(conversion.refusal[0].text(), "No color code was given.");
    }

} // namespace
} // namespace tw::core
