#include "sampling/MagnifierKeys.h"

#include "model/Options.h"
#include "platform/Screen.h"
#include "sampling/TargetDrag.h"
#include "widgets/Prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace tw {

namespace {

    // One notch of a mouse wheel; finer wheels and touchpads add up to it.
    constexpr int kWheelNotch = 120;

    // The texts of the hidden keys; plain message boxes without an icon.
    constexpr const char* kSelOff = QT_TRANSLATE_NOOP("MagnifierKeys", "Ctrl+J: the hidden switch is now off.");
    constexpr const char* kSelOn = QT_TRANSLATE_NOOP("MagnifierKeys", "Ctrl+J: the hidden switch is now on.");
    constexpr const char* kTabSecret
        = QT_TRANSLATE_NOOP("MagnifierKeys", "You found the hidden Ctrl+Shift+Alt+Tab message. Happy color picking!");
    constexpr const char* kScrollLockSecret = QT_TRANSLATE_NOOP(
        "MagnifierKeys", "You found the hidden Ctrl+Shift+Alt+Scroll Lock message. Happy color picking!");

} // namespace

MagnifierKeys::MagnifierKeys(
    Options& options, TargetDrag& drag, platform::Screen& screen, platform::Prompter& prompter, QWidget& window)
    : QObject(&window)
    , m_options(options)
    , m_drag(drag)
    , m_screen(screen)
    , m_prompter(prompter)
    , m_window(window)
{
    window.installEventFilter(this);
}

void MagnifierKeys::dragStarted(Qt::MouseButton button)
{
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    m_wheelActive = true;
    m_wheelRemainder = 0;
    // The wheel may turn over any window while the drag holds the mouse.
    qApp->installEventFilter(this);
}

void MagnifierKeys::dragEnded()
{
    if (!m_wheelActive)
        return;
    m_wheelActive = false;
    qApp->removeEventFilter(this);
}

bool MagnifierKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && m_wheelActive) {
        handleWheel(*static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }
    if (watched == &m_window && event->type() == QEvent::KeyPress)
        return handleKey(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void MagnifierKeys::stepZoom(int step)
{
    // A step beyond either end of the list is refused by the options.
    m_options.set(Option::Zoom, m_options.value(Option::Zoom) + step);
}

void MagnifierKeys::handleWheel(const QWheelEvent& event)
{
    if (!m_wheelReady)
        return;
    // Away from the user zooms in, towards the user zooms out, one list step per notch.
    m_wheelRemainder += event.angleDelta().y();
    while (m_wheelRemainder >= kWheelNotch) {
        m_wheelRemainder -= kWheelNotch;
        stepZoom(+1);
    }
    while (m_wheelRemainder <= -kWheelNotch) {
        m_wheelRemainder += kWheelNotch;
        stepZoom(-1);
    }
}

bool MagnifierKeys::handleKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // During a drag the arrows move the pointer; the move that follows samples there as a move of the mouse
    // would.
    if (m_drag.dragging()) {
        const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
        const std::pair<int, QPoint> arrows[] = { { Qt::Key_Left, QPoint(-step, 0) },
            { Qt::Key_Right, QPoint(step, 0) }, { Qt::Key_Up, QPoint(0, -step) }, { Qt::Key_Down, QPoint(0, step) } };
        for (const auto& [key, move] : arrows) {
            if (event.key() == key) {
                m_screen.placePointer(m_drag.point() + move);
                return true;
            }
        }
    }
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        stepZoom(+1);
        return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        stepZoom(-1);
        return true;
    case Qt::Key_J:
        if (modifiers != Qt::ControlModifier)
            return false;
        toggleSel();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers != all)
            return false;
        tell(kTabSecret);
        return true;
    case Qt::Key_ScrollLock:
        if (modifiers != all)
            return false;
        tell(kScrollLockSecret);
        return true;
    default:
        return false;
    }
}

void MagnifierKeys::tell(const char* text)
{
    Tell(m_prompter, &m_window, tr(text), core::MessageIcon::None);
}

void MagnifierKeys::toggleSel()
{
    const bool on = !m_options.isOn(Option::SelectAllOnClick);
    tell(on ? kSelOn : kSelOff);
    m_options.setOn(Option::SelectAllOnClick, on);
}

} // namespace tw
