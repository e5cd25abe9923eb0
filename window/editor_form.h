// TEditorForm, the editor's one window: it holds the program-wide state (the session with
// the current cave and its store, the grid's tools, the tile pictures), places every
// control, runs start-up, and hands each event to the logic through one guard that shows
// any failure in the error box.
#pragma once

#include <QPoint>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "editor/fairness_overlay.h"
#include "editor/grid_editor.h"
#include "session/autosave_clock.h"
#include "session/cave_session.h"
#include "session/dialogs.h"
#include "session/session_view.h"
#include "window/cave_check_window.h"
#include "window/cave_picture_tip.h"
#include "window/command_table.h"
#include "window/fairness_window.h"
#include "window/form_layout.h"
#include "window/live_button_state.h"
#include "window/overview_window.h"
#include "window/tile_images.h"

namespace cave {

class TEditorForm : public QWidget, public EditView, public SessionView {
  Q_OBJECT
 public:
  // base_dir: the program's folder with a trailing separator; gfx/ lies in it.
  // buttons: where the live mouse buttons are asked; by default the window system. files:
  // where the temporary files are read and written; by default the disk. data_dir: the
  // folder of Temporary/ and Output/, with a trailing separator; by default base_dir.
  TEditorForm(Dialogs& dialogs, std::string base_dir, const ButtonState* buttons = nullptr,
              FilePort* files = nullptr, std::string data_dir = {});
  ~TEditorForm() override;

  // The start-up sequence. A failing step is shown in the error box and ends it there;
  // then false, and the program ends.
  bool FormCreate();
  // After start-up: offers back the caves of a run that did not end through its own exit.
  void OfferRecovery();
  // Writes the recovery file now, when a write is due.
  void AutosaveDue();

  // Handlers, named after their controls and events.
  void EXITBTNClick();
  void MINBTNClick();
  bool FormCloseQuery();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void NewBtnClick();
  void LoadBTNClick();
  void SaveBTNClick();
  void ImportBTNClick();
  void CaveListMouseDown(MouseButton button, int entry_under_pointer);
  void CaveListMouseMove(int entry_under_pointer);
  void CaveListMouseUp(MouseButton button);
  void CaveListKeySelect(int entry);
  // The pointer rests on a list entry: its cave's picture as a tooltip.
  void CaveListHover(int entry, QPoint global);
  CavePictureTip* PictureTip() { return picture_tip_; }
  const std::array<std::uint32_t, 256>& TileColours() const { return images_.TileColours(); }
  void EditorMouseDown(MouseButton button, int x, int y, KeyModifiers modifiers = {});
  void EditorMouseMove(int x, int y);
  void EditorMouseUp(MouseButton button, int x, int y);
  void EditorMouseWheelDown();
  void EditorMouseWheelUp();
  void EditorMouseWheelLeft();
  void EditorMouseWheelRight();
  void EditorTopLeftChanged();
  // Zoom: levels in (positive) or out around pixel (x, y) of the grid; back to the standard
  // level around the grid's top-left cell.
  void ZoomBy(int levels, int x, int y);
  void ZoomReset();
  // The pointer over the grid, or gone from it: the cell line and the mirror's line.
  void PointerAt(int x, int y);
  void PointerLeft();
  void ImageClick(int code);
  void SellmClick();
  void CopyBtnClick();
  void PastebtnClick();
  void NumberFieldExit(int field);
  void CnameExit();
  void Edit1Exit();
  void Edit2Exit();
  void ApplybtnClick();
  // Keys beyond the mouse.
  void UndoKey();
  void RedoKey();
  void MirrorKey();
  // A key of the grid: the cell cursor, Space, Enter, Escape; with Ctrl an arrow moves the
  // selected block.
  void GridKey(ToolKey key, KeyModifiers modifiers);
  // X, Y: the copied block flipped, said on the note line.
  void FlipKey(bool left_right);
  // Ctrl+I: "Add caves from a set…".
  void AddFromSetKey();
  // Ctrl+D: a copy of the current cave after it.
  void DuplicateKey();
  // F8: shows the overview, or hides it when it is shown.
  void OverviewKey();
  // A left click or drag in the overview: the grid centred on the cell.
  void OverviewCentreOn(int x, int y);
  OverviewWindow* Overview() { return overview_; }
  // A file given on the command line or dropped on the window: a set is loaded, a
  // version-1 cave imported.
  void OpenFile(const std::string& path);
  // F7: the cave check window, shown and filled, or hidden when it is shown.
  void CheckKey();
  // Ctrl+S: the set saved to its file without a dialog; the dialog for a set in none.
  void SaveKey();
  // F9: the fairness window, shown and filled, or hidden when it is shown.
  void FairnessKey();
  FairnessWindow* Fairness() { return fairness_; }
  // Ctrl+R: "Fill with chances…" over the selection or the cave's inner cells, one step.
  void FillKey();
  // Ctrl+F: the zoom at which the whole cave fits the grid, from its top-left cell.
  void FitKey();
  // Escape: in a tool window that has the keyboard, it closes; elsewhere as in the grid.
  void EscapeKey();
  // Escape in the grid: what a tool has in progress is cancelled; when nothing is, the tool
  // window opened last of those shown closes.
  void EscapeInGrid();
  // Escape in a tool window: it closes, and the keyboard goes back to the main window.
  void CloseActiveToolWindow();
  // Every key of the editor, one row each.
  const std::vector<Command>& Commands() const { return commands_; }
  // A warning about a cell double-clicked: that cave, scrolled to the cell, the cell selected.
  void CheckCellChosen(int position, int x, int y);
  CaveCheckWindow* CheckWindow() { return check_window_; }

