#pragma once
#include "core/Messages.h"
#include "core/PaletteFormats.h"

#include <string_view>

// What the palette readers of PaletteFormats.cpp and AsePalette.cpp share: the refusals every format gives alike.
namespace tw::core::palette_reading {

PaletteRead Refuse(Message reason);
// A file over kMaxPaletteFileBytes.
Message FileTooLarge();
// A file with more than kMaxPaletteEntries colours.
Message TooManyColors();
// The palette as read, or the refusal of a file that holds no colour at all: opening it would only empty the grid.
PaletteRead Finish(ImportedPalette palette);

} // namespace tw::core::palette_reading
