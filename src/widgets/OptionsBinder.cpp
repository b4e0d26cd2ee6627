/*
 * Moves option values between the settings store and Options, following each OptionRow's stored
 * form, section and write time. load() reads every row of OptionTable through Read(). After that,
 * each change of an AtOnce row is written at once through SettingsWrites, while AtShutdown rows
 * are collected by appendShutdownChanges(). ChangesOf() and Read() are the two directions of the
 * same stored form.
 */
#include "widgets/OptionsBinder.h"

#include "model/Options.h"
#include "widgets/SettingsWrites.h"

namespace tw {

namespace {

    QString KeyOf(const OptionRow& row, int value)
    {
        QString key = QString::fromLatin1(row.key);
        // For OneTrueOfKeys each value has its own key, the row key followed by the number: a row
        // key "Mode" with value 2 gives "Mode2".
        if (row.stored == StoredAs::OneTrueOfKeys)
            key += QString::number(value);
        return key;
    }

} // namespace

OptionsBinder::OptionsBinder(Options& options, SettingsWrites& writes, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_writes(writes)
{
    connect(&m_options, &Options::changed, this, [this](Option option, int value) {
        const OptionRow& row = RowOf(option);
        // m_loading keeps load() from writing back the values it has just read.
        if (!m_loading && row.written == WrittenAt::AtOnce)
            m_writes.apply(QString::fromLatin1(row.section), ChangesOf(row, value));
    });
}

int OptionsBinder::Read(const OptionRow& row, const platform::SettingsStore& store)
{
    const QString section = QString::fromLatin1(row.section);
    switch (row.stored) {
    case StoredAs::TrueFalse:
        return store.readBool(section, KeyOf(row, 0), row.defaultValue != 0) ? 1 : 0;
    case StoredAs::ZeroOne: {
        const int value = store.readInt(section, KeyOf(row, 0), -1);
        // The -1 default makes a missing key fall back to the row's default, like any value other
        // than 0 or 1.
        return value == 0 || value == 1 ? value : row.defaultValue;
    }
    case StoredAs::Number: {
        const int value = store.readInt(section, KeyOf(row, 0), row.defaultValue);
        return Accepts(row, value) ? value : row.defaultValue;
    }
    case StoredAs::OneTrueOfKeys:
        // The lowest value whose key is true wins; if no key is true, the default is used.
        for (int value = row.minimum; value <= row.maximum; ++value) {
            if (store.readBool(section, KeyOf(row, value), false))
                return value;
        }
        return row.defaultValue;
    }
    return row.defaultValue;
}

QList<platform::SettingsChange> OptionsBinder::ChangesOf(const OptionRow& row, int value)
{
    switch (row.stored) {
    case StoredAs::TrueFalse:
        if (row.alsoWrittenAs)
            return { platform::BoolSetting(KeyOf(row, 0), value != 0),
                platform::BoolSetting(QString::fromLatin1(row.alsoWrittenAs), value != 0) };
        return { platform::BoolSetting(KeyOf(row, 0), value != 0) };
    case StoredAs::ZeroOne:
    case StoredAs::Number:
        return { platform::IntSetting(KeyOf(row, 0), value) };
    case StoredAs::OneTrueOfKeys: {
        QList<platform::SettingsChange> changes;
        // Every key of the range is written. With minimum 0, maximum 2 and value 1, key 1 is true
        // and keys 0 and 2 are false.
        for (int each = row.minimum; each <= row.maximum; ++each)
            changes.append(platform::BoolSetting(KeyOf(row, each), each == value));
        return changes;
    }
    }
    return {};
}

void OptionsBinder::load(const platform::SettingsStore& store)
{
    m_loading = true;
    for (const OptionRow& row : OptionTable()) {
        // Read() answers only values the row takes.
        const bool taken = m_options.set(row.option, Read(row, store));
        Q_ASSERT(taken);
        Q_UNUSED(taken);
    }
    m_loading = false;
}

void OptionsBinder::appendShutdownChanges(QList<platform::SettingsChange>& changes) const
{
    for (const OptionRow& row : OptionTable()) {
        if (row.written == WrittenAt::AtShutdown)
            changes.append(ChangesOf(row, m_options.value(row.option)));
    }
}

} // namespace tw
