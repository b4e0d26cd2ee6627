/*
 * Holds the palette's boxes: setColor edits a copy and hands it to set(), which stores it and
 * emits changed() only when the new palette differs.
 */
#include "model/Palette.h"

namespace tw {

namespace {

    std::size_t At(int index)
    {
        Q_ASSERT(index >= 0 && index < core::kPaletteSize);
        return static_cast<std::size_t>(index);
    }

} // namespace

Palette::Palette(QObject* parent)
    : QObject(parent)
    , m_colors(core::DefaultPalette())
{
}

core::ColorValue Palette::color(int index) const
{
    return m_colors[At(index)];
}

void Palette::set(const core::Palette& colors)
{
    // Comparing first means a repeated edit or drop leaves every view untouched.
    if (colors == m_colors)
        return;
    m_colors = colors;
    Q_EMIT changed();
}

void Palette::setColor(int index, core::ColorValue value)
{
    core::Palette colors = m_colors;
    colors[At(index)] = value;
    set(colors);
}

} // namespace tw
