/*
 * Keeps the six code rows of both colour frames in step with the row options. Menu items only set
 * the options, and any change of a row option lays both frames out again. A frame with no row
 * shown is hidden, and the second frame also hides while it is not allowed.
 */
#include "codes/VisibleRows.h"

#include "model/Options.h"
#include "widgets/Buttons.h"
#include "widgets/OptionItems.h"

#include <QAction>

namespace tw {

VisibleRows::VisibleRows(Options& options, CodeFrame& frame1, CodeFrame& frame2, Menu menu, QWidget& window)
    : QObject(&window)
    , m_options(options)
    , m_frame1(frame1)
    , m_frame2(frame2)
    , m_menu(menu)
{
    setObjectName(QStringLiteral("visibleRows"));
    EnableCommand(menu.showAll, this, [this] { showAll(true); });
    EnableCommand(menu.showNone, this, [this] { showAll(false); });
    for (int row = 0; row < kCodeRowCount; ++row)
        BindCheckItem(menu.rows[static_cast<std::size_t>(row)], m_options, CodeRowOption(row), this);
    // Changes of other options are ignored; a row option matches exactly one index, so layOut runs
    // once per change.
    connect(&m_options, &Options::changed, this, [this](Option option) {
        for (int row = 0; row < kCodeRowCount; ++row) {
            if (option == CodeRowOption(row))
                layOut();
        }
    });
    layOut();
}

void VisibleRows::showAll(bool shown)
{
    for (int row = 0; row < kCodeRowCount; ++row)
        m_options.setOn(CodeRowOption(row), shown);
}

void VisibleRows::setSecondFrameAllowed(bool allowed)
{
    // Stored before layOut, which reads it for the second frame.
    m_secondFrameAllowed = allowed;
    layOut();
}

bool VisibleRows::rowShown(CodeRow row) const
{
    return m_options.isOn(CodeRowOption(static_cast<int>(row)));
}

void VisibleRows::layOut()
{
    bool any = false;
    for (int i = 0; i < kCodeRowCount; ++i) {
        const auto row = static_cast<CodeRow>(i);
        m_frame1.setRowShown(row, rowShown(row));
        m_frame2.setRowShown(row, rowShown(row));
        any = any || rowShown(row);
    }
    m_frame1.setVisible(any);
    // For example, with every row hidden both frames go even when the second is allowed; with rows
    // shown but the second frame not allowed, only the first shows.
    m_frame2.setVisible(any && m_secondFrameAllowed);
}

} // namespace tw
