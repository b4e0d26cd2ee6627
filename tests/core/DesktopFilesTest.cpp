/*
 * Checks the texts the program writes so a desktop can launch it and open its two file types: the
 * quoted Exec argument, the whole desktop entry and how it is recognised later, the MIME package,
 * and edits to a mimeapps list. Each Exec case is checked two ways. It must match an exact
 * expected text, and LaunchersReading, a separate parser written from the Desktop Entry rules,
 * must read it back to the same path. The mimeapps cases check that adding twice changes nothing
 * and that removing gives back the input.
 */
#include "core/DesktopFiles.h"

#include <gtest/gtest.h>

using namespace tw::core;

namespace {

// A launcher's reading of one Exec argument, written from the Desktop Entry rules: the string value's escapes
// first, then the quoting, then the doubled '%'. The inverse of ExecArgument for one argument.
std::string LaunchersReading(const std::string& written)
{
    // First pass undoes the string-value escapes: in the backslash row, written as
    // "/opt/a\\\\b/tcp", the four backslashes become two.
    std::string value;
    for (std::size_t i = 0; i < written.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it stands.
        if (written[i] != '\\' || i + 1 == written.size()) {
            value += written[i];
            continue;
        }
        const char next = written[++i];
        // Any other escaped character, the backslash itself included, stands for itself and is
        // left for the second pass to read.
        value += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
    }
    std::string argument;
    // Second pass: only a value opening with '"' is quoted, and its opening quote is skipped; in
    // the example the two remaining backslashes become one, giving /opt/a\b/tcp.
    const bool quoted = !value.empty() && value.front() == '"';
    for (std::size_t i = quoted ? 1 : 0; i < value.size(); ++i) {
        const char c = value[i];
        // Only a '"' in the last position closes the quoting; an earlier one reaching here is kept
        // as an ordinary character.
        if (quoted && c == '"' && i + 1 == value.size())
            break;
        // Inside quotes a backslash takes the next character literally; anywhere, '%%' reads as
        // one '%', as in the percent_unquoted row, while a single '%' stays.
        if (quoted && c == '\\' && i + 1 < value.size())
            argument += value[++i];
        else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%')
            argument += value[++i];
        else
            argument += c;
    }
    return argument;
}

// One row: the path handed to ExecArgument, the exact text expected back, and a name that becomes
// the test's suffix through the lambda below.
struct ExecCase {
    const char* name;
    std::string path;
    std::string written;
};

class ExecArgumentTable : public testing::TestWithParam<ExecCase> { };

TEST_P(ExecArgumentTable, IsQuotedSoThatTheLauncherReadsThePathBack)
{
    // Both checks are needed: a text that reads back correctly but differs from the table fails
    // the first, and a table entry that a launcher would misread fails the second.
    const auto written = ExecArgument(GetParam().path);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, GetParam().written);
    EXPECT_EQ(LaunchersReading(*written), GetParam().path);
}

