// The fairness figures and the grid's overlay: every figure of a 256 x 256 cave of random
// tiles computed again into the same figures, as the window follows a cave, held against a
// full repaint of the grid; and a full repaint with the marks of 2,000 breaks held against the
// same repaint without them.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "bench/bench_window.h"
#include "editor/fairness.h"
#include "editor/fairness_overlay.h"
#include "window/grid_view.h"

namespace cave::bench {
namespace {

constexpr int kBreaks = 2000;

// Starts and exits at mirrored places inside the cave, and gems to collect.
void SetPlayers(TACave& cave) {
  cave.P1StartX = 20;
  cave.P1StartY = 30;
  cave.P2StartX = cave.MaxX - 20;
  cave.P2StartY = 30;
  cave.P1EndX = 100;
  cave.P1EndY = 200;
  cave.P2EndX = cave.MaxX - 100;
  cave.P2EndY = 200;
  cave.P1ReqDias = 500;
  cave.P2ReqDias = 500;
}

void FairnessFull(benchmark::State& state) {
  TACave cave = RandomCave(36);
  SetPlayers(cave);
  const TileSet blocking = DefaultBlocking();
  FairnessFigures figures;
  for (auto _ : state) {
    ComputeFairness(cave, MirrorMode::kLeftRight, blocking, figures);
    benchmark::DoNotOptimize(figures.players);
  }
  state.counters["breaks"] = figures.BreakCount();
  state.counters["reached_1"] = figures.players[0].reached_cells;
  state.counters["reached_2"] = figures.players[1].reached_cells;
}
BENCHMARK(FairnessFull)->Name("fairness/full")->UseRealTime();

// A cave of random tiles whose right half mirrors its left half left-right, then exactly
// kBreaks cells of the left half, spread over the whole of it, changed to another tile.
TACave CaveWithBreaks() {
  TACave cave = RandomCave(37);
  SetPlayers(cave);
  for (int x = 0; x < kGridSide / 2; ++x) {
    for (int y = 0; y <= cave.MaxY; ++y)
      cave.Cell(cave.MaxX - x, y) = MirrorTile(MirrorMode::kLeftRight, cave.Cell(x, y));
  }
  std::vector<int> half(kGridCells / 2);
  std::iota(half.begin(), half.end(), 0);  // x * 256 + y for the columns 0 to 127
  std::shuffle(half.begin(), half.end(), std::mt19937(38));
  for (int i = 0; i < kBreaks; ++i) {
    TileCode& cell = cave.Cells[static_cast<std::size_t>(half[static_cast<std::size_t>(i)])];
    cell = static_cast<TileCode>((cell + 1) % kTileCount);
  }
  RecountTiles(cave);
  return cave;
}

// A full repaint as the user waits for it: the cells drawn afresh, then onto the window.
void RepaintWithOverlay(benchmark::State& state, bool with_overlay) {
  BenchWindow window;
  if (!window.started || !window.dialogs.failure.empty()) {
    state.SkipWithError("the window did not start");
    return;
  }
  TACave& cave = window.form.Session().EditedCave();
  const TACave broken = CaveWithBreaks();
  cave.Cells = broken.Cells;
  const FairnessFigures figures = ComputeFairness(cave, MirrorMode::kLeftRight);
  if (figures.BreakCount() != kBreaks) {
    state.SkipWithError("the cave does not break the mirror 2,000 times");
    return;
  }
  FairnessOverlay overlay;
  FillFairnessOverlay(cave, figures, {false, false}, overlay);
  GridView* grid = window.form.Controls().Editor;
  grid->SetFairnessOverlay(with_overlay ? &overlay : nullptr);
  BenchWindow::Settle();
  QWidget* viewport = grid->viewport();
  for (auto _ : state) {
    grid->RepaintGrid();
    viewport->repaint();
  }
  // The marks the view holds: (34 x 24 cells) of 4,000 over the whole cave.
  int in_view = 0;
  const GridGeometry g = grid->Geometry();
  overlay.breaks.ForEachIn({g.left_column, g.top_row, g.left_column + g.client_width / g.pitch + 1,
                            g.top_row + g.client_height / g.pitch + 1},
                           [&](int, int) { ++in_view; });
  state.counters["marks_in_view"] = with_overlay ? in_view : 0;
  grid->SetFairnessOverlay(nullptr);
}

void RepaintOverlay(benchmark::State& state) { RepaintWithOverlay(state, true); }
BENCHMARK(RepaintOverlay)->Name("grid/repaint_overlay")->UseRealTime();

void RepaintNoOverlay(benchmark::State& state) { RepaintWithOverlay(state, false); }
BENCHMARK(RepaintNoOverlay)->Name("grid/repaint_no_overlay")->UseRealTime();

}  // namespace
}  // namespace cave::bench
