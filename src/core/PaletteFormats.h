#pragma once
#include "core/ColorValue.h"
#include "core/Messages.h"
#include "core/PaletteText.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw::core {

// Palette files other programs read and write, beside the program's own palette file (PaletteText.h):
//   Gpl           GIMP, Inkscape and Krita palettes (.gpl): read and written, with names.
//   Ase           Adobe Swatch Exchange (.ase): read (RGB, CMYK, Lab and gray, groups flattened) and written (RGB).
//   HexList       one hex code per line (.hex, .txt): read and written.
//   Css           CSS custom properties on :root (.css): written only.
//   DesignTokens  JSON design tokens of the Design Tokens Community Group (.json, .tokens): written only.
enum class PaletteFormat { Gpl, Ase, HexList, Css, DesignTokens };
inline constexpr std::array kPaletteFormats { PaletteFormat::Gpl, PaletteFormat::Ase, PaletteFormat::HexList,
    PaletteFormat::Css, PaletteFormat::DesignTokens };

// One colour of a palette file, in the file's order. The name is UTF-8 and empty when the file gives none (an
// empty name and no name are the same thing in every format here).
struct PaletteEntry {
    ColorValue color = 0; // an ordinary colour, 0..16777215
    std::string name;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// Every reader refuses a file larger than this before looking at it, and one that holds more colours than
// kMaxPaletteEntries, so that a hostile file costs little memory and time. The GUI can check a file's size against
// the same limit before it reads the file at all.
inline constexpr std::size_t kMaxPaletteFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxPaletteEntries = 100000;

struct ImportedPalette {
    std::vector<PaletteEntry> entries; // never empty: a file without colours is refused
    std::string title; // the palette's own name (a .gpl's "Name:"), "" when it has none
    std::vector<Message> notes; // what changed on the way in (colours converted to RGB), for the user to read
};

// A palette file read: the palette, or the reason it was refused.
struct PaletteRead {
    std::optional<ImportedPalette> palette;
    Message error; // empty when the file was read
};

// The extension the program gives a file of the format, without the dot: "gpl", "ase", "hex", "css", "json".
std::string_view PaletteFileExtension(PaletteFormat format);
// Whether the program can open files of the format, and not only save them.
bool CanReadPaletteFormat(PaletteFormat format);
// The format the extension of a file name or path stands for, in any case: .gpl, .ase, .hex and .txt, .css, .json
// and .tokens; nothing for any other.
std::optional<PaletteFormat> PaletteFormatForFileName(std::string_view fileName);
// The format a file's first bytes declare: ASE's signature "ASEF" or GIMP's first line "GIMP Palette". Nothing
// when they declare neither: a hex list has no mark of its own.
std::optional<PaletteFormat> PaletteFormatOfContent(std::string_view bytes);

// Reads a palette file of any readable format. What the content declares comes first, whatever the name says (a
// GIMP palette saved as .txt is read as one); otherwise the extension decides, and a file with no extension the
// program knows is tried as a hex list. CSS and JSON files are refused as formats the program only writes.
PaletteRead ReadPaletteFile(std::string_view bytes, std::string_view fileName);

// GIMP palette. The first line must be "GIMP Palette" (after an optional UTF-8 byte order mark, with any blanks
// after it). Then, in any order: blank lines; comments, whose first non-blank character is '#'; header lines, a
// word and a colon ("Name: ..." gives the title, "Channels: RGBA" announces an alpha after the blue, others such as
// "Columns: ..." are passed over); and colour lines: red, green and blue as whole numbers 0..255 separated by
// blanks (and the alpha, ignored), then the name: the rest of the line without the blanks around it. Lines may end
// in LF or CRLF. Any other line is refused with its number. Names and the title are made well-formed UTF-8, and a
// CR inside one becomes a space.
PaletteRead ReadGplPalette(std::string_view bytes);
// Adobe Swatch Exchange: big-endian, "ASEF", version 1.x, a block count, then blocks of a type, a length and the
// data. Colour entries hold a UTF-16 name, a model ("RGB ", "CMYK", "LAB ", "Gray"), its values as 32-bit floats
// and a colour type (global, spot or normal; the program does not tell them apart). A name ends at its first zero
// unit, has at most 65534 units, and a surrogate without its partner becomes U+FFFD. Groups are flattened into the
// order of the file, and blocks of other types are passed over. Values are clamped to their ranges. CMYK is
// converted naively (red = (1 - c)(1 - k), and so on), Lab (D50, lightness stored 0..1 for 0..100) through the CIE
// formulas and mapped into sRGB as CSS's lab() is, gray by giving each channel its value; the notes count the
// colours converted from each model. Refused: a file cut short, a block count larger than the blocks present, a
// block or a name running past its end, a value that is not a finite number, an unknown model. Bytes a block holds
// after its colour are passed over, and blocks after the announced count are read too (some programs leave groups
// out of the count).
PaletteRead ReadAsePalette(std::string_view bytes);
// One colour per line: #RRGGBB or #RGB, the '#' optional, hex digits in any case, with blanks around it; also
// AARRGGBB without '#', as Paint.NET writes its palettes (alpha ignored). Blank lines are passed over, and lines
// whose first non-blank characters are ';' or "//" are comments ('#' starts a colour, so it cannot start a
// comment). Any other line is refused with its number.
PaletteRead ReadHexListPalette(std::string_view bytes);

// The writers take the entries in the order they are to appear. The title is the .gpl's "Name:" line (left out
// when empty); the other formats have no place for it.
std::string WritePaletteFile(PaletteFormat format, std::span<const PaletteEntry> entries, std::string_view title);
// "GIMP Palette", "Name: <title>", "Columns: 5", "#", then one line per colour as GIMP writes it: the three
// channels right-aligned in three places, a tab and the name; an entry without a name ends after the blue. The
// palette grid's columns hold five boxes, so each of its columns becomes one row of five in the other programs.
// Line breaks in a name or the title become spaces, and blanks around them are dropped, as the reader would.
std::string WriteGplPalette(std::span<const PaletteEntry> entries, std::string_view title);
// Version 1.0, one RGB colour entry of type normal (2) per entry, named, no groups. A name ends before a U+0000
// (which would end it for a reader) and is cut at a whole character to the format's 65534 UTF-16 units; an entry
// without a name gets the empty name.
std::string WriteAsePalette(std::span<const PaletteEntry> entries);
// "#RRGGBB" and a line break per entry, upper-case.
std::string WriteHexListPalette(std::span<const PaletteEntry> entries);
// ":root {", then "  --<property>: #rrggbb;" per entry, then "}". A named entry's property is its name made into a
// lower-case slug (runs of anything but ASCII letters, digits and non-ASCII characters become one '-', none at the
// ends: "Butter 1" gives --butter-1); an entry without a name, or whose name leaves no slug, is --color-N, N
// counting the entries written from 1. A property already taken gets -2, -3, ... added.
std::string WriteCssPalette(std::span<const PaletteEntry> entries);
// A JSON object with one colour token per entry: "<name>": { "$type": "color", "$value": "#rrggbb" }. The token
// is the entry's name without blanks around it, '.', '{' and '}' (which token references use) replaced by '-'
// and a leading '$' dropped; color-N as for CSS when there is no name left. A token already taken gets -2, -3, ...
// added. Strings are escaped as JSON requires.
std::string WriteDesignTokensPalette(std::span<const PaletteEntry> entries);

// Names for the 40 boxes of the grid, in box order; "" for a box without one.
using PaletteNames = std::array<std::string, kPaletteSize>;

// An imported palette fitted into the grid: the first 40 entries fill the boxes in index order, and when there
// are fewer the remaining boxes are empty (kEmptyColor, no name). leftOut counts the entries past the 40th.
struct FittedPalette {
    Palette palette {};
    PaletteNames names;
    std::size_t leftOut = 0;
};
FittedPalette FitToPalette(std::span<const PaletteEntry> entries);

// The entries a palette is exported as: its boxes in index order, each with the name given for it. Empty boxes
// are left out, so the exported palette has only the colours the user sees.
std::vector<PaletteEntry> PaletteEntries(const Palette& palette, const PaletteNames& names);
std::vector<PaletteEntry> PaletteEntries(const Palette& palette);

} // namespace tw::core
