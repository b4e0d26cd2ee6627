/*
 * Turns the program's argument list into one CommandLine, which holds an action and its inputs,
 * and answers the actions that need no window. A Parser scans the arguments once from left to
 * right, collecting flags, files, code parts and the window system's own options. Afterwards it
 * chooses a single action by precedence and checks that the other options fit with it.
 * AnswerWithoutWindow prints help, version, misuse, --contrast and --convert answers to the given
 * streams and returns the exit status. It returns nothing for Run and for Pick, which the caller
 * handles with a window or the screen; a pick is printed later through PrintColor. PrintConversion
 * is shared by --convert and --pick, so both print in the same forms.
 */
#include "core/CommandLine.h"

#include "core/CodeChecks.h"
#include "core/ColorSpaces.h"
#include "core/Contrast.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <utility>

namespace tw::core {

namespace {

    // How a window-system option takes its value: not at all, from the next argument, or also as
    // "-name=value".
    enum class ValueForm { None, Next, NextOrJoined, JoinedOnly };

    // name has no leading dashes, because toolkitOption strips one or two before comparing.
    struct ToolkitOption {
        std::string_view name;
        ValueForm form;
    };

    // The options the window system takes out of the command line for itself, with one or two leading dashes.
    // They are handed to it and are never taken for a FILE or an unknown option of this program.
    constexpr ToolkitOption kToolkitOptions[] = {
        { "platform", ValueForm::Next },
        { "platformpluginpath", ValueForm::Next },
        { "platformtheme", ValueForm::Next },
        { "plugin", ValueForm::Next },
        { "qwindowgeometry", ValueForm::Next },
        { "qwindowicon", ValueForm::Next },
        { "qwindowtitle", ValueForm::Next },
        { "session", ValueForm::Next },
        { "reverse", ValueForm::None },
        { "testability", ValueForm::None },
        { "qmljsdebugger", ValueForm::JoinedOnly },
        // X11
        { "display", ValueForm::Next },
        { "geometry", ValueForm::Next },
        { "title", ValueForm::Next },
        { "icon", ValueForm::Next },
        { "name", ValueForm::Next },
        { "visual", ValueForm::Next },
        { "sync", ValueForm::None },
        { "nograb", ValueForm::None },
        { "dograb", ValueForm::None },
        // Widgets
        { "style", ValueForm::NextOrJoined },
        { "stylesheet", ValueForm::NextOrJoined },
        { "widgetcount", ValueForm::None },
    };

    // Only these exact spellings; "--help=x" is not help.
    bool IsHelp(std::string_view argument)
    {
        return argument == "--help" || argument == "-h";
    }

    // "--name" or "--name=value".
    bool IsOwnOption(std::string_view argument, std::string_view name)
    {
        // "--convert" and "--convert=#F80" match, while "--converted" does not, because the
        // character after the name must be '='.
        return argument.starts_with(name) && (argument.size() == name.size() || argument[name.size()] == '=');
    }

    std::string Lowered(std::string_view text)
    {
        // ASCII letters only; every other byte is kept as it is.
        std::string lowered(text);
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return lowered;
    }

    // A fresh CommandLine: everything else that was parsed, such as path, code or toolkit
    // arguments, is dropped.
    CommandLine Only(CommandLine::Action action, Message error = {})
    {
        CommandLine commandLine;
        commandLine.action = action;
        commandLine.error = std::move(error);
        return commandLine;
    }

    // Reads one argument list from left to right. The first error found is kept, but --help and --version
    // still win when they come later.
    class Parser {
    public:
        // Keeps a reference, so the argument vector must outlive the parser; ParseCommandLine uses
        // it within a single expression.
        explicit Parser(const std::vector<std::string>& arguments)
            : m_arguments(arguments)
        {
        }

