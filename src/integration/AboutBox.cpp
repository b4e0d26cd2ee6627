/*
 * Builds the About dialog: a fixed-size grid with the program's icon, title, version, description,
 * link labels, build and runtime Qt versions, settings folder and disclaimer, above OK and System
 * Info buttons. Each link label runs a callback when clicked. For web addresses the constructor
 * makes a callback that asks the shell to open the address and, if the opener reports a failure,
 * tells the user over the box, or over its parent once the box is gone. The manual link runs the
 * callback passed in through Services instead. StartSysInfo runs a second modal dialog that shows
 * the shell's system report and can copy it or start a desktop tool.
 */
#include "integration/AboutBox.h"

#include "platform/Clipboard.h"
#include "platform/DesktopIntegration.h"
#include "widgets/AppIcon.h"
#include "widgets/Prompts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tw {

namespace {

    // A label that opens an address when clicked, shown as a link but never read as markup.
    class LinkLabel : public QLabel {
    public:
        // The icon label is built with empty text and gets its pixmap afterwards; every other link
        // label shows its text.
        LinkLabel(const QString& text, std::function<void()> open, QWidget* parent)
            : QLabel(parent)
            , m_open(std::move(open))
        {
            // Plain text keeps characters in an address or a translation from being read as rich
            // text; the underline and the palette's Link colour give the link look instead.
            setTextFormat(Qt::PlainText);
            setText(text);
            setCursor(Qt::PointingHandCursor);
            QFont underlined = font();
            underlined.setUnderline(true);
            setFont(underlined);
            QPalette colours = palette();
            colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
            setPalette(colours);
            // Tab focus only: a click does not move focus, but Tab reaches the label so that
            // Return, Enter or Space can open it.
            setFocusPolicy(Qt::TabFocus);
        }

    protected:
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            // Opens only when the left button is released inside the label, so pressing and then
            // dragging off the label opens nothing, as with a button.
            if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
                m_open();
        }
        void keyPressEvent(QKeyEvent* event) override
        {
            // Other keys keep QLabel's own handling.
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
                m_open();
            else
                QLabel::keyPressEvent(event);
        }

    private:
        // Set once in the constructor and called with no arguments on each click or key.
        std::function<void()> m_open;
    };

    // Makes a word-wrapped, plain-text label owned by parent, named from the Latin-1 name so that
    // it can be found by object name.
    QLabel* Plain(QWidget* parent, const char* name, const QString& text)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setWordWrap(true);
        return label;
    }

} // namespace

// HelpCommands::checkForUpdates appends a path and query straight onto this address, so it has to
// keep its trailing slash.
QString AboutBox::projectPage()
{
    return QStringLiteral("https://tintwise.org/");
}

QString AboutBox::issuePage()
{
    return QStringLiteral("https://tintwise.org/issues");
}

