// The hex list reader: the input is a file's bytes. The properties are those of every palette reader
// (PaletteFuzzCheck.h): the colours come back exactly from a written list.
#include "core/PaletteFormats.h"
#include "tests/fuzz/PaletteFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tw::fuzz::CheckPaletteReader(bytes, tw::core::PaletteFormat::HexList, tw::core::ReadHexListPalette);
    return 0;
}
