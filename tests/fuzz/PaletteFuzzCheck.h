// What every palette reader's answer must satisfy, for the palette fuzz targets: a file is either read or refused
// with a message, never both; what is read is a list of ordinary colours with well-formed UTF-8 names, within the
// readers' limits; and written in each format the program reads back, it reads back the same: exactly, names and
// title included, in the format it came from, and the same colours in the others. The write-only formats are
// written too and must stay well-formed whatever the names hold.
#pragma once
#include "core/PaletteFormats.h"
#include "core/Utf8.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw::fuzz {

inline std::vector<core::ColorValue> PaletteColors(const std::vector<core::PaletteEntry>& entries)
{
    std::vector<core::ColorValue> colors;
    for (const core::PaletteEntry& entry : entries)
        colors.push_back(entry.color);
    return colors;
}

inline void CheckWriteOnlyFormats(const std::vector<core::PaletteEntry>& entries)
{
    // CSS: one declaration per line, "  --<name>: #rrggbb;", between ":root {" and "}".
    const std::string css = core::WriteCssPalette(entries);
    TW_FUZZ_CHECK(core::ValidUtf8(css) == css);
    TW_FUZZ_CHECK(static_cast<std::size_t>(std::count(css.begin(), css.end(), '\n')) == entries.size() + 2);
    std::size_t start = css.find('\n') + 1;
    for (std::size_t end; (end = css.find('\n', start)) != std::string::npos && end + 1 < css.size(); start = end + 1) {
        const std::string_view line = std::string_view(css).substr(start, end - start);
        TW_FUZZ_CHECK(line.starts_with("  --") && line.size() >= 15 && line.ends_with(";"));
        TW_FUZZ_CHECK(line.substr(line.size() - 10, 3) == ": #");
        TW_FUZZ_CHECK(line.substr(4, line.size() - 14).find_first_of(" \t\n\r:;{}") == std::string_view::npos);
    }
    // JSON: well-formed UTF-8 whose only raw control character is the line break between tokens.
    const std::string json = core::WriteDesignTokensPalette(entries);
    TW_FUZZ_CHECK(core::ValidUtf8(json) == json);
    TW_FUZZ_CHECK(std::none_of(json.begin(), json.end(), [](char c) { return c != '\n' && c >= 0 && c < 0x20; }));
    TW_FUZZ_CHECK(static_cast<std::size_t>(std::count(json.begin(), json.end(), '\n')) == entries.size() + 2);
}

inline void CheckPaletteRead(const core::PaletteRead& read, core::PaletteFormat source)
{
    using namespace tw::core;
    TW_FUZZ_CHECK(read.palette.has_value() == read.error.empty());
    if (!read.palette) {
        TW_FUZZ_CHECK(!read.error.text().empty());
        return;
    }
    const ImportedPalette& palette = *read.palette;
    TW_FUZZ_CHECK(!palette.entries.empty() && palette.entries.size() <= kMaxPaletteEntries);
    TW_FUZZ_CHECK(ValidUtf8(palette.title) == palette.title);
    for (const PaletteEntry& entry : palette.entries) {
        TW_FUZZ_CHECK(entry.color >= 0 && entry.color <= 0xFFFFFF);
        TW_FUZZ_CHECK(ValidUtf8(entry.name) == entry.name);
    }
    for (const Message& note : palette.notes)
        TW_FUZZ_CHECK(!note.text().empty());

    const FittedPalette fitted = FitToPalette(palette.entries);
    TW_FUZZ_CHECK(
        fitted.leftOut + std::min<std::size_t>(palette.entries.size(), kPaletteSize) == palette.entries.size());

    for (const PaletteFormat format : kPaletteFormats) {
        if (!CanReadPaletteFormat(format))
            continue;
        const PaletteRead again = ReadPaletteFile(WritePaletteFile(format, palette.entries, palette.title),
            "again." + std::string(PaletteFileExtension(format)));
        TW_FUZZ_CHECK(again.palette && again.palette->notes.empty());
        if (format == source) {
            TW_FUZZ_CHECK(again.palette->title == palette.title);
            if (format == PaletteFormat::HexList)
                TW_FUZZ_CHECK(PaletteColors(again.palette->entries) == PaletteColors(palette.entries));
            else
                TW_FUZZ_CHECK(again.palette->entries == palette.entries);
        } else {
            TW_FUZZ_CHECK(PaletteColors(again.palette->entries) == PaletteColors(palette.entries));
        }
    }
    CheckWriteOnlyFormats(palette.entries);
}

// The input read by the reader of its format, and by the entry point that finds the format itself, which reads
// it the same way when the name says the format and the content does not say another.
template<typename Reader>
void CheckPaletteReader(std::string_view bytes, core::PaletteFormat format, Reader reader)
{
    const core::PaletteRead read = reader(bytes);
    CheckPaletteRead(read, format);
    const std::optional<core::PaletteFormat> declared = core::PaletteFormatOfContent(bytes);
    if (!declared || declared == format) {
        const core::PaletteRead named
            = core::ReadPaletteFile(bytes, "palette." + std::string(core::PaletteFileExtension(format)));
        TW_FUZZ_CHECK(named.error == read.error);
        TW_FUZZ_CHECK(named.palette.has_value() == read.palette.has_value());
        if (read.palette)
            TW_FUZZ_CHECK(named.palette->entries == read.palette->entries);
    }
}

} // namespace tw::fuzz
