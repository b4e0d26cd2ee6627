/*
 * Checks the colour template expander against tables of patterns. Each well-formed pattern must
 * expand against one fixed colour to exactly the listed text, with no error. Each malformed
 * pattern must give empty text and an error. Further tests check that errors say where the problem
 * is, that the predefined templates expand as listed, how names become keys, and which problem is
 * reported for each entry of a template list.
 */
#include "core/Template.h"
#include "core/Converter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tw::core {
namespace {

    struct ExpandCase {
        const char* pattern;
        const char* text;
    };

    // Lets gtest name a failing case by its pattern rather than by the raw bytes of the struct.
    void PrintTo(const ExpandCase& c, std::ostream* os)
    {
        *os << c.pattern;
    }

    class TemplateTable : public testing::TestWithParam<ExpandCase> { };
    TEST_P(TemplateTable, Expands)
    {
        // With red 255, green 128 and blue 10, the fractions are 1.000, 0.50196 and 0.0392. So
        // {gf} prints 0.502 and {gf:.1} prints 0.5, while {bf} prints 0.039 and {bf:.0} prints 0.
        // Alpha is not given here, yet {a} and {af} expand to 255 and 1.000.
        const TemplateExpansion expansion = ExpandTemplate(GetParam().pattern, { 255, 128, 10 });
        EXPECT_TRUE(expansion.error.empty()) << expansion.error.text();
        EXPECT_EQ(expansion.text, GetParam().text);
    }
    // The {{ and }} cases show that doubled braces are literal. In "{{{r}}}", the outer pairs
    // become single braces around the expanded 255.
    INSTANTIATE_TEST_SUITE_P(Template, TemplateTable,
        testing::Values(ExpandCase { "Color.FromArgb({r}, {g}, {b})", "Color.FromArgb(255, 128, 10)" },
            ExpandCase { "{a}", "255" }, ExpandCase { "{rf} {gf} {bf} {af}", "1.000 0.502 0.039 1.000" },
            ExpandCase { "vec3({rf:.3}, {gf:.1}, {bf:.0})", "vec3(1.000, 0.5, 0)" },
            ExpandCase { "{rx}{gx}{bx}{ax}", "FF800AFF" }, ExpandCase { "{hex}", "FF800A" },
            ExpandCase { "{hex|lower}", "ff800a" }, ExpandCase { "{gx|lower}", "80" },
            ExpandCase { "{rf:.2|upper}", "1.00" }, ExpandCase { "{{r}} {{{r}}}", "{r} {255}" },
            ExpandCase { "{name}", "pumpkin orange" }, ExpandCase { "{name|upper}", "PUMPKIN ORANGE" },
            ExpandCase { "--{name|lower}: #{hex|lower};", "--pumpkin orange: #ff800a;" },
            ExpandCase { "no placeholders", "no placeholders" }));

    class MalformedTemplateTable : public testing::TestWithParam<const char*> { };
    TEST_P(MalformedTemplateTable, GivesAClearError)
    {
        // Whatever is wrong, a failed expansion gives no partial text.
        const TemplateExpansion expansion = ExpandTemplate(GetParam(), { 1, 2, 3 });
        EXPECT_EQ(expansion.text, "");
        EXPECT_FALSE(expansion.error.empty());
    }
    // Refused cases include an empty pattern, unbalanced or nested braces, an unknown or empty
    // name, and a precision on an integer placeholder. A precision without its dot, a ten-digit
    // precision, and an unknown or empty filter are refused too.
    INSTANTIATE_TEST_SUITE_P(Template, MalformedTemplateTable,
        testing::Values("", "{r", "rgb({r}, {g", "{red}", "{}", "r}", "{r{g}}", "{r:.3}", "{rf:3}", "{rf:.10}",
            "{hex|title}", "{hex|}", "{name:.3}", "{names}"));

    TEST(Template, ErrorsSayWhere)
    {
        // Positions count from one: the "{" in "abc {r" is at index 4 but is reported as position
        // 5.
        EXPECT_EQ(ExpandTemplate("abc {r", {}).error.text(),
            "The placeholder opened at position 5 is not closed with \"}\".");
        EXPECT_NE(ExpandTemplate("{red}", {}).error.text().find("{red}"), std::string::npos);
    }

    TEST(Template, PredefinedOnesExpand)
    {
        const std::vector<ColorTemplate> templates = PredefinedTemplates();
        ASSERT_EQ(templates.size(), 4U);
        // Green 128 gives 0.502 and blue 0 gives 0.000. The hex form puts alpha FF before FF8000.
        const char* expected[] { "Color(red: 1.000, green: 0.502, blue: 0.000)", "0xFFFF8000", "QColor(255, 128, 0)",
            "[#ff8000]" };
        for (std::size_t i = 0; i < templates.size(); ++i) {
            // The failing template's name is streamed so that the message says which one broke.
            EXPECT_EQ(ExpandTemplate(templates[i].pattern, { 255, 128, 0 }).text, expected[i]) << templates[i].name;
        }
    }

    TEST(Template, KeysAreLowerCaseWithDashes)
    {
        EXPECT_EQ(TemplateKey("Qt QColor"), "qt-qcolor");
        // Outer blanks are dropped and each inner blank becomes a dash, so two spaces give "--".
        EXPECT_EQ(TemplateKey("  GLSL  vec3 "), "glsl--vec3");
        // A name made only of blanks yields an empty key.
        EXPECT_EQ(TemplateKey(" "), "");
    }

    // The editor keeps a list only when every template in it can be used: a name, one that no built-in notation
    // or earlier template has, and a pattern that expands.
    TEST(Template, ProblemsOfAListAreFoundInOrder)
    {
        // "MINE" clashes with the earlier "Mine" regardless of case. Length is counted in
        // characters, not bytes: "é" plus 63 letters is 65 bytes but 64 characters, so it passes
        // like the 64 m's, while 65 n's do not.
        const std::vector<ColorTemplate> list { { "Mine", "{hex}" }, { "", "{r}" }, { "oklch", "{r}" },
            { "MINE", "{g}" }, { "Other", "" }, { "Bad", "{r" }, { "Tab\tbed", "{r}" }, { "Fine", "{r}" },
            { std::string(65, 'n'), "{r}" }, { std::string(64, 'm'), "{r}" },
            { "\xC3\xA9" + std::string(63, 'e'), "{r}" }, { "Display P3", "{r}" }, { "sRGB", "{r}" },
            { "Name", "{r}" } };
        const char* expected[] { "", "A template needs a name.", "taken by a built-in notation",
            "already named \"Mine\"", "A template needs a pattern.", "not closed", "control characters", "",
            "at most 64 characters", "", "", "taken by a built-in notation", "taken by a built-in notation",
            "taken by a built-in notation" };
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Each entry is judged against the entries before it, which is why "Mine" at index 0
            // has no problem but "MINE" at index 3 does.
            const std::string problem = TemplateProblem(list, i).text();
            // An empty expectation means the entry must have no problem at all.
            if (*expected[i] == '\0')
                EXPECT_EQ(problem, "") << i;
            else
                EXPECT_NE(problem.find(expected[i]), std::string::npos) << i << ": " << problem;
        }
    }

} // namespace
} // namespace tw::core