AboutBox::AboutBox(Services services, QWidget* parent)
    : QDialog(parent)
    , m_shell(services.shell)
    , m_prompter(services.prompter)
    , m_clipboard(services.clipboard)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Tintwise Color Picker"));
    // Takes the context-help button off the title bar where the platform would add one.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // A factory: given an address, it returns the no-argument callback a LinkLabel takes. The
    // address is captured by value, so each label keeps its own.
    const auto open = [this](const QString& address) {
        return [this, address] {
            // The opener may answer after the box has closed: its message then stands over the main window.
            const QPointer<QWidget> box(this);
            // Read when the link is used, so the failure message still has a window to stand over
            // when the QPointer has become null.
            QWidget* const owner = parentWidget();
            platform::Prompter& prompter = m_prompter;
            // The failure callback captures only copies and the prompter, never this, because it
            // may run after the dialog has been destroyed.
            m_shell.openUrl(QUrl(address), [box, owner, &prompter, address] {
                Tell(prompter, box ? box.data() : owner,
                    tr("The browser could not be started to open %1.").arg(address), core::MessageIcon::Exclamation);
            });
        };
    };
    auto* grid = new QGridLayout(this);
    // The icon spans rows 0 to 2 of column 0 and opens the same page as the address label below.
    auto* picIcon = new LinkLabel(QString(), open(projectPage()), this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(AppIcon().pixmap(64, 64));
    picIcon->setAccessibleName(tr("Tintwise Color Picker's web site"));
    grid->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);

    auto* lblTitle = Plain(this, "lblTitle", tr("Tintwise Color Picker"));
    QFont big = lblTitle->font();
    // For example, a 9 pt default becomes 13.5 pt, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    grid->addWidget(lblTitle, 0, 1);
    // The version is the one main sets with setApplicationVersion.
    grid->addWidget(Plain(this, "lblVersion", tr("Version %1").arg(QCoreApplication::applicationVersion())), 1, 1);
    grid->addWidget(Plain(this, "Label2",
                        tr("A colour picker for web designers and programmers: pick any colour on the "
                           "screen and copy it as RGB, HSL, HTML, VB, Delphi or C++ code.")),
        2, 1);

    auto* Label1 = new LinkLabel(projectPage(), open(projectPage()), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(Label1, 3, 1);
    auto* Label3 = new LinkLabel(tr("Report a problem or suggest an improvement"), open(issuePage()), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    grid->addWidget(Label3, 4, 1);
    // HelpCommands passes its openManual here, so a missing manual is reported there and not by
    // this dialog.
    auto* Label7 = new LinkLabel(tr("Read the manual"), services.openManual, this);
    Label7->setObjectName(QStringLiteral("Label7"));
    grid->addWidget(Label7, 5, 1);

    // The compile-time and runtime versions differ when the program runs against another Qt
    // library than the one it was built with.
    grid->addWidget(Plain(this, "Label4",
                        tr("Built with Qt %1, running on Qt %2.")
                            .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()))),
        6, 1);
    grid->addWidget(Plain(this, "Label5", tr("Copyright © 2026 the Tintwise Color Picker developers.")), 7, 1);
    grid->addWidget(Plain(this, "Label6", tr("Released under the MIT License.")), 8, 1);
    grid->addWidget(Plain(this, "Label8", tr("Settings: %1").arg(m_shell.settingsFolder())), 9, 1);
    grid->addWidget(Plain(this, "lblDisclaimer",
                        tr("This program is provided \"as is\", without warranty of any kind, express or "
                           "implied. You use it at your own risk.")),
        10, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* cmdOK = buttons->addButton(QDialogButtonBox::Ok);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The default button, so Return closes the box through accept.
    cmdOK->setDefault(true);
    auto* cmdSysInfo = buttons->addButton(tr("&System Info..."), QDialogButtonBox::ActionRole);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &AboutBox::StartSysInfo);
    grid->addWidget(buttons, 11, 0, 1, 2);
    // A fixed size keeps the dialog at its layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::StartSysInfo()
{
    // Lives on the stack: exec makes it modal, and it is destroyed together with its child widgets
    // when this method returns.
    QDialog info(this);
    info.setObjectName(QStringLiteral("frmSysInfo"));
    info.setWindowTitle(tr("System Information"));
    auto* layout = new QVBoxLayout(&info);
    layout->addWidget(Plain(&info, "lblSysInfo", tr("Please add this to a bug report:")));
    auto* text = new QPlainTextEdit(&info);
    text->setObjectName(QStringLiteral("txtSysInfo"));
    text->setReadOnly(true);
    // The report lines are joined with newlines; read-only, but the text can still be selected.
    text->setPlainText(m_shell.systemReport().join(QLatin1Char('\n')));
    text->setMinimumSize(520, 200);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &info);
    auto* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("cmdCopyInfo"));
    auto* tool = buttons->addButton(tr("&Desktop Tool..."), QDialogButtonBox::ActionRole);
    tool->setObjectName(QStringLiteral("cmdDesktopTool"));
    // Only the Close button's reject closes the dialog; the two action-role buttons leave it open.
    connect(buttons, &QDialogButtonBox::rejected, &info, &QDialog::reject);
    // The connection's context is info, so the captured text pointer is used only while the dialog
    // and its child editor exist.
    connect(copy, &QPushButton::clicked, &info, [this, text] { m_clipboard.setText(text->toPlainText()); });
    connect(tool, &QPushButton::clicked, &info, [this, &info] {
        // When the shell starts no tool it returns false, and the user is pointed back to the text
        // already shown.
        if (!m_shell.startSystemInformation())
            Tell(m_prompter, &info,
                tr("No system information tool is installed on this desktop (such as kinfocenter or GNOME "
                   "Settings); the text above holds what a bug report needs."),
                core::MessageIcon::Information);
    });
    layout->addWidget(buttons);
    info.exec();
}

} // namespace tw
