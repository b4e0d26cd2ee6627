// The section with the contrast of the two colours, their CSS notations and the user's templates.
#include "core/Contrast.h"
#include "tests/gui/MainWindowFixture.h"
#include "web/TemplateEditor.h"

#include <QListWidget>

using namespace tw;
using tw::test::MainWindowFixture;

namespace {

// Types text into a field as a user does, replacing what it showed, and presses Enter.
void TypeAndEnter(QLineEdit* field, const QString& text)
{
    // selectAll makes the typed keys replace the whole text, and Return commits the entry.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QString RatioText(core::Rgb first, core::Rgb second)
{
    // Formats the ratio the way the label shows it, the shown ratio with two decimals followed by
    // ":1", so two black colours give "1.00:1".
    return QStringLiteral("%1:1").arg(core::ShownContrastRatio(core::ContrastRatio(first, second)), 0, 'f', 2);
}

} // namespace

// Most tests first click chkWeb, since the section starts hidden.
class WebSectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isHiddenAtFirstGrowsTheWindowAndIsRemembered()
    {
        MainWindowFixture f;
        auto* toggle = f.find<QCheckBox>("chkWeb");
        QVERIFY(!toggle->isChecked());
        QVERIFY(f.find<QWidget>("fraWeb")->isHidden());
        // The height is taken before the click, so growth can be checked against it.
        const int height = f->sizeHint().height();
        toggle->click();
        QVERIFY(f.find<QWidget>("fraWeb")->isVisible());
        QVERIFY(f->sizeHint().height() > height);
        // saveSettings must succeed before the stored "web" value can be read.
        QVERIFY(f->saveSettings());
        QCOMPARE(f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("web")), QStringLiteral("True"));

