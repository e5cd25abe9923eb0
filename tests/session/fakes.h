// A scripted stand-in for the boxes and file dialogs, and a window that only remembers
// what the cave set's logic showed.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cave.h"
#include "session/dialogs.h"
#include "session/session_view.h"

namespace cave::testing {

class ScriptedDialogs : public Dialogs {
 public:
  bool AskYesNo(const std::string& question) override {
    if (on_open) on_open();
    questions.push_back(question);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::optional<std::string> OpenFileName() override {
    if (on_open) on_open();
    return Next(open_names);
  }
  std::optional<std::string> SaveFileName() override {
    if (on_open) on_open();
    return Next(save_names);
  }
  void SetInitialFolder(const std::string& folder) override { initial_folder = folder; }
  std::optional<std::vector<int>> ChooseCaves(const std::vector<CaveChoice>& caves,
                                              const std::string& file_name, int room) override {
    if (on_open) on_open();
    offered.push_back(caves);
    offered_from.push_back(file_name);
    rooms.push_back(room);
    if (choices.empty()) {
      std::vector<int> all;
      for (int i = 0; i < static_cast<int>(caves.size()); ++i) all.push_back(i);
      return all;
    }
    auto chosen = choices.front();
    choices.pop_front();
    return chosen;
  }
  // Each scripted plan comes back with the choice's rectangle, as the real dialog gives it.
  std::optional<FillPlan> ChooseFill(const FillChoice& choice) override {
    if (on_open) on_open();
    fill_choices.push_back(choice);
    if (fills.empty()) return std::nullopt;
    std::optional<FillPlan> plan = fills.front();
    fills.pop_front();
    if (plan) plan->rect = choice.rect;
    return plan;
  }

  std::deque<bool> answers;  // Yes when none is left
  std::deque<std::optional<std::string>> open_names;
  std::deque<std::optional<std::string>> save_names;
  std::deque<std::optional<std::vector<int>>> choices;  // every cave when none is left
  std::vector<std::vector<CaveChoice>> offered;
  std::vector<std::string> offered_from;      // the set file's name, for the dialog's title
  std::vector<int> rooms;                     // how many caves the open set had room for
  std::deque<std::optional<FillPlan>> fills;  // cancelled when none is left
  std::vector<FillChoice> fill_choices;
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::string initial_folder;
  // Called as each question or file dialog opens, to look at the files at that moment.
  std::function<void()> on_open;

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& names) {
    if (names.empty()) return std::nullopt;
    auto name = names.front();
    names.pop_front();
    return name;
  }
};

class FakeSessionView : public SessionView {
 public:
  void SetGridSize(int c, int r) override {
    columns = c;
    rows = r;
  }
  void RepaintGrid() override { ++repaints; }
  void SetProgressMax(int max) override { progress_max = max; }
  void SetProgressValue(int value) override { progress_value = value; }
  void SetStatusTexts(const std::string& a, const std::string& b, const std::string& c) override {
    status = {a, b, c};
  }
  void SetCheckedModes(std::uint8_t mode, std::uint8_t kind) override {
    counter_mode = mode < 2 ? std::optional<std::uint8_t>(mode) : std::nullopt;
    cave_kind = kind < 3 ? std::optional<std::uint8_t>(kind) : std::nullopt;
  }
  // Like the panel, shows the cave's counter mode and kind in the radio buttons.
  void ShowProps() override {
    ++props_shown;
    if (cave != nullptr) {
      counter_mode =
          cave->CounterMode < 2 ? std::optional<std::uint8_t>(cave->CounterMode) : std::nullopt;
      cave_kind = cave->CaveKind < 3 ? std::optional<std::uint8_t>(cave->CaveKind) : std::nullopt;
    }
  }
  void ShowPosAndCounts() override { ++labels_shown; }
  void ShowList(const std::vector<std::string>& e, int s) override {
    entries = e;
    selected = s;
  }
  void ShowNote(NoteLine line, const std::string& text) override {
    if (text.empty()) {
      notes.erase(line);
    } else {
      notes[line] = text;
    }
  }
  void SetCaveEditable(bool e) override { editable = e; }
  void SetReplaced() override { ++sets_replaced; }
  void ChangeShown(const StepChange& change) override { changes.push_back(change); }

  const TACave* cave = nullptr;
  int columns = 0;
  int rows = 0;
  int repaints = 0;
  int progress_max = 0;
  int progress_value = 0;
  std::vector<std::string> status;
  std::optional<std::uint8_t> counter_mode = 0;
  std::optional<std::uint8_t> cave_kind = 0;
  int props_shown = 0;
  int labels_shown = 0;
  std::vector<std::string> entries;
  int selected = -1;
  std::map<NoteLine, std::string> notes;
  bool editable = true;
  int sets_replaced = 0;
  std::vector<StepChange> changes;  // every change of the cave in memory, as it was shown
};

}  // namespace cave::testing
