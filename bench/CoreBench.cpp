// The pure colour model: the six notations of one colour from its value, a pick converted from a monitor's
// profile to sRGB beside the plain mean of the same square, the nearest colour name and a magnifier view as a
// colour-vision deficiency shows it.
#include "core/ColorNames.h"
#include "core/ColorVision.h"
#include "core/Desktop.h"
#include "core/DisplayProfile.h"
#include "core/Hsl.h"
#include "core/Notations.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace {

void BM_DescribeColor(benchmark::State& state)
{
    tw::core::ColorValue value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::core::DescribeColor(value));
        value = (value + 40503) & 0xFFFFFF;
    }
}
BENCHMARK(BM_DescribeColor);

void BM_RgbToHslToRgb(benchmark::State& state)
{
    tw::core::ColorValue value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::core::HslToRgb(tw::core::RgbToHsl(value)));
        value = (value + 40503) & 0xFFFFFF;
    }
}
BENCHMARK(BM_RgbToHslToRgb);

// A wide-gamut monitor's profile, as colord-data installs it; empty when it is missing.
std::vector<std::uint8_t> AdobeRgbBytes()
{
    std::ifstream file("/usr/share/color/icc/colord/AdobeRGB1998.icc", std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::shared_ptr<const tw::core::DisplayProfile> AdobeRgbProfile()
{
    return tw::core::DisplayProfile::Load(AdobeRgbBytes()).profile;
}

// Reading the profile and building its conversion: what the profile cache saves on every later pick.
void BM_LoadProfile(benchmark::State& state)
{
    const std::vector<std::uint8_t> icc = AdobeRgbBytes();
    if (icc.empty()) {
        state.SkipWithError("AdobeRGB1998.icc is missing (colord-data)");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::core::DisplayProfile::Load(icc));
    }
}
BENCHMARK(BM_LoadProfile);

// A 9x9 square of varied pixels, as a pick's average reads them.
std::vector<tw::core::Rgb> Square()
{
    std::vector<tw::core::Rgb> pixels;
    for (int i = 0; i < 81; ++i) {
        pixels.push_back({ (i * 37) % 256, (i * 91) % 256, (i * 13) % 256 });
    }
    return pixels;
}

void ConvertPixelsBench(benchmark::State& state, std::size_t count)
{
    const auto profile = AdobeRgbProfile();
    if (!profile) {
        state.SkipWithError("AdobeRGB1998.icc is missing (colord-data)");
        return;
    }
    const std::vector<tw::core::Rgb> pixels = Square();
    const std::span<const tw::core::Rgb> pick(pixels.data(), count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::core::ConvertPixels(*profile, pick));
    }
}

void BM_ConvertOnePixel(benchmark::State& state)
{
    ConvertPixelsBench(state, 1);
}
BENCHMARK(BM_ConvertOnePixel);

void BM_ConvertSquare9(benchmark::State& state)
{
    ConvertPixelsBench(state, 81);
}
BENCHMARK(BM_ConvertSquare9);

// The same square's mean without a profile: the pick as it is made when the monitor has none.
void BM_AverageSquare9(benchmark::State& state)
{
    std::vector<std::uint32_t> picture;
    for (const tw::core::Rgb& pixel : Square()) {
        picture.push_back(0xFF000000U | static_cast<std::uint32_t>(pixel.red << 16 | pixel.green << 8 | pixel.blue));
    }
    const tw::core::PixelRows rows { picture.data(), 9, 9, 9 };
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::core::AverageSquare(rows, 4, 4, 9));
    }
}
BENCHMARK(BM_AverageSquare9);

// The nearest of the CSS and xkcd names of a colour that changes at every call: one scan of their OKLab values.
void BM_NearestColorName(benchmark::State& state)
{
    tw::core::ColorValue value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::core::NearestColorName(tw::core::SplitColor(value)));
        value = (value + 40503) & 0xFFFFFF;
    }
}
BENCHMARK(BM_NearestColorName);

// A magnifier view of 300x300 varied pixels simulated row by row, under each vision in the order of kColorVisions.
void BM_SimulateColorVisionView(benchmark::State& state)
{
    constexpr std::size_t side = 300;
    const tw::core::ColorVision vision = tw::core::kColorVisions.at(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint32_t> view(side * side);
    for (std::size_t i = 0; i < view.size(); ++i) {
        view[i] = 0xFF000000U | static_cast<std::uint32_t>((i * 2654435761U) & 0xFFFFFFU);
    }
    // Simulated in place again and again: the tables cost the same whatever the pixels hold.
    for (auto _ : state) {
        for (std::size_t row = 0; row < side; ++row) {
            tw::core::SimulateColorVisionRow(std::span(view).subspan(row * side, side), vision);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * view.size()));
}
BENCHMARK(BM_SimulateColorVisionView)->DenseRange(0, 3);

} // namespace

BENCHMARK_MAIN();
