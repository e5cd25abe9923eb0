// The ways a cave could be lost between a press and a release, or when the disk fails
// half-way: the cave in memory is stored only into its own entry's slot, a failed switch
// puts the selection back, and an operation that fails changes no file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "exchange/cave_set_file.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::CaveSessionTest;

class CaveSessionFaultTest : public CaveSessionTest {
 protected:
  // Cave 0 "AAA", cave 1 "BBB" with Time 222, and cave 0 shown again.
  void TwoCaves() {
    session_.NameLeft("AAA");
    session_.Add();
    session_.NameLeft("BBB");
    session_.EditedCave().CaveTime = 222;
    Click(0);
  }
  bool SlotFileExists(int slot) {
    return fs::exists(session_.Set().Store().SlotFilePath(static_cast<std::uint8_t>(slot)));
  }
  // The next step that writes fails, as on a full or read-only disk.
  void FailNextWrite() { files_.fail_at = files_.steps; }
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // Runs each operation with a write failing at each of its steps in turn, until one goes
  // through, and checks that every failure left the files, the list and the cave in memory
  // as they were. With free_slots_may_change, the files of slots no entry holds are left out:
  // an import writes the default cave into its new slot before the imported one, and no entry
  // reads that file when the import fails.
  void EveryFailingStep(const std::vector<Case>& cases, bool free_slots_may_change = false) {
    for (const Case& c : cases) {
      for (int step = 0;; ++step) {
        SCOPED_TRACE(std::string(c.name) + ", failing step " + std::to_string(step));
        Click(0);
        session_.EditedCave().Cell(3, 3) = kFirstSkull;  // a change that only memory holds
        session_.EditedCave().Cell(3, 4) = static_cast<TileCode>(step % 40);
        const TACave cave = session_.Set().Cave();
        const std::vector<std::string> entries = session_.Set().Entries();
        const std::vector<int> slots = Slots();
        const auto files = testing::FolderBytes(TemporaryFolder());
        const std::size_t errors = dialogs_.errors.size();
        files_.steps = 0;
        files_.fail_at = step;
        try {
          c.run();
        } catch (const FileError&) {
        }
        files_.fail_at = -1;
        if (files_.steps <= step) break;  // the operation took fewer steps: it went through
        EXPECT_TRUE(errors < dialogs_.errors.size() || files_.steps > step);
        // Storing the cave in memory into its own slot, the first step of Add and Import, is
        // no loss when a later step fails.
        auto now = testing::FolderBytes(TemporaryFolder());
        Bytes stored;
        session_.Set().Store().RecordOf(cave, stored);
        if (now["0.cav"] == stored) now["0.cav"] = files.at("0.cav");
        auto before = files;
        if (free_slots_may_change) {
          for (int slot = 0; slot < 256; ++slot) {
            if (std::count(slots.begin(), slots.end(), slot) != 0) continue;
            const std::string name = std::to_string(slot) + ".cav";
            now.erase(name);
            before.erase(name);
          }
        }
        EXPECT_EQ(now, before);
        EXPECT_EQ(session_.Set().Entries(), entries);
        EXPECT_EQ(view_.entries, entries);
        EXPECT_EQ(Slots(), slots);
        EXPECT_EQ(session_.Set().Selected(), 0);
        EXPECT_EQ(session_.Set().CurrentIndex(), 0);
        EXPECT_TRUE(session_.Set().Cave() == cave);
        EXPECT_TRUE(session_.Set().CaveEditable());
      }
      // Back to the two caves for the next operation.
      dialogs_.open_names = {OutputPath("two.cav")};
      session_.Files().Load();
    }
  }
};

