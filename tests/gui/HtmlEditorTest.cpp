// The HTML stylesheet editor and the swatch menu that feeds it.
#include "html/HtmlEditor.h"
#include "html/HtmlWindow.h"
#include "tests/gui/MainWindowFixture.h"
#include "widgets/Swatch.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tw;
using core::BodyAttribute;
using platform::PromptAnswer;
using tw::test::FakeColorDialog;
using tw::test::Find;
using tw::test::Look;
using tw::test::MainWindowFixture;

namespace {

// As in the trailing comments, colour values keep red in the low byte and blue in the high byte.
constexpr core::ColorValue kWhite = 0xFFFFFF;
constexpr core::ColorValue kBlack = 0;
constexpr core::ColorValue kBlue = 0xFF0000; // 0, 0, 255
constexpr core::ColorValue kPurple = 0x800080; // 128, 0, 128
constexpr core::ColorValue kRed = 0x0000FF; // 255, 0, 0
constexpr core::ColorValue kOrange = 0x0080FF; // 255, 128, 0
constexpr core::ColorValue kTeal = 0x808000; // 0, 128, 128
// A distinctive value that the fixture places in the fake system colours, so preview labels
// without a colour can be told apart from black.
constexpr core::ColorValue kButtonText = 0x204060;

const QString kHtml = QStringLiteral("HTML");
// The close question is compared whole, line breaks included.
const QString kCloseQuestion = QStringLiteral(
    "Closing the HTML Stylesheet Editor window will result in all current HTML Sytlesheet color settings being "
    "lost.\nIf you wish to keep your data, minimize the window instead.\n\nAre you sure you want to close the HTML "
    "Stylesheet Editor window?");

// Object names of an attribute's swatch box and of the label shown while the attribute is unset.
struct AttributeNames {
    const char* box;
    const char* empty;
};

// The switch covers each BodyAttribute; a value outside it gives two null pointers.
AttributeNames NamesOf(BodyAttribute attribute)
{
    switch (attribute) {
    case BodyAttribute::Background:
        return { "picBG", "lblEmptyBG" };
    case BodyAttribute::Text:
        return { "picText", "lblEmptyText" };
    case BodyAttribute::Link:
        return { "picLink", "lblEmptyLink" };
    case BodyAttribute::VisitedLink:
        return { "picVLink", "lblEmptyVLink" };
    case BodyAttribute::ActiveLink:
        return { "picALink", "lblEmptyALink" };
    }
    return {};
}

// In the order the tag writes its attributes: BGCOLOR, TEXT, LINK, VLINK, ALINK.
constexpr BodyAttribute kAllAttributes[] = { BodyAttribute::Background, BodyAttribute::Text, BodyAttribute::Link,
    BodyAttribute::VisitedLink, BodyAttribute::ActiveLink };

// Splits the stored value into channels so it can be compared with palette colours; kRed becomes
// QColor(255, 0, 0).
QColor ToColor(core::ColorValue value)
{
    const core::Rgb rgb = core::SplitColor(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Preview labels show their colour as the WindowText role of their palette.
QColor TextColor(const HtmlWindow& editor, const char* label)
{
    return Find<QLabel>(editor, QString::fromLatin1(label))->palette().color(QPalette::WindowText);
}

// The page preview shows the background colour as the Window role of its palette.
QColor PageColor(const HtmlWindow& editor)
{
    return Find<QWidget>(editor, QStringLiteral("picPreview"))->palette().color(QPalette::Window);
}

// A main window whose desktop has a known button text colour, with the editor reached as the user reaches it.
struct EditorFixture : MainWindowFixture {
    // Entry 0x12 of the fake system colours is what preview labels show while their attribute is
    // unset.
    EditorFixture() { fakes.systemColors.colors[0x12] = kButtonText; }

    // The feature object outlives the editor window; loaded() gives the window while it exists, or
    // null.
    HtmlEditor& feature() { return *find<HtmlEditor>("htmlEditor"); }
    HtmlWindow* open()
    {
        Look(window).action("mnuHTML")->trigger();
        HtmlWindow* editor = feature().loaded();
        // qFatal stops the whole run, since no test can go on without the editor.
        if (!editor || !QTest::qWaitForWindowExposed(editor))
            qFatal("the editor did not open");
        return editor;
    }
    template<typename T>
    T* in(const HtmlWindow& editor, const char* name)
    {
        return Find<T>(editor, QString::fromLatin1(name));
    }
    QString code(const HtmlWindow& editor) { return in<QPlainTextEdit>(editor, "Text1")->toPlainText(); }
    // isHidden depends only on the label itself, so the check works whether or not the editor
    // window is showing.
    bool emptyShown(const HtmlWindow& editor, BodyAttribute attribute)
    {
        return !in<QLabel>(editor, NamesOf(attribute).empty)->isHidden();
    }
    // Pops up the swatch menu of Color #1 (picHover) or Color #2 (picSelected).
    QMenu* rightPress(const char* swatch)
    {
        // A full right click on the swatch; the menu is then looked up by name, and callers hide
        // it themselves.
        QTest::mousePress(find<Swatch>(swatch), Qt::RightButton);
        QTest::mouseRelease(find<Swatch>(swatch), Qt::RightButton);
        return find<QMenu>("mnuMenu");
    }
};

void SetAll(HtmlWindow& editor, std::initializer_list<std::pair<BodyAttribute, core::ColorValue>> colors)
{
    // Applies the pairs in list order through apply, without any dialog.
    for (const auto& [attribute, color] : colors)
        editor.apply(attribute, color);
}

} // namespace

// Lets BodyAttribute be a data column and be read with QFETCH.
Q_DECLARE_METATYPE(BodyAttribute)

class HtmlEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensModallyWithEveryAttributeUnset()
    {
        EditorFixture f;
        QVERIFY(Look(f.window).action("mnuHTML")->isEnabled());
        // No editor window exists until the menu item is used.
        QVERIFY(!f.feature().loaded());
        HtmlWindow* editor = f.open();
        QCOMPARE(editor->objectName(), QStringLiteral("frmHTML"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("HTML Stylesheet Editor"));
        // Window-modal: it blocks the main window but not the whole application.
        QCOMPARE(editor->windowModality(), Qt::WindowModal);
        for (const BodyAttribute attribute : kAllAttributes) {
            QVERIFY(f.emptyShown(*editor, attribute));
            QCOMPARE(f.in<Swatch>(*editor, NamesOf(attribute).box)->color(), core::kEmptyColor);
            QVERIFY(!editor->attributeColor(attribute));
        }
        // An unset background shows kEmptyColor on the page preview, while unset text and links
        // show the button text colour.
        QCOMPARE(PageColor(*editor), ToColor(core::kEmptyColor));
        for (const char* label : { "lblPText", "lblPLink", "lblPVlink", "lblPALink", "lblPClick" })
            QCOMPARE(TextColor(*editor, label), ToColor(kButtonText));
        QVERIFY(f.code(*editor).isEmpty());
        QCOMPARE(
            f.in<QPlainTextEdit>(*editor, "Text1")->toolTip(), QStringLiteral("Press ctrl-c to copy to the Clipboard"));
        // The link timer is idle and set to 3000 ms until "Click here" is pressed.
        QVERIFY(!f.in<QTimer>(*editor, "Timer1")->isActive());
        QCOMPARE(f.in<QTimer>(*editor, "Timer1")->interval(), 3000);
    }

    void theFormIsReadFromTheSettings_data()
    {
        QTest::addColumn<QString>("quotes");
        QTest::addColumn<QString>("num");
        QTest::addColumn<bool>("quotesChecked");
        QTest::addColumn<bool>("numChecked");
        // A null QString means the key is not written at all, unlike an empty value.
        QTest::newRow("nothing stored: no quotes, # sign") << QString() << QString() << false << true;
        QTest::newRow("quotes, no # sign") << "1"
                                           << "0" << true << false;
        QTest::newRow("no quotes, # sign") << "0"
                                           << "1" << false << true;
        // Values other than "1" and "0" are ignored, and the defaults apply: no quotes, with a #
        // sign.
        QTest::newRow("not a check box value: the defaults") << "2"
                                                             << "yes" << false << true;
    }
    void theFormIsReadFromTheSettings()
    {
        QFETCH(QString, quotes);
        QFETCH(QString, num);
        QFETCH(bool, quotesChecked);
        QFETCH(bool, numChecked);
        EditorFixture f;
        // Checks isNull rather than isEmpty, so the first row writes nothing.
        if (!quotes.isNull())
            QVERIFY(f.fakes.settings.write(kHtml, QStringLiteral("quotes"), quotes));
        if (!num.isNull())
            QVERIFY(f.fakes.settings.write(kHtml, QStringLiteral("num"), num));
        HtmlWindow* editor = f.open();
        QCOMPARE(f.in<QCheckBox>(*editor, "chkQuotes")->isChecked(), quotesChecked);
        QCOMPARE(f.in<QCheckBox>(*editor, "chkNum")->isChecked(), numChecked);
    }

    void eachBoxTakesTheColourChosenInTheDialog_data()
    {
        QTest::addColumn<BodyAttribute>("attribute");
        QTest::addColumn<bool>("onTheEmptyLabel");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("code");
        QTest::newRow("background") << BodyAttribute::Background << false << "picPreview"
                                    << "<BODY BGCOLOR=#FF8000>";
        QTest::newRow("text") << BodyAttribute::Text << false << "lblPText"
                              << "<BODY TEXT=#FF8000>";
        QTest::newRow("link") << BodyAttribute::Link << false << "lblPLink"
                              << "<BODY LINK=#FF8000>";
        QTest::newRow("visited link") << BodyAttribute::VisitedLink << false << "lblPVlink"
                                      << "<BODY VLINK=#FF8000>";
        QTest::newRow("active link") << BodyAttribute::ActiveLink << false << "lblPALink"
                                     << "<BODY ALINK=#FF8000>";
        QTest::newRow("background's Empty label") << BodyAttribute::Background << true << "picPreview"
                                                  << "<BODY BGCOLOR=#FF8000>";
        QTest::newRow("active link's Empty label") << BodyAttribute::ActiveLink << true << "lblPALink"
                                                   << "<BODY ALINK=#FF8000>";
    }
    void eachBoxTakesTheColourChosenInTheDialog()
    {
        QFETCH(BodyAttribute, attribute);
        QFETCH(bool, onTheEmptyLabel);
        QFETCH(QString, preview);
        QFETCH(QString, code);
        EditorFixture f;
        HtmlWindow* editor = f.open();
        // The fake dialog returns orange to the first request.
        f.fakes.colorDialog.answers = { FakeColorDialog::Choose(kOrange) };
        const AttributeNames names = NamesOf(attribute);
        // The cast gives both branches of the conditional one type; the Empty label opens the
        // dialog just as the box does.
        QWidget* target = onTheEmptyLabel ? static_cast<QWidget*>(f.in<QLabel>(*editor, names.empty))
                                          : f.in<Swatch>(*editor, names.box);
        QTest::mouseClick(target, Qt::LeftButton);

        QCOMPARE(f.fakes.colorDialog.requests.size(), 1);
        QCOMPARE(f.fakes.colorDialog.requests[0].parent.data(), editor);
        // With no earlier answer, the dialog starts on black.
        QCOMPARE(f.fakes.colorDialog.requests[0].initial, 0);
        QCOMPARE(editor->attributeColor(attribute), kOrange);
        QCOMPARE(f.in<Swatch>(*editor, names.box)->color(), kOrange);
        QVERIFY(!f.emptyShown(*editor, attribute));
        // The background shows as the page colour; every other attribute shows as the text colour
        // of its preview label.
        if (preview == QStringLiteral("picPreview"))
            QCOMPARE(PageColor(*editor), ToColor(kOrange));
        else
            QCOMPARE(TextColor(*editor, qPrintable(preview)), ToColor(kOrange));
        // "Click here" is a link: it shows the link colour.
        QCOMPARE(TextColor(*editor, "lblPClick"), ToColor(attribute == BodyAttribute::Link ? kOrange : kButtonText));
        QCOMPARE(f.code(*editor), code);
        // The other four attributes stay unset and keep showing their Empty labels.
        for (const BodyAttribute other : kAllAttributes)
            if (other != attribute)
                QVERIFY(f.emptyShown(*editor, other));
    }

    void theDialogStartsOnTheColourTheLastOneReturned()
    {
        EditorFixture f;
        HtmlWindow* editor = f.open();
        // The answers are used in order, one per pickColor call.
        f.fakes.colorDialog.answers
            = { FakeColorDialog::Choose(kTeal), FakeColorDialog::Cancel(), FakeColorDialog::Cancel() };
        editor->pickColor(BodyAttribute::Background);
        editor->pickColor(BodyAttribute::Text);
        editor->pickColor(BodyAttribute::Background);
        const auto& requests = f.fakes.colorDialog.requests;
        QCOMPARE(requests.size(), 3);
        // The second dialog starts on teal, the colour the first one returned.
        QCOMPARE(requests[1].initial, kTeal);
        // After a cancel the next dialog starts on black.
        QCOMPARE(requests[2].initial, 0);
        // The cancelled dialogs changed nothing.
        QCOMPARE(editor->attributeColor(BodyAttribute::Background), kTeal);
        // The cancelled Text pick leaves Text unset, and only BGCOLOR appears in the tag.
        QVERIFY(!editor->attributeColor(BodyAttribute::Text));
        QVERIFY(f.emptyShown(*editor, BodyAttribute::Text));
        QCOMPARE(f.code(*editor), QStringLiteral("<BODY BGCOLOR=#008080>"));
    }

    void switchingTheFormRewritesAShownTagOnly_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<bool>("backgroundSet");
        QTest::addColumn<QString>("code");
        QTest::newRow("quotes, nothing shown") << "chkQuotes" << false << QString();
        QTest::newRow("# sign, nothing shown") << "chkNum" << false << QString();
        // The form starts with quotes off and the # sign on, so a click on chkQuotes adds quotes
        // and a click on chkNum drops the #.
        QTest::newRow("quotes") << "chkQuotes" << true << "<BODY BGCOLOR=\"#FFFFFF\">";
        QTest::newRow("# sign") << "chkNum" << true << "<BODY BGCOLOR=FFFFFF>";
    }
    void switchingTheFormRewritesAShownTagOnly()
    {
        QFETCH(QString, check);
        QFETCH(bool, backgroundSet);
        QFETCH(QString, code);
        EditorFixture f;
        HtmlWindow* editor = f.open();
        // Without a colour no tag is shown, and toggling the form writes none.
        if (backgroundSet)
            editor->ApplyBG(kWhite);
        QTest::mouseClick(f.in<QCheckBox>(*editor, qPrintable(check)), Qt::LeftButton);
        QCOMPARE(f.code(*editor), code);
    }

    void theTagIsWrittenInTheChosenForm()
    {
        EditorFixture f;
        HtmlWindow* editor = f.open();
        SetAll(*editor,
            { { BodyAttribute::Background, kWhite }, { BodyAttribute::Text, kBlack }, { BodyAttribute::Link, kBlue },
                { BodyAttribute::VisitedLink, kPurple }, { BodyAttribute::ActiveLink, kRed } });
        // Hex is written as red, green, blue, so kBlue (0xFF0000) appears as 0000FF.
        QCOMPARE(f.code(*editor),
            QStringLiteral("<BODY BGCOLOR=#FFFFFF TEXT=#000000 LINK=#0000FF VLINK=#800080 ALINK=#FF0000>"));
        // The # sign is turned off here and stays off for the next step.
        f.in<QCheckBox>(*editor, "chkNum")->click();
        QCOMPARE(
            f.code(*editor), QStringLiteral("<BODY BGCOLOR=FFFFFF TEXT=000000 LINK=0000FF VLINK=800080 ALINK=FF0000>"));
        // Quotes now wrap each value that has no # sign.
        f.in<QCheckBox>(*editor, "chkQuotes")->click();
        QCOMPARE(f.code(*editor),
            QStringLiteral(R"(<BODY BGCOLOR="FFFFFF" TEXT="000000" LINK="0000FF" VLINK="800080" ALINK="FF0000">)"));
    }

    void theTagIsCopiedWholeButNeverEdited_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("copied");
        // Key and modifiers are kept as ints so the data column needs no registration.
        QTest::newRow("Ctrl+C copies the whole tag") << int(Qt::Key_C) << int(Qt::ControlModifier) << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << false;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << false;
    }
    void theTagIsCopiedWholeButNeverEdited()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, copied);
        EditorFixture f;
        HtmlWindow* editor = f.open();
        editor->ApplyBG(kWhite);
        editor->ApplyLink(kBlue);
        const QString tag = f.code(*editor);
        auto* Text1 = f.in<QPlainTextEdit>(*editor, "Text1");
        Text1->setFocus();
        // Part of the tag selected: the key acts on the selection if on anything.
        QTextCursor cursor = Text1->textCursor();
        // The tag begins "<BODY BGCOLOR", so positions 6 to 13 select "BGCOLOR".
        cursor.setPosition(6);
        cursor.setPosition(13, QTextCursor::KeepAnchor);
        Text1->setTextCursor(cursor);
        QTest::keyClick(Text1, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        // Whatever the key does, the tag text is unchanged.
        QCOMPARE(f.code(*editor), tag);
        // Ctrl+C copies exactly once, and the whole tag rather than only the selection; every
        // other key copies nothing.
        QCOMPARE(f.fakes.clipboard.copies, copied ? 1 : 0);
        if (copied)
            QCOMPARE(f.fakes.clipboard.lastText, tag);
    }

    void copyPutsTheTagOnTheClipboard()
    {
        EditorFixture f;
        HtmlWindow* editor = f.open();
        editor->ApplyVLink(kPurple);
        QTest::mouseClick(f.in<QPushButton>(*editor, "cmdCopy"), Qt::LeftButton);
        QCOMPARE(f.fakes.clipboard.lastText, QStringLiteral("<BODY VLINK=#800080>"));
        // The & makes C the button's mnemonic.
        QCOMPARE(f.in<QPushButton>(*editor, "cmdCopy")->text(), QStringLiteral("&Copy"));
    }

    void resetAsksThenUnsetsEveryColourButKeepsTheForm()
    {
        EditorFixture f;
        HtmlWindow* editor = f.open();
        SetAll(*editor,
            { { BodyAttribute::Background, kWhite }, { BodyAttribute::Text, kBlack }, { BodyAttribute::Link, kBlue },
                { BodyAttribute::VisitedLink, kPurple }, { BodyAttribute::ActiveLink, kRed } });
        // Quotes are turned on before the reset, to show that the reset keeps the form.
        f.in<QCheckBox>(*editor, "chkQuotes")->click();
        const QString tag = f.code(*editor);
        auto* cmdReset = f.in<QPushButton>(*editor, "cmdReset");

        // On No the tag and every colour stay as they were.
        f.fakes.prompter.answers = { PromptAnswer::No };
        QTest::mouseClick(cmdReset, Qt::LeftButton);
        QCOMPARE(f.fakes.prompter.texts(), QStringList { "Are you sure you want to reset the HTML styleset?" });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Question);
        QCOMPARE(f.code(*editor), tag);
        QCOMPARE(editor->attributeColor(BodyAttribute::Link), kBlue);

        f.fakes.prompter.answers = { PromptAnswer::Yes };
        QTest::mouseClick(cmdReset, Qt::LeftButton);
        // On Yes every attribute is unset, with its Empty label and an empty box.
        for (const BodyAttribute attribute : kAllAttributes) {
            QVERIFY(!editor->attributeColor(attribute));
            QVERIFY(f.emptyShown(*editor, attribute));
            QCOMPARE(f.in<Swatch>(*editor, NamesOf(attribute).box)->color(), core::kEmptyColor);
        }
        for (const char* label : { "lblPText", "lblPLink", "lblPVlink", "lblPALink", "lblPClick" })
            QCOMPARE(TextColor(*editor, label), ToColor(kButtonText));
        QCOMPARE(PageColor(*editor), ToColor(core::kEmptyColor));
        QVERIFY(f.code(*editor).isEmpty());
        // The form is kept: quotes still on, # sign still on.
        QVERIFY(f.in<QCheckBox>(*editor, "chkQuotes")->isChecked());
        QVERIFY(f.in<QCheckBox>(*editor, "chkNum")->isChecked());

        // The next colour is written in the kept form, with quotes and #.
        editor->ApplyBG(kWhite);
        QCOMPARE(f.code(*editor), QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\">"));
    }

    void webSafeTurnsTheSetColoursOnly()
    {
        EditorFixture f;
        HtmlWindow* editor = f.open();
        // The checks show each channel going to the nearest multiple of 51: 250→255, 10→0,
        // 100→102, and 1, 2, 3 all become 0.
        const core::ColorValue odd = core::MakeColor(250, 10, 100);
        SetAll(
            *editor, { { BodyAttribute::Background, odd }, { BodyAttribute::VisitedLink, core::MakeColor(1, 2, 3) } });
        auto* Command1 = f.in<QPushButton>(*editor, "Command1");
        QCOMPARE(Command1->text(), QStringLiteral("&Make colors web-safe"));

        f.fakes.prompter.answers = { PromptAnswer::No };
        QTest::mouseClick(Command1, Qt::LeftButton);
        QCOMPARE(f.fakes.prompter.texts(),
            QStringList { "Are you sure you want to convert all colors to their web-safe equivalents?" });
        QCOMPARE(editor->attributeColor(BodyAttribute::Background), odd);

        f.fakes.prompter.answers = { PromptAnswer::Yes };
        QTest::mouseClick(Command1, Qt::LeftButton);
        QCOMPARE(editor->attributeColor(BodyAttribute::Background), core::MakeColor(255, 0, 102));
        QCOMPARE(editor->attributeColor(BodyAttribute::VisitedLink), core::MakeColor(0, 0, 0));
        QCOMPARE(PageColor(*editor), QColor(255, 0, 102));
        QCOMPARE(f.in<Swatch>(*editor, "picBG")->color(), core::MakeColor(255, 0, 102));
        // Unset attributes are not given a colour by the conversion.
        for (const BodyAttribute unset : { BodyAttribute::Text, BodyAttribute::Link, BodyAttribute::ActiveLink }) {
            QVERIFY(!editor->attributeColor(unset));
            QVERIFY(f.emptyShown(*editor, unset));
        }
        QCOMPARE(f.code(*editor), QStringLiteral("<BODY BGCOLOR=#FF0066 VLINK=#000000>"));
    }

    void clickHereWithALinkColourUnsetOnlyAsksForThem_data()
    {
        QTest::addColumn<QList<BodyAttribute>>("set");
        // Each row leaves at least one of the three link colours unset.
        QTest::newRow("none set") << QList<BodyAttribute> {};
        QTest::newRow("link unset") << QList<BodyAttribute> { BodyAttribute::VisitedLink, BodyAttribute::ActiveLink };
        QTest::newRow("visited link unset") << QList<BodyAttribute> { BodyAttribute::Link, BodyAttribute::ActiveLink };
        QTest::newRow("active link unset") << QList<BodyAttribute> { BodyAttribute::Link, BodyAttribute::VisitedLink };
    }
    void clickHereWithALinkColourUnsetOnlyAsksForThem()
    {
        QFETCH(QList<BodyAttribute>, set);
        EditorFixture f;
        HtmlWindow* editor = f.open();
        for (const BodyAttribute attribute : set)
            editor->apply(attribute, kOrange);
        const QColor before = TextColor(*editor, "lblPClick");
        QTest::mouseClick(f.in<QLabel>(*editor, "lblPClick"), Qt::LeftButton);
        QCOMPARE(f.fakes.prompter.texts(),
            QStringList { "Please select a color for the Links, Active Links and Visited Links" });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Exclamation);
        // The label keeps its colour and the timer does not start; the only effect is the warning.
        QCOMPARE(TextColor(*editor, "lblPClick"), before);
        QVERIFY(!f.in<QTimer>(*editor, "Timer1")->isActive());
    }

    void clickHereShowsTheActiveThenTheVisitedThenTheLinkColour()
    {
        EditorFixture f;
        HtmlWindow* editor = f.open();
        SetAll(*editor,
            { { BodyAttribute::Link, kBlue }, { BodyAttribute::VisitedLink, kPurple },
                { BodyAttribute::ActiveLink, kRed } });
        QColor duringMessage;
        // The hook runs while the message is shown, so it captures the label colour as the user
        // sees it then.
        f.fakes.prompter.onAsk = [&](const platform::Prompt&) { duringMessage = TextColor(*editor, "lblPClick"); };
        QTest::mouseClick(f.in<QLabel>(*editor, "lblPClick"), Qt::LeftButton);
        QCOMPARE(f.fakes.prompter.prompts.size(), 1);
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Information);
        QVERIFY(f.fakes.prompter.prompts[0].text.startsWith(
            "This is the color that will appear as the webpage is loading, hence it is being activated.\n\nThe "
            "text color that will appear after closing this message box"));
        // Active colour during the message, then visited after it closes, then the link colour
        // once the timer fires.
        QCOMPARE(duringMessage, ToColor(kRed));
        QCOMPARE(TextColor(*editor, "lblPClick"), ToColor(kPurple));
        auto* Timer1 = f.in<QTimer>(*editor, "Timer1");
        QVERIFY(Timer1->isActive());
        // Emits timeout at once instead of waiting the 3000 ms.
        QVERIFY(QMetaObject::invokeMethod(Timer1, "timeout"));
        QCOMPARE(TextColor(*editor, "lblPClick"), ToColor(kBlue));
        // The timer stops after its one timeout.
        QVERIFY(!Timer1->isActive());
    }

    void closing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("close button") << false;
        QTest::newRow("Escape") << true;
    }
    void closing()
    {
        QFETCH(bool, byEscape);
        EditorFixture f;
        HtmlWindow* editor = f.open();
        SetAll(*editor, { { BodyAttribute::Background, kWhite }, { BodyAttribute::ActiveLink, kRed } });
        // With both boxes toggled the form becomes quotes "1" and num "0", the opposite of the
        // defaults, so a save can be seen.
        f.in<QCheckBox>(*editor, "chkQuotes")->click();
        f.in<QCheckBox>(*editor, "chkNum")->click();
        const QString tag = f.code(*editor);
        // Escape must take the same path as a close, including the question.
        const auto close = [&] {
            if (byEscape)
                QTest::keyClick(editor, Qt::Key_Escape);
            else
                editor->close();
        };

        // No: the window stays, and with it every colour.
        f.fakes.prompter.answers = { PromptAnswer::No };
        close();
        QCOMPARE(f.fakes.prompter.texts(), QStringList { kCloseQuestion });
        QCOMPARE(f.fakes.prompter.prompts[0].icon, core::MessageIcon::Exclamation);
        QCOMPARE(f.fakes.prompter.prompts[0].buttons, platform::PromptButtons::YesNo);
        QVERIFY(editor->isVisible());
        QCOMPARE(f.code(*editor), tag);
        QCOMPARE(editor->attributeColor(BodyAttribute::ActiveLink), kRed);
        // A refused close writes nothing to the settings.
        QVERIFY(f.fakes.settings.read(kHtml, QStringLiteral("quotes")).isNull());

        // Yes: the form is saved and the colours are gone with the window.
        f.fakes.prompter.answers = { PromptAnswer::Yes };
        close();
        QVERIFY(!editor->isVisible());
        QCOMPARE(f.fakes.settings.read(kHtml, QStringLiteral("quotes")), QStringLiteral("1"));
        QCOMPARE(f.fakes.settings.read(kHtml, QStringLiteral("num")), QStringLiteral("0"));
        // After Yes the editor window is removed, so the next open creates a new one.
        QTRY_VERIFY(!f.feature().loaded());

        // The new window takes its form from the saved settings, but no colours.
        HtmlWindow* again = f.open();
        for (const BodyAttribute attribute : kAllAttributes)
            QVERIFY(f.emptyShown(*again, attribute));
        QVERIFY(f.code(*again).isEmpty());
        QVERIFY(f.in<QCheckBox>(*again, "chkQuotes")->isChecked());
        QVERIFY(!f.in<QCheckBox>(*again, "chkNum")->isChecked());
    }

    void minimisingIsNotedUntilTheEditorIsBroughtBack()
    {
        EditorFixture f;
        HtmlWindow* editor = f.open();
        editor->ApplyText(kTeal);
        QVERIFY(!f.feature().blnHtmlMinimized());
        editor->showMinimized();
        // Minimising the editor sets the flag that the feature keeps.
        QVERIFY(f.feature().blnHtmlMinimized());
        // Bringing it back clears the flag and keeps the colours already set.
        f.feature().restoreMinimized();
        QVERIFY(!f.feature().blnHtmlMinimized());
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->isMinimized());
        QCOMPARE(editor->attributeColor(BodyAttribute::Text), kTeal);

        // Closed while minimised: nothing is left to bring back.
        editor->showMinimized();
        f.fakes.prompter.answers = { PromptAnswer::Yes };
        // Closing while minimised also clears the flag, so nothing is left to restore.
        editor->close();
        QVERIFY(!f.feature().blnHtmlMinimized());
    }

    void theEditorIsOnTopWhileTheMainWindowIs()
    {
        EditorFixture f;
        QAction* mnuTop = Look(f.window).action("mnuTop");
        mnuTop->setChecked(true);
        HtmlWindow* editor = f.open();
        QVERIFY(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        f.fakes.prompter.answers = { PromptAnswer::Yes };
        editor->close();
        QTRY_VERIFY(!f.feature().loaded());

        // A loaded editor follows the option while it is hidden, and shows so when opened.
        mnuTop->setChecked(false);
        // The swatch menu opens first; its items are then used with the menu hidden.
        QMenu* menu = f.rightPress("picHover");
        menu->hide();
        // This loads the editor without showing it.
        Look(f.window).action("mnuMBG")->trigger();
        QVERIFY(!f.feature().loaded()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        mnuTop->setChecked(true);
        // The hidden editor's flags follow the option at once, and it stays hidden.
        QVERIFY(f.feature().loaded()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!f.feature().loaded()->isVisible());
    }

    // The swatch menu.

    void aRightPressOnASwatchOffersItsColourToTheOther_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Color #1") << "picHover"
                                  << "Set as Color #2";
        QTest::newRow("Color #2") << "picSelected"
                                  << "Set as Color #1";
    }
    void aRightPressOnASwatchOffersItsColourToTheOther()
    {
        QFETCH(QString, swatch);
        QFETCH(QString, caption);
        EditorFixture f;
        // Color #1 is orange and Color #2 teal, so the copy direction can be seen.
        QVERIFY(f->setColor(QString::number(kOrange), false));
        QVERIFY(f->setColor(QString::number(kTeal), true));
        const bool fromColor1 = swatch == QStringLiteral("picHover");
        const ColorSlot pressed = fromColor1 ? ColorSlot::One : ColorSlot::Two;
        const ColorSlot other = fromColor1 ? ColorSlot::Two : ColorSlot::One;
        // The pressed swatch is made current first, to check that the item copies into the other
        // slot and not the current one.
        f.colors().setCurrent(pressed);
        // Counts the record signals, which carry the slot that was recorded.
        QSignalSpy recorded(&f.colors(), &WorkingColors::recorded);

        QMenu* menu = f.rightPress(qPrintable(swatch));
        QVERIFY(menu->isVisible());
        QAction* mnuSet = Look(f.window).action("mnuSet");
        // The caption names the slot that will receive the colour.
        QCOMPARE(mnuSet->text(), caption);
        mnuSet->trigger();
        // The menu is hidden by hand because triggering the action does not close it here.
        menu->hide();

        QCOMPARE(f.color(other), f.color(pressed));
        QCOMPARE(f.color(pressed), fromColor1 ? kOrange : kTeal);
        // Combo1 switches to the slot that received the colour.
        QCOMPARE(Look(f.window).Combo1()->currentIndex(), ListIndexOf(other));
        QCOMPARE(f.text(other, CodeField::Html), f.text(pressed, CodeField::Html));
        // Exactly one record, for the receiving slot.
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0][0].value<ColorSlot>(), other);
    }

    void aLeftPressNamesTheOtherColourWithoutAMenu()
    {
        EditorFixture f;
        // A left press only retitles mnuSet for the other slot; no menu is shown.
        QTest::mouseClick(f.find<Swatch>("picSelected"), Qt::LeftButton);
        QCOMPARE(Look(f.window).action("mnuSet")->text(), QStringLiteral("Set as Color #1"));
        QVERIFY(!f.find<QMenu>("mnuMenu")->isVisible());
        QTest::mouseClick(f.find<Swatch>("picHover"), Qt::LeftButton);
        QCOMPARE(Look(f.window).action("mnuSet")->text(), QStringLiteral("Set as Color #2"));
    }

    void setAsItemsFeedTheEditorLoadedButHidden_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("item");
        QTest::addColumn<BodyAttribute>("attribute");
        QTest::addColumn<QString>("code");
        QTest::newRow("background from Color #1") << "picHover"
                                                  << "mnuMBG" << BodyAttribute::Background << "<BODY BGCOLOR=#FF8000>";
        QTest::newRow("text from Color #2") << "picSelected"
                                            << "mnuMText" << BodyAttribute::Text << "<BODY TEXT=#008080>";
        QTest::newRow("link from Color #1") << "picHover"
                                            << "mnuMLink" << BodyAttribute::Link << "<BODY LINK=#FF8000>";
        QTest::newRow("visited link from Color #2")
            << "picSelected"
            << "mnuMVLink" << BodyAttribute::VisitedLink << "<BODY VLINK=#008080>";
        QTest::newRow("active link from Color #1")
            << "picHover"
            << "mnuMALink" << BodyAttribute::ActiveLink << "<BODY ALINK=#FF8000>";
    }
    void setAsItemsFeedTheEditorLoadedButHidden()
    {
        QFETCH(QString, swatch);
        QFETCH(QString, item);
        QFETCH(BodyAttribute, attribute);
        QFETCH(QString, code);
        EditorFixture f;
        QVERIFY(f->setColor(QString::number(kOrange), false));
        QVERIFY(f->setColor(QString::number(kTeal), true));
        // picHover is Color #1 (orange) and picSelected is Color #2 (teal).
        const core::ColorValue expected = swatch == QStringLiteral("picHover") ? kOrange : kTeal;

        // The menu is popped up and hidden before the item is triggered.
        f.rightPress(qPrintable(swatch))->hide();
        Look(f.window).action(qPrintable(item))->trigger();

        // The item loads the editor, if needed, and fills the attribute, but leaves the window
        // hidden.
        HtmlWindow* editor = f.feature().loaded();
        QVERIFY(editor);
        QVERIFY(!editor->isVisible());
        QCOMPARE(editor->attributeColor(attribute), expected);
        QCOMPARE(f.code(*editor), code);
        // The working colours are as they were.
        QCOMPARE(f.color(ColorSlot::One), kOrange);
        QCOMPARE(f.color(ColorSlot::Two), kTeal);

        // Opened, it shows what it was given.
        QCOMPARE(f.open(), editor);
        // Once opened, the hidden window's box already shows the colour it was given.
        QCOMPARE(f.in<Swatch>(*editor, NamesOf(attribute).box)->color(), expected);
        QVERIFY(!f.emptyShown(*editor, attribute));
    }
};

QTEST_MAIN(HtmlEditorTest)
#include "HtmlEditorTest.moc"
