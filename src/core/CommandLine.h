#pragma once
#include "core/Converter.h"
#include "core/Template.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::core {

// The exit status of every start that ends without a window of its own.
enum class ExitStatus {
    Done = 0, // help, version or a conversion was printed
    Misuse = 1, // the command line is not understood
    Refused = 2, // --convert or --contrast was given a code that the code fields and the CSS reading refuse
    NotHandedOver = 3, // a copy of the program runs, but the file could not be handed to it
    NothingPicked = 4, // --pick ended without a colour: cancelled, or no screen to pick from
    NotWritten = 5, // the answer could not be written to standard output: a full disk, a closed output
};

// What a start of the program was asked to do.
struct CommandLine {
    enum class Action { Run, Help, Version, Convert, Contrast, Pick, Error };
    Action action = Action::Run;
    // Run: the colour or palette file to open, as given (may be relative), or empty.
    std::string path;
    // Convert: the code without the blanks around it, never empty; the pieces the shell split it into
    // ("255," "128," "0") are joined by single spaces.
    std::string code;
    CodeReading reading = CodeReading::Rgb;
    // Convert and Pick: the one notation to print (a name AllNotations gives, or "json" for all of them), or empty for
    // the six built-in lines.
    std::string format;
    // Pick: the pixel as the screen holds it, not converted through the monitor's colour profile.
    bool displayValues = false;
    // Contrast: the text colour's code is in code, the background's here.
    std::string background;
    // Error: what was wrong, one line without the program name.
    Message error;
    // The window system's own options with their values, in the order given (-platform offscreen,
    // -style=fusion, ...), for the window system to read; they play no other part.
    std::vector<std::string> toolkitArguments;
};

// The arguments after the program name, as the program was started, before any window system saw them.
// "--" ends the options: what follows is FILE, or part of the code of --convert, even if it starts with "-".
// --help, -h and --version anywhere before "--" win over everything else. A lone "-" is a file name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Turns a message into the text printed: English by default, the user's language where the caller has it.
using MessageText = std::function<std::string(const Message&)>;
inline const MessageText kEnglish = [](const Message& message) { return message.text(); };

// The text of --help and --version, each ending in a line break.
std::string UsageText(std::string_view program, const MessageText& text = kEnglish);
std::string VersionText(std::string_view program, std::string_view version);

// Answers a command line that needs no window: help and version and a conversion's lines on out, an error
// with the way to --help and a conversion's refusal on err. Gives the exit status, or nothing for Run and for a
// Pick whose --format is good (the pick needs the screen). An answer that out cannot take ends as NotWritten.
std::optional<ExitStatus> AnswerWithoutWindow(const CommandLine& commandLine, std::string_view program,
    std::string_view version, std::ostream& out, std::ostream& err,
    const std::vector<ColorTemplate>& templates = PredefinedTemplates(), const MessageText& text = kEnglish);

// Sends what was written to out on its way; when out could not take all of it (a full disk, a closed standard
// output), says so on err and gives false.
bool AnswerWritten(std::ostream& out, std::ostream& err, std::string_view program, const MessageText& text = kEnglish);

// Prints a conversion as --convert does: the six lines, the one notation format names, or all as "json". unmapped
// goes to AllNotations.
void PrintConversion(const Conversion& conversion, std::string_view format, const std::vector<ColorTemplate>& templates,
    std::ostream& out, const std::optional<Triple>& unmapped = std::nullopt);
// Prints a colour, a picked one for example, as --convert prints its code. unmapped is a picked colour as it was
// before it was mapped into sRGB: "display-p3" and "srgb" write it, and outside sRGB the JSON says "clipped": true.
void PrintColor(ColorValue color, std::string_view format, const std::vector<ColorTemplate>& templates,
    std::ostream& out, const std::optional<Triple>& unmapped = std::nullopt);

} // namespace tw::core
