#pragma once
#include <QObject>

#include <functional>

class QLineEdit;

namespace tw {

// The rules every field that takes a code follows (the six notations of both colours, the CSS rows): a focus
// period begins when a field takes the focus and ends when the focus goes to another control. Enter confirms
// the entry and keeps the focus; Tab and Shift+Tab confirm it while the field still has the focus, then move
// on. A period that ends without a confirmation puts back the colour's own text; a switch to another window or a
// menu does not end it, so the text typed stays. Typing on after Enter and then leaving by the mouse goes back to
// what was confirmed. Nothing can be dropped into such a field.
class EntryRules : public QObject {
    Q_OBJECT
public:
    enum class Key { Enter, Tab };
    struct Hooks {
        // Checks the field's text and takes it when it is good; a refused entry is put back by the hook itself.
        std::function<void(QLineEdit* field, Key key)> confirm;
        // Writes the colour's own text into the field again.
        std::function<void(QLineEdit* field)> restore;
        // After the focus came into the field (once the click or key that brought it is through).
        std::function<void(QLineEdit* field, Qt::FocusReason reason)> focused;
    };
    explicit EntryRules(Hooks hooks, QObject* parent = nullptr);

    void add(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(QLineEdit* field, Qt::FocusReason reason);
    void end(QLineEdit* field);
    void confirm(QLineEdit* field, Key key);

    Hooks m_hooks;
    // The field whose focus period runs, and whether its entry was confirmed in it.
    QLineEdit* m_owner = nullptr;
    bool m_confirmed = false;
};

} // namespace tw