        // Compact mode offers neither the check box nor the section, and keeps the choice for later.
        f.action("mnuHide")->trigger();
        QVERIFY(f.find<QWidget>("fraWeb")->isHidden());
        QVERIFY(toggle->isHidden());
        // The second trigger leaves compact mode, and the section comes back because its choice
        // was kept.
        f.action("mnuHide")->trigger();
        QVERIFY(f.find<QWidget>("fraWeb")->isVisible());
    }

    // One entry in the oklch field sets Color #1 and refreshes every other view of it: the code
    // fields show upper-case hex and decimal channels, the CSS hex field lower case, and rgb()
    // space-separated values, while the ratio is measured against Color #2, still black.
    void typingACssColourTakesItEverywhere()
    {
        MainWindowFixture f;
        f.find<QCheckBox>("chkWeb")->click();
        QCOMPARE(f.find<QLabel>("lblContrastRatio")->text(), QStringLiteral("1.00:1"));
        TypeAndEnter(f.find<QLineEdit>("txtCssOklch"), QStringLiteral("oklch(0.7 0.15 200)"));
        QCOMPARE(f.color(ColorSlot::One), core::MakeColor({ 0x00, 0xB7, 0xC0 }));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Html), QStringLiteral("#00B7C0"));
        QCOMPARE(f.text(ColorSlot::One, CodeField::Red), QStringLiteral("0"));
        QCOMPARE(f.find<QLineEdit>("txtCssHex")->text(), QStringLiteral("#00b7c0"));
        QCOMPARE(f.find<QLineEdit>("txtCssRgb")->text(), QStringLiteral("rgb(0 183 192)"));
        // The expected ratio goes through the same helper, so no ratio is hard-coded here.
        QCOMPARE(f.find<QLabel>("lblContrastRatio")->text(), RatioText({ 0, 183, 192 }, { 0, 0, 0 }));
        QVERIFY(f.find<QLabel>("lblAANormal")->text().contains(QStringLiteral("Pass")));
        // This one lies just outside sRGB: the frame says which colour was taken instead.
        QVERIFY(f.find<QLabel>("lblCssClipped")->text().contains(QStringLiteral("#00b7c0")));
        // Color #2's rows take Color #2; legacy syntax and names are read too.
        TypeAndEnter(f.find<QLineEdit>("txtCssHsl2"), QStringLiteral("rebeccapurple"));
        QCOMPARE(f.color(ColorSlot::Two), core::MakeColor({ 102, 51, 153 }));
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Html), QStringLiteral("#663399"));
        QCOMPARE(f.find<QLabel>("lblContrastRatio")->text(), RatioText({ 0, 183, 192 }, { 102, 51, 153 }));
        // No accepted entry raises a prompt.
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
    }

    // A CSS field and a code field follow one set of rules: a switch to another window keeps what was typed,
    // leaving by the mouse puts back the colour's text, Tab takes the entry on its way out.
    void everyCodeFieldFollowsTheSameEntryRules_data()
    {
        // Columns: the field's object name, the text typed, and the text the field shows for the
        // current colour, black.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("own");
        QTest::newRow("CSS hex") << "txtCssHex"
                                 << "#FF8000"
                                 << "#000000";
        QTest::newRow("HTML hex") << "txtHex"
                                  << "#FF8000"
                                  << "#000000";
    }
    // Three steps on one field: a focus loss from a window switch keeps the typed text and leaves
    // the colour black; focus moved by the mouse to Color #2's red field puts back the colour's
    // own text, still without a change; typing again and leaving by Tab commits the entry to Color
    // #1.
    void everyCodeFieldFollowsTheSameEntryRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, own);
        MainWindowFixture f;
        f.find<QCheckBox>("chkWeb")->click();
        auto* field = f.find<QLineEdit>(name);
        QLineEdit* other = f.field(ColorSlot::Two, CodeField::Red);
        const auto type = [&] {
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            QTest::keyClicks(field, typed);
        };

        type();
        // A synthetic focus-out with the window-switch reason, sent straight to the field without
        // changing windows.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &away);
        QCOMPARE(field->text(), typed);
        // Typing alone commits nothing; Color #1 is still 0.
        QCOMPARE(f.color(ColorSlot::One), core::ColorValue(0));

        other->setFocus(Qt::MouseFocusReason);
        QCOMPARE(field->text(), own);
        QCOMPARE(f.color(ColorSlot::One), core::ColorValue(0));

        type();
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(f.color(ColorSlot::One), core::MakeColor({ 0xFF, 0x80, 0x00 }));
        QVERIFY(f.fakes.prompter.prompts.isEmpty());
    }

    // oklch(0.9 0.4 30) lies outside sRGB, so the note must be visible, say so, and name the hex
    // value the CSS hex field ends up showing.
    void aColourOutsideSrgbIsMappedAndSaysSo()
    {
        MainWindowFixture f;
        f.find<QCheckBox>("chkWeb")->click();
        TypeAndEnter(f.find<QLineEdit>("txtCssLch"), QStringLiteral("oklch(0.9 0.4 30)"));
        auto* note = f.find<QLabel>("lblCssClipped");
        QVERIFY(note->isVisible());
        // QVERIFY2 prints the note's text when the check fails.
        QVERIFY2(note->text().contains(QStringLiteral("outside sRGB")), qPrintable(note->text()));
        QVERIFY(note->text().contains(f.find<QLineEdit>("txtCssHex")->text()));
        // Once the colour changes another way, the note is gone.
        TypeAndEnter(f.field(ColorSlot::One, CodeField::Html), QStringLiteral("#102030"));
        // Entering a colour in Color #1's HTML field hides the note.
        QVERIFY(note->isHidden());
    }

    // Four refused kinds of entry: an unknown function, an unclosed oklch(), an unknown name and
    // markup.
    void aRefusedEntryIsToldAndChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("unknown function") << QStringLiteral("cmyk(0 0 0 0)");
        QTest::newRow("broken oklch") << QStringLiteral("oklch(0.7 0.15");
        QTest::newRow("unknown name") << QStringLiteral("notacolor");
        QTest::newRow("markup") << QStringLiteral("<b>red</b>");
    }
    // Each refused entry gives exactly one prompt quoting the typed text, leaves Color #1 black
    // and puts the field back to black's rgb() text.
    void aRefusedEntryIsToldAndChangesNothing()
    {
        QFETCH(QString, typed);
        MainWindowFixture f;
        f.find<QCheckBox>("chkWeb")->click();
        TypeAndEnter(f.find<QLineEdit>("txtCssRgb"), typed);
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);
        QVERIFY(f.fakes.prompter.prompts[0].text.contains(typed));
        QCOMPARE(f.color(ColorSlot::One), core::ColorValue(0));
        QCOMPARE(f.find<QLineEdit>("txtCssRgb")->text(), QStringLiteral("rgb(0 0 0)"));
    }

    void swapExchangesTheColoursWithoutRecordingThem()
    {
        MainWindowFixture f;
        // Both colours are set before the counter is connected, so only the swap could bump it.
        f.colors().take(ColorSlot::Two, core::MakeColor({ 255, 255, 255 }));
        f.colors().take(ColorSlot::One, core::MakeColor({ 0x77, 0x77, 0x77 }));
        int recorded = 0;
        QObject::connect(&f.colors(), &WorkingColors::recorded, [&recorded] { ++recorded; });
        f.find<QCheckBox>("chkWeb")->click();
        // #777777 on white gives 4.47:1, just under 4.5:1, so AA for normal text fails.
        QCOMPARE(f.find<QLabel>("lblContrastRatio")->text(), QStringLiteral("4.47:1"));
        QVERIFY(f.find<QLabel>("lblAANormal")->text().contains(QStringLiteral("Fail")));
        f.find<QPushButton>("cmdSwap")->click();
        QCOMPARE(f.color(ColorSlot::One), core::MakeColor({ 255, 255, 255 }));
        QCOMPARE(f.color(ColorSlot::Two), core::MakeColor({ 0x77, 0x77, 0x77 }));
        QCOMPARE(f.text(ColorSlot::Two, CodeField::Html), QStringLiteral("#777777"));
        // After the swap Color #1 is still the current slot, and no colour was recorded.
        QCOMPARE(f.colors().current(), ColorSlot::One);
        QCOMPARE(recorded, 0);
        // The ratio is the same both ways round; APCA's Lc changes sign.
        QCOMPARE(f.find<QLabel>("lblContrastRatio")->text(), QStringLiteral("4.47:1"));
        QVERIFY(f.find<QLabel>("lblApca")->text().contains(u'-'));
    }

    // Each colour's nearest name, and the pair as each colour-vision deficiency sees it: red on black reads at
    // 5.25:1 and passes 4.5:1, but not for someone without red cones.
    void namesAndSimulationsFollowTheColours()
    {
        MainWindowFixture f;
        f.find<QCheckBox>("chkWeb")->click();
        f.colors().take(ColorSlot::One, core::MakeColor({ 255, 0, 0 }));
        f.colors().take(ColorSlot::Two, core::MakeColor({ 0, 0, 0 }));
        QCOMPARE(f.find<QLabel>("lblName1")->text(), QStringLiteral("red"));
        QCOMPARE(f.find<QLabel>("lblName2")->text(), QStringLiteral("black"));
        // Only protanopia falls under the threshold, and its label carries the warning text.
        QCOMPARE(f.find<QLabel>("lblRatioProtanopia")->text(), QStringLiteral("3.28:1 \u26a0 below 4.5:1"));
        for (const char* name : { "lblRatioDeuteranopia", "lblRatioTritanopia", "lblRatioAchromatopsia" })
            QVERIFY2(!f.find<QLabel>(name)->text().contains(QStringLiteral("below")), name);
        const QPalette seen = f.find<QLabel>("lblSeenAchromatopsia")->palette();
        const QColor grey = seen.color(QPalette::WindowText);
        // The achromatopsia sample is a grey: three equal channels, not black.
        QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue() && grey.red() > 0);

        // A colour no list names exactly is given the nearest name with its distance.
        f.colors().take(ColorSlot::One, core::MakeColor({ 200, 120, 81 }));
        // Such a name starts with an approximately-equal sign and carries a ΔE distance after a
        // comma.
        QVERIFY(f.find<QLabel>("lblName1")->text().startsWith(QStringLiteral("\u2248 ")));
        QVERIFY(f.find<QLabel>("lblName1")->text().contains(QStringLiteral(", \u0394E ")));
    }

    // mnuVCss7 hides the oklch row alone and stores css-oklch as "False"; mnuVCode1 hides the
    // whole CSS frame, and mnuVCode0 brings the oklch row back.
    void aCssRowCanBeHiddenAndTheChoiceIsSaved()
    {
        MainWindowFixture f;
        f.find<QCheckBox>("chkWeb")->click();
        f.action("mnuVCss7")->trigger();
        QVERIFY(f.find<QLineEdit>("txtCssOklch")->isHidden());
        QVERIFY(f.find<QLineEdit>("txtCssOklab")->isVisible());
        QCOMPARE(f.fakes.settings.read(QStringLiteral("Main"), QStringLiteral("css-oklch")), QStringLiteral("False"));
        f.action("mnuVCode1")->trigger();
        QVERIFY(f.find<QWidget>("fraCss")->isHidden());
        f.action("mnuVCode0")->trigger();
        QVERIFY(f.find<QLineEdit>("txtCssOklch")->isVisible());
    }

    void aTemplateRowCopiesItsText()
    {
        MainWindowFixture f;
        f.find<QCheckBox>("chkWeb")->click();
        f.colors().take(ColorSlot::Two, core::MakeColor({ 255, 128, 0 }));
        // The predefined templates, in order: SwiftUI, Android, Qt, Tailwind.
        QCOMPARE(f.find<QLineEdit>("txtTemplate2_2")->text(), QStringLiteral("0xFFFF8000"));
        f.find<QPushButton>("cmdTemplate2_2")->click();
        // The copy goes to the fake clipboard, whose last text is checked.
        QCOMPARE(f.fakes.clipboard.lastText, QStringLiteral("0xFFFF8000"));
        f.find<QPushButton>("cmdTemplate3")->click();
        QCOMPARE(f.fakes.clipboard.lastText, QStringLiteral("QColor(0, 0, 0)"));
    }

    void theEditorKeepsOnlyAListThatCanBeUsed()
    {
        MainWindowFixture f;
        // mnuTemplates opens the web section along with the editor, which lists four predefined
        // templates.
        f.action("mnuTemplates")->trigger();
        QVERIFY(f.find<QWidget>("fraWeb")->isVisible());
        auto* editor = f.find<TemplateEditor>("frmTemplates");
        QVERIFY(editor->isVisible());
        QCOMPARE(f.find<QListWidget>("lstTemplates")->count(), 4);
        f.find<QPushButton>("cmdTemplateAdd")->click();
        auto* name = f.find<QLineEdit>("txtTemplateName");
        auto* pattern = f.find<QLineEdit>("txtTemplatePattern");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("GLSL"));
        pattern->selectAll();
        QTest::keyClicks(pattern, QStringLiteral("vec3({rf:.2}, {gf:.2}, {bf"));
        // The unclosed brace is shown in the preview before anything is kept.
        QVERIFY(f.find<QLabel>("lblTemplatePreview")->text().contains(QStringLiteral("not closed")));
        // A malformed pattern is refused with its reason, and nothing is kept.
        QVERIFY(!editor->keepList());
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);
        QVERIFY(f.fakes.prompter.prompts[0].text.contains(QStringLiteral("GLSL")));
        QVERIFY(f.fakes.settings.read(QStringLiteral("Templates"), QStringLiteral("Count")).isEmpty());
        // No selectAll this time, so these keys complete the pattern to "vec3({rf:.2}, {gf:.2},
        // {bf:.2})", which for black previews as zeros.
        QTest::keyClicks(pattern, QStringLiteral(":.2})"));
        QCOMPARE(f.find<QLabel>("lblTemplatePreview")->text(), QStringLiteral("vec3(0.00, 0.00, 0.00)"));
        // The first predefined one goes.
        f.find<QListWidget>("lstTemplates")->setCurrentRow(0);
        f.find<QPushButton>("cmdTemplateRemove")->click();
        QVERIFY(editor->keepList());
        // Four predefined, minus the removed one, plus GLSL, gives a Count of 4 with GLSL stored
        // last as Name4.
        QCOMPARE(f.fakes.settings.read(QStringLiteral("Templates"), QStringLiteral("Count")), QStringLiteral("4"));
        QCOMPARE(f.fakes.settings.read(QStringLiteral("Templates"), QStringLiteral("Name4")), QStringLiteral("GLSL"));
        QCOMPARE(f.find<QLabel>("lblTemplate4")->text(), QStringLiteral("GLSL:"));
        QCOMPARE(f.find<QLineEdit>("txtTemplate4")->text(), QStringLiteral("vec3(0.00, 0.00, 0.00)"));
        // The rows are renumbered, so row 1 now shows the former second template, for black.
        QCOMPARE(f.find<QLineEdit>("txtTemplate1")->text(), QStringLiteral("0xFF000000"));
    }

    void aStoredTemplateThatCannotBeUsedHasNoRowButSaysWhy()
    {
        MainWindowFixture f;
        // Three stored entries: a usable one, one with a markup name and the pattern {red}, and a
        // third with a name and no pattern.
        QVERIFY(f.fakes.settings.apply(QStringLiteral("Templates"),
            { { QStringLiteral("Count"), QStringLiteral("3") }, { QStringLiteral("Name1"), QStringLiteral("Good") },
                { QStringLiteral("Pattern1"), QStringLiteral("{hex}") },
                { QStringLiteral("Name2"), QStringLiteral("<b>Bad</b>") },
                { QStringLiteral("Pattern2"), QStringLiteral("{red}") },
                { QStringLiteral("Name3"), QStringLiteral("X") } }));
        // The fixture's window loaded before these settings were written, so a second window is
        // built on the same fakes to read them at its own load.
        MainWindow second(f.fakes.services());
        second.continueFormLoad();
        second.show();
        tw::test::Find<QCheckBox>(second, QStringLiteral("chkWeb"))->click();
        auto* problems = tw::test::Find<QLabel>(second, QStringLiteral("lblTemplateProblems"));
        // Plain text keeps the stored markup from being rendered, so it shows as typed.
        QCOMPARE(problems->textFormat(), Qt::PlainText);
        QVERIFY(problems->text().contains(QStringLiteral("<b>Bad</b>")));
        QVERIFY(problems->text().contains(QStringLiteral("{red}")));
        QCOMPARE(tw::test::Find<QLineEdit>(second, QStringLiteral("txtTemplate1"))->text(), QStringLiteral("000000"));
        // Only Good gets a row, so there is no second row.
        QVERIFY(!second.findChild<QLineEdit*>(QStringLiteral("txtTemplate2")));
    }
};

// QTEST_MAIN runs every slot of this class; the moc include serves the Q_OBJECT class declared in
// this .cpp.
QTEST_MAIN(WebSectionTest)
#include "WebSectionTest.moc"
