#pragma once
#include "platform/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace tw::platform {

// One key of a batch: a value to write, or nothing to delete the key.
struct SettingsChange {
    QString key;
    std::optional<QString> value;
};

// Changes in the stored text forms: "True"/"False", decimal numbers.
inline SettingsChange BoolSetting(const QString& key, bool value)
{
    return { key, value ? QStringLiteral("True") : QStringLiteral("False") };
}
inline SettingsChange IntSetting(const QString& key, int value)
{
    return { key, QString::number(value) };
}

// The per-user settings, organised as section ("Main", "History", "HTML") and key. Values are texts:
// booleans "True"/"False", numbers in decimal. Key names compare without regard to letter case, so
// "cbocodes-3" and "cboCodes-3" name one value.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A missing key, or a store that cannot be read, answers defaultValue.
    virtual QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const = 0;
    // Applies every change of the batch as one write: all of them land, or none does. A failed write names the
    // file or folder that failed and why ("/home/u/.config/...: Permission denied"); the store then holds what it
    // held before.
    virtual Done apply(const QString& section, const QList<SettingsChange>& changes) = 0;
    virtual Done removeSection(const QString& section) = 0;
    virtual Done removeAll() = 0;
    // A settings file that could not be read when the program started is kept aside at once under a name of its
    // own and a new one begun, so that the user can be told where the old one is (the first write would move it
    // aside anyway, but only at shutdown, without a word). Fails when it could not be moved. A store with nothing
    // to keep aside succeeds.
    virtual Done keepDamagedFileAside() { return {}; }
    // Where the damaged file was kept, once that happened; empty otherwise.
    virtual QString keptAsidePath() const { return {}; }

    Done write(const QString& section, const QString& key, const QString& value)
    {
        return apply(section, { SettingsChange { key, value } });
    }
    Done removeKey(const QString& section, const QString& key)
    {
        return apply(section, { SettingsChange { key, std::nullopt } });
    }
    bool readBool(const QString& section, const QString& key, bool defaultValue) const
    {
        return read(section, key, defaultValue ? QStringLiteral("True") : QStringLiteral("False"))
                   .compare(QStringLiteral("True"), Qt::CaseInsensitive)
            == 0;
    }
    Done writeBool(const QString& section, const QString& key, bool value)
    {
        return write(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // A value that is not a whole number reads as defaultValue.
    int readInt(const QString& section, const QString& key, int defaultValue) const
    {
        bool ok = false;
        const int value = read(section, key).trimmed().toInt(&ok);
        return ok ? value : defaultValue;
    }
};

} // namespace tw::platform
