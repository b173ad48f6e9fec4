// Cost of the window's work for one keystroke of N: the tick that places a cell and paints it,
// and the tick after the release. The window has 30 cells and 24 links, as a user builds them,
// and the free boxes in their stacks; it is shown on the offscreen platform, so what is timed is
// Qt's own painting into the window's backing store, without a display server.
//
//   build/bin/porog_window_bench
// and, for instructions per keystroke (the count divided by the calls of measuredKeystroke),
//   valgrind --tool=callgrind --toggle-collect='*measuredKeystroke*'
//       build/bin/porog_window_bench --benchmark_min_time=0.05

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <memory>

#include "editor/accessibility/network_accessibility.h"
#include "editor/cell_editing.h"
#include "editor/form1.h"
#include "editor/keys/scripted_key_state.h"
#include "editor/tick.h"
#include "model/limits.h"

namespace porog {
namespace {

void keystroke(Form1& form, ScriptedKeyState& keys, int code) {
    keys.press(code);
    form.tick();
    keys.release(code);
    form.tick();
}

// The keystroke timed, apart from those that build the network, for counting under callgrind.
[[gnu::noinline]] void measuredKeystroke(Form1& form, ScriptedKeyState& keys) {
    keystroke(form, keys, kKeyN);
}

void BM_KeystrokeOfNPlacesACell(benchmark::State& run) {
    auto ownedKeys = std::make_unique<ScriptedKeyState>();
    ScriptedKeyState& keys = *ownedKeys;
    Form1 form(std::move(ownedKeys), QLocale::c());
    form.show();
    NetworkState& state = form.state();
    // N places a cell at the pointer; L after it links it to the cell placed before.
    constexpr int kBuilt = kPlacedCells - 1;
    for (int k = 0; k < kBuilt; ++k) {
        TrackPointer(state, 40 + 115 * (k % 8), 150 + 110 * (k / 8));
        keystroke(form, keys, kKeyN);
        if (k > 0 && k <= kLinkSlotsInUse) keystroke(form, keys, kKeyL);
    }
    QCoreApplication::processEvents();
    if (state.linkBoxFree(kLinkSlotsInUse - 1)) run.SkipWithError("the links were not made");
    TrackPointer(state, 600, 640);

    for (auto _ : run) {
        measuredKeystroke(form, keys);
        run.PauseTiming();
        if (state.cellBoxFree(kBuilt)) run.SkipWithError("the keystroke placed no cell");
        RemoveCell(state, kBuilt);
        form.showRecord();
        QCoreApplication::sendPostedEvents(&form, QEvent::UpdateRequest);
        run.ResumeTiming();
    }
}
BENCHMARK(BM_KeystrokeOfNPlacesACell);

}  // namespace
}  // namespace porog

int main(int argc, char** argv) {
    // A screen with room for the whole window, which the offscreen platform's own has not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" POROG_DESK_SCREEN);
    QApplication app(argc, argv);
    porog::installNetworkAccessibility();  // as the program has it
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
