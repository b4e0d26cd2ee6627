#pragma once
#include "platform/SettingsStore.h"

#include <QMap>

namespace tw::platform {

// A store that lives in memory only: for tests, and for runs that must not touch the user's files.
class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const override
    {
        return m_values.value(section.toLower()).value(key.toLower(), defaultValue);
    }
    Done apply(const QString& section, const QList<SettingsChange>& changes) override
    {
        if (m_failWrites)
            return refused();
        auto& keys = m_values[section.toLower()];
        for (const auto& change : changes) {
            if (change.value)
                keys.insert(change.key.toLower(), *change.value);
            else
                keys.remove(change.key.toLower());
        }
        ++m_writeCount;
        return {};
    }
    Done removeSection(const QString& section) override
    {
        if (m_failWrites)
            return refused();
        m_values.remove(section.toLower());
        ++m_writeCount;
        return {};
    }
    Done removeAll() override
    {
        if (m_failWrites)
            return refused();
        m_values.clear();
        ++m_writeCount;
        return {};
    }

    // What a refused write says: "memory: writes refused".
    static Failure refused() { return { QStringLiteral("memory"), QStringLiteral("writes refused") }; }

    // For tests: how many writes reached the store, and a store whose disk is full.
    int writeCount() const { return m_writeCount; }
    void setFailWrites(bool fail) { m_failWrites = fail; }

private:
    QMap<QString, QMap<QString, QString>> m_values;
    int m_writeCount = 0;
    bool m_failWrites = false;
};

} // namespace tw::platform
