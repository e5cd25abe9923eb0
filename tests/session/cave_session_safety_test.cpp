// The work a designer has not saved: the autosave's recovery file, the last session kept
// when a set is dropped, recovery at start-up, Load's question, backups on Save and the
// check of the set as it stands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "exchange/cave_set_file.h"
#include "session/autosave_clock.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::CaveSessionTest;

TEST(AutosaveClock, ABurstOfChangesMakesOneWriteAfterTheQuietTimeAndNoneWaitsLongerThan30s) {
  const AutosaveClock::Clock::time_point t0{};
  AutosaveClock clock;
  EXPECT_FALSE(clock.Due());
  clock.Changed(t0);
  clock.Changed(t0 + milliseconds(500));
  clock.Changed(t0 + milliseconds(1500));
  EXPECT_EQ(clock.Due(), t0 + milliseconds(3500));
  EXPECT_FALSE(clock.IsDue(t0 + milliseconds(3400)));
  EXPECT_TRUE(clock.IsDue(t0 + milliseconds(3500)));
  clock.Settled();
  EXPECT_FALSE(clock.Due());
  // A change every second for a minute: written at 30 s, not only after the last one.
  for (int s = 100; s < 160; ++s) clock.Changed(t0 + seconds(s));
  EXPECT_EQ(clock.Due(), t0 + seconds(130));
}

TEST(AutosaveClock, AFailedWriteIsTriedAgainEvery2sHoweverTheChangesGoOn) {
  const AutosaveClock::Clock::time_point t0{};
  AutosaveClock clock;
  clock.Changed(t0);
  ASSERT_EQ(clock.Due(), t0 + milliseconds(2000));
  clock.Failed(t0 + milliseconds(2000));
  EXPECT_EQ(clock.Due(), t0 + milliseconds(4000));
  // A change every half second neither brings the try forward nor puts it off.
  for (int ms = 2500; ms < 4000; ms += 500) clock.Changed(t0 + milliseconds(ms));
  EXPECT_FALSE(clock.IsDue(t0 + milliseconds(3999)));
  EXPECT_TRUE(clock.IsDue(t0 + milliseconds(4000)));
  clock.Failed(t0 + milliseconds(4000));
  EXPECT_EQ(clock.Due(), t0 + milliseconds(6000));
  // It works: the next write waits for the next change, at the usual quiet time.
  clock.Settled();
  EXPECT_FALSE(clock.Due());
  clock.Changed(t0 + milliseconds(7000));
  EXPECT_EQ(clock.Due(), t0 + milliseconds(9000));
}

class CaveSessionSafetyTest : public CaveSessionTest {
 protected:
  SetParse ReadSet(const std::string& path) { return ParseCaveSet(ReadWholeFile(path)); }
  TACave Decoded(const Bytes& record) {
    TACave cave;
    ProgressPort quiet;
    EXPECT_EQ(ReadCaveRecord(record, cave, quiet), RecordRead::kRead);
    return cave;
  }
  bool Exists(const std::string& path) { return fs::exists(path); }
  // Where the message about a damaged recovery file says it was kept.
  std::string KeptDamagedPath(const std::string& message) {
    EXPECT_EQ(message.rfind(kDamagedRecoveryMessage, 0), 0u) << message;
    const std::size_t from = std::string(kDamagedRecoveryMessage).size();
    const std::size_t end = message.find(".\n", from);
    EXPECT_NE(end, std::string::npos) << message;
    return message.substr(from, end == std::string::npos ? 0 : end - from);
  }
};

