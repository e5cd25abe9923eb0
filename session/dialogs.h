// Every modal box and file dialog of the editor goes through this port, so the logic can
// be driven by a script in tests and never blocks on a real box there.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/cave.h"
#include "editor/mirror.h"
#include "editor/seeded_fill.h"

namespace cave {

inline constexpr const char* kApplicationTitle = "Cave editor for Quarrion 2";
inline constexpr const char* kCloseQuestion =
    "Are you sure to exit and lose all not saved changes?";
inline constexpr const char* kExitAnywayQuestion = "Exit anyway? Unsaved changes will be lost.";

// A cave of a set offered for adding: its name, its size and its record (for a picture).
struct CaveChoice {
  std::string name;
  int columns = 0;
  int rows = 0;
  std::vector<std::uint8_t> record;
};

// What "Fill with chances…" is asked with: the cave as it is now, only read; the cells the
// fill covers (the selection or the inner cells, as the caller decided); the mirror mode
// on; and the plan last used in this run, offered again (its rectangle is not looked at).
struct FillChoice {
  const TACave* cave = nullptr;
  FillRect rect;
  MirrorMode mirror = MirrorMode::kOff;
  FillPlan last;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A warning with the buttons Yes and No; true only for Yes.
  virtual bool AskYesNo(const std::string& question) = 0;
  // The same with No as the button Return presses, for a question whose Yes drops work.
  virtual bool AskYesNoDefaultNo(const std::string& question) { return AskYesNo(question); }
  // A plain message with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The error box: the application's title, an error icon, one OK button.
  virtual void ShowError(const std::string& text) = 0;
  // The open and save dialogs; nothing when cancelled.
  virtual std::optional<std::string> OpenFileName() = 0;
  virtual std::optional<std::string> SaveFileName() = 0;
  // Where both file dialogs open first.
  virtual void SetInitialFolder(const std::string& /*folder*/) {}
  // Lists the caves of the set file named, the first room of them ticked (every one when
  // there is room for all), saying how many fit when not all do; the positions left ticked,
  // in order, or nothing when cancelled.
  virtual std::optional<std::vector<int>> ChooseCaves(const std::vector<CaveChoice>& /*caves*/,
                                                      const std::string& /*file_name*/,
                                                      int /*room*/) {
    return std::nullopt;
  }
  // Asks for a fill: the plan chosen, with the choice's rectangle, or nothing when cancelled.
  virtual std::optional<FillPlan> ChooseFill(const FillChoice& /*choice*/) { return std::nullopt; }
};

// The failure text as the error box shows it: a full stop is added unless the text already
// ends with one or with a character whose code is lower.
std::string WithFullStop(const std::string& text);

// "Room for 2 more caves", "Room for 1 more cave".
std::string RoomText(int room);

// Runs one handler. A failure stops it where it is, nothing done so far is undone, and the
// failure is shown in the error box. Returns false when the handler failed.
template <typename Handler>
bool RunGuarded(Dialogs& dialogs, Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    dialogs.ShowError(WithFullStop(e.what()));
  } catch (...) {
    dialogs.ShowError(WithFullStop("Unexpected failure"));
  }
  return false;
}

}  // namespace cave
