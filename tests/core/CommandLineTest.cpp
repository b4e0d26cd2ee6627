/*
 * Checks how a command line becomes an action and how a start without a window is answered. A
 * table of `Case` rows runs `ParseCommandLine` alone and compares each field of the result.
 * `Answer` and the lambdas built like it chain `ParseCommandLine` into `AnswerWithoutWindow`,
 * which writes to the given streams and returns an optional exit status. `Unwritable` makes every
 * write to standard output fail. Further tests cover the user's templates, `PrintColor` of a
 * colour picked outside sRGB, and the help text.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <streambuf>

namespace tw::core {
namespace {

    using Action = CommandLine::Action;
    using Arguments = std::vector<std::string>;

    // One expected parse per row. Rows fill fields by position (name, arguments, action, path,
    // code, reading, toolkit), so a row that wants toolkit arguments must also spell out path,
    // code and reading. The defaults describe a result with no file, no code, RGB reading and
    // nothing passed to the toolkit.
    struct Case {
        // Becomes the test's name after the generator below replaces each character that is not a
        // letter or digit. googletest rejects two rows whose names end up the same.
        const char* name;
        Arguments arguments;
        Action action;
        std::string path = {};
        std::string code = {};
        CodeReading reading = CodeReading::Rgb;
        // Expected window-system arguments in command-line order, each option followed by its
        // value, for example { "-platform", "offscreen" }.
        Arguments toolkit = {};
    };

    class ParseCommandLineTest : public testing::TestWithParam<Case> { };

    // Every field is compared on every row, so an error row also proves that no path, code or
    // toolkit argument leaked into the result.
    TEST_P(ParseCommandLineTest, GivesTheActionAndWhatItActsOn)
    {
        const Case& c = GetParam();
        const CommandLine result = ParseCommandLine(c.arguments);
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.path, c.path);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.reading, c.reading);
        EXPECT_EQ(result.toolkitArguments, c.toolkit);
        // The error text must be empty exactly when the action is not Error. On failure the text
        // is printed, which shows which rule the parser applied.
        EXPECT_EQ(result.error.empty(), c.action != Action::Error) << result.error.text();
    }

    // Precedence is fixed here: --help and --version win over unknown options, extra files and
    // --convert. `--` turns everything after it into a file name or code, including "-platform"
    // and "--help".
    INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest,
        testing::Values(Case { "nothing", {}, Action::Run },
            Case { "one file", { "/home/u/sky.tcpc" }, Action::Run, "/home/u/sky.tcpc" },
            Case { "a name with blanks stays one path", { "my palette.tcpp" }, Action::Run, "my palette.tcpp" },
            Case { "help", { "--help" }, Action::Help }, Case { "short help", { "-h" }, Action::Help },
            Case { "help after a file", { "a.tcpc", "--help" }, Action::Help },
            Case { "help after a convert", { "--convert", "#FF8000", "--help" }, Action::Help },
            Case { "help wins over an unknown option", { "--bogus", "--help" }, Action::Help },
            Case { "version wins over two files", { "a", "b", "--version" }, Action::Version },
            Case { "version", { "--version" }, Action::Version },
            Case { "dash dash ends the options", { "--", "--help" }, Action::Run, "--help" },
            Case { "a lone dash is a file name", { "-" }, Action::Run, "-" },
            Case { "an empty argument is no file", { "" }, Action::Run },
            Case { "unknown long option", { "--verbose" }, Action::Error },
            Case { "unknown short option", { "-x", "a.tcpc" }, Action::Error },
            Case { "two files", { "a.tcpc", "b.tcpc" }, Action::Error },
            Case { "two files after dash dash", { "--", "a", "b" }, Action::Error },
            // The window system's own options are passed on with their values and never taken for FILE.
            Case { "platform before a file", { "-platform", "offscreen", "a.tcpc" }, Action::Run, "a.tcpc", {},
                CodeReading::Rgb, { "-platform", "offscreen" } },
            Case { "toolkit options of every form",
                { "--display", ":1", "a.tcpc", "-style=fusion", "-reverse", "-qwindowgeometry", "100x100+0+0", "-name",
                    "x" },
                Action::Run, "a.tcpc", {}, CodeReading::Rgb,
                { "--display", ":1", "-style=fusion", "-reverse", "-qwindowgeometry", "100x100+0+0", "-name", "x" } },
            Case { "a toolkit option's value may start with a dash", { "-style", "-x" }, Action::Run, {}, {},
                CodeReading::Rgb, { "-style", "-x" } },
            Case { "a toolkit option after dash dash is a file", { "--", "-platform" }, Action::Run, "-platform" },
            Case { "a toolkit option without its value", { "a.tcpc", "-platform" }, Action::Error },
            Case { "only some toolkit options take an equals sign", { "-platform=offscreen" }, Action::Error },
            // --convert: every argument after it that is no option is part of the code.
            Case { "convert", { "--convert", "#FF8000" }, Action::Convert, {}, "#FF8000" },
            Case { "convert with equals", { "--convert=#FF8000" }, Action::Convert, {}, "#FF8000" },
            Case { "convert in pieces", { "--convert", "255,", "128,", "0" }, Action::Convert, {}, "255, 128, 0" },
            Case { "convert trims", { "--convert", " 0x80FF\t" }, Action::Convert, {}, "0x80FF" },
            Case { "convert then dash dash", { "--convert", "1,2,3", "--" }, Action::Convert, {}, "1,2,3" },
            Case { "dash dash before a negative code", { "--convert", "--", "-1,2,3" }, Action::Convert, {}, "-1,2,3" },
            Case { "convert as hsl", { "--convert", "1,2,3", "--as", "hsl" }, Action::Convert, {}, "1,2,3",
                CodeReading::Hsl },
            Case { "as before convert", { "--as=HSL", "--convert", "1,2,3" }, Action::Convert, {}, "1,2,3",
                CodeReading::Hsl },
            Case { "convert as html", { "--convert", "#F80", "--as", "Html" }, Action::Convert, {}, "#F80",
                CodeReading::Html },
            Case { "convert among toolkit options", { "-platform", "offscreen", "--convert", "#FF8000" },
                Action::Convert, {}, "#FF8000", CodeReading::Rgb, { "-platform", "offscreen" } },
            Case { "bare convert", { "--convert" }, Action::Error },
            Case { "convert of blanks", { "--convert", " " }, Action::Error },
            Case { "convert of nothing", { "--convert=" }, Action::Error },
            Case { "a negative code without dash dash", { "--convert", "-1,2,3" }, Action::Error },
            Case { "convert and a file", { "a.tcpc", "--convert", "#FF8000" }, Action::Error },
            Case { "convert twice", { "--convert", "#FF8000", "--convert", "#000000" }, Action::Error },
            Case { "as without a value", { "--convert", "1,2,3", "--as" }, Action::Error },
            Case { "as of something else", { "--convert", "1,2,3", "--as", "cmyk" }, Action::Error },
            Case { "as without convert", { "--as", "hsl" }, Action::Error }),
        [](const testing::TestParamInfo<Case>& param) {
            // "a toolkit option's value may start with a dash" becomes
            // "a_toolkit_option_s_value_may_start_with_a_dash"; blanks and the apostrophe both
            // turn into underscores.
            std::string name = param.param.name;
            // The cast to unsigned char keeps `std::isalnum` defined for bytes above 127, which
            // would otherwise reach it as negative values.
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            return name;
        });

    // What one start without a window produced. A status of nullopt means the start goes on to run
    // the window.
    struct Answered {
        std::optional<ExitStatus> status;
        std::string out;
        std::string err;
    };

    // Parses and answers in one step, capturing both streams. The program name and version given
    // here are the ones the expected texts below repeat, such as "tintwise-color-picker 1.0.0\n".
    Answered Answer(const Arguments& arguments)
    {
        std::ostringstream out;
        std::ostringstream err;
        const auto status
            = AnswerWithoutWindow(ParseCommandLine(arguments), "tintwise-color-picker", "1.0.0", out, err);
        return { status, out.str(), err.str() };
    }

    // One start of each kind and the status it ends with: 0 done, 1 a misused command line, 2 a refused code.
    // A start that runs the window ends with nothing here.
    TEST(AnswerWithoutWindow, EndsEveryStartWithoutAWindowWithItsStatus)
    {
        // Follows every misuse message on standard error. Refused codes and finished answers are
        // written without it.
        const std::string hint = "Try 'tintwise-color-picker --help' for more information.\n";
        const struct {
            Arguments arguments;
            std::optional<ExitStatus> status;
            std::string out;
            std::string err;
        } cases[] = {
            { {}, std::nullopt, "", "" },
            { { "-platform", "offscreen", "a.tcpc" }, std::nullopt, "", "" },
            { { "--help" }, ExitStatus::Done, UsageText("tintwise-color-picker"), "" },
            { { "--version" }, ExitStatus::Done, "tintwise-color-picker 1.0.0\n", "" },
            { { "--convert", "#000000" }, ExitStatus::Done,
                "RGB: 0, 0, 0\nHSL: 160, 0, 0\nHTML Hex: #000000\nVB Hex: &H0&\nDelphi Hex: $000\nC++ Hex: 0x0\n", "" },
            { { "--convert", "#GG0000" }, ExitStatus::Refused, "", "GG0000 is not a valid HTML hex code.\n" },
            { { "--bogus" }, ExitStatus::Misuse, "", "tintwise-color-picker: unrecognized option '--bogus'\n" + hint },
            { { "a", "b" }, ExitStatus::Misuse, "",
                "tintwise-color-picker: only one FILE can be opened, but more were given\n" + hint },
            { { "--convert" }, ExitStatus::Misuse, "", "tintwise-color-picker: --convert needs a color code\n" + hint },
            { { "--convert", " " }, ExitStatus::Misuse, "",
                "tintwise-color-picker: --convert needs a color code\n" + hint },
            { { "--convert", "1,2,3", "--as", "cmyk" }, ExitStatus::Misuse, "",
                "tintwise-color-picker: option '--as' takes hsl, html or rgb, not 'cmyk'\n" + hint },
        };
        // Each row checks status, standard output and standard error together. A misuse must
        // therefore write nothing to standard output, and a finished answer nothing to standard
        // error.
        for (const auto& c : cases) {
            // Each argument is bracketed so that blank or empty arguments show in the trace, for
            // example { "--convert", " " } reads "[--convert] [ ] ".
            std::string joined;
            for (const std::string& argument : c.arguments)
                joined += "[" + argument + "] ";
            SCOPED_TRACE(joined);
            const Answered answered = Answer(c.arguments);
            EXPECT_EQ(answered.status, c.status);
            EXPECT_EQ(answered.out, c.out);
            EXPECT_EQ(answered.err, c.err);
        }
        // The enumerators' numbers are pinned as well. NotWritten, which no row above produces,
        // must be 5.
        EXPECT_EQ(static_cast<int>(ExitStatus::Done), 0);
        EXPECT_EQ(static_cast<int>(ExitStatus::Misuse), 1);
        EXPECT_EQ(static_cast<int>(ExitStatus::Refused), 2);
        EXPECT_EQ(static_cast<int>(ExitStatus::NotWritten), 5);
    }

    // Standard output on a full disk, or closed: it takes nothing.
    class Unwritable : public std::streambuf {
    protected:
        // With no put area set, each character written reaches `overflow`. Returning eof makes
        // every write fail, so the `std::ostream` on top of it sets badbit.
        int_type overflow(int_type) override { return traits_type::eof(); }
    };

    // An answer that cannot be written is no answer: the start says so and does not end as done. A start that has
    // nothing to write ends as it would anyway.
    TEST(AnswerWithoutWindow, SaysSoWhenTheAnswerCannotBeWritten)
    {
        // Replaces the answer on standard error when standard output fails. No "Try --help" hint
        // follows it, unlike a misuse.
        const std::string lost = "tintwise-color-picker: the answer could not be written to standard output\n";
        const struct {
            Arguments arguments;
            std::optional<ExitStatus> status;
            std::string err;
        } cases[] = {
            { { "--help" }, ExitStatus::NotWritten, lost },
            { { "--version" }, ExitStatus::NotWritten, lost },
            { { "--convert", "red", "--format", "hex" }, ExitStatus::NotWritten, lost },
            { { "--convert", "red" }, ExitStatus::NotWritten, lost },
            { { "--contrast", "#777", "white" }, ExitStatus::NotWritten, lost },
            { { "--convert", "#GG0000" }, ExitStatus::Refused, "GG0000 is not a valid HTML hex code.\n" },
            { { "--bogus" }, ExitStatus::Misuse,
                "tintwise-color-picker: unrecognized option '--bogus'\n"
                "Try 'tintwise-color-picker --help' for more information.\n" },
            { { "a.tcpc" }, std::nullopt, "" },
        };
        // The rows expecting NotWritten cover --help, --version, --convert with and without
        // --format, and --contrast. Rows that write only to standard error or start the window
        // keep their usual status.
        for (const auto& c : cases) {
            // `front()` needs at least one argument, and every row has one. Several rows share
            // "--convert" as their first argument, so the trace alone does not tell them apart.
            SCOPED_TRACE(c.arguments.front());
            // A fresh stream per row keeps one row's failed state from carrying into the next.
            Unwritable full;
            std::ostream out(&full);
            std::ostringstream err;
            EXPECT_EQ(AnswerWithoutWindow(ParseCommandLine(c.arguments), "tintwise-color-picker", "1.0.0", out, err),
                c.status);
            EXPECT_EQ(err.str(), c.err);
        }
    }

    // The user's templates are notations of --format and --format json like the predefined ones; one that cannot be
    // kept (a taken name, a malformed pattern) is no format at all.
    TEST(AnswerWithoutWindow, KnowsTheUsersTemplates)
    {
        // The first template is reached as "glsl-vec3". "Broken" uses a placeholder the test
        // treats as malformed. "HTML" and "Name" share names with built-in rows. "glsl  VEC3"
        // differs from the first only in case and blanks, and the glsl-vec3 output below is still
        // the first template's.
        const std::vector<ColorTemplate> templates { { "GLSL vec3", "vec3({rf:.2}, {gf:.2}, {bf:.2})" },
            { "Broken", "{red}" }, { "HTML", "{hex}" }, { "glsl  VEC3", "{r}" }, { "Name", "{r}" } };
        // Same as `Answer`, but the user's templates are passed as the extra last argument.
        const auto answer = [&templates](const Arguments& arguments) {
            std::ostringstream out;
            std::ostringstream err;
            const auto status = AnswerWithoutWindow(
                ParseCommandLine(arguments), "tintwise-color-picker", "1.0.0", out, err, templates);
            return Answered { status, out.str(), err.str() };
        };
        // #FF8000 gives rf = 255/255 = 1.00, gf = 128/255 ≈ 0.502, printed as 0.50 by the ".2",
        // and bf = 0.00.
        const Answered glsl = answer({ "--convert", "#FF8000", "--format", "glsl-vec3" });
        EXPECT_EQ(glsl.status, ExitStatus::Done);
        EXPECT_EQ(glsl.out, "vec3(1.00, 0.50, 0.00)\n");
        // Without the user's list only the predefined templates are known.
        EXPECT_EQ(Answer({ "--convert", "#FF8000", "--format", "glsl-vec3" }).status, ExitStatus::Misuse);
        // A name matching no template is a misuse, just as an unknown option is.
        EXPECT_EQ(answer({ "--convert", "#FF8000", "--format", "swiftui" }).status, ExitStatus::Misuse);
        // The template with the malformed pattern is not offered under its own name either.
        EXPECT_EQ(answer({ "--convert", "#FF8000", "--format", "broken" }).status, ExitStatus::Misuse);
        // "HTML" is the built-in row's name: --format html stays the field's code.
        EXPECT_EQ(answer({ "--convert", "#FF8000", "--format", "html" }).out, "#FF8000\n");
        // The user's "Name" template prints only {r}, yet the built-in nearest-name answer is what
        // comes out.
        EXPECT_EQ(answer({ "--convert", "#FF8000", "--format", "name" }).out, "pumpkin orange\n");
        // The JSON lists the user's kept templates by their dashed lower-case name beside the
        // predefined ones. The broken template and unknown names do not appear.
        const std::string json = answer({ "--convert", "#FF8000", "--format", "json" }).out;
        EXPECT_NE(json.find("\"glsl-vec3\": \"vec3(1.00, 0.50, 0.00)\""), std::string::npos);
        EXPECT_EQ(json.find("broken"), std::string::npos);
        EXPECT_EQ(json.find("swiftui"), std::string::npos);
    }

    // A pick outside sRGB prints the nearest sRGB colour, except where color() can write the colour as it was before
    // it was mapped; the JSON then says it was clipped, as for a CSS colour outside sRGB.
    TEST(PrintColorTest, WritesAPicksUnmappedColourWhereColorFunctionCanHoldIt)
    {
        // sRGB channels outside 0..1, so this colour lies outside the sRGB gamut.
        const Triple unmapped { 1.09, -0.23, -0.15 };
        const ColorValue stored = MakeColor(255, 0, 6); // the unmapped colour mapped into sRGB
        struct Printed {
            const char* format;
            std::optional<Triple> unmapped;
            const char* out;
        };
        // `hex` and the default listing (empty format) write the stored sRGB colour. `srgb` and
        // `display-p3` write the unmapped triple when one is given, and the stored colour when it
        // is not.
        const Printed cases[] = {
            { "srgb", unmapped, "color(srgb 1.09 -0.23 -0.15)\n" },
            { "display-p3", unmapped, "color(display-p3 0.9971 -0.0181 -0.0025)\n" },
            { "hex", unmapped, "#ff0006\n" },
            { "srgb", std::nullopt, "color(srgb 1 0 0.024)\n" },
            { "", unmapped,
                "RGB: 255, 0, 6\nHSL: 239, 240, 120\nHTML Hex: #FF0006\nVB Hex: &H600FF&\n"
                "Delphi Hex: $00600FF\nC++ Hex: 0x600FF\n" },
        };
        for (const Printed& c : cases) {
            std::ostringstream out;
            // `{}` passes an empty list of user templates.
            PrintColor(stored, c.format, {}, out, c.unmapped);
            EXPECT_EQ(out.str(), c.out) << c.format;
        }
        const auto json = [stored](const std::optional<Triple>& given) {
            std::ostringstream out;
            PrintColor(stored, "json", {}, out, given);
            return out.str();
        };
        // The `oklch` entry is computed from the stored colour, while `display-p3` and `srgb`
        // carry the unmapped value. The keys must appear in this order.
        EXPECT_NE(json(unmapped).find("\"oklch\": \"oklch(0.6281 0.25746 28.9)\", "
                                      "\"display-p3\": \"color(display-p3 0.9971 -0.0181 -0.0025)\", "
                                      "\"srgb\": \"color(srgb 1.09 -0.23 -0.15)\", "),
            std::string::npos)
            << json(unmapped);
        EXPECT_NE(json(unmapped).find("\"clipped\": true}"), std::string::npos);
        // A colour inside sRGB was not mapped, whether the pick passes it on or not.
        EXPECT_NE(json(RgbToTriple({ 255, 0, 6 })).find("\"clipped\": false}"), std::string::npos);
        // With no unmapped value given, the pick counts as not clipped.
        EXPECT_NE(json(std::nullopt).find("\"clipped\": false}"), std::string::npos);
    }

    // The help is the one place a user learns the options: each option the parser knows is named in it, and
    // its synopsis lines come first.
    TEST(UsageTextTest, NamesEveryOptionTheParserKnows)
    {
        // The help text is built from the program name alone, so the name passed here appears in
        // each synopsis line.
        const std::string text = UsageText("tintwise-color-picker");
        // `rfind` starting at position 0 can only match at 0, which makes this a check that the
        // text starts with the three synopsis lines.
        EXPECT_EQ(text.rfind("Usage: tintwise-color-picker [OPTION]... [FILE]\n"
                             "  or:  tintwise-color-picker --convert CODE [--as hsl|html] [--format NAME]\n"
                             "  or:  tintwise-color-picker --contrast TEXT BACKGROUND\n",
                      0),
            0u);
        for (const char* option : { "-h, --help", "--version", "--convert CODE", "--as hsl", "--as rgb", "--as html",
                 "--format NAME", "--format json", "--contrast TEXT BACKGROUND", "oklch()", "display-p3, srgb",
                 "name (the nearest", "xkcd color survey", "  --  ", "-platform NAME" })
            EXPECT_NE(text.find(option), std::string::npos) << option;
        // Statuses 0 to 2 are checked word for word. For statuses 3 to 5, only the presence of
        // their lines is checked below.
        EXPECT_NE(
            text.find(
                "Exit status:\n  0  done\n  1  the command line is misused\n  2  a code of --convert or --contrast is "
                "refused"),
            std::string::npos);
        for (const char* status : { "\n  3  ", "\n  4  ", "\n  5  " })
            EXPECT_NE(text.find(status), std::string::npos) << status;
        // Requires a final newline, so the text can be printed as is.
        EXPECT_EQ(text.back(), '\n');
        // Every line fits a terminal of 80 columns.
        std::istringstream lines(text);
        // `getline` drops the newline, so each line's width is measured without it.
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << line;
    }

} // namespace
} // namespace tw::core