// A press held on entry 1 while something else arrives: the cave in memory (AAA) is stored
// at the press into its own slot, and nothing stores it again under BBB's.
TEST_F(CaveSessionFaultTest, AHeldPressIgnoresKeysAndOtherButtons) {
  struct Case {
    const char* name;
    std::function<void(CaveSession&)> between;
  };
  const std::vector<Case> cases = {
      {"a key", [](CaveSession& s) { s.SwitchTo(0); }},
      {"the right button",
       [](CaveSession& s) {
         s.PressList(MouseButton::kRight, 0);
         s.CaveListMouseUp(MouseButton::kRight);
       }},
      {"the middle button",
       [](CaveSession& s) {
         s.PressList(MouseButton::kMiddle, 0);
         s.CaveListMouseUp(MouseButton::kMiddle);
       }},
      {"a second left press", [](CaveSession& s) { s.PressList(MouseButton::kLeft, 0); }},
      {"Ctrl+D", [](CaveSession& s) { s.Duplicate(); }},
      {"a dropped file",
       [](CaveSession& s) { s.Files().Open(testing::FixturePath("v1_first.cav")); }},
  };
  TwoCaves();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(0);
    session_.EditedCave().Cell(4, 4) = kFirstSkull;  // AAA changes in memory
    session_.PressList(MouseButton::kLeft, 1);
    c.between(session_);
    EXPECT_EQ(session_.Set().Selected(), 1);
    session_.CaveListMouseUp(MouseButton::kLeft);
    EXPECT_EQ(StoredCave(1).Name, "BBB");
    EXPECT_EQ(StoredCave(1).CaveTime, 222);
    EXPECT_EQ(StoredCave(0).Name, "AAA");
    EXPECT_EQ(StoredCave(0).Cell(4, 4), kFirstSkull);
    EXPECT_EQ(session_.Set().Cave().Name, "BBB");
    EXPECT_EQ(session_.Set().CurrentIndex(), 1);
    EXPECT_FALSE(session_.ListPressHeld());
    EXPECT_EQ(session_.Set().Entries().size(), 2u);
  }
}

