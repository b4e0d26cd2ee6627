#include "widgets/Schemes.h"

#include "core/Schemes.h"
#include "platform/ColorConversion.h"

#include <QPalette>
#include <QWidget>

namespace tw {

void ApplyScheme(QWidget& form, int index, const core::SystemColorLookup& lookup)
{
    const std::optional<core::Scheme> scheme = core::SchemeAt(index);
    if (!scheme)
        return;
    const auto shown
        = [&lookup](core::ColorValue value) { return platform::ToQColor(core::ResolveSystemColor(value, lookup)); };
    // Set on the window, the colours reach every control that did not choose its own for that role.
    QPalette palette = form.palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Window, shown(scheme->background));
        palette.setColor(group, QPalette::WindowText, shown(scheme->labelText));
        palette.setColor(group, QPalette::Base, shown(scheme->boxBackground));
        palette.setColor(group, QPalette::Text, shown(scheme->boxText));
        // Command buttons take the scheme's background, with the labels' text, which each scheme makes readable
        // on it (in the default scheme both are the desktop's button colours).
        palette.setColor(group, QPalette::Button, shown(scheme->background));
        palette.setColor(group, QPalette::ButtonText, shown(scheme->labelText));
    }
    form.setPalette(palette);
}

} // namespace tw
