// Every check of a typed code and the converter, on any text: none may crash, an accepted value stays in its
// range, and a code the converter accepts gives its six lines.
#include "core/CodeChecks.h"
#include "core/Converter.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace tw::core;

// A hex check either yields no colour or one that fits in 24 bits.
void CheckHex(const HexCodeCheck& check)
{
    if (check.color)
        TW_FUZZ_CHECK(*check.color <= 0xFFFFFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)TrimBlanks(text);
    // Each character takes at least one byte, so the character count can never exceed the byte
    // count.
    TW_FUZZ_CHECK(CharacterCount(text) <= text.size());
    (void)ParseFieldNumber(text);

    if (const auto rgb = CheckRgbField(text).value)
        TW_FUZZ_CHECK(*rgb >= 0 && *rgb <= 255);
    // Every part is checked under every grey limit. Hue is accepted up to 239, and saturation and
    // luminance up to 240.
    for (const HslPart part : { HslPart::Hue, HslPart::Sat, HslPart::Lum })
        for (const GreyLimit limit : { GreyLimit::None, GreyLimit::Black, GreyLimit::White })
            if (const auto value = CheckHslField(part, text, limit).value)
                TW_FUZZ_CHECK(*value >= 0 && *value <= (part == HslPart::Hue ? 239 : 240));

    // Maps an index n to the grey n * 0x010101; for example, index 2 gives 0x020202.
    const SystemColorLookup lookup = [](int index) { return static_cast<ColorValue>(index * 0x010101); };
    for (const NotifyCorrections notify : { NotifyCorrections::Off, NotifyCorrections::On }) {
        CheckHex(CheckHtmlHex(text, notify));
        CheckHex(CheckVbHex(text, notify, lookup));
        // An empty lookup covers the VB check when no system colours are available.
        CheckHex(CheckVbHex(text, notify, {}));
        CheckHex(CheckDelphiHex(text, notify));
        CheckHex(CheckCppHex(text, notify));
    }

    for (const CodeReading reading : { CodeReading::Rgb, CodeReading::Hsl, CodeReading::Html }) {
        const Conversion conversion = ConvertCode(text, reading);
        // Exactly one of the two is filled: either the lines of an answer or the reason for a
        // refusal.
        TW_FUZZ_CHECK(conversion.lines.empty() != conversion.refusal.empty());
        TW_FUZZ_CHECK(conversion.lines.empty() || conversion.lines.size() == 6);
    }
    return 0;
}