        CommandLine parse()
        {
            // The index is a member so that option(), value() and toolkitOption() can consume the
            // arguments that follow by advancing it, and the loop then skips them.
            for (m_index = 0; m_index < m_arguments.size(); ++m_index) {
                const std::string& argument = m_arguments[m_index];
                // A lone "-", and every argument after "--", is no option. Once --convert was
                // seen, bare arguments become code parts, so in "a --convert b", a is a FILE and b
                // is code, which convert() then refuses.
                if (!m_optionsEnded && argument.size() > 1 && argument[0] == '-')
                    option(argument);
                else if (m_converting)
                    m_codeParts.push_back(argument);
                else
                    m_files.push_back(argument);
            }
            // Help beats version, and both beat any error and any other action, even one that came
            // first.
            if (m_help)
                return Only(CommandLine::Action::Help);
            if (m_version)
                return Only(CommandLine::Action::Version);
            if (m_error.empty() && m_result.displayValues && !m_pick)
                fail(TW_TRANSLATE_NOOP("Message", "option '--display-values' works only with --pick"));
            // Precedence pick, then contrast, then convert or run; only one of them runs, and
            // pick() and contrast() refuse the others' options.
            if (m_error.empty() && m_pick)
                pick();
            else if (m_error.empty() && m_contrast)
                contrast();
            else if (m_error.empty())
                m_converting ? convert() : run();
            if (!m_error.empty())
                return Only(CommandLine::Action::Error, m_error);
            return m_result;
        }

    private:
        // source: a TW_TRANSLATE_NOOP literal.
        void fail(const char* source, std::vector<std::string> arguments = {})
        {
            // Only the first error is kept; later failures are ignored, though parsing goes on so
            // that a later --help still counts.
            if (m_error.empty())
                m_error = { source, std::move(arguments), MessageIcon::Information };
        }

        // The value of "--name=value", or the next argument for "--name value".
        std::optional<std::string> value(std::string_view argument, std::string_view name)
        {
            // Longer than the name means IsOwnOption found '=' there, so the value follows it;
            // "--as=" yields an empty value.
            if (argument.size() > name.size())
                return std::string(argument.substr(name.size() + 1));
            // The next argument is taken even if it starts with '-': in "--as --pick", "--pick" is
            // the value.
            if (m_index + 1 >= m_arguments.size())
                return std::nullopt;
            return m_arguments[++m_index];
        }

        void option(const std::string& argument)
        {
            // Ends options for good: even a second "--" afterwards is a FILE or a code part.
            if (argument == "--") {
                m_optionsEnded = true;
            } else if (IsHelp(argument)) {
                m_help = true;
            } else if (argument == "--version") {
                m_version = true;
            } else if (IsOwnOption(argument, "--convert")) {
                // A repeated --convert records the error but keeps converting, so its code still
                // joins the parts.
                if (m_converting)
                    fail(TW_TRANSLATE_NOOP("Message", "--convert can be given only once"));
                m_converting = true;
                // The text after "--convert=" is the first code part: "--convert=#F80" gives
                // "#F80".
                if (argument.size() > std::string_view("--convert").size())
                    m_codeParts.push_back(argument.substr(std::string_view("--convert=").size()));
            } else if (IsOwnOption(argument, "--as")) {
                const auto reading = value(argument, "--as");
                if (!reading)
                    fail(TW_TRANSLATE_NOOP("Message", "option '--as' needs a value: hsl, html or rgb"));
                else if (Lowered(*reading) == "hsl")
                    m_result.reading = CodeReading::Hsl;
                else if (Lowered(*reading) == "html")
                    m_result.reading = CodeReading::Html;
                else if (Lowered(*reading) == "rgb")
                    m_result.reading = CodeReading::Rgb;
                else
                    fail(TW_TRANSLATE_NOOP("Message", "option '--as' takes hsl, html or rgb, not '%1'"), { *reading });
                // Set even when the value was refused, so later checks in pick(), contrast() and
                // run() see --as as given; the first error still wins.
                m_readingGiven = true;
            } else if (IsOwnOption(argument, "--format")) {
                // The name is checked once the user's templates are known (AnswerWithoutWindow).
                const auto format = value(argument, "--format");
                // Missing either at the end of the list or as "--format=".
                if (!format || format->empty())
                    fail(TW_TRANSLATE_NOOP("Message", "option '--format' needs a value: json or a notation's name"));
                else
                    m_result.format = Lowered(*format);
                m_formatGiven = true;
            } else if (argument == "--pick") {
                m_pick = true;
            } else if (argument == "--display-values") {
                m_result.displayValues = true;
            } else if (argument == "--contrast") {
                if (m_contrast)
                    fail(TW_TRANSLATE_NOOP("Message", "--contrast can be given only once"));
                m_contrast = true;
                // The two arguments that follow are taken as codes whatever they look like, even
                // when they start with '-', and their blanks are trimmed.
                if (m_index + 2 >= m_arguments.size()) {
                    fail(TW_TRANSLATE_NOOP(
                        "Message", "--contrast needs two color codes: the text's and the background's"));
                    // Without two codes, scanning stops here and the rest of the list is ignored.
                    m_index = m_arguments.size();
                } else {
                    m_result.code = std::string(TrimBlanks(m_arguments[m_index + 1]));
                    m_result.background = std::string(TrimBlanks(m_arguments[m_index + 2]));
                    m_index += 2;
                }
            } else if (!toolkitOption(argument)) {
                // Whatever starts with '-' and is neither this program's option nor the window
                // system's is refused by name.
                fail(TW_TRANSLATE_NOOP("Message", "unrecognized option '%1'"), { argument });
            }
        }