// Raw strings hold the text as written into the file, so a '"' in a quoted path shows as \\"
// because its escaping backslash is escaped once more for the string value. Spaces, quotes and
// shell characters force quoting, while valid UTF-8 and a lone '%' do not.
INSTANTIATE_TEST_SUITE_P(Paths, ExecArgumentTable,
    testing::Values(ExecCase { "plain", "/usr/bin/tintwise-color-picker", "/usr/bin/tintwise-color-picker" },
        ExecCase { "space", "/opt/my apps/tcp", R"("/opt/my apps/tcp")" },
        ExecCase { "double_quote", "/opt/a\"b/tcp", R"("/opt/a\\"b/tcp")" },
        ExecCase { "single_quote", "/opt/it's/tcp", R"("/opt/it's/tcp")" },
        ExecCase { "dollar_and_command", "/opt/$(rm -rf ~)/tcp", R"("/opt/\\$(rm -rf ~)/tcp")" },
        ExecCase { "backquote", "/opt/`id`/tcp", R"("/opt/\\`id\\`/tcp")" },
        ExecCase { "backslash", "/opt/a\\b/tcp", R"("/opt/a\\\\b/tcp")" },
        ExecCase { "percent_unquoted", "/opt/100%/tcp", "/opt/100%%/tcp" },
        ExecCase { "field_code_lookalike", "/opt/%f dir/tcp", R"("/opt/%%f dir/tcp")" },
        ExecCase { "semicolon_and_pipe", "/opt/a;b|c/tcp", R"("/opt/a;b|c/tcp")" },
        ExecCase { "newline", "/opt/a\nb/tcp", R"("/opt/a\nb/tcp")" },
        ExecCase { "non_ascii", "/opt/Farbwähler/tcp", "/opt/Farbwähler/tcp" }),
    [](const testing::TestParamInfo<ExecCase>& row) { return std::string(row.param.name); });

// Each refused path is one no Exec line can carry: empty, invalid UTF-8 (a cut sequence or an
// overlong encoding), an embedded NUL, or a control character such as ESC; DesktopEntryText
// refuses such input too.
TEST(ExecArgument, RefusesWhatNoDesktopEntryCanCarry)
{
    EXPECT_FALSE(ExecArgument(""));
    EXPECT_FALSE(ExecArgument("/opt/caf\xC3/tcp")); // cut UTF-8
    EXPECT_FALSE(ExecArgument("/opt/\xC0\xAF/tcp")); // overlong '/'
    // The length 8 keeps the NUL; built from the pointer alone the string would end at it.
    EXPECT_FALSE(ExecArgument(std::string("/opt/a\0b", 8)));
    EXPECT_FALSE(ExecArgument("/opt/a\x1b[31m/tcp"));
    EXPECT_FALSE(DesktopEntryText("/opt/caf\xC3/tcp"));
}

TEST(DesktopEntry, OpensOneFileAndNamesBothTypes)
{
    const std::string entry = *DesktopEntryText("/opt/my apps/tcp");
    // The Exec value is the quoted path followed by the %f field code, so one file is passed;
    // MimeType names both types, each ending in ';'.
    EXPECT_NE(entry.find("\nExec=\"/opt/my apps/tcp\" %f\n"), std::string::npos);
    EXPECT_NE(
        entry.find("\nMimeType=application/x-tintwise-color;application/x-tintwise-palette;\n"), std::string::npos);
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\nType=Application\n"));
}

// Recognition must hold for any program path, including one that needs quoting and '%' doubling,
// yet reject any text that differs from what DesktopEntryText writes.
TEST(DesktopEntry, OneWrittenForAnyProgramIsKnownAndAnEditedOneIsNot)
{
    const std::string entry = *DesktopEntryText("/home/me/src/build/tintwise-color-picker");
    EXPECT_TRUE(IsWrittenDesktopEntry(entry));
    EXPECT_TRUE(IsWrittenDesktopEntry(*DesktopEntryText("/opt/my apps/100% tcp")));
    std::string edited = entry;
    // 14 is the length of "Terminal=false".
    edited.replace(edited.find("Terminal=false"), 14, "Terminal=true");
    std::string twoLines = entry;
    // Inserting "\nX=1" before " %f" splits the Exec line, so the field code ends up on a new
    // line.
    twoLines.insert(twoLines.find(" %f\n"), "\nX=1");
    // Besides those two edits: the entry missing its first character, empty text, and a bare Exec
    // line.
    for (const std::string& other : { edited, twoLines, entry.substr(1), std::string(), std::string("Exec=a %f\n") })
        EXPECT_FALSE(IsWrittenDesktopEntry(other)) << other;
}

TEST(MimePackage, GlobsBothExtensions)
{
    const std::string package = MimePackageText();
    EXPECT_NE(package.find("<mime-type type=\"application/x-tintwise-color\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.tcpc\"/>"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.tcpp\"/>"), std::string::npos);
}

// A mimeapps list before the call and the exact text AddDefaultHandlers must make of it.
struct MimeappsCase {
    const char* name;
    std::string before;
    std::string added;
};

class MimeappsTable : public testing::TestWithParam<MimeappsCase> { };

TEST_P(MimeappsTable, AddingIsIdempotentAndRemovingGivesBackTheText)
{
    // Adding a second time must not duplicate lines, and removing must take out exactly what
    // adding put in.
    const std::string added = AddDefaultHandlers(GetParam().before);
    EXPECT_EQ(added, GetParam().added);
    EXPECT_EQ(AddDefaultHandlers(added), added);
    EXPECT_EQ(RemoveDefaultHandlers(added), GetParam().before);
}

const std::string kOurs = "application/x-tintwise-color=tintwise-color-picker.desktop\n"
                          "application/x-tintwise-palette=tintwise-color-picker.desktop\n";

// A missing [Default Applications] group is appended at the end; an existing one gets the lines
// after its last entry and before the blank line ahead of the next group, with comments left in
// place.
INSTANTIATE_TEST_SUITE_P(Files, MimeappsTable,
    testing::Values(MimeappsCase { "no_file", "", "[Default Applications]\n" + kOurs },
        MimeappsCase { "other_groups_only", "[Added Associations]\ntext/plain=gedit.desktop;\n",
            "[Added Associations]\ntext/plain=gedit.desktop;\n[Default Applications]\n" + kOurs },
        MimeappsCase { "defaults_with_others_then_a_blank_and_another_group",
            "[Default Applications]\ntext/html=firefox.desktop\n\n[Removed Associations]\nimage/png=gimp.desktop;\n",
            "[Default Applications]\ntext/html=firefox.desktop\n" + kOurs
                + "\n[Removed Associations]\nimage/png=gimp.desktop;\n" },
        MimeappsCase { "a_type_already_taken_by_another_program",
            "[Default Applications]\napplication/x-tintwise-palette=other.desktop\n",
            "[Default Applications]\napplication/x-tintwise-palette=other.desktop\n"
            "application/x-tintwise-color=tintwise-color-picker.desktop\n" },
        MimeappsCase { "comments_kept", "# mine\n[Default Applications]\n# keep\n",
            "# mine\n[Default Applications]\n# keep\n" + kOurs }),
    [](const testing::TestParamInfo<MimeappsCase>& row) { return std::string(row.param.name); });

TEST(Mimeapps, RemovingLeavesOtherProgramsAndListsAlone)
{
    const std::string text = "[Default Applications]\n"
                             "application/x-tintwise-color=tintwise-color-picker.desktop;other.desktop;\n"
                             "application/x-tintwise-palette=tintwise-color-picker.desktop;\n"
                             "image/png=tintwise-color-picker.desktop\n";
    // Only the palette line goes, since its value names nothing but this program's entry; the
    // color line also lists other.desktop and image/png is not one of the two types, so both stay.
    EXPECT_EQ(RemoveDefaultHandlers(text),
        "[Default Applications]\n"
        "application/x-tintwise-color=tintwise-color-picker.desktop;other.desktop;\n"
        "image/png=tintwise-color-picker.desktop\n");
    // IsDefaultHandler agrees: a list naming another program after this one does not count.
    EXPECT_TRUE(IsDefaultHandler(text, "application/x-tintwise-palette"));
    EXPECT_FALSE(IsDefaultHandler(text, "application/x-tintwise-color"));
    // Text with no group header, even with control and non-UTF-8 bytes, comes back unchanged.
    EXPECT_EQ(RemoveDefaultHandlers("garbage\x01\xFF without groups"), "garbage\x01\xFF without groups");
}

} // namespace
