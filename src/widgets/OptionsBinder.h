#pragma once
#include "platform/SettingsStore.h"

#include <QObject>

namespace tw {

class Options;
class SettingsWrites;
struct OptionRow;

// Binds the options to the settings file: reads every row once at start, writes the rows marked AtOnce when
// they change and hands the others to the batch written at shutdown.
class OptionsBinder : public QObject {
    Q_OBJECT
public:
    OptionsBinder(Options& options, SettingsWrites& writes, QObject* parent = nullptr);

    // A value the option does not take leaves it at its default.
    void load(const platform::SettingsStore& store);
    // The rows written at shutdown (all of section "Main").
    void appendShutdownChanges(QList<platform::SettingsChange>& changes) const;

    // The stored form of one option's value: one key, or one per value for StoredAs::OneTrueOfKeys.
    static QList<platform::SettingsChange> ChangesOf(const OptionRow& row, int value);
    static int Read(const OptionRow& row, const platform::SettingsStore& store);

private:
    Options& m_options;
    SettingsWrites& m_writes;
    bool m_loading = false;
};

} // namespace tw