  // EditView: the grid and the panels as the painting logic sees them.
  GridGeometry Geometry() const override;
  void DrawCell(Cell cell, TileCode code) override;
  void RepaintGrid() override;
  void RedrawCells(const CellRegion& region) override;
  void DrawOutline(const Selection& selection, OutlineColor color) override;
  void DrawAnchorMark(int x, int y) override;
  void ScrollTo(ScrollPosition position) override;
  void RefreshPosAndCounts() override;
  void RefreshProps() override;
  void ShowToolPreview(ToolChoice tool) override;
  void ShowPreview(const std::vector<PreviewCell>& cells) override;
  void ShowCursor(std::optional<Cell> cell) override;

  // SessionView: the grid, the gauge, the labels, the panel and the list.
  void SetGridSize(int columns, int rows) override;
  void SetProgressMax(int max) override;
  void SetProgressValue(int value) override;
  void SetStatusTexts(const std::string& list_text, const std::string& hdd_text,
                      const std::string& size_text) override;
  std::optional<std::uint8_t> CheckedCounterMode() const;
  std::optional<std::uint8_t> CheckedCaveKind() const;
  void SetCheckedModes(std::uint8_t counter_mode, std::uint8_t cave_kind) override;
  void ShowProps() override;
  void ShowPosAndCounts() override;
  void ShowList(const std::vector<std::string>& entries, int selected) override;
  void ShowNote(NoteLine line, const std::string& text) override;
  void ShowCells(const CellRegion& region) override;
  void SetCaveEditable(bool editable) override;
  void SetReplaced() override;