TEST_F(CaveSessionSafetyTest, TheRecoveryFileHoldsTheSetAsItIsAndTouchesNothingElse) {
  AddNamed("AB");                           // Default, A, B; B current
  Click(1);                                 // A current
  session_.EditedCave().Cell(9, 9) = kGem;  // in memory only
  session_.ModesChosen({0, 2});             // the panel's choice, not yet stored
  const auto files = testing::FolderBytes(TemporaryFolder());
  const Bytes buffer = session_.Set().Store().Buffer();
  const auto status = view_.status;
  const int progress = view_.progress_value;
  const TACave in_memory = session_.Set().Cave();

  EXPECT_EQ(session_.Files().WriteRecovery(), "");
  const SetParse set = ReadSet(session_.Files().Recovery().RecoveryPath());
  ASSERT_EQ(set.records.size(), 3u);
  EXPECT_EQ(set.records[0], SlotFile(0));
  EXPECT_EQ(set.records[2], SlotFile(2));
  const TACave a = Decoded(set.records[1]);
  EXPECT_EQ(a.Name, "A");
  EXPECT_EQ(a.Cell(9, 9), kGem);
  EXPECT_EQ(a.CaveKind, 2);
  // No temporary file, buffer, label, gauge or cave changed.
  auto after = testing::FolderBytes(TemporaryFolder());
  after.erase("recovery.cav");
  EXPECT_EQ(after, files);
  EXPECT_EQ(session_.Set().Store().Buffer(), buffer);
  EXPECT_EQ(view_.status, status);
  EXPECT_EQ(view_.progress_value, progress);
  EXPECT_TRUE(session_.Set().Cave() == in_memory);
  // Reload still goes back to the stored cave.
  session_.Reload();
  EXPECT_EQ(session_.Set().Cave().Cell(9, 9), kSpace);
}

TEST_F(CaveSessionSafetyTest, AFailedRecoveryWriteSaysWhyAndTheNextOneWorks) {
  fs::create_directory(
      session_.Files().Recovery().RecoveryPath());  // a folder where the file must go
  const std::string failure = session_.Files().WriteRecovery();
  EXPECT_EQ(failure, "Is a directory");  // the system's reason, no path
  EXPECT_TRUE(dialogs_.errors.empty() && dialogs_.messages.empty());
  fs::remove(session_.Files().Recovery().RecoveryPath());
  EXPECT_EQ(session_.Files().WriteRecovery(), "");
  EXPECT_EQ(ReadSet(session_.Files().Recovery().RecoveryPath()).records.size(), 1u);
}

TEST_F(CaveSessionSafetyTest, ChangesAreCountedAndTheListenerHearsThem) {
  int heard = 0;
  session_.SetChangeListener([&] { ++heard; });
  EXPECT_FALSE(session_.HasUnsavedChanges());
  session_.NumberFieldLeft(2, "999");  // the value it has: no change
  EXPECT_EQ(heard, 0);
  session_.NumberFieldLeft(2, "50");
  session_.Add();
  session_.NameLeft("B");
  EXPECT_EQ(heard, 3);
  EXPECT_TRUE(session_.HasUnsavedChanges());
  Click(0);  // a switch is no change
  EXPECT_EQ(heard, 3);
  dialogs_.save_names = {OutputPath("set.cav")};
  EXPECT_TRUE(session_.Files().Save());
  EXPECT_FALSE(session_.HasUnsavedChanges());
  EXPECT_FALSE(Exists(session_.Files().Recovery().RecoveryPath()));
}

