// The editor's main window as the GUI benchmarks drive it: started in a throw-away program
// folder, shown on the offscreen platform, with every question answered Yes, the file
// dialogs and the fill dialog answered from a script and the right mouse button held.
#pragma once

#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "session/dialogs.h"
#include "window/editor_form.h"

namespace cave::bench {

class ScriptedDialogs : public Dialogs {
 public:
  bool AskYesNo(const std::string&) override { return true; }
  void ShowMessage(const std::string& text) override { failure = text; }
  void ShowError(const std::string& text) override { failure = text; }
  std::optional<std::string> OpenFileName() override { return open_path; }
  std::optional<std::string> SaveFileName() override { return save_path; }
  // The fill dialog's OK with the plan given, over the cells it was asked for; its Cancel
  // while no plan is given.
  std::optional<FillPlan> ChooseFill(const FillChoice& choice) override {
    if (!fill) return std::nullopt;
    FillPlan plan = *fill;
    plan.rect = choice.rect;
    return plan;
  }

  std::string open_path;
  std::string save_path;
  std::optional<FillPlan> fill;
  std::string failure;  // the last message or error shown; empty while all went well
};

// The button a benchmark holds down: the right one, for freehand painting, unless it says
// another.
class RightButtonHeld : public ButtonState {
 public:
  bool IsHeld(MouseButton button) const override { return button == held; }
  MouseButton held = MouseButton::kRight;
};

class BenchWindow {
 public:
  BenchWindow();
  // Runs the window's pending events: layout, exposure and the paints they ask for.
  static void Settle();

  ProgramFolder folder;
  ScriptedDialogs dialogs;
  RightButtonHeld buttons;
  TEditorForm form;
  bool started = false;
};

}  // namespace cave::bench