// Moves over the list that find the left button down move no entry unless a press of the
// left button is held: not after its release, not after Add, not under a middle press.
TEST_F(CaveSessionFaultTest, OnlyAHeldLeftPressDragsEntries) {
  AddNamed("BC");  // Default, B, C; C current
  const std::vector<std::string> entries = session_.Set().Entries();
  struct Case {
    const char* name;
    std::function<void(CaveSession&)> before;
  };
  const std::vector<Case> cases = {
      {"after a click",
       [](CaveSession& s) {
         s.PressList(MouseButton::kLeft, 2), s.CaveListMouseUp(MouseButton::kLeft);
       }},
      {"after Add and Delete", [](CaveSession& s) { s.Add(), s.Delete(); }},
      {"under a middle press", [](CaveSession& s) { s.PressList(MouseButton::kMiddle, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(session_);
    session_.PointerOverList(true, 0);
    EXPECT_EQ(session_.Set().Entries(), entries);
    session_.CaveListMouseUp(MouseButton::kMiddle);
    EXPECT_EQ(session_.Set().Entries(), entries);
    EXPECT_EQ(session_.Set().Cave().Name,
              session_.Set().Entries()[std::size_t(session_.Set().Selected())]);
  }
}

TEST_F(CaveSessionFaultTest, AnEditMadeWhileAPressIsHeldIsStoredBeforeTheRelease) {
  TwoCaves();
  session_.PressList(MouseButton::kLeft, 1);  // AAA stored
  session_.NumberFieldLeft(0, "55");          // a field left from the keyboard meanwhile
  session_.CaveListMouseUp(MouseButton::kLeft);
  EXPECT_EQ(session_.Set().Cave().Name, "BBB");
  EXPECT_EQ(StoredCave(0).P1ReqDias, 55);
}

TEST_F(CaveSessionFaultTest, AFailedStorePutsTheSelectionBack) {
  session_.NameLeft("Alpha");
  AddNamed("BC");
  Click(1);
  session_.NameLeft("Bravo");
  session_.EditedCave().Cell(6, 6) = kFirstGhost;  // not stored yet
  const TACave bravo = session_.Set().Cave();
  const Bytes charlie = SlotFile(2);

  // The keyboard: Down to Charlie while the folder is read-only.
  FailNextWrite();
  EXPECT_THROW(session_.SwitchTo(2), FileError);
  EXPECT_EQ(session_.Set().Selected(), 1);
  EXPECT_EQ(session_.Set().CurrentIndex(), 1);
  EXPECT_EQ(view_.selected, 1);
  EXPECT_TRUE(session_.Set().Cave() == bravo);

  // The mouse: the release that follows a failed press loads nothing.
  FailNextWrite();
  EXPECT_THROW(session_.PressList(MouseButton::kLeft, 0), FileError);
  session_.CaveListMouseUp(MouseButton::kLeft);
  EXPECT_EQ(session_.Set().Selected(), 1);
  EXPECT_EQ(session_.Set().CurrentIndex(), 1);
  EXPECT_TRUE(session_.Set().Cave() == bravo);

  // Writable again: Reset acts on Bravo's entry, the one shown, and no other file changes.
  const Bytes alpha = SlotFile(0);
  session_.Reset();
  EXPECT_EQ(StoredCave(1).Name, "Default");
  EXPECT_EQ(SlotFile(0), alpha);
  EXPECT_EQ(SlotFile(2), charlie);
}

TEST_F(CaveSessionFaultTest, AFailedLoadPutsTheSelectionBackAndCreatesNoFile) {
  TwoCaves();
  session_.EditedCave().Cell(5, 5) = kStone;
  fs::remove(session_.Set().Store().SlotFilePath(1));
  EXPECT_THROW(Click(1), FileError);
  EXPECT_EQ(session_.Set().Selected(), 0);
  EXPECT_EQ(session_.Set().CurrentIndex(), 0);
  EXPECT_EQ(session_.Set().Cave().Name, "AAA");
  Click(0);
  EXPECT_FALSE(SlotFileExists(1));
  EXPECT_EQ(StoredCave(0).Cell(5, 5), kStone);
}

// A drag whose release cannot store: the cave in memory stays with its entry, wherever the
// drag moved it, and the next store writes it there.
TEST_F(CaveSessionFaultTest, TheStoreFollowsTheEntryOfTheCaveInMemory) {
  AddNamed("BC");  // Default, B, C in slots 0, 1, 2; C current
  Click(1);        // B current
  session_.PressList(MouseButton::kLeft, 1);
  session_.PointerOverList(true, 0);        // B, Default, C
  session_.EditedCave().Cell(7, 7) = kGem;  // B changes after its store at the press
  FailNextWrite();
  EXPECT_THROW(session_.CaveListMouseUp(MouseButton::kLeft), FileError);
  EXPECT_EQ(session_.Set().Entries(), (std::vector<std::string>{"B", "Default", "C"}));
  EXPECT_EQ(session_.Set().Selected(), 0);
  Click(2);
  EXPECT_EQ(StoredCave(1).Name, "B");
  EXPECT_EQ(StoredCave(1).Cell(7, 7), kGem);
  EXPECT_EQ(StoredCave(0).Name, "Default");
}

// Each operation that writes temporary files, failing at each of its steps: every file of
// the folder keeps its bytes, and the list, the selection and the cave in memory are as
// before.
TEST_F(CaveSessionFaultTest, AnOperationThatFailsAtAnyStepChangesNothing) {
  TwoCaves();
  dialogs_.save_names = {OutputPath("two.cav")};
  session_.Files().Save();
  const std::vector<Case> cases = {
      {"a switch", [&] { Click(1); }},
      {"Add", [&] { session_.Add(); }},
      {"Reset", [&] { session_.Reset(); }},
      {"Import",
       [&] {
         dialogs_.open_names = {testing::FixturePath("v1_first.cav")};
         session_.Files().Import();
       }},
      {"Load",
       [&] {
         dialogs_.open_names = {OutputPath("two.cav")};
         session_.Files().Load();
       }},
      {"Add caves from a set",
       [&] {
         dialogs_.open_names = {OutputPath("two.cav")};
         dialogs_.choices = {std::vector<int>{1, 0}};
         session_.Files().AddFromSet();
       }},
  };
  EveryFailingStep(cases);
}

TEST_F(CaveSessionFaultTest, AnImportThatFailsAtAnyStepLeavesAFreeSlotsOldFileAsItWas) {
  TwoCaves();
  // A third cave, deleted: its slot is free, and its file still holds it.
  session_.Add();
  session_.NameLeft("CCC");
  session_.EditedCave().Cell(6, 6) = kGem;
  Click(0);
  Click(2);
  dialogs_.answers = {true};
  session_.Delete();
  ASSERT_TRUE(SlotFileExists(2));
  EveryFailingStep({{"Import", [&] {
                       dialogs_.open_names = {testing::FixturePath("v1_first.cav")};
                       session_.Files().Import();
                     }}});
}

TEST_F(CaveSessionFaultTest, AFileGivenOrACopyThatFailsAtAnyStepChangesNothing) {
  TwoCaves();
  dialogs_.save_names = {OutputPath("two.cav")};
  session_.Files().Save();
  EveryFailingStep(
      {
          {"Open of a set", [&] { session_.Files().Open(OutputPath("two.cav")); }},
          {"Open of a version-1 cave",
           [&] { session_.Files().Open(testing::FixturePath("v1_first.cav")); }},
          {"Duplicate", [&] { session_.Duplicate(); }},
      },
      true);
}

TEST_F(CaveSessionFaultTest, AStoreThatFailsKeepsTheOldFileWhole) {
  TwoCaves();
  const Bytes before = SlotFile(0);
  session_.EditedCave().Cell(9, 9) = kGem;
  for (int step = 0; step < 2; ++step) {  // the new file half-written; the rename
    files_.steps = 0;
    files_.fail_at = step;
    EXPECT_THROW(session_.SwitchTo(1), FileError);
    EXPECT_EQ(SlotFile(0), before);
    EXPECT_FALSE(fs::exists(session_.Set().Store().SlotFilePath(0) + ".new"));
  }
}

TEST_F(CaveSessionFaultTest, SaveWritesTheCaveFromMemoryWhenItCannotBeStored) {
  TwoCaves();
  session_.EditedCave().Cell(8, 2) = kFirstGhost;
  FailNextWrite();
  dialogs_.save_names = {OutputPath("rescued.cav")};
  session_.Files().Save();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0],
            "Cannot create file " + session_.Set().Store().SlotFilePath(0) + ".");
  const SetParse saved = ParseCaveSet(ReadWholeFile(OutputPath("rescued.cav")));
  ASSERT_EQ(saved.records.size(), 2u);
  TACave first;
  ProgressPort progress;
  ASSERT_EQ(ReadCaveRecord(saved.records[0], first, progress), RecordRead::kRead);
  EXPECT_EQ(first.Name, "AAA");
  EXPECT_EQ(first.Cell(8, 2), kFirstGhost);
  EXPECT_EQ(saved.records[1], SlotFile(1));
  EXPECT_EQ(StoredCave(0).Cell(8, 2), kSpace);  // the temporary file could not be written
}

TEST_F(CaveSessionFaultTest, SaveRefusesWhatIsNoRegularFile) {
  const std::string pipe = OutputPath("pipe.cav");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(OutputPath("folder.cav"));
  dialogs_.save_names = {pipe, OutputPath("folder.cav")};
  session_.Files().Save();  // would wait for a reader for ever if it opened the pipe
  session_.Files().Save();
  EXPECT_EQ(dialogs_.messages,
            (std::vector<std::string>{
                "Cannot save to " + pipe + ": not a regular file.",
                "Cannot save to " + OutputPath("folder.cav") + ": not a regular file."}));
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(CaveSessionFaultTest, ACaveThatNoEntryOwnsTakesNoEdits) {
  TwoCaves();
  WriteWholeFile(OutputPath("damaged.cav"),
                 *BuildCaveSet({Bytes{'j', 'u', 'n', 'k'}, SlotFile(1)}).bytes);
  dialogs_.open_names = {OutputPath("damaged.cav")};
  dialogs_.answers = {true, false};  // replace the set; no default for its damaged cave
  session_.Files().Load();
  EXPECT_FALSE(session_.Set().CaveEditable());
  EXPECT_FALSE(view_.editable);
  EXPECT_EQ(view_.notes[NoteLine::kUnownedCave], kUnownedCaveNote);
  EXPECT_EQ(view_.status[0], "Cave NO. in List: 0");
  EXPECT_EQ(view_.status[2], "Cave Size in Bytes: 4");
  const TACave shown = session_.Set().Cave();
  session_.NameLeft("Painted");
  session_.Apply("Painted", "30", "30");
  EXPECT_TRUE(session_.Set().Cave() == shown);
  EXPECT_EQ(session_.Set().Entries()[0], "");

  session_.Reset();  // a cave reset into the entry owns it again
  EXPECT_TRUE(session_.Set().CaveEditable());
  EXPECT_TRUE(view_.editable);
  EXPECT_EQ(view_.notes.count(NoteLine::kUnownedCave), 0u);
  EXPECT_EQ(StoredCave(0).Name, "Default");
}

}  // namespace
}  // namespace cave
