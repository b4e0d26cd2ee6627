/*
 * Keeps the desktop's associations for the program's colour (*.tcpc) and palette (*.tcpp) files in
 * order through a FileAssociations service. checkAtStartUp repairs, installs and checks the icons
 * at start. Ctrl+R and Ctrl+A on the window lead to removeByHand and addByHand, each behind a
 * permission check and an OK/Cancel question. Every change goes through report, which speaks only
 * on failure. A settings flag records that the user was told registration is impossible, so that
 * message comes once and is cleared again once registration holds.
 */
#include "integration/Associations.h"

#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "widgets/Prompts.h"
#include "widgets/SettingsWrites.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace tw {

namespace {

    using platform::DocumentType;
    using platform::PromptAnswer;
    using platform::PromptButtons;

    // Marked for extraction only; each one is translated where it is shown, through
    // QCoreApplication::translate with the same "Associations" context.
    constexpr const char* kNotAllowed = QT_TRANSLATE_NOOP("Associations",
        "You must run Tintwise Color Picker as an administrator to successfully install its file associations "
        "(*.tcpc; *.tcpp). You are NOT running as an administrator.\n\nNext time you run Tintwise Color Picker as an "
        "administrator, the file associations will automatically be set.");
    constexpr const char* kNotAdministrator
        = QT_TRANSLATE_NOOP("Associations", "Cannot continue because you are not running as an administrator!");
    constexpr const char* kDebugWarning = QT_TRANSLATE_NOOP("Associations",
        "\n\nWarning: This is for debugging purposes only. If you are unsure what this will do, click \"Cancel\".");

    // Not translated: fills the file pattern, such as *.tcpc, into a fixed English text.
    QString IconMissing(const char* pattern)
    {
        return QStringLiteral(
            "Icon source for %1 is missing! Please login to this computer as an administrator (if you "
            "currently are not), open Tintwise Color Picker, press Ctrl-R, and then press Ctrl-A. If "
            "the message comes back after that, please report it on the Tintwise Color Picker "
            "project's issue tracker.")
            .arg(QString::fromLatin1(pattern));
    }

} // namespace

// Parented to the window so that it is deleted with it; the two shortcuts belong to the window and
// fire while it is active.
Associations::Associations(Services services, QWidget& window)
    : QObject(&window)
    , m_services(services)
    , m_window(window)
{
    setObjectName(QStringLiteral("associations"));
    auto* remove = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), &window);
    remove->setObjectName(QStringLiteral("shortcutRemoveAssociations"));
    connect(remove, &QShortcut::activated, this, &Associations::removeByHand);
    auto* add = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), &window);
    add->setObjectName(QStringLiteral("shortcutAddAssociations"));
    connect(add, &QShortcut::activated, this, &Associations::addByHand);
}

// True only when both the colour and the palette type are registered.
bool Associations::registered() const
{
    return m_services.associations.registered(DocumentType::Color)
        && m_services.associations.registered(DocumentType::Palette);
}

void Associations::checkAtStartUp()
{
    // Read once and used for the repair, the install and the early return below.
    const bool canRegister = m_services.associations.canRegister();
    // Another copy's registration first: it may count as registered and yet start a program file that is not this
    // one, or that is gone.
    if (canRegister)
        report(m_services.associations.repairRegistration());
    bool isRegistered = registered();
    if (!isRegistered) {
        if (canRegister) {
            // registered() is read again because install can fail; report only tells the user
            // about a failure and does not change the outcome.
            report(m_services.associations.install());
            isRegistered = registered();
        } else if (!m_services.writes.store().readBool(keys::kMain, keys::kRegistrationRefusedTold, false)) {
            // The program goes on: it works without the desktop knowing its files. Said once: the folder stays
            // as it is from one start to the next.
            Tell(m_services.prompter, &m_window, QCoreApplication::translate("Associations", kNotAllowed),
                core::MessageIcon::Exclamation);
            // Set only after the message has been shown, so every later start that still cannot
            // register stays silent.
            m_services.writes.writeBool(keys::kMain, keys::kRegistrationRefusedTold, true);
        }
    }
    // Once registration holds, the flag is cleared, so that if registration is lost again later
    // the user is told once more.
    if (isRegistered && m_services.writes.store().readBool(keys::kMain, keys::kRegistrationRefusedTold, false))
        m_services.writes.write(keys::kMain, keys::kRegistrationRefusedTold, QString());
    // Where nothing can be registered, the advice to add the registration again cannot help: the message above
    // says all there is.
    if (!canRegister)
        return;
    // Reported at every start until the icons are back.
    const std::pair<DocumentType, const char*> icons[]
        = { { DocumentType::Color, "*.tcpc" }, { DocumentType::Palette, "*.tcpp" } };
    // Checked for each type in turn, so a start can show two icon messages, one per missing icon.
    for (const auto& [type, pattern] : icons) {
        if (!m_services.associations.iconPresent(type))
            Tell(m_services.prompter, &m_window, IconMissing(pattern), core::MessageIcon::Critical);
    }
}

// Silent when registration is possible; otherwise tells the user why nothing will happen and
// returns false.
bool Associations::allowed()
{
    if (m_services.associations.canRegister())
        return true;
    Tell(m_services.prompter, &m_window, QCoreApplication::translate("Associations", kNotAdministrator),
        core::MessageIcon::Exclamation);
    return false;
}

void Associations::removeByHand()
{
    if (!allowed())
        return;
    const platform::Prompt question { tr("Click \"OK\" to remove all Tintwise Color Picker file associations.")
            + QCoreApplication::translate("Associations", kDebugWarning),
        QStringLiteral("Debug"), core::MessageIcon::Exclamation, PromptButtons::OkCancel, PromptAnswer::Cancel };
    // Only an OK answer removes the associations; Cancel or closing the box leaves them as they
    // are.
    if (m_services.prompter.ask(&m_window, question) == PromptAnswer::Ok)
        report(m_services.associations.remove());
}

void Associations::addByHand()
{
    if (!allowed())
        return;
    const platform::Prompt question { tr("Click \"OK\" to add all Tintwise Color Picker file associations.")
            + QCoreApplication::translate("Associations", kDebugWarning),
        QStringLiteral("Debug"), core::MessageIcon::Exclamation, PromptButtons::OkCancel, PromptAnswer::Cancel };
    // As with removal, only OK installs.
    if (m_services.prompter.ask(&m_window, question) == PromptAnswer::Ok)
        report(m_services.associations.install());
}

// Returns quietly on success; a failure is shown with the service's own failure text below a fixed
// first line.
void Associations::report(const platform::Done& change)
{
    if (change.ok())
        return;
    Tell(m_services.prompter, &m_window,
        tr("The file associations could not be changed:\n%1").arg(change.failure().text()),
        core::MessageIcon::Exclamation);
}

} // namespace tw
