// The Adobe Swatch Exchange reader: the input is a file's bytes, whose counts and lengths are untrusted. The
// properties are those of every palette reader (PaletteFuzzCheck.h): names come back exactly from a written .ase,
// whatever UTF-16 (lone surrogates included) the input gave them.
#include "core/PaletteFormats.h"
#include "tests/fuzz/PaletteFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tw::fuzz::CheckPaletteReader(bytes, tw::core::PaletteFormat::Ase, tw::core::ReadAsePalette);
    return 0;
}
