#pragma once
#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDBusMessage;

namespace tw::platform {

// Where the monitors' profiles came from and why one was refused: "tw.profiles", warnings by default.
Q_DECLARE_LOGGING_CATEGORY(lcProfiles)

// The monitors' profiles as the system's colour manager (colord, on the system bus) assigns them: each monitor is
// looked up by its RandR output name ("DP-1"), and its device's default profile is read from the file colord names.
// Every question goes out without waiting for its answer. Until the answer comes, and whenever colord is missing,
// knows no such monitor, has no profile for it or answers with something of another type, the monitor has no
// profile here. colord telling of a device or profile added, removed or changed has every monitor asked again.
class ColordProfiles : public QObject {
    Q_OBJECT
public:
    explicit ColordProfiles(QObject* parent = nullptr);

    // Asks afresh for these monitors' profiles; a monitor left out is forgotten. An answer to an older question is
    // dropped.
    void lookUp(const QStringList& names);
    // The monitor's profile file as last read, at most core::kMaxProfileBytes: empty when it has none (yet).
    QByteArray profile(const QString& name) const;
    // True from lookUp until every monitor's answer has come.
    bool lookingUp() const;
    // changed runs on the user-interface thread each time a monitor's profile became another one.
    void watch(std::function<void()> changed);

private Q_SLOTS:
    // Any of the manager's signals about devices and profiles, whatever its arguments.
    void onColordChanged(const QDBusMessage& message);

private:
    struct Entry {
        QByteArray icc;
        // The question the entry waits for; 0 once it is answered.
        quint64 question = 0;
    };
    void ask(const QString& name, quint64 question);
    void askProfiles(const QString& name, quint64 question, const QString& device);
    void askFilename(const QString& name, quint64 question, const QString& profile);
    void settle(const QString& name, quint64 question, QByteArray icc);
    bool isCurrent(const QString& name, quint64 question) const;

    QHash<QString, Entry> m_monitors;
    quint64 m_questions = 0;
    // A burst of colord's signals (a session starting adds every monitor at once) is one round of questions.
    QTimer m_askAgain;
    std::function<void()> m_changed;
};

} // namespace tw::platform