  CaveSession& Session() { return session_; }
  GridEditor& Grid() { return grid_editor_; }
  const FormControls& Controls() const { return controls_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // FormCreate's steps; a failure of a file comes out with the system's reason.
  void StartUpSteps();
  // Every handler runs guarded: what it throws is shown, and the set's line and the
  // window's title follow what it did.
  template <typename Handler>
  void Guarded(Handler&& handler) {
    RunGuarded(dialogs_, std::forward<Handler>(handler));
    RefreshSetLine();
    ForgetNotesOfAnotherCave();
    ScheduleFairness();
    // What the handler did may have changed the cell under the pointer.
    ShowPointerLines();
  }
  // A handler that works on the session: a stroke still under the right button is one step
  // of the cave it was drawn in, finished before anything stores, switches, edits or records.
  template <typename Handler>
  void SessionGuarded(Handler&& handler) {
    EndStroke();
    Guarded(std::forward<Handler>(handler));
  }
  // A handler that may ask a question or open a file dialog: an autosave still pending is
  // written first, before the handler changes anything, so a crash while the box is open
  // loses nothing. A question asked in the middle of an operation writes nothing.
  template <typename Handler>
  void AskingGuarded(Handler&& handler) {
    EndStroke();
    WritePendingAutosave();
    Guarded(std::forward<Handler>(handler));
  }
  void WireEvents();
  std::vector<Command> MakeCommands();
  // A field being typed in is left, so the cave takes its value.
  void LeaveField();
  // Save, with the save dialog (ask_name) or to the open set's file.
  void SaveSet(bool ask_name);
  // A tool window was shown: it is the last opened. The first time, it is placed below the
  // tool windows shown, in the strip right of the grid when the screen has one.
  void ToolWindowShown(QWidget* tool_window);
  void PlaceToolWindow(QWidget* tool_window, QSize wish);
  // The fairness window follows the current cave a moment after its last change.
  void ScheduleFairness();
  void FairnessDue();
  void RefreshFairness();
  void FairnessBreakChosen(int x, int y);
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::vector<FieldEdit*> AllFields() const;
  // What a field shows for the cave as it is now.
  QString FieldValueText(const FieldEdit* field) const;
  void KeyboardToGrid();
  void RadioToggled();
  // Writes the recovery file now; a failure is shown and tried again kRetry later.
  void WriteAutosave();
  void WritePendingAutosave();
  void EndStroke();
  void ScheduleAutosave();
  // Fills the check window again while it is shown.
  void RefreshCheck();
  // The overview while it is shown: hidden, it follows nothing.
  OverviewWindow* ShownOverview() const {
    return overview_ != nullptr && overview_->isVisible() ? overview_ : nullptr;
  }
  // The overview follows the grid's view while it is shown.
  void RefreshOverviewView();
  void ShowLine(NoteLine line, const QString& text);
  // The set's line and the window's title, as the open set's file and changes are now.
  void RefreshSetLine();
  // After a switch to another cave, the notes of what was done to the cave before (an undo,
  // a redo, a copy, a paste, a flip) go; the autosave's failure and the damaged-cave warning
  // stay.
  void ForgetNotesOfAnotherCave();
  // The mirror's line and the cell line as the pointer and the mode are now.
  void ShowPointerLines();
  // After a change of zoom: the outlines, the overview's view and the cell line follow.
  void EditorZoomed();
  // Where the overview goes and how large, the first time it is shown.
  void PlaceOverview();

  Dialogs& dialogs_;
  std::string base_dir_;
  std::string data_dir_;
  std::unique_ptr<LiveButtonState> live_buttons_;
  const ButtonState& buttons_;
  TileImages images_;
  CaveSession session_;
  GridEditor grid_editor_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  FormControls controls_;
  std::vector<QWidget*> keyboard_order_;
  // The lines of the free space; the session's notes carry cave names as the file's bytes
  // (Latin-1), the window's own lines are made as UTF-8.
  std::map<NoteLine, QString> notes_;
  std::map<QString, QString> elided_;  // each line's text as the label shows it, cut to fit
  std::optional<QPoint> pointer_at_;   // over the grid's client area
  int noted_cave_ = -1;                // the slot of the cave the notes speak of
  // The radio buttons as the user last left them, to tell a change of theirs.
  PanelModes shown_modes_;
  bool setting_modes_ = false;
  AutosaveClock autosave_clock_;
  QTimer autosave_timer_;
  std::vector<Command> commands_;
  // The fill last asked for in this run, offered again.
  std::optional<FillPlan> last_fill_;
  // The tool windows, in the order they were last shown.
  std::vector<QWidget*> tool_windows_opened_;
  CaveCheckWindow* check_window_ = nullptr;
  FairnessWindow* fairness_ = nullptr;
  QTimer fairness_timer_;
  std::optional<MirrorMode> fairness_mirror_;  // chosen in the window, for while M is off
  FairnessFigures fairness_figures_;
  FairnessOverlay fairness_overlay_;
  OverviewWindow* overview_ = nullptr;
  CavePictureTip* picture_tip_ = nullptr;
};

}  // namespace cave
