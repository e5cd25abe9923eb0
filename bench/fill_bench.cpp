// The fill with chances: Ctrl+R's OK over every inner cell of a 256 x 256 cave, three tiles
// drawn from a seed, through the window's handler, and the grid then drawn onto the window.
#include <benchmark/benchmark.h>

#include <QWidget>

#include "bench/bench_window.h"
#include "window/grid_view.h"

namespace cave::bench {
namespace {

// Space as the base, stones and gems scattered over it; two seeds by turns, so that every
// fill changes most cells (a cell keeps its tile with a chance of 0.6² + 0.3² + 0.1² = 0.46).
FillPlan ThreeTiles() {
  FillPlan plan;
  plan.base = kSpace;
  plan.chances = {{kStone, 300}, {kGem, 100}};
  return plan;
}

void RandomFill(benchmark::State& state) {
  BenchWindow window;
  if (!window.started || !window.dialogs.failure.empty()) {
    state.SkipWithError(("the window did not start: " + window.dialogs.failure).c_str());
    return;
  }
  TEditorForm& form = window.form;
  const FillRect inner = InnerRect(form.Session().Set().Cave());
  if (inner.width != 254 || inner.height != 254) {
    state.SkipWithError("the cave is not 256 x 256");
    return;
  }
  QWidget* viewport = form.Controls().Editor->viewport();
  FillPlan plan = ThreeTiles();
  std::uint32_t seed = 1;
  long steps = 0;
  for (auto _ : state) {
    plan.seed = seed;
    window.dialogs.fill = plan;
    form.FillKey();
    viewport->repaint();
    state.PauseTiming();
    // Ctrl+R writes the recovery file the last edit left pending before its dialog opens;
    // in use that happens while the dialog is open or by the timer before it. A Ctrl+R that
    // is cancelled writes it here, so the fill's own time is what is measured.
    window.dialogs.fill.reset();
    form.FillKey();
    seed = 3 - seed;
    ++steps;
    state.ResumeTiming();
  }
  // The border kept, gems among the inner cells: the fill went through and kept its place.
  const TACave& cave = form.Session().Set().Cave();
  if (cave.Cell(0, 0) != kIronWall || cave.Cell(255, 128) != kIronWall || cave.GemCount == 0)
    state.SkipWithError("the fill did not fill the inner cells");
  if (!window.dialogs.failure.empty()) state.SkipWithError(window.dialogs.failure.c_str());
  state.counters["cells_filled"] = inner.width * inner.height;
  state.counters["fills"] = static_cast<double>(steps);
}
BENCHMARK(RandomFill)->Name("grid/random_fill")->UseRealTime();

}  // namespace
}  // namespace cave::bench