TEST_F(CaveSessionSafetyTest, NewAndLoadKeepTheReplacedSetAsTheLastSession) {
  session_.NameLeft("Mine");
  session_.EditedCave().Cell(4, 4) = kStone;
  session_.NumberFieldLeft(0, "3");
  session_.NewSet();  // Yes
  ASSERT_TRUE(Exists(session_.Files().Recovery().LastSessionPath()));
  EXPECT_FALSE(Exists(session_.Files().Recovery().RecoveryPath()));
  SetParse kept = ReadSet(session_.Files().Recovery().LastSessionPath());
  ASSERT_EQ(kept.records.size(), 1u);
  EXPECT_EQ(Decoded(kept.records[0]).Name, "Mine");
  EXPECT_EQ(Decoded(kept.records[0]).Cell(4, 4), kStone);
  EXPECT_FALSE(session_.HasUnsavedChanges());

  // A set with nothing unsaved loads without a question and keeps nothing.
  dialogs_.save_names = {OutputPath("plain.cav")};
  session_.Files().Save();
  fs::remove(session_.Files().Recovery().LastSessionPath());
  dialogs_.open_names = {OutputPath("plain.cav")};
  session_.Files().Load();
  EXPECT_TRUE(dialogs_.questions.size() == 1u);  // New's only
  EXPECT_FALSE(Exists(session_.Files().Recovery().LastSessionPath()));

  // With changes, Load asks after the file is found to be a set; No changes nothing.
  session_.NameLeft("Changed");
  dialogs_.answers = {false};
  dialogs_.open_names = {OutputPath("plain.cav")};
  session_.Files().Load();
  EXPECT_EQ(dialogs_.questions.back(), kNewSetQuestion);
  EXPECT_EQ(session_.Set().Entries()[0], "Changed");
  EXPECT_FALSE(Exists(session_.Files().Recovery().LastSessionPath()));
  // Yes: the set with its change is kept, then replaced.
  dialogs_.open_names = {OutputPath("plain.cav")};
  session_.Files().Load();
  EXPECT_EQ(session_.Set().Entries()[0], "Default");
  EXPECT_EQ(Decoded(ReadSet(session_.Files().Recovery().LastSessionPath()).records[0]).Name,
            "Changed");
  // A file that is no set is refused before any question.
  const std::size_t asked = dialogs_.questions.size();
  session_.NameLeft("Again");
  dialogs_.open_names = {OutputPath("missing.cav")};
  session_.Files().Load();
  EXPECT_EQ(dialogs_.questions.size(), asked);
}

TEST_F(CaveSessionSafetyTest, RecoveryGivesBackTheCavesOrIsKeptAsTheLastSession) {
  AddNamed("XY");
  session_.EditedCave().Cell(7, 7) = kGem;
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  const std::vector<std::string> entries = session_.Set().Entries();
  session_.NewSet();  // as a fresh start would be; the recovery file stays (a new run's)
  ASSERT_TRUE(Exists(session_.Files().Recovery().RecoveryPath()) ||
              Exists(session_.Files().Recovery().LastSessionPath()));
  if (!Exists(session_.Files().Recovery().RecoveryPath()))
    fs::rename(session_.Files().Recovery().LastSessionPath(),
               session_.Files().Recovery().RecoveryPath());

  dialogs_.answers = {true};
  session_.Files().OfferRecovery();
  EXPECT_EQ(dialogs_.questions.back(), kRecoverQuestion);
  EXPECT_EQ(session_.Set().Entries(), entries);
  EXPECT_EQ(session_.Set().CurrentIndex(), 0);
  EXPECT_TRUE(session_.HasUnsavedChanges());
  Click(2);
  EXPECT_EQ(session_.Set().Cave().Cell(7, 7), kGem);

  // No: the file is kept as the last session, and nothing else changes.
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  const Bytes recovery = ReadWholeFile(session_.Files().Recovery().RecoveryPath());
  dialogs_.answers = {false};
  session_.Files().OfferRecovery();
  EXPECT_FALSE(Exists(session_.Files().Recovery().RecoveryPath()));
  EXPECT_EQ(ReadWholeFile(session_.Files().Recovery().LastSessionPath()), recovery);
  EXPECT_EQ(session_.Set().Entries(), entries);

  // A damaged file: the message Load gives, nothing changed, and the file kept out of the
  // way of the next autosave.
  const Bytes damaged{'Q', 'N', 'C', 'S', 9, 1};
  WriteWholeFile(session_.Files().Recovery().RecoveryPath(), damaged);
  dialogs_.answers = {true};
  session_.Files().OfferRecovery();
  ASSERT_FALSE(dialogs_.messages.empty());
  EXPECT_EQ(session_.Set().Entries(), entries);
  EXPECT_FALSE(Exists(session_.Files().Recovery().RecoveryPath()));
  const std::string kept = KeptDamagedPath(dialogs_.messages.back());
  EXPECT_EQ(ReadWholeFile(kept), damaged);
  // No file, no question.
  fs::remove(session_.Files().Recovery().RecoveryPath());
  const std::size_t asked = dialogs_.questions.size();
  session_.Files().OfferRecovery();
  EXPECT_EQ(dialogs_.questions.size(), asked);
}