        bool toolkitOption(const std::string& argument)
        {
            // One or two dashes are stripped: "-platform" and "--platform" are the same option.
            const std::string_view name = std::string_view(argument).substr(argument.starts_with("--") ? 2 : 1);
            for (const ToolkitOption& option : kToolkitOptions) {
                const bool exact = name == option.name;
                // "style=fusion" against "style": the name, then '=', then a value.
                const bool joined = name.starts_with(option.name) && name.size() > option.name.size()
                    && name[option.name.size()] == '=';
                // A flag without a value matches only exactly; "-sync=1" falls through.
                if (option.form == ValueForm::None && exact) {
                    m_result.toolkitArguments.push_back(argument);
                    return true;
                }
                // The value is the next argument, passed on as it is. When there is none, the
                // option is kept but an error is recorded.
                if ((option.form == ValueForm::Next || option.form == ValueForm::NextOrJoined) && exact) {
                    m_result.toolkitArguments.push_back(argument);
                    if (m_index + 1 >= m_arguments.size())
                        fail(TW_TRANSLATE_NOOP("Message", "option '%1' needs a value"), { argument });
                    else
                        m_result.toolkitArguments.push_back(m_arguments[++m_index]);
                    return true;
                }
                // A joined form only for these kinds; an exact "-qmljsdebugger" matches no rule
                // and ends up unrecognized.
                if ((option.form == ValueForm::NextOrJoined || option.form == ValueForm::JoinedOnly) && joined) {
                    m_result.toolkitArguments.push_back(argument);
                    return true;
                }
            }
            return false;
        }

        void convert()
        {
            // A FILE given next to --convert, before it or after "--", makes the command line
            // misused.
            if (!m_files.empty()) {
                fail(TW_TRANSLATE_NOOP("Message", "--convert opens no FILE, but '%1' was given"), { m_files.front() });
                return;
            }
            std::string code;
            // Code parts are joined with single blanks: "--convert 255 128 0" gives "255 128 0",
            // and "--convert rgb(1" "2" "3)" gives "rgb(1 2 3)".
            for (const std::string& part : m_codeParts)
                code += (code.empty() ? "" : " ") + part;
            m_result.code = std::string(TrimBlanks(code));
            // Empty after trimming: "--convert" alone, or a code of only blanks.
            if (m_result.code.empty()) {
                fail(TW_TRANSLATE_NOOP("Message", "--convert needs a color code"));
                return;
            }
            m_result.action = CommandLine::Action::Convert;
        }

        void pick()
        {
            // --pick reads a colour from the screen, so no code, reading, FILE or contrast pair
            // fits with it.
            if (m_converting || m_contrast || m_readingGiven || !m_files.empty()) {
                fail(TW_TRANSLATE_NOOP("Message", "--pick takes only --format and --display-values"));
                return;
            }
            m_result.action = CommandLine::Action::Pick;
        }

        void contrast()
        {
            if (m_converting || m_formatGiven || m_readingGiven || !m_files.empty()) {
                fail(TW_TRANSLATE_NOOP("Message", "--contrast takes its two codes and nothing else"));
                return;
            }
            // Reached when a code is only blanks, which TrimBlanks leaves empty; a missing code
            // already failed while parsing.
            if (m_result.code.empty() || m_result.background.empty()) {
                fail(TW_TRANSLATE_NOOP("Message", "--contrast needs two color codes: the text's and the background's"));
                return;
            }
            m_result.action = CommandLine::Action::Contrast;
        }

