#include "html/HtmlEditor.h"

#include "model/Options.h"
#include "widgets/Buttons.h"

#include <QAction>

namespace tw {

HtmlEditor::HtmlEditor(const Options& options, HtmlWindow::Services services, Menu menu, QWidget& window)
    : QObject(&window)
    , m_options(options)
    , m_services(services)
    , m_menu(menu)
    , m_window(window)
{
    setObjectName(QStringLiteral("htmlEditor"));
    EnableCommand(menu.mnuHTML, this, [this] { open(); });
    connect(&m_options, &Options::changed, this, [this](Option option) {
        if (option == Option::OnTop)
            followAlwaysOnTop();
    });
}

HtmlEditor::~HtmlEditor()
{
    // The window refers to services the main window's parts hold: it goes with this feature, not after them.
    delete m_editor;
}

HtmlWindow& HtmlEditor::load()
{
    if (m_editor)
        return *m_editor;
    m_editor = new HtmlWindow(m_services, m_window);
    // Modal to the main window only: the tray icon and its menu (Open, Mini Color Picker, Exit) stay within reach
    // while the editor is open, also when the window manager minimised both windows together.
    m_editor->setWindowModality(Qt::WindowModal);
    m_editor->setWindowFlag(Qt::WindowStaysOnTopHint, m_options.isOn(Option::OnTop));
    connect(m_editor, &HtmlWindow::minimized, this, [this] { m_minimized = true; });
    connect(m_editor, &HtmlWindow::unloaded, this, [this] {
        // The window deletes itself; whatever asks for it from now on gets a new one.
        m_editor = nullptr;
        m_minimized = false;
        // The main window takes back its place on top.
        if (m_options.isOn(Option::OnTop)) {
            m_window.raise();
            m_window.activateWindow();
        }
    });
    return *m_editor;
}

void HtmlEditor::open()
{
    HtmlWindow& editor = load();
    editor.setWindowState(editor.windowState() & ~Qt::WindowMinimized);
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void HtmlEditor::restoreMinimized()
{
    // A window the swatch menu loaded without showing stays hidden. One that is shown comes back also when the
    // window manager minimised it with the main window without telling it (its state may not say so).
    if (!m_minimized && !(m_editor && m_editor->isVisible()))
        return;
    m_minimized = false;
    if (m_editor)
        open();
}

void HtmlEditor::followAlwaysOnTop()
{
    if (!m_editor)
        return;
    // Changing the flag hides a shown window: it is shown again where it stood.
    const bool shown = m_editor->isVisible();
    const QPoint position = m_editor->pos();
    m_editor->setWindowFlag(Qt::WindowStaysOnTopHint, m_options.isOn(Option::OnTop));
    if (shown) {
        m_editor->move(position);
        m_editor->show();
    }
}

} // namespace tw
