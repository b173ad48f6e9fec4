// What painting the surface's line image costs, by the image's pixel format: the screen's own
// (a plain copy) against one byte a pixel (converted pixel by pixel as it is painted). A new line
// repaints its whole span, and a removal the whole surface.
//
//   build/bin/porog_line_image_bench
// and, for instructions per paint, under callgrind (all threads, since Qt may share the work):
//   valgrind --tool=callgrind build/bin/porog_line_image_bench --benchmark_filter=RGB32
//   valgrind --tool=callgrind build/bin/porog_line_image_bench --benchmark_filter=Grayscale8

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

void paintSurface(benchmark::State& run, QImage::Format format) {
    QImage screen(940, 811, QImage::Format_RGB32);
    QImage lines(940, 811, format);
    lines.fill(QColor(240, 240, 240));
    for (auto _ : run) {
        QPainter painter(&screen);
        painter.drawImage(QRectF(0, 0, 940, 811), lines, QRectF(0, 0, 940, 811));
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    if (screen.pixel(5, 5) != qRgb(240, 240, 240)) run.SkipWithError("another colour was painted");
}

void BM_PaintWholeSurfaceFromRGB32(benchmark::State& run) {
    paintSurface(run, QImage::Format_RGB32);
}
BENCHMARK(BM_PaintWholeSurfaceFromRGB32);

void BM_PaintWholeSurfaceFromGrayscale8(benchmark::State& run) {
    paintSurface(run, QImage::Format_Grayscale8);
}
BENCHMARK(BM_PaintWholeSurfaceFromGrayscale8);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
