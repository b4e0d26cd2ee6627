// Typing codes: the pure checks of each notation, the converter, and a confirmed entry in the main window
// with everything it refreshes (offscreen).
#include "bench/QtBenchmarkMain.h"
#include "codes/CodeEntry.h"
#include "codes/Sliders.h"
#include "core/CodeChecks.h"
#include "core/Converter.h"
#include "mainwindow/MainWindow.h"
#include "tests/fakes/FakeServices.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_CheckHexCodes(benchmark::State& state)
{
    using tw::core::NotifyCorrections;
    // The lookup answers every index with one fixed colour, so the VB check's time does not depend
    // on the desktop's colours.
    const tw::core::SystemColorLookup lookup = [](int) { return 0xF0F0F0; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::core::CheckHtmlHex("FF8000", NotifyCorrections::On));
        benchmark::DoNotOptimize(tw::core::CheckVbHex("&h8000000F", NotifyCorrections::On, lookup));
        benchmark::DoNotOptimize(tw::core::CheckDelphiHex("00FF0000", NotifyCorrections::On));
        benchmark::DoNotOptimize(tw::core::CheckCppHex("0X00FF00", NotifyCorrections::On));
    }
}
BENCHMARK(BM_CheckHexCodes);

void BM_Convert(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::core::ConvertCode("#FF8000", tw::core::CodeReading::Rgb));
}
BENCHMARK(BM_Convert);

void BM_ConfirmHtmlEntry(benchmark::State& state)
{
    tw::test::FakeServices fakes;
    tw::MainWindow window(fakes.services());
    window.continueFormLoad();
    window.show();
    // Every iteration types into Frame1's HTML field, and confirms it for ColorSlot::One.
    QLineEdit* field = window.findChild<tw::CodeFrame*>(QStringLiteral("Frame1"))->field(tw::CodeField::Html);
    int value = 0;
    for (auto _ : state) {
        // The value moves by 40503 each round, masked to 24 bits. confirm returns at once when a
        // field still shows the colour's own text, so a repeated code would time nothing. From 0
        // this gives 0x009E37, which becomes "#009E37".
        value = (value + 40503) & 0xFFFFFF;
        // The value is written as six hex digits, zero-padded and upper-cased, the way an HTML
        // code is typed.
        field->setText(QStringLiteral("#%1").arg(value, 6, 16, QLatin1Char('0')).toUpper());
        window.findChild<tw::CodeEntry*>()->confirm(tw::ColorSlot::One, tw::CodeField::Html);
    }
}
BENCHMARK(BM_ConfirmHtmlEntry);

void BM_SpinStepHue(benchmark::State& state)
{
    tw::test::FakeServices fakes;
    tw::MainWindow window(fakes.services());
    window.continueFormLoad();
    window.show();
    window.setColor(QStringLiteral("255"), false);
    int delta = 1;
    int hue = 0;
    for (auto _ : state) {
        // The step turns back at 239, and again at 0 when it is going down. From 0 the hue climbs
        // to 239 and then falls back to 0, so it stays between 0 and 239 and every step changes
        // it.
        if (hue == 239 || (hue == 0 && delta < 0))
            delta = -delta;
        hue += delta;
        // Each step moves slot One's hue field by delta, through the same call the spin controls
        // use.
        window.findChild<tw::Sliders*>()->step(tw::ColorSlot::One, tw::CodeField::Hue, delta);
    }
}
BENCHMARK(BM_SpinStepHue);

} // namespace

int main(int argc, char** argv)
{
    return tw::bench::RunQtBenchmarks(argc, argv);
}
