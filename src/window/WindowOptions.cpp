#include "window/WindowOptions.h"

#include "core/Schemes.h"
#include "platform/SystemColors.h"
#include "widgets/OptionItems.h"
#include "widgets/Schemes.h"
#include "widgets/Swatch.h"

#include <QAction>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tw {

WindowOptions::WindowOptions(
    Options& options, Menu menu, Swatches swatches, platform::SystemColors& systemColors, QWidget& window)
    : QObject(&window)
    , m_options(options)
    , m_menu(menu)
    , m_swatches(swatches)
    , m_systemColors(systemColors)
    , m_window(window)
{
    setObjectName(QStringLiteral("windowOptions"));
    m_window.installEventFilter(this);
    // The items are views of the options; the window follows the options below.
    BindCheckItem(m_menu.mnuStick, m_options, Option::Stick, this);
    BindCheckItem(m_menu.mnuTop, m_options, Option::OnTop, this);
    BindCheckItem(m_menu.mnuHide, m_options, Option::Compact, this);
    BindChoiceItems(m_menu.mnuTP, std::array { 0, 1, 2, 3, 4 }, m_options, Option::Transparency, this);
    BindChoiceItems(m_menu.mnuScheme, std::array { 0, 1, 2, 3, 4, 5 }, m_options, Option::Scheme, this);
    connect(&m_options, &Options::changed, this, [this](Option option) { follow(option); });
    LayoutColorBoxes();
    ApplyTransparency();
    paintInScheme(m_window);
}

void WindowOptions::follow(Option option)
{
    switch (option) {
    case Option::Stick:
        LayoutColorBoxes();
        break;
    case Option::OnTop:
        applyOnTop();
        break;
    case Option::Compact:
        Q_EMIT compactChanged(compact());
        break;
    case Option::Transparency:
        ApplyTransparency();
        break;
    case Option::Scheme:
        paintInScheme(m_window);
        Q_EMIT schemeChanged(scheme());
        break;
    default:
        break;
    }
}

bool WindowOptions::stuck() const
{
    return m_options.isOn(Option::Stick);
}

bool WindowOptions::onTop() const
{
    return m_options.isOn(Option::OnTop);
}

bool WindowOptions::compact() const
{
    return m_options.isOn(Option::Compact);
}

int WindowOptions::transparency() const
{
    return m_options.value(Option::Transparency);
}

int WindowOptions::scheme() const
{
    return m_options.value(Option::Scheme);
}

void WindowOptions::Topper()
{
    m_options.setOn(Option::OnTop, !onTop());
}

void WindowOptions::applyOnTop()
{
    const bool top = onTop();
    if (m_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != top) {
        // Changing the flag re-creates a shown window; it comes back where it was.
        const bool shown = m_window.isVisible();
        const QPoint position = m_window.pos();
        m_window.setWindowFlag(Qt::WindowStaysOnTopHint, top);
        if (shown) {
            m_window.move(position);
            m_window.show();
        }
    }
    Q_EMIT onTopChanged(top);
}

bool WindowOptions::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager may drop "above" while the window is hidden (to the tray, or minimised and then hidden):
    // each time the window is shown again, the option is said again, once the window is mapped.
    if (watched == &m_window && event->type() == QEvent::Show && onTop())
        QTimer::singleShot(0, this, [this] { reassertOnTop(); });
    return QObject::eventFilter(watched, event);
}

void WindowOptions::reassertOnTop()
{
    QWindow* handle = m_window.windowHandle();
    if (!handle || !m_window.isVisible() || !onTop())
        return;
    // The same flags again change nothing; without the hint and then with it, the display hears it anew.
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags & ~Qt::WindowStaysOnTopHint);
    handle->setFlags(flags | Qt::WindowStaysOnTopHint);
}

void WindowOptions::LayoutColorBoxes()
{
    // Stuck: two 48-pixel boxes that touch; apart: 49-pixel boxes with the line between them.
    const bool together = stuck();
    const int side = together ? 48 : 49;
    m_swatches.picHover->setFixedSize(side, side);
    m_swatches.picSelected->setFixedSize(side, side);
    m_swatches.Line1->setVisible(!together);
    // Touching, they show no seam between them.
    m_swatches.picHover->setJoinedEdges(together ? Qt::RightEdge : Qt::Edges());
    m_swatches.picSelected->setJoinedEdges(together ? Qt::LeftEdge : Qt::Edges());
}

void WindowOptions::ApplyTransparency()
{
    // Needs a compositing window manager; without one it has no effect, silently.
    m_window.setWindowOpacity(core::TransparencyAlpha(transparency()) / 255.0);
}

void WindowOptions::setScheme(int index)
{
    m_options.set(Option::Scheme, index);
}

void WindowOptions::paintInScheme(QWidget& window) const
{
    ApplyScheme(window, scheme(), [this](int index) { return m_systemColors.systemColor(index); });
}

} // namespace tw
