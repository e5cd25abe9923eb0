// The grid: a full repaint of the default cave and of a cave of random tiles, each drawn
// onto the window, beside one picture of the grid's size drawn onto the window in the same
// place; and one freehand paint step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "bench/bench_window.h"
#include "window/grid_view.h"

namespace cave::bench {
namespace {

constexpr int kGridWidth = 844;
constexpr int kGridHeight = 594;

bool Started(benchmark::State& state, const BenchWindow& window) {
  if (window.started && window.dialogs.failure.empty()) return true;
  state.SkipWithError(("the window did not start: " + window.dialogs.failure).c_str());
  return false;
}

// Counts the paints a widget gets, so a run shows that the window was really drawn.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
  long paints = 0;
};

void ReportPaints(benchmark::State& state, const PaintCounter& counter) {
  state.counters["paints_per_iteration"] =
      static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
}

// A full repaint as the user waits for it: the cells drawn afresh, then onto the window.
void RepaintOnScreen(benchmark::State& state, BenchWindow& window) {
  QWidget* viewport = window.form.Controls().Editor->viewport();
  PaintCounter counter(viewport);
  for (auto _ : state) {
    window.form.GridPanel().RepaintGrid();
    viewport->repaint();
  }
  ReportPaints(state, counter);
  state.counters["grid_pixels"] = viewport->width() * viewport->height();
}

void RepaintDefault(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  RepaintOnScreen(state, window);
}
BENCHMARK(RepaintDefault)->Name("grid/repaint_default")->UseRealTime();

void RepaintRandom(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  window.form.Session().EditedCave().Cells = RandomCave(31).Cells;
  RepaintOnScreen(state, window);
}
BENCHMARK(RepaintRandom)->Name("grid/repaint_random")->UseRealTime();

// The same cave zoomed out as far as the grid goes, 3 pixels a cell: all 256 columns and the
// 193 rows that fit, each cell a block of its tile's colour.
void ZoomOutRepaint(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  window.form.Session().EditedCave().Cells = RandomCave(31).Cells;
  window.form.Controls().Editor->ZoomTo(kZoomPitches.front(), 0, 0);
  BenchWindow::Settle();
  RepaintOnScreen(state, window);
  const GridGeometry g = window.form.GridPanel().Geometry();
  state.counters["cells_shown"] = std::min(g.columns, g.client_width / g.pitch + 1) *
                                  std::min(g.rows, g.client_height / g.pitch + 1);
}
BENCHMARK(ZoomOutRepaint)->Name("grid/zoom_out_repaint")->UseRealTime();

// An opaque widget over the whole grid that paints one picture of the grid's size.
class OnePicture : public QWidget {
 public:
  explicit OnePicture(QWidget* parent) : QWidget(parent), picture_(kGridWidth, kGridHeight) {
    picture_.fill(Qt::darkGreen);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kGridWidth, kGridHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
  }

 private:
  QPixmap picture_;
};

void DrawOnePixmap(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  // Over the grid, in its place, with nothing above it.
  GridView* grid = window.form.Controls().Editor;
  OnePicture picture(grid->parentWidget());
  picture.move(grid->pos());
  picture.raise();
  picture.show();
  BenchWindow::Settle();
  PaintCounter counter(&picture);
  for (auto _ : state) picture.repaint();
  ReportPaints(state, counter);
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
      // One stroke a row: the next one starts at the left again, not on a line from here.
      state.PauseTiming();
      QApplication::processEvents();
      grid.EndStroke();
      state.ResumeTiming();
    }
    if (++step == kColumns * kRows) {
      step = 0;
      grid.PickTile(tools[++pass % 2]);
    }
  }
}
BENCHMARK(PaintStep)->Name("grid/paint_step")->UseRealTime();

// Shift + click flood-fills every inner cell of the default cave (254 x 254), stones and
// space by turns, through the window's own handlers, and the grid is drawn onto the window.
void FloodFill(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  QWidget* viewport = window.form.Controls().Editor->viewport();
  PaintCounter counter(viewport);
  const TileCode tools[] = {kStone, kSpace};
  int pass = 0;
  for (auto _ : state) {
    window.form.Grid().PickTile(tools[pass++ % 2]);
    window.form.GridPanel().EditorMouseDown(MouseButton::kLeft, 5 * 25 + 12, 5 * 25 + 12,
                                            {true, false});
    window.form.GridPanel().EditorMouseUp(MouseButton::kLeft, 5 * 25 + 12, 5 * 25 + 12);
    viewport->repaint();
  }
  if (window.form.Session().Set().Cave().Cell(200, 200) != tools[(pass + 1) % 2])
    state.SkipWithError("the flood fill did not reach the whole cave");
  ReportPaints(state, counter);
}
BENCHMARK(FloodFill)->Name("grid/flood_fill")->UseRealTime();

