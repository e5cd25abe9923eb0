// Small helpers the tests share: hex byte strings, fixture files and a recording port.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/cave.h"
#include "core/cave_record.h"
#include "core/ports.h"

namespace cave::testing {

// "FF FE 05" -> {0xFF, 0xFE, 0x05}; spaces and line breaks are ignored.
Bytes Hex(const std::string& text);
std::string ToHex(ByteView bytes);

Bytes ReadFixture(const std::string& name);
std::string FixturePath(const std::string& name);

// The moment a local clock shows this date and time.
// A date and time of the local clock, as the calendar writes it.
std::tm LocalCalendar(int year, int month, int day, int hour, int minute, int second = 0);
std::time_t LocalMoment(int year, int month, int day, int hour, int minute, int second = 0);

// The record bytes of a cave, as the store writes them.
Bytes RecordOf(const TACave& cave);

// A cave of the given size whose fields and cells are pseudo-random but in the ranges a
// record keeps exactly; runs of one tile are common, as in real caves.
TACave MakeRandomCave(int max_x, int max_y, unsigned seed);

// Records everything the cave code tells the window, and answers the question as told.
class RecordingPort : public StorePort {
 public:
  void SetGridSize(int columns, int rows) override {
    grid_columns = columns;
    grid_rows = rows;
  }
  void RepaintGrid() override { ++repaints; }
  void SetProgressMax(int max) override { progress_max = max; }
  void SetProgressValue(int value) override { progress_values.push_back(value); }
  void ShowStoreStatus(const StoreStatus& shown) override { status = shown; }
  int SelectedPosition(int position_in_use) const override {
    return selected >= 0 ? selected : position_in_use;
  }
  void SetListEntryText(int position, const std::string& text) override {
    list_texts.emplace_back(position, text);
  }
  void RefreshProps() override { ++refreshes; }
  bool ReplaceDamagedRecord() override {
    ++damaged_questions;
    return answer_yes;
  }

  int grid_columns = -1;
  int grid_rows = -1;
  int repaints = 0;
  int progress_max = -1;
  std::vector<int> progress_values;
  std::optional<StoreStatus> status;
  int selected = -1;
  std::vector<std::pair<int, std::string>> list_texts;
  int refreshes = 0;
  int damaged_questions = 0;  // how often the store asked whether to replace a damaged record
  bool answer_yes = true;
};

}  // namespace cave::testing
