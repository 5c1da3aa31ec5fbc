// How long the waveform strip takes for a 16 MB sample (8 Mi words): the
// column summary alone, and the whole strip drawn into an image of a wide
// window, mono and as a stereo pair of two 16 MB halves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <vector>

#include "app/WaveformStrip.h"
#include "presenter/WaveformColumns.h"

namespace {

constexpr size_t kSixteenMegabytes = 16u << 20;
constexpr size_t kWords = kSixteenMegabytes / 2;

std::vector<int16_t> Words(size_t count)
{
    std::vector<int16_t> words(count);
    uint32_t state = 12345;
    for (int16_t& word : words) {
        state = state * 1664525u + 1013904223u;
        word = static_cast<int16_t>(state >> 16);
    }
    return words;
}

void BM_Columns16MB(benchmark::State& state)
{
    const std::vector<int16_t> words = Words(kWords);
    const int columns = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<WaveColumn> result = SummariseColumns(words.data(), kWords, 1, 0, columns);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSixteenMegabytes));
}
BENCHMARK(BM_Columns16MB)->Arg(600)->Arg(1920)->Unit(benchmark::kMillisecond);

// channels 1: one 16 MB sample; 2: a pair of two 16 MB halves.
void BM_Draw16MB(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    CWaveformStrip strip;
    strip.SetSample(Words(kWords * channels), channels);
    QImage image(1920, 120, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        strip.Render(painter, image.rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * kSixteenMegabytes * channels));
}
BENCHMARK(BM_Draw16MB)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The strip is a widget: it needs an application, but no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
