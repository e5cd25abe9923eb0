// The overview: drawn whole for a cave of 256 x 256 random cells, two such caves by turns so
// every cell changes, at its largest scale (1024 x 1024 pixels), and shown on the screen. It
// is held against a full repaint of the grid (grid/repaint_default).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/bench_window.h"
#include "window/overview_window.h"

namespace cave::bench {
namespace {

void OverviewFull(benchmark::State& state) {
  BenchWindow window;
  if (!window.started || !window.dialogs.failure.empty()) {
    state.SkipWithError("the window did not start");
    return;
  }
  window.form.ToolWindows().OverviewKey();
  OverviewWindow* overview = window.form.ToolWindows().Overview();
  if (overview == nullptr || !overview->isVisible()) {
    state.SkipWithError("F8 did not show the overview");
    return;
  }
  // A 256 x 256 cave at 4 pixels a cell: 1024 x 1024 pixels.
  overview->resize(1024, 1024);
  BenchWindow::Settle();
  const TACave caves[] = {RandomCave(7), RandomCave(8)};
  TACave& cave = window.form.Session().EditedCave();
  int turn = 0;
  long differing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cave.Cells = caves[turn++ % 2].Cells;
    state.ResumeTiming();
    overview->RedrawAll(cave);
    overview->repaint();
  }
  for (int x = 0; x < 256; ++x) differing += caves[0].Cell(x, 100) != caves[1].Cell(x, 100) ? 1 : 0;
  if (differing < 200) state.SkipWithError("the two caves are too much alike");
  state.counters["overview_pixels"] = overview->width() * overview->height();
}
BENCHMARK(OverviewFull)->Name("overview/full")->UseRealTime();

}  // namespace
}  // namespace cave::bench
