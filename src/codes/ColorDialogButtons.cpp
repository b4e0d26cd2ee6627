/*
 * Wires the two Command buttons to the platform colour dialog. Each button opens the dialog for
 * one colour slot, starting from that slot's colour, and hands a chosen colour to
 * WorkingColors::take. A cancel changes nothing, and a failure shows a critical message through
 * the prompter. The object is a child of the window, so it is deleted with it.
 */
#include "codes/ColorDialogButtons.h"

#include "model/WorkingColors.h"
#include "platform/ColorDialog.h"
#include "widgets/Prompts.h"
#include "widgets/Swatch.h"

#include <QPushButton>

namespace tw {

ColorDialogButtons::ColorDialogButtons(WorkingColors& colors, Controls controls, platform::ColorDialog& colorDialog,
    platform::Prompter& prompter, QWidget& window)
    : QObject(&window)
    , m_colors(colors)
    , m_controls(controls)
    , m_colorDialog(colorDialog)
    , m_prompter(prompter)
    , m_window(window)
{
    setObjectName(QStringLiteral("colorDialogButtons"));
    connect(controls.Command1, &QPushButton::clicked, this, [this] { choose(ColorSlot::One); });
    connect(controls.Command2, &QPushButton::clicked, this, [this] { choose(ColorSlot::Two); });
}

void ColorDialogButtons::choose(ColorSlot slot)
{
    // Slot One goes with picHover and slot Two with picSelected; the swatch takes the focus only
    // while it is visible.
    Swatch* swatch = slot == ColorSlot::One ? m_controls.picHover : m_controls.picSelected;
    if (swatch->isVisible())
        swatch->setFocus();
    // The dialog opens on the slot's current colour, so accepting it unchanged still reaches take.
    const platform::ColorChoice choice = m_colorDialog.ChooseColorDialog(&m_window, m_colors.color(slot));
    switch (choice.outcome) {
    case platform::ColorDialogOutcome::Cancelled:
        return;
    case platform::ColorDialogOutcome::Failed:
        // Both buttons name "Palette #2": the text is the program's own.
        Tell(m_prompter, &m_window,
            tr("An unknown error has occured and Palette #2 cannot be displayed.\nPlease use the main palette "
               "instead."),
            core::MessageIcon::Critical);
        return;
    case platform::ColorDialogOutcome::Chosen:
        // Also the colour it already had: it is recorded and shown afresh like any other choice.
        m_colors.take(slot, choice.color);
        return;
    }
}

} // namespace tw
