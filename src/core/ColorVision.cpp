#include "core/ColorVision.h"

#include "core/ColorSpaces.h"
#include "core/Contrast.h"

#include <algorithm>
#include <cstddef>

namespace tw::core {

namespace {

    using Matrix = std::array<std::array<double, 3>, 3>;

    // Machado, Oliveira and Fernandes (2009), severity 1.0, linear sRGB in and out; rows give R, G and B.
    constexpr Matrix kProtanopia { {
        { 0.152286, 1.052583, -0.204868 },
        { 0.114503, 0.786281, 0.099216 },
        { -0.003882, -0.048116, 1.051998 },
    } };
    constexpr Matrix kDeuteranopia { {
        { 0.367322, 0.860646, -0.227968 },
        { 0.280085, 0.672501, 0.047413 },
        { -0.011820, 0.042940, 0.968881 },
    } };
    constexpr Matrix kTritanopia { {
        { 1.255528, -0.076749, -0.178779 },
        { -0.078411, 0.930809, 0.147602 },
        { 0.004733, 0.691367, 0.303900 },
    } };
    // Every channel becomes the relative luminance.
    constexpr Matrix kAchromatopsia { {
        { 0.2126, 0.7152, 0.0722 },
        { 0.2126, 0.7152, 0.0722 },
        { 0.2126, 0.7152, 0.0722 },
    } };

    const Matrix& MatrixOf(ColorVision vision)
    {
        switch (vision) {
        case ColorVision::Protanopia:
            return kProtanopia;
        case ColorVision::Deuteranopia:
            return kDeuteranopia;
        case ColorVision::Tritanopia:
            return kTritanopia;
        case ColorVision::Achromatopsia:
            break;
        }
        return kAchromatopsia;
    }

    // 16384 steps of linear light: near black, where the curve is steepest, one step of the table is a fifth of a
    // step of an 8-bit channel. About 1.6% of the colours come out one step off in a channel, where 4096 steps
    // put 6.5% off, at the same speed: the 16 KiB table stays in the first-level cache.
    constexpr std::size_t kEncodeSteps = 16384;
    constexpr float kEncodeScale = static_cast<float>(kEncodeSteps - 1);

    // The transfer curve as tables: 8-bit channel to linear light, and linear light in kEncodeSteps steps back to
    // the 8-bit channel nearest to it.
    struct TransferTables {
        std::array<float, 256> decode {};
        std::array<std::uint8_t, kEncodeSteps> encode {};
    };

    const TransferTables& Tables()
    {
        static const TransferTables tables = [] {
            TransferTables made;
            for (std::size_t i = 0; i < made.decode.size(); ++i)
                made.decode[i] = static_cast<float>(SrgbToLinear(static_cast<double>(i) / 255.0));
            for (std::size_t i = 0; i < made.encode.size(); ++i) {
                const double channel = LinearToSrgb(static_cast<double>(i) / static_cast<double>(kEncodeSteps - 1));
                made.encode[i] = static_cast<std::uint8_t>(TripleToRgb({ channel, 0.0, 0.0 }).red);
            }
            return made;
        }();
        return tables;
    }

    double HighestThreshold(double ratio)
    {
        const ContrastGrades grades = GradeContrast(ratio);
        if (grades.aaaNormal)
            return 7.0;
        if (grades.aaNormal)
            return 4.5;
        if (grades.aaLarge)
            return 3.0;
        return 0.0;
    }

} // namespace

Rgb SimulateColorVision(Rgb color, ColorVision vision)
{
    const Matrix& m = MatrixOf(vision);
    const Triple srgb = RgbToTriple(color);
    const Triple linear { SrgbToLinear(srgb[0]), SrgbToLinear(srgb[1]), SrgbToLinear(srgb[2]) };
    Triple simulated {};
    for (std::size_t row = 0; row < 3; ++row) {
        const double value = m[row][0] * linear[0] + m[row][1] * linear[1] + m[row][2] * linear[2];
        simulated[row] = LinearToSrgb(std::clamp(value, 0.0, 1.0));
    }
    return TripleToRgb(simulated);
}

void SimulateColorVisionRow(std::span<std::uint32_t> pixels, ColorVision vision)
{
    const TransferTables& tables = Tables();
    const Matrix& source = MatrixOf(vision);
    // The matrix in float, scaled to the encode table's index so that a pixel needs no further multiply.
    std::array<std::array<float, 3>, 3> m {};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            m[row][column] = static_cast<float>(source[row][column]) * kEncodeScale;
    const auto encode = [&tables](float index) -> std::uint32_t {
        const float clamped = std::clamp(index, 0.0f, kEncodeScale);
        return tables.encode[static_cast<std::size_t>(clamped + 0.5f)];
    };
    for (std::uint32_t& pixel : pixels) {
        const float r = tables.decode[(pixel >> 16) & 0xFFu];
        const float g = tables.decode[(pixel >> 8) & 0xFFu];
        const float b = tables.decode[pixel & 0xFFu];
        const std::uint32_t red = encode(m[0][0] * r + m[0][1] * g + m[0][2] * b);
        const std::uint32_t green = encode(m[1][0] * r + m[1][1] * g + m[1][2] * b);
        const std::uint32_t blue = encode(m[2][0] * r + m[2][1] * g + m[2][2] * b);
        pixel = (pixel & 0xFF000000u) | (red << 16) | (green << 8) | blue;
    }
}

ContrastUnderVision CompareContrastUnderVision(Rgb first, Rgb second)
{
    ContrastUnderVision result;
    result.ratio = ContrastRatio(first, second);
    result.threshold = HighestThreshold(result.ratio);
    for (std::size_t i = 0; i < kColorVisions.size(); ++i) {
        const ColorVision vision = kColorVisions[i];
        const double ratio = ContrastRatio(SimulateColorVision(first, vision), SimulateColorVision(second, vision));
        result.simulated[i] = { vision, ratio, ratio < result.threshold };
    }
    return result;
}

} // namespace tw::core
