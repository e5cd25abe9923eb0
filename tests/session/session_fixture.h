// A cave session in a fresh program folder, with a scripted window and scripted boxes, as
// the tests of the cave list and of the set files use it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "session/cave_session.h"
#include "tests/session/fakes.h"
#include "tests/support/failing_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave::testing {

class CaveSessionTest : public ::testing::Test {
 protected:
  CaveSessionTest() {
    std::filesystem::create_directory(dir_.path() / "Temporary");
    std::filesystem::create_directory(dir_.path() / "Output");
    view_.cave = &session_.Set().Cave();
    session_.StartUp();
  }

  std::uint8_t SlotAt(int position) { return session_.Set().Store().Slots()[position]; }
  Bytes SlotFile(int slot) {
    return ReadWholeFile(session_.Set().Store().SlotFilePath(static_cast<std::uint8_t>(slot)));
  }
  // The cave a slot's file holds.
  TACave StoredCave(int slot) {
    TACave cave;
    ProgressPort progress;
    EXPECT_EQ(ReadCaveRecord(SlotFile(slot), cave, progress), RecordRead::kRead);
    return cave;
  }
  std::vector<int> Slots() {
    std::vector<int> slots;
    for (int p = 0; p < static_cast<int>(session_.Set().Entries().size()); ++p)
      slots.push_back(SlotAt(p));
    return slots;
  }
  // Adds caves named by the letters, each with a gem at (column, 1) to tell them apart.
  void AddNamed(const std::string& names) {
    for (char name : names) {
      session_.Add();
      session_.NameLeft(std::string(1, name));
      session_.EditedCave().Cell(3 + session_.Set().Selected(), 1) = kGem;
    }
  }
  void Click(int position) {
    session_.SelectByPointer(position);
    session_.CaveListMouseDown();
    session_.CaveListMouseUp();
  }
  std::string OutputPath(const std::string& name) {
    return (dir_.path() / "Output" / name).string();
  }

  std::string TemporaryFolder() { return (dir_.path() / "Temporary").string(); }

  TempDir dir_;
  FakeSessionView view_;
  ScriptedDialogs dialogs_;
  FailingFiles files_;
  CaveSession session_{dir_.base(), view_.Views(), dialogs_, files_};
};

}  // namespace cave::testing