        void run()
        {
            // --format and --as belong to the non-window actions, so the window refuses them.
            if (m_formatGiven) {
                fail(TW_TRANSLATE_NOOP("Message", "option '--format' works only with --convert or --pick"));
                return;
            }
            if (m_readingGiven) {
                fail(TW_TRANSLATE_NOOP("Message", "option '--as' works only with --convert"));
                return;
            }
            if (m_files.size() > 1) {
                fail(TW_TRANSLATE_NOOP("Message", "only one FILE can be opened, but more were given"));
                return;
            }
            // No FILE leaves path as it was, and the window starts without opening anything.
            if (!m_files.empty())
                m_result.path = m_files.front();
            m_result.action = CommandLine::Action::Run;
        }

        const std::vector<std::string>& m_arguments;
        // The position of the argument being read; option handlers move it past the values they
        // consume.
        std::size_t m_index = 0;
        bool m_optionsEnded = false;
        bool m_help = false;
        bool m_version = false;
        // Also switches where bare arguments go, from m_files to m_codeParts.
        bool m_converting = false;
        bool m_readingGiven = false;
        bool m_formatGiven = false;
        bool m_contrast = false;
        bool m_pick = false;
        std::vector<std::string> m_files;
        std::vector<std::string> m_codeParts;
        Message m_error;
        // Filled while scanning and returned only when no help, version or error takes its place.
        CommandLine m_result;
    };

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    return Parser(arguments).parse();
}

std::string UsageText(std::string_view program, const MessageText& text)
{
    // A single translatable message; %1 is replaced with the program name at each of its places.
    return text({ TW_TRANSLATE_NOOP("Message",
                      "Usage: %1 [OPTION]... [FILE]\n"
                      "  or:  %1 --convert CODE [--as hsl|html] [--format NAME]\n"
                      "  or:  %1 --contrast TEXT BACKGROUND\n"
                      "  or:  %1 --pick [--format NAME] [--display-values]\n"
                      "Pick colors from anywhere on the screen, edit and compare two of them, and keep\n"
                      "them.\n"
                      "\n"
                      "FILE is a color file (.tcpc) or a palette file (.tcpp) to open. When the\n"
                      "program already runs, FILE is handed to the running window and this start\n"
                      "ends without a window of its own.\n"
                      "\n"
                      "  -h, --help          show this help and exit\n"
                      "      --version       show the version and exit\n"
                      "      --convert CODE  print the six notations of CODE and exit, without a\n"
                      "                      window. CODE is read as a CSS color first: #rgb or\n"
                      "                      #rrggbb in any case with 3, 4, 6 or 8 digits (#F80 is\n"
                      "                      #FF8800), a named color such as rebeccapurple, rgb(),\n"
                      "                      hsl(), hwb(), lab(), lch(), oklab(), oklch(), or color()\n"
                      "                      in srgb or display-p3; a color outside sRGB is mapped\n"
                      "                      into it, an alpha is ignored.\n"
                      "                      Else CODE may be a name of the xkcd color survey, in\n"
                      "                      any case and with '-' for blanks: \"dusty rose\",\n"
                      "                      dusty-rose.\n"
                      "                      Else CODE is a code of the fields: RRGGBB or a shorter\n"
                      "                      #RRGGBB (HTML), &H...& (VB), $00... (Delphi), 0x...\n"
                      "                      (C++) or three numbers R,G,B; quote a code that holds\n"
                      "                      & or $ in a shell\n"
                      "      --format NAME   print only the notation NAME of --convert's CODE:\n"
                      "                      decimal, hsl240, html, vb, delphi, cpp (the six\n"
                      "                      fields), hex, rgb, hsl, hwb, lab, lch, oklab, oklch,\n"
                      "                      display-p3, srgb (CSS), name (the nearest CSS or xkcd\n"
                      "                      color name), then the templates: swiftui,\n"
                      "                      android, qt-qcolor, tailwind and those defined in the\n"
                      "                      window, by name in lower case with '-' for blanks;\n"
                      "                      --format json prints all of them as\n"
                      "                      one JSON object, with \"clipped\": true when a CSS\n"
                      "                      color had to be mapped into sRGB\n"
                      "      --contrast TEXT BACKGROUND\n"
                      "                      print the WCAG 2 contrast ratio of two codes, the\n"
                      "                      AA and AAA results, and the APCA lightness contrast\n"
                      "                      Lc of TEXT on BACKGROUND; both are read as --convert\n"
                      "                      reads them (#777 is #777777)\n"
                      "      --pick          pick one pixel of the screen with a click (Enter picks\n"
                      "                      the pixel under the pointer, the arrow keys move it,\n"
                      "                      Esc cancels) and print it as --convert prints a code,\n"
                      "                      --format included; the pick is converted from the\n"
                      "                      monitor's color profile to sRGB as the window's picks\n"
                      "                      are, unless the window is set to display values\n"
                      "      --display-values\n"
                      "                      with --pick, print the pixel as the screen holds it,\n"
                      "                      without the monitor's color profile\n"
                      "      --as hsl        read the three numbers of --convert as H,S,L\n"
                      "                      (0-239, 0-240, 0-240); --as rgb is the default\n"
                      "      --as html       read the CODE of --convert as the HTML Hex field reads\n"
                      "                      it: #F80 is #000F80\n"
                      "      --              end of options: what follows is FILE, or the CODE of\n"
                      "                      --convert, even if it starts with '-'\n"
                      "\n"
                      "The window system's own options, such as -platform NAME, -display NAME or\n"
                      "-style NAME, are passed on to it.\n"
                      "\n"
                      "Exit status:\n"
                      "  0  done\n"
                      "  1  the command line is misused\n"
                      "  2  a code of --convert or --contrast is refused; the reason is shown on\n"
                      "     standard error\n"
                      "  3  the program runs already, and FILE could not be handed to it\n"
                      "  4  --pick ended without a color: cancelled, or no screen to pick from\n"
                      "  5  the answer could not be written to standard output\n"),
        { std::string(program) } });
}

std::string VersionText(std::string_view program, std::string_view version)
{
    // "program version" and a newline, untranslated.
    std::string text(program);
    text += ' ';
    text += version;
    text += '\n';
    return text;
}

namespace {

