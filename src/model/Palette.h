#pragma once
#include "core/PaletteText.h"

#include <QObject>

namespace tw {

// The 40 colours of the palette, box by box (core::kEmptyColor for an empty box). The grid shows them, and
// drag and drop, the edit menu, "Add" and the palette files change them, all through set(); every view follows
// changed().
class Palette : public QObject {
    Q_OBJECT
public:
    // Starts with the default palette, as the grid first shows it.
    explicit Palette(QObject* parent = nullptr);

    const core::Palette& colors() const { return m_colors; }
    // index: 0..39.
    core::ColorValue color(int index) const;
    bool isEmptyBox(int index) const { return color(index) == core::kEmptyColor; }

    // The one way the palette changes: a whole new palette, so that a swap of two boxes is a single change.
    // Setting the palette it already holds changes nothing and signals nothing.
    void set(const core::Palette& colors);
    // One box, through set().
    void setColor(int index, core::ColorValue value);

Q_SIGNALS:
    void changed();

private:
    core::Palette m_colors;
};

} // namespace tw