TEST_F(CaveSessionSafetyTest, AnExitWithNothingUnsavedLeavesNoRecoveryFile) {
  session_.NameLeft("Changed");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  dialogs_.save_names = {OutputPath("set.cav")};
  ASSERT_TRUE(session_.Files().Save());
  ASSERT_EQ(session_.Files().WriteRecovery(), "");  // a write that came late
  session_.Files().KeepLastSession();               // the exit after Yes
  EXPECT_FALSE(Exists(session_.Files().Recovery().RecoveryPath()));
  EXPECT_FALSE(Exists(session_.Files().Recovery().LastSessionPath()));
}

TEST_F(CaveSessionSafetyTest, SaveBacksUpTheFileItReplacesOrStops) {
  dialogs_.save_names = {OutputPath("set.cav"), OutputPath("set.cav")};
  ASSERT_TRUE(session_.Files().Save());
  EXPECT_FALSE(Exists(OutputPath("backups")));  // nothing to back up the first time
  const Bytes first = ReadWholeFile(OutputPath("set.cav"));
  session_.NameLeft("Second");
  ASSERT_TRUE(session_.Files().Save());
  std::vector<fs::path> backups;
  for (const auto& e : fs::directory_iterator(OutputPath("backups"))) backups.push_back(e.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].filename().string().rfind("set.", 0), 0u);
  EXPECT_EQ(ReadWholeFile(backups[0].string()), first);

  // A backup that cannot be made stops the save; the set file stays as it was.
  fs::remove_all(OutputPath("backups"));
  WriteWholeFile(OutputPath("backups"), Bytes{'x'});  // a file where the folder must be
  const Bytes second = ReadWholeFile(OutputPath("set.cav"));
  session_.NameLeft("Third");
  dialogs_.save_names = {OutputPath("set.cav")};
  EXPECT_FALSE(session_.Files().Save());
  EXPECT_NE(dialogs_.messages.back().find("The set was not saved"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(OutputPath("set.cav")), second);
  EXPECT_TRUE(session_.HasUnsavedChanges());
}

TEST_F(CaveSessionSafetyTest, ASaveThatFailsAtAnyStepKeepsTheSetFileWhole) {
  AddNamed("AB");
  dialogs_.save_names = {OutputPath("set.cav")};
  ASSERT_TRUE(session_.Files().Save());
  for (int step = 0;; ++step) {
    SCOPED_TRACE(step);
    session_.NameLeft("Step " + std::to_string(step));
    const Bytes old_set = ReadWholeFile(OutputPath("set.cav"));
    const auto temporary = testing::FolderBytes(TemporaryFolder());
    dialogs_.save_names = {OutputPath("set.cav")};
    files_.steps = 0;
    files_.fail_at = step;
    bool saved = false;
    try {
      saved = session_.Files().Save();
    } catch (const FileError&) {  // the window's guard shows it in the error box
    }
    files_.fail_at = -1;
    const Bytes now = ReadWholeFile(OutputPath("set.cav"));
    for (const auto& [name, bytes] : testing::FolderBytes(dir_.base() + "Output"))
      EXPECT_EQ(name.find(".saving-"), std::string::npos) << name;
    if (saved) {
      EXPECT_NE(now, old_set);
      EXPECT_FALSE(session_.HasUnsavedChanges());
      if (files_.steps <= step) break;  // every step was tried
      continue;
    }
    // Not saved: the old file whole, the work still unsaved and still in its caves' files.
    EXPECT_EQ(now, old_set);
    EXPECT_TRUE(session_.HasUnsavedChanges());
    EXPECT_EQ(session_.Set().Entries()[2], "Step " + std::to_string(step));
  }
}

