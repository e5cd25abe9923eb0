// The grid: a full repaint of the default cave and of a cave of random tiles, beside one
// picture of the same size drawn onto the same surface; and one freehand paint step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include "bench/bench_window.h"
#include "editor/grid_view.h"

namespace cave::bench {
namespace {

constexpr int kGridWidth = 844;
constexpr int kGridHeight = 594;

bool Started(benchmark::State& state, const BenchWindow& window) {
  if (window.started && window.dialogs.failure.empty()) return true;
  state.SkipWithError(("the window did not start: " + window.dialogs.failure).c_str());
  return false;
}

void RepaintDefault(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  for (auto _ : state) window.form.RepaintGrid();
  state.counters["surface_pixels"] = window.form.Controls().Editor->Surface().width() *
                                     window.form.Controls().Editor->Surface().height();
}
BENCHMARK(RepaintDefault)->Name("grid/repaint_default")->UseRealTime();

void RepaintRandom(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  window.form.Session().Cave().Cells = RandomCave(31).Cells;
  for (auto _ : state) window.form.RepaintGrid();
}
BENCHMARK(RepaintRandom)->Name("grid/repaint_random")->UseRealTime();

void DrawOnePixmap(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  QPixmap picture(kGridWidth, kGridHeight);
  picture.fill(Qt::darkGreen);
  // The grid's own surface, drawn on as a repaint draws on it; the next repaint wipes it.
  auto& surface = const_cast<QPixmap&>(window.form.Controls().Editor->Surface());
  for (auto _ : state) {
    QPainter painter(&surface);
    painter.drawPixmap(0, 0, picture);
  }
}
BENCHMARK(DrawOnePixmap)->Name("grid/draw_one_pixmap")->UseRealTime();

// Freehand painting over a block of inner cells in view: stones onto space, then space back
// over the stones, so every step changes a cell and a count label. After each row of steps
// the window shows them, as it would between mouse moves; that is not timed.
void PaintStep(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  constexpr int kColumns = 30;
  constexpr int kRows = 20;
  GridEditor& grid = window.form.Grid();
  const TileCode tools[] = {kStone, kSpace};
  int step = 0;
  int pass = 0;
  grid.PickTile(tools[0]);
  for (auto _ : state) {
    const int x = 1 + step % kColumns;
    const int y = 1 + step / kColumns;
    grid.DrawByOne(x * 25 + 12, y * 25 + 12);
    if (x == kColumns) {
      state.PauseTiming();
      QApplication::processEvents();
      state.ResumeTiming();
    }
    if (++step == kColumns * kRows) {
      step = 0;
      grid.PickTile(tools[++pass % 2]);
    }
  }
}
BENCHMARK(PaintStep)->Name("grid/paint_step")->UseRealTime();

}  // namespace
}  // namespace cave::bench