// Ctrl+Z takes back a freehand stroke of 1,000 cells (30 rows of 33 cells and 10 more, some
// of them below the view), and the grid is drawn onto the window; the redo that puts the
// stroke back for the next round is not timed.
void UndoStroke(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  GridEditor& grid = window.form.Grid();
  grid.PickTile(kGem);
  auto at = [](int cell) { return cell * 25 + 12; };
  // Back and forth, row under row, so the stroke never crosses cells it painted.
  for (int row = 1; row <= 31; ++row) {
    const int end = row == 31 ? 10 : 33;
    grid.DrawByOne(at(row % 2 ? 1 : end), at(row));
    grid.DrawByOne(at(row % 2 ? end : 1), at(row));
  }
  window.form.GridPanel().EditorMouseUp(MouseButton::kRight, at(10), at(31));
  if (window.form.Session().Set().Cave().GemCount != 1000) {
    state.SkipWithError("the stroke did not paint 1,000 cells");
    return;
  }
  QWidget* viewport = window.form.Controls().Editor->viewport();
  PaintCounter counter(viewport);
  for (auto _ : state) {
    window.form.UndoKey();
    viewport->repaint();
    state.PauseTiming();
    window.form.RedoKey();
    viewport->repaint();
    state.ResumeTiming();
  }
  if (window.form.Session().Set().Cave().GemCount != 1000)
    state.SkipWithError("undo and redo differ");
  ReportPaints(state, counter);
}
BENCHMARK(UndoStroke)->Name("grid/undo_stroke")->UseRealTime();

constexpr int At(int cell, int pitch = 25) { return cell * pitch + pitch / 2; }

// One pointer move of a 32 x 32 block of random tiles being moved (Ctrl + left drag from
// inside the selection) at 25 pixels a cell, a cell right and back by turns, and the window
// drawn.
void MoveDragStep(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  window.form.Session().EditedCave().Cells = RandomCave(31).Cells;
  window.form.GridPanel().RepaintGrid();
  window.buttons.held = MouseButton::kLeft;
  window.form.Grid().SellmClick();
  window.form.GridPanel().EditorMouseDown(MouseButton::kLeft, At(2), At(2));
  window.form.GridPanel().EditorMouseMove(At(33), At(33));
  window.form.GridPanel().EditorMouseUp(MouseButton::kLeft, At(33), At(33));
  window.form.GridPanel().EditorMouseDown(MouseButton::kLeft, At(10), At(10), {false, true});
  QWidget* viewport = window.form.Controls().Editor->viewport();
  BenchWindow::Settle();
  PaintCounter counter(viewport);
  int step = 0;
  for (auto _ : state) {
    window.form.GridPanel().EditorMouseMove(At(11 + step++ % 2), At(10));
    viewport->repaint();
  }
  if (window.form.Controls().Editor->Preview().Cells().size() != 32 * 32)
    state.SkipWithError("the block was not shown over the grid");
  ReportPaints(state, counter);
  window.buttons.held = MouseButton::kRight;
}
BENCHMARK(MoveDragStep)->Name("grid/move_drag_step")->UseRealTime();

// One pointer move of a line being drawn across a 256 x 256 cave of random tiles at 3
// pixels a cell, its far end a row down and back by turns, and the window drawn.
void LinePreviewStep(benchmark::State& state) {
  BenchWindow window;
  if (!Started(state, window)) return;
  window.form.Session().EditedCave().Cells = RandomCave(31).Cells;
  GridView* view = window.form.Controls().Editor;
  view->ZoomTo(kZoomPitches.front(), 0, 0);
  BenchWindow::Settle();
  GridEditor& grid = window.form.Grid();
  grid.PickTile(kStone);
  grid.CycleShape();
  grid.CycleShape();  // the line
  window.buttons.held = MouseButton::kLeft;
  const int pitch = view->Pitch();
  window.form.GridPanel().EditorMouseDown(MouseButton::kLeft, At(1, pitch), At(1, pitch));
  QWidget* viewport = view->viewport();
  PaintCounter counter(viewport);
  int step = 0;
  for (auto _ : state) {
    window.form.GridPanel().EditorMouseMove(At(250, pitch), At(180 + step++ % 2, pitch));
    viewport->repaint();
  }
  if (view->Preview().Cells().size() < 400) state.SkipWithError("the line was not shown");
  ReportPaints(state, counter);
  window.buttons.held = MouseButton::kRight;
}
BENCHMARK(LinePreviewStep)->Name("grid/line_preview_step")->UseRealTime();

}  // namespace
}  // namespace cave::bench
