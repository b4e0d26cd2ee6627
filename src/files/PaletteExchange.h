#pragma once
#include "core/PaletteFormats.h"
#include "files/FileCommands.h"

#include <QObject>

class QAction;

namespace tw {

class Palette;

// File > Import Palette... and Export Palette...: the palette in the formats other programs read. Import reads a
// GIMP palette (.gpl), an Adobe Swatch Exchange file (.ase) or a list of hex codes into the grid: the first 40
// colours, the rest counted and told, fewer filling the grid up with empty boxes; a file that is no palette is
// refused with its reason and changes nothing. Export writes the grid's colours (empty boxes left out) as a GIMP
// palette, an Adobe Swatch Exchange file, CSS custom properties, design tokens (JSON) or hex codes, by the
// extension of the name chosen. The names an imported palette gave its colours go with them into an export, for
// every box that still holds the colour it was imported with.
class PaletteExchange : public QObject {
    Q_OBJECT
public:
    struct Menu {
        QAction* mnuPI;
        QAction* mnuPE;
    };
    PaletteExchange(Palette& palette, Menu menu, FileServices services, QWidget& window);

    void importPalette();
    void exportPalette();

private:
    Palette& m_palette;
    FileServices m_services;
    QWidget& m_window;
    // The names of the last palette imported, and the colours they named.
    core::PaletteNames m_names;
    core::Palette m_named {};
};

} // namespace tw
