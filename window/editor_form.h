// TEditorForm, the editor's one window: it holds the program-wide state (the session with
// the current cave and its store, the grid's tools, the tile pictures, the dialogs, the
// autosave's clock), lays out the panels and wires them, runs start-up, and runs every
// panel's handlers through one guard that shows any failure in the error box.
#pragma once

#include <QScrollArea>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/grid_editor.h"
#include "session/cave_session.h"
#include "session/dialogs.h"
#include "window/autosave_timer.h"
#include "window/command_table.h"
#include "window/editor_commands.h"
#include "window/form_layout.h"
#include "window/grid_panel.h"
#include "window/handler_guard.h"
#include "window/live_button_state.h"
#include "window/note_lines.h"
#include "window/property_panel.h"
#include "window/set_panel.h"
#include "window/tile_images.h"
#include "window/tool_windows.h"

namespace cave {

class TEditorForm : public QWidget, public HandlerGuard, public FormKeys {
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

  // Handlers of the window's own buttons.
  void EXITBTNClick();
  void MINBTNClick();
  bool FormCloseQuery();
  // A file given on the command line or dropped on the window: a set is loaded, a
  // version-1 cave imported.
  void OpenFile(const std::string& path);

  // FormKeys: the keys over the whole set or the session.
  void UndoKey() override;
  void RedoKey() override;
  void AddFromSetKey() override;
  void DuplicateKey() override;
  void SaveKey() override;
  void FillKey() override;

  // HandlerGuard: what a handler throws is shown, and the set's line, the window's title,
  // the notes, the fairness window and the pointer's lines follow what it did.
  void Guarded(const std::function<void()>& handler) override;
  void SessionGuarded(const std::function<void()>& handler) override;
  void AskingGuarded(const std::function<void()>& handler) override;

  // Every key of the editor, one row each.
  const std::vector<Command>& Commands() const { return commands_; }

  // The panels; each implements the view of the session it shows.
  cave::GridPanel& GridPanel() { return grid_panel_; }
  cave::SetPanel& SetPanel() { return set_panel_; }
  cave::PropertyPanel& PropertyPanel() { return property_panel_; }
  cave::NoteLines& NoteLines() { return note_lines_; }
  cave::ToolWindows& ToolWindows() { return tool_windows_; }

  CaveSession& Session() { return session_; }
  GridEditor& Grid() { return grid_editor_; }
  const FormControls& Controls() const { return controls_; }
  const std::array<std::uint32_t, 256>& TileColours() const { return images_.TileColours(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // Builds the controls at their places inside a scroll area as large as the window.
  void LayOut();
  void WireEvents();
  // FormCreate's steps; a failure of a file comes out with the system's reason.
  void StartUpSteps();
  // The set was saved to a file: it holds everything, nothing is due until the next change.
  void SetSaved();
  // The set's line and the window's title, as the open set's file and changes are now.
  void RefreshSetLine();
  // The slot of the current cave; -1 while no entry is current.
  int CurrentSlot();

  Dialogs& dialogs_;
  std::string base_dir_;
  std::string data_dir_;
  std::unique_ptr<LiveButtonState> live_buttons_;
  const ButtonState& buttons_;
  TileImages images_;
  // Built by LayOut before any panel shows anything.
  FormControls controls_;
  cave::NoteLines note_lines_;
  cave::PropertyPanel property_panel_;
  cave::GridPanel grid_panel_;
  cave::SetPanel set_panel_;
  CaveSession session_;
  GridEditor grid_editor_;
  cave::ToolWindows tool_windows_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<QWidget*> keyboard_order_;
  AutosaveTimer autosave_;
  std::vector<Command> commands_;
  // The fill last asked for in this run, offered again.
  std::optional<FillPlan> last_fill_;
};

}  // namespace cave