TEST_F(CaveSessionSafetyTest, TheCheckSeesTheCaveInMemoryAndSwitchToStoresFirst) {
  AddNamed("A");
  session_.EditedCave().CaveTime = 0;  // a slip only memory holds
  const std::vector<CaveWarnings> check = session_.Files().CheckAll();
  ASSERT_EQ(check.size(), 2u);
  bool no_time = false;
  for (const Finding& f : check[1].findings) no_time = no_time || f.kind == kFindingNoTime;
  EXPECT_TRUE(no_time);
  session_.SwitchTo(0);
  EXPECT_EQ(session_.Set().CurrentIndex(), 0);
  EXPECT_EQ(StoredCave(1).CaveTime, 0);
  // Now from its file; and checked again when the file changes.
  auto kinds = [&](int position) {
    std::vector<std::string> k;
    const std::vector<CaveWarnings> all = session_.Files().CheckAll();
    for (const Finding& f : all[std::size_t(position)].findings) k.push_back(f.kind);
    return k;
  };
  const std::vector<std::string> from_file = kinds(1);
  EXPECT_NE(std::find(from_file.begin(), from_file.end(), kFindingNoTime), from_file.end());
  Click(1);
  session_.NumberFieldLeft(2, "100");
  Click(0);
  const std::vector<std::string> after = kinds(1);
  EXPECT_EQ(std::find(after.begin(), after.end(), kFindingNoTime), after.end());
}

// Every finding of a check as one line, with its cave's position and name.
std::vector<std::string> Lines(const std::vector<CaveWarnings>& check) {
  std::vector<std::string> lines;
  for (const CaveWarnings& cave : check) {
    lines.push_back(std::to_string(cave.position) + " " + cave.name);
    for (const Finding& f : cave.findings)
      lines.push_back(f.kind + " " + f.message + (f.at_cell ? " at " : "") +
                      (f.at_cell ? std::to_string(f.x) + "," + std::to_string(f.y) : ""));
  }
  return lines;
}

TEST_F(CaveSessionSafetyTest, TheCheckAfterSaveIsTheCheckOfTheSetAsSaved) {
  AddNamed("AB");
  session_.EditedCave().CaveTime = 0;  // B: a slip that only memory holds until the save
  session_.EditedCave().Cell(5, 5) = kPlayer1Start;
  dialogs_.save_names = {OutputPath("set.cav"), OutputPath("set.cav")};
  ASSERT_TRUE(session_.Files().Save());
  const std::vector<std::string> saved = Lines(session_.Files().SavedSetCheck());
  EXPECT_EQ(saved, Lines(session_.Files().CheckAll()));
  ASSERT_EQ(session_.Files().SavedSetCheck().size(), 3u);
  EXPECT_EQ(session_.Files().SavedSetCheck()[2].name, "B");
  EXPECT_NE(std::find_if(saved.begin(), saved.end(),
                         [](const std::string& l) { return l.rfind(kFindingNoTime, 0) == 0; }),
            saved.end());

  // B cannot be stored: the set is saved with B from memory, and so is checked.
  session_.EditedCave().CaveTime = 50;
  files_.steps = 0;
  files_.fail_at = 0;
  ASSERT_TRUE(session_.Files().Save());
  files_.fail_at = -1;
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(Lines(session_.Files().SavedSetCheck()), Lines(session_.Files().CheckAll()));
  EXPECT_NE(Lines(session_.Files().SavedSetCheck()), saved);
}

}  // namespace
}  // namespace cave
