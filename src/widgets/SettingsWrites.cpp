/*
 * Forwards each settings write to the store and passes its outcome through check. check logs every
 * failure and shows a message over the set window only for the first failure this object sees.
 * Every write method returns check's answer, so callers get false on failure without handling the
 * message themselves.
 */
#include "widgets/SettingsWrites.h"

#include "widgets/Prompts.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace tw {

namespace {
    // QtWarningMsg makes warnings and above show by default, so the qCWarning in check is printed
    // without any logging rules being set.
    Q_LOGGING_CATEGORY(lcWrites, "tw.settings.writes", QtWarningMsg)
} // namespace

SettingsWrites::SettingsWrites(platform::SettingsStore& store, platform::Prompter& prompter)
    : m_store(store)
    , m_prompter(prompter)
{
}

bool SettingsWrites::apply(const QString& section, const QList<platform::SettingsChange>& changes)
{
    return check(m_store.apply(section, changes));
}

bool SettingsWrites::write(const QString& section, const QString& key, const QString& value)
{
    return check(m_store.write(section, key, value));
}

bool SettingsWrites::writeBool(const QString& section, const QString& key, bool value)
{
    return check(m_store.writeBool(section, key, value));
}

bool SettingsWrites::removeSection(const QString& section)
{
    return check(m_store.removeSection(section));
}

bool SettingsWrites::check(const platform::Done& done)
{
    if (done)
        return true;
    const QString reason = done.failure().text();
    qCWarning(lcWrites, "settings not written: %s", qUtf8Printable(reason));
    // m_told is never reset, so after the first message each later failure is only logged and
    // returns false.
    if (m_told)
        return false;
    m_told = true;
    // m_window is a QPointer: it is null if setWindow was never called or the window has since
    // been destroyed.
    Tell(m_prompter, m_window,
        QCoreApplication::translate("SettingsWrites",
            "The settings could not be saved, so changes made now may be lost when the program ends.\n\n%1")
            .arg(reason),
        core::MessageIcon::Exclamation);
    return false;
}

} // namespace tw
