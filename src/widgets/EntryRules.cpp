#include "widgets/EntryRules.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tw {

namespace {

    // Focus that moves because another window (a message box, a menu, another program) comes up is no
    // leaving of the field: the field keeps its focus period and its entry.
    bool IsWindowSwitch(Qt::FocusReason reason)
    {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }

} // namespace

EntryRules::EntryRules(Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
}

void EntryRules::add(QLineEdit* field)
{
    field->installEventFilter(this);
    // A code is typed or pasted, never dropped: a palette box or swatch dragged over the field would otherwise
    // leave its decimal value inside the code, unchecked. Colours are dropped on the boxes and swatches.
    field->setAcceptDrops(false);
    // A field that goes away takes its focus period with it.
    connect(field, &QObject::destroyed, this, [this, field] {
        if (m_owner == field)
            m_owner = nullptr;
    });
}

bool EntryRules::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        begin(field, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::FocusOut:
        if (!IsWindowSwitch(static_cast<QFocusEvent*>(event)->reason()) && field == m_owner)
            end(field);
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            confirm(field, Key::Enter);
            // The field now shows what was confirmed: typing on and then leaving by mouse goes back to it.
            m_confirmed = false;
            return true;
        }
        // Tab confirms on its way out: the check (and its messages) runs while the field still has the focus,
        // then the key moves the focus on as usual.
        const bool plainTab = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && plainTab)
            confirm(field, Key::Tab);
        return false;
    }
    default:
        return false;
    }
}

void EntryRules::begin(QLineEdit* field, Qt::FocusReason reason)
{
    // Back from a message box or another window: the same focus period goes on.
    if (field == m_owner)
        return;
    // The focus may have moved while the window was inactive (a Tab right after a message box, before the
    // window manager gave the window back), and then no field was told it lost it: that field's period ends
    // now.
    if (m_owner)
        end(m_owner);
    m_owner = field;
    m_confirmed = false;
    if (m_hooks.focused)
        m_hooks.focused(field, reason);
}

void EntryRules::end(QLineEdit* field)
{
    if (!m_confirmed && m_hooks.restore)
        m_hooks.restore(field);
    m_confirmed = false;
    m_owner = nullptr;
}

void EntryRules::confirm(QLineEdit* field, Key key)
{
    m_confirmed = true;
    if (m_hooks.confirm)
        m_hooks.confirm(field, key);
}

} // namespace tw