    // Returns the exit status once an answer is given, or nothing when the caller must open the
    // window or pick from the screen.
    std::optional<ExitStatus> Answer(const CommandLine& commandLine, std::string_view program, std::string_view version,
        std::ostream& out, std::ostream& err, const std::vector<ColorTemplate>& templates, const MessageText& text)
    {
        // Prints "program: message" and a hint to --help on standard error and yields the misuse
        // status.
        const auto misuse = [&](const Message& error) {
            err << program << ": " << text(error) << "\n"
                << text({ TW_TRANSLATE_NOOP("Message", "Try '%1 --help' for more information."),
                       { std::string(program) } })
                << "\n";
            return ExitStatus::Misuse;
        };
        switch (commandLine.action) {
        case CommandLine::Action::Run:
            return std::nullopt;
        case CommandLine::Action::Help:
            out << UsageText(program, text);
            return ExitStatus::Done;
        case CommandLine::Action::Version:
            out << VersionText(program, version);
            return ExitStatus::Done;
        case CommandLine::Action::Error:
            return misuse(commandLine.error);
        case CommandLine::Action::Convert:
        case CommandLine::Action::Contrast:
        case CommandLine::Action::Pick:
            break;
        }
        // Every message of a refusal is written, one per line, and nothing is written to standard
        // output.
        const auto refused = [&err, &text](const Conversion& conversion) {
            for (const Message& message : conversion.refusal)
                err << text(message) << "\n";
            return ExitStatus::Refused;
        };
        // After the answer: what the user should know about an accepted code, such as an alpha that was dropped.
        const auto noted = [&err, &text](const Conversion& conversion) {
            for (const Message& message : conversion.notes)
                err << text(message) << "\n";
        };
        if (commandLine.action == CommandLine::Action::Contrast) {
            // Both codes are read as --convert reads them: CSS first, so that "#777" is #777777.
            const Conversion foreground = ConvertCode(commandLine.code, CodeReading::Rgb);
            if (!foreground.color)
                return refused(foreground);
            const Conversion background = ConvertCode(commandLine.background, CodeReading::Rgb);
            if (!background.color)
                return refused(background);
            const Rgb ink = SplitColor(*foreground.color);
            const Rgb under = SplitColor(*background.color);
            const double ratio = ContrastRatio(ink, under);
            const ContrastGrades grades = GradeContrast(ratio);
            // The figures are read by scripts as well as people: like the codes, they stay in English (not for
            // translation).
            const auto verdict = [](bool pass) { return pass ? "pass" : "fail"; };
            // The fixed text plus the numbers fits the buffer, and snprintf would cut it short
            // rather than write past it.
            char figures[256];
            std::snprintf(figures, sizeof figures,
                "Contrast ratio: %.2f:1\nAA normal text: %s\nAA large text: %s\nAAA normal text: %s\nAAA large text: "
                "%s\nNon-text: %s\nAPCA Lc: %.1f\n",
                ShownContrastRatio(ratio), verdict(grades.aaNormal), verdict(grades.aaLarge), verdict(grades.aaaNormal),
                verdict(grades.aaaLarge), verdict(grades.nonText), ApcaContrast(ink, under));
            out << figures;
            // The notes come after the figures, on standard error, so standard output holds only
            // the answer.
            noted(foreground);
            noted(background);
            return ExitStatus::Done;
        }
        // Checked only here, where the templates are known. json is always valid, and the check
        // covers --pick too, before its answer is left to the caller.
        if (!commandLine.format.empty() && commandLine.format != "json") {
            const std::vector<std::string> names = NotationNames(templates);
            if (std::find(names.begin(), names.end(), commandLine.format) == names.end())
                return misuse({ TW_TRANSLATE_NOOP("Message",
                                    "option '--format' takes json or one of the names --help lists, not '%1'"),
                    { commandLine.format } });
        }
        // A pick needs the screen: the caller shows it and prints the colour with PrintColor.
        if (commandLine.action == CommandLine::Action::Pick)
            return std::nullopt;
        // The code is read as --as asked, which is RGB unless given otherwise.
        const Conversion conversion = ConvertCode(commandLine.code, commandLine.reading);
        if (!conversion.color)
            return refused(conversion);
        PrintConversion(conversion, commandLine.format, templates, out);
        noted(conversion);
        return ExitStatus::Done;
    }

} // namespace

std::optional<ExitStatus> AnswerWithoutWindow(const CommandLine& commandLine, std::string_view program,
    std::string_view version, std::ostream& out, std::ostream& err, const std::vector<ColorTemplate>& templates,
    const MessageText& text)
{
    const std::optional<ExitStatus> status = Answer(commandLine, program, version, out, err, templates, text);
    // Only an answer that was given is flushed and checked; nothing means the window runs and
    // nothing has been written yet.
    if (status && !AnswerWritten(out, err, program, text))
        return ExitStatus::NotWritten;
    return status;
}

bool AnswerWritten(std::ostream& out, std::ostream& err, std::string_view program, const MessageText& text)
{
    // flush returns the stream, which tests false once writing has failed.
    if (out.flush())
        return true;
    err << program << ": "
        << text({ TW_TRANSLATE_NOOP("Message", "the answer could not be written to standard output") }) << "\n";
    return false;
}

void PrintConversion(const Conversion& conversion, std::string_view format, const std::vector<ColorTemplate>& templates,
    std::ostream& out, const std::optional<Triple>& unmapped)
{
    if (format == "json") {
        // The notations, and whether a CSS colour outside sRGB had to be mapped into it.
        std::string json = NotationsJson(AllNotations(conversion, templates, unmapped));
        // The text goes in before the last character, which must be the object's closing brace:
        // {...} becomes {..., "clipped": false}.
        json.insert(json.size() - 1, conversion.clipped ? ", \"clipped\": true" : ", \"clipped\": false");
        out << json << "\n";
    } else if (!format.empty()) {
        // Each notation of that name is printed; Answer has already refused unknown names for
        // --convert and --pick.
        for (const NamedNotation& notation : AllNotations(conversion, templates, unmapped))
            if (notation.name == format)
                out << notation.text << "\n";
    } else {
        // Without a format, the lines of the conversion are printed as they are.
        for (const std::string& line : conversion.lines)
            out << line << "\n";
    }
}

void PrintColor(ColorValue color, std::string_view format, const std::vector<ColorTemplate>& templates,
    std::ostream& out, const std::optional<Triple>& unmapped)
{
    const Rgb rgb = SplitColor(color);
    // Room for "#RRGGBB" and its terminator; snprintf writes no more than that.
    char html[8];
    std::snprintf(html, sizeof html, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
    // Going through ConvertCode with the hex code makes a pick print exactly as --convert of that
    // code would.
    Conversion conversion = ConvertCode(html, CodeReading::Rgb);
    // A pick outside sRGB was mapped into it, as a CSS colour outside sRGB is.
    conversion.clipped = unmapped && !InSrgbGamut(*unmapped);
    PrintConversion(conversion, format, templates, out, unmapped);
}

} // namespace tw::core
