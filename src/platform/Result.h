#pragma once
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tw::platform {

// Why an operation on a file or a folder failed: which one, the reason in the system's words ("Permission
// denied"), and the system's error number where there is one (0 otherwise), for a caller that words the common
// cases its own way.
struct Failure {
    QString path;
    QString reason;
    int error = 0;
    // "path: reason", as messages and the log show it.
    QString text() const { return path.isEmpty() ? reason : path + QStringLiteral(": ") + reason; }
};

// The outcome of every operation that can fail: its value, or why there is none.
template<class T>
class [[nodiscard]] Result {
public:
    // Not explicit: a function returns its value, or a Failure, as it is.
    Result(T value)
        : m_outcome(std::move(value))
    {
    }
    Result(Failure failure)
        : m_outcome(std::move(failure))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_outcome); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return std::get<T>(m_outcome); }
    T& value() { return std::get<T>(m_outcome); }
    // Only when not ok().
    const Failure& failure() const { return std::get<Failure>(m_outcome); }

private:
    std::variant<T, Failure> m_outcome;
};

// An operation that gives nothing back but can fail.
template<>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure)
        : m_failure(std::move(failure))
    {
    }

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }
    // Only when not ok().
    const Failure& failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

using Done = Result<void>;

} // namespace tw::platform
