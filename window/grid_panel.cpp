/*
 * Stands between the draw grid and the grid editor: each grid, palette, preview, Copy and Paste
 * event is passed to the editor inside the handler guard, and the panel then brings the palette,
 * the note lines and the follower up to date. The editor draws back through the EditView and
 * GridShowView methods at the end, which forward to the grid and tell the follower, if one is set,
 * which cells or view changed. The pointer's last pixel position is kept so the mirror's line and
 * the cell line can be worked out again after a scroll, a zoom or a key. Wire must run once the
 * controls exist.
 */
#include "window/grid_panel.h"

#include <QScrollBar>

#include "editor/overview_rules.h"
#include "editor/pointer_lines.h"

namespace cave {

// Only references are stored, so every object passed in must outlive the panel.
GridPanel::GridPanel(HandlerGuard& guard, const FormControls& controls, CaveSession& session,
                     GridEditor& grid_editor, const TileImages& images, PropertyView& props,
                     NoteLines& notes)
    : guard_(guard),
      controls_(controls),
      session_(session),
      grid_editor_(grid_editor),
      images_(images),
      props_(props),
      notes_(notes) {}

void GridPanel::Wire(QObject* context) {
  const auto& c = controls_;
  // Every connection has context as its receiver, so it ends when context is destroyed; the
  // lambdas capture this, so the panel must live at least that long.
  QObject::connect(
      c.Editor, &GridView::mousePressed, context,
      [this](MouseButton b, int x, int y, KeyModifiers m) { EditorMouseDown(b, x, y, m); });
  QObject::connect(c.Editor, &GridView::mouseMoved, context,
                   [this](int x, int y) { EditorMouseMove(x, y); });
  QObject::connect(c.Editor, &GridView::mouseReleased, context,
                   [this](MouseButton b, int x, int y) { EditorMouseUp(b, x, y); });
  QObject::connect(c.Editor, &GridView::wheelDown, context, [this] { EditorMouseWheelDown(); });
  QObject::connect(c.Editor, &GridView::wheelUp, context, [this] { EditorMouseWheelUp(); });
  QObject::connect(c.Editor, &GridView::wheelLeft, context, [this] { EditorMouseWheelLeft(); });
  QObject::connect(c.Editor, &GridView::wheelRight, context, [this] { EditorMouseWheelRight(); });
  QObject::connect(c.Editor, &GridView::topLeftChanged, context,
                   [this] { EditorTopLeftChanged(); });
  QObject::connect(c.Editor, &GridView::zoomWheel, context,
                   [this](int notches, int x, int y) { ZoomBy(notches, x, y); });
  QObject::connect(c.Editor, &GridView::zoomed, context, [this] { EditorZoomed(); });
  QObject::connect(c.Editor, &GridView::pointerAt, context,
                   [this](int x, int y) { PointerAt(x, y); });
  QObject::connect(c.Editor, &GridView::pointerLeft, context, [this] { PointerLeft(); });
  QObject::connect(c.ToolWindow, &ToolPalette::tilePicked, context,
                   [this](int code) { ImageClick(code); });
  QObject::connect(c.Sellm, &ClickableImage::clicked, context, [this] { SellmClick(); });
  QObject::connect(c.CopyBtn, &QPushButton::clicked, context, [this] { CopyBtnClick(); });
  QObject::connect(c.Pastebtn, &QPushButton::clicked, context, [this] { PastebtnClick(); });
}

void GridPanel::ShowPictures() {
  controls_.ToolWindow->ShowPictures(images_);
  // Set after the pictures are shown, so the value falls within the range that the new content
  // gives the scroll bar.
  controls_.ToolWindow->horizontalScrollBar()->setValue(ToolPalette::kStartScroll);
  // The window's own pictures are compiled into the program.
  controls_.Image31->setPixmap(QPixmap(QStringLiteral(":/ui/decor.png")));
}

// ---- the handlers ----------------------------------------------------------------------

void GridPanel::EditorMouseDown(MouseButton button, int x, int y, KeyModifiers modifiers) {
  // Taken before the call so that a tool changed by the click, such as a tile picked from the
  // grid, can be told apart afterwards.
  const ToolChoice tool = grid_editor_.CurrentTool();
  guard_.Guarded([&] { grid_editor_.EditorMouseDown(button, x, y, modifiers); });
  // A tile picked in the grid is brought into the palette's view, framed.
  if (grid_editor_.CurrentTool() != tool)
    controls_.ToolWindow->ShowTool(grid_editor_.CurrentTool().tile);
}
void GridPanel::EditorMouseMove(int x, int y) {
  guard_.Guarded([&] { grid_editor_.EditorMouseMove(x, y); });
}
void GridPanel::EditorMouseUp(MouseButton button, int x, int y) {
  guard_.Guarded([&] { grid_editor_.EditorMouseUp(button, x, y); });
  // Taken after the release has been handled; an empty note leaves the copy line as it was.
  ShowCopyNote(grid_editor_.TakeNote());
}
void GridPanel::EditorMouseWheelDown() {
  guard_.Guarded([&] { grid_editor_.EditorMouseWheelDown(); });
}
void GridPanel::EditorMouseWheelUp() {
  guard_.Guarded([&] { grid_editor_.EditorMouseWheelUp(); });
}
void GridPanel::EditorMouseWheelLeft() {
  guard_.Guarded([&] { grid_editor_.EditorMouseWheelLeft(); });
}
void GridPanel::EditorMouseWheelRight() {
  guard_.Guarded([&] { grid_editor_.EditorMouseWheelRight(); });
}
void GridPanel::EditorTopLeftChanged() {
  guard_.Guarded([&] { grid_editor_.EditorTopLeftChanged(); });
  if (follower_ != nullptr) follower_->ViewMoved();
  // The pointer now stands over another cell.
  if (pointer_at_) PointerAt(pointer_at_->x(), pointer_at_->y());
}
void GridPanel::ImageClick(int code) {
  guard_.Guarded([&] { grid_editor_.PickTile(static_cast<TileCode>(code)); });
}
void GridPanel::SellmClick() {
  guard_.Guarded([&] { grid_editor_.SellmClick(); });
}
void GridPanel::CopyBtnClick() {
  guard_.Guarded([&] { ShowCopyNote(grid_editor_.CopyToC()); });
}
void GridPanel::PastebtnClick() {
  guard_.Guarded([&] { ShowCopyNote(grid_editor_.PasteFromC()); });
}

void GridPanel::ShowCopyNote(const std::string& note) {
  if (!note.empty()) notes_.ShowLine(NoteLine::kCopy, QString::fromStdString(note));
}

void GridPanel::ZoomBy(int levels, int x, int y) {
  GridView* grid = controls_.Editor;
  // When the pitch would stay the same, ZoomTo is not called at all.
  const int pitch = ZoomedPitch(grid->Pitch(), levels);
  if (pitch != grid->Pitch()) guard_.Guarded([&] { grid->ZoomTo(pitch, x, y); });
}

void GridPanel::ZoomReset() {
  if (controls_.Editor->Pitch() != kCellPitch)
    guard_.Guarded([&] { controls_.Editor->ZoomTo(kCellPitch, 0, 0); });
}

void GridPanel::FitKey() {
  const TACave& cave = session_.Set().Cave();
  const GridGeometry g = Geometry();
  const int pitch = FitPitch(cave.Columns(), cave.Rows(), g.client_width, g.client_height);
  // Both steps run in one guarded call; the scroll happens even when the pitch already fits, so
  // the cave is always shown from its top-left cell.
  guard_.Guarded([&] {
    if (pitch != controls_.Editor->Pitch()) controls_.Editor->ZoomTo(pitch, 0, 0);
    ScrollTo({0, 0});
  });
}

void GridPanel::EditorZoomed() {
  guard_.Guarded([&] { grid_editor_.EditorZoomed(); });
  if (follower_ != nullptr) follower_->ViewMoved();
  ShowPointerLines();
}

void GridPanel::PointerAt(int x, int y) {
  // The pixel is kept rather than the cell, so it can be hit-tested again after the view moves.
  pointer_at_ = QPoint(x, y);
  ShowPointerLines();
}

void GridPanel::PointerLeft() {
  pointer_at_.reset();
  ShowPointerLines();
}

void GridPanel::GridKey(ToolKey key, KeyModifiers modifiers) {
  guard_.Guarded([&] {
    if (modifiers.control) {
      // Ctrl with Left gives (-1, 0) and Ctrl with Down gives (0, 1); any other key with Ctrl
      // gives (0, 0) and still goes to MoveSelected, not to GridKey.
      const int dx = key == ToolKey::kLeft ? -1 : key == ToolKey::kRight ? 1 : 0;
      const int dy = key == ToolKey::kUp ? -1 : key == ToolKey::kDown ? 1 : 0;
      ShowCopyNote(grid_editor_.MoveSelected({dx, dy}, false));
      return;
    }
    grid_editor_.GridKey(key, modifiers);
  });
  // Runs outside the guard, after the key, because the key may have moved the cell cursor.
  ShowPointerLines();
}

void GridPanel::FlipKey(bool left_right) {
  guard_.Guarded([&] {
    // The flip note is shown only when FlipCopied returns true.
    if (grid_editor_.FlipCopied(left_right))
      notes_.ShowLine(NoteLine::kFlip,
                      QString::fromStdString(FlipNote(grid_editor_.Copied(), left_right)));
  });
}

void GridPanel::MirrorKey() {
  // The lines are refreshed straight away, so the new mode shows before the pointer moves again.
  grid_editor_.CycleMirror();
  ShowPointerLines();
}

void GridPanel::ShapeKey() {
  grid_editor_.CycleShape();
  ShowPointerLines();
}

void GridPanel::ShowPointerLines() {
  std::optional<Cell> cell;
  // A shown cell cursor takes precedence over the pointer; with neither of them, or with the
  // pointer beyond the last cell (kNoCell), no cell is used and the cell line shows the zoom
  // instead.
  if (grid_editor_.Cursor().Shown()) {
    cell = grid_editor_.Cursor().At();
  } else if (pointer_at_) {
    const Cell hit = HitTest(Geometry(), pointer_at_->x(), pointer_at_->y());
    if (hit != kNoCell) cell = hit;
  }
  const TACave& cave = session_.Set().Cave();
  notes_.ShowLine(NoteLine::kMirror,
                  QString::fromStdString(WithShape(grid_editor_.Shape(),
                                                   MirrorLine(cave, grid_editor_.Mirror(), cell))));
  notes_.ShowLine(
      NoteLine::kCell,
      QString::fromStdString(cell ? CellLine(cave, *cell) : ZoomLine(controls_.Editor->Pitch())));
}

// ---- EditView ------------------------------------------------------------------------

GridGeometry GridPanel::Geometry() const { return controls_.Editor->Geometry(); }
void GridPanel::DrawCell(Cell cell, TileCode code) {
  controls_.Editor->DrawCell(cell, code);
  // Regions are right- and bottom-exclusive, so cell (3, 5) is passed on as {3, 5, 4, 6}.
  if (follower_ != nullptr) follower_->CellsRedrawn({cell.x, cell.y, cell.x + 1, cell.y + 1});
}
void GridPanel::RepaintGrid() {
  controls_.Editor->RepaintGrid();
  if (follower_ != nullptr) follower_->AllRedrawn();
}
void GridPanel::RedrawCells(const CellRegion& region) {
  controls_.Editor->RedrawCells(region);
  if (follower_ != nullptr) follower_->CellsRedrawn(region);
}
void GridPanel::DrawOutline(const Selection& selection, OutlineColor color) {
  // The follower is not told about outlines or anchor marks, only about redrawn cells and view
  // changes.
  controls_.Editor->DrawOutline(selection, color);
}
void GridPanel::DrawAnchorMark(int x, int y) { controls_.Editor->DrawAnchorMark(x, y); }
void GridPanel::ScrollTo(ScrollPosition position) { controls_.Editor->ScrollTo(position); }

// The labels are filled by the property view, not by the grid.
void GridPanel::RefreshPosAndCounts() { props_.ShowPosAndCounts(); }

void GridPanel::RefreshProps() { props_.ShowProps(); }

void GridPanel::ShowPreview(const std::vector<PreviewCell>& cells) {
  controls_.Editor->ShowPreview(cells);
}

void GridPanel::ShowCursor(std::optional<Cell> cell) {
  controls_.Editor->ShowCursor(cell);
  // Refreshed because the cursor's cell takes precedence over the pointer's on both lines.
  ShowPointerLines();
}

void GridPanel::ShowToolPreview(ToolChoice tool) {
  controls_.Sellm->setPixmap(images_.ToolPicture(tool));
  // When the selection tool is chosen, -1 is passed in place of a tile code.
  controls_.ToolWindow->MarkTool(tool.selection ? -1 : tool.tile);
}

// ---- GridShowView --------------------------------------------------------------------

void GridPanel::SetGridSize(int columns, int rows) {
  controls_.Editor->SetGridSize(columns, rows);
  // A new size changes what the grid shows, so the follower is told that its view moved.
  if (follower_ != nullptr) follower_->ViewMoved();
}

void GridPanel::ShowCells(const CellRegion& region) {
  // The grid scrolls only when ScrollToShow returns a position; otherwise it stays where it is.
  if (const auto to = ScrollToShow(Geometry(), region)) ScrollTo(*to);
}

}  // namespace cave
