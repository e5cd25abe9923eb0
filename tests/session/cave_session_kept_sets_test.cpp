// Sets the editor keeps on its own: a set dropped with unsaved work is kept under its time
// and never destroys one kept before, also when the set being loaded is a kept one; a
// recovery file that cannot be read is kept aside with a message that says where.
#include <gtest/gtest.h>

#include "exchange/cave_set_file.h"
#include "tests/session/session_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::CaveSessionTest;

class KeptSetsTest : public CaveSessionTest {
 protected:
  // The names of the first cave of every set kept under its time, oldest first.
  std::vector<std::string> KeptSets() {
    std::vector<std::string> names;
    for (const auto& [file, bytes] : testing::FolderBytes(TemporaryFolder())) {
      if (file.rfind("last-session.2", 0) != 0) continue;
      const SetParse set = ParseCaveSet(bytes);
      EXPECT_FALSE(set.records.empty()) << file;
      if (!set.records.empty()) names.push_back(RecordListText(set.records[0]));
    }
    return names;
  }
  std::string NewestKept() {
    const SetParse set = ParseCaveSet(ReadWholeFile(session_.Files().Recovery().LastSessionPath()));
    return set.records.empty() ? std::string() : RecordListText(set.records[0]);
  }
};

TEST_F(KeptSetsTest, LoadingTheLastSessionKeepsBothSetsAndCountsAsUnsaved) {
  session_.NameLeft("A");
  session_.NewSet();  // A is kept, as an exit after Yes keeps it
  session_.NameLeft("B");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  const Bytes kept_a = ReadWholeFile(session_.Files().Recovery().LastSessionPath());

  dialogs_.answers = {true};
  dialogs_.open_names = {session_.Files().Recovery().LastSessionPath()};
  const int replaced = view_.sets_replaced;
  session_.Files().Load();
  EXPECT_EQ(view_.sets_replaced, replaced + 1);
  EXPECT_EQ(session_.Set().Entries(), std::vector<std::string>{"A"});
  // A is in no set file of the user's: it is unsaved, and its file was never written over.
  EXPECT_TRUE(session_.HasUnsavedChanges());
  EXPECT_EQ(KeptSets(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(NewestKept(), "B");

  session_.Files().KeepLastSession();  // Exit, Yes
  EXPECT_EQ(KeptSets(), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(ReadWholeFile(session_.Files().Recovery().LastSessionPath()), kept_a);
  EXPECT_FALSE(fs::exists(session_.Files().Recovery().RecoveryPath()));
}

TEST_F(KeptSetsTest, ASetLoadedFromElsewhereIsSavedAsBefore) {
  dialogs_.save_names = {OutputPath("set.cav")};
  ASSERT_TRUE(session_.Files().Save());
  dialogs_.open_names = {OutputPath("set.cav")};
  session_.Files().Load();
  EXPECT_FALSE(session_.HasUnsavedChanges());
  // A recovery file loaded by hand is the editor's own, as a kept session is.
  session_.NameLeft("R");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  fs::copy_file(session_.Files().Recovery().RecoveryPath(), TemporaryFolder() + "/copy.cav");
  dialogs_.open_names = {TemporaryFolder() + "/copy.cav"};
  session_.Files().Load();  // Yes: R is kept first
  EXPECT_EQ(session_.Set().Entries(), std::vector<std::string>{"R"});
  EXPECT_TRUE(session_.HasUnsavedChanges());
}

TEST_F(KeptSetsTest, NoToTheRecoveryOfferTwiceKeepsBothSets) {
  for (const char* name : {"First", "Second"}) {
    session_.NameLeft(name);
    ASSERT_EQ(session_.Files().WriteRecovery(), "");
    const Bytes left_by_a_crash = ReadWholeFile(session_.Files().Recovery().RecoveryPath());
    session_.NewSet();  // the next start; New keeps the set too
    WriteWholeFile(session_.Files().Recovery().RecoveryPath(), left_by_a_crash);
    dialogs_.answers = {false};
    session_.Files().OfferRecovery();
    EXPECT_EQ(dialogs_.questions.back(), kRecoverQuestion);
    EXPECT_FALSE(fs::exists(session_.Files().Recovery().RecoveryPath()));
    EXPECT_EQ(ReadWholeFile(session_.Files().Recovery().LastSessionPath()), left_by_a_crash);
  }
  const std::vector<std::string> kept = KeptSets();
  EXPECT_NE(std::find(kept.begin(), kept.end(), "First"), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), "Second"), kept.end());
  EXPECT_EQ(NewestKept(), "Second");
}

TEST_F(KeptSetsTest, TheAutosaveReplacesALinkedRecoveryFileAndLeavesItsTargetAlone) {
  const std::string elsewhere = OutputPath("mine.cav");
  dialogs_.save_names = {elsewhere};
  ASSERT_TRUE(session_.Files().Save());
  const Bytes mine = ReadWholeFile(elsewhere);
  fs::create_symlink(elsewhere, session_.Files().Recovery().RecoveryPath());
  session_.NameLeft("Changed");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  EXPECT_EQ(ReadWholeFile(elsewhere), mine);
  EXPECT_FALSE(fs::is_symlink(session_.Files().Recovery().RecoveryPath()));
  EXPECT_EQ(RecordListText(
                ParseCaveSet(ReadWholeFile(session_.Files().Recovery().RecoveryPath())).records[0]),
            "Changed");
}

TEST_F(KeptSetsTest, TwoDamagedRecoveryFilesAreBothKeptAndTheMessageSaysWhere) {
  const std::vector<Bytes> damaged = {{'Q', 'N', 'C', 'S', 9, 1}, {'n', 'o', 'n', 'e'}};
  for (const Bytes& bytes : damaged) {
    WriteWholeFile(session_.Files().Recovery().RecoveryPath(), bytes);
    dialogs_.answers = {true};
    session_.Files().OfferRecovery();
  }
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(view_.sets_replaced, 1);  // only the start's new set: nothing was loaded
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string& message = dialogs_.messages[i];
    ASSERT_EQ(message.rfind(kDamagedRecoveryMessage, 0), 0u) << message;
    const std::size_t from = std::string(kDamagedRecoveryMessage).size();
    const std::size_t end = message.find(".\n", from);
    ASSERT_NE(end, std::string::npos) << message;
    const std::string kept = message.substr(from, end - from);
    EXPECT_EQ(kept.rfind(TemporaryFolder() + "/recovery-damaged.", 0), 0u) << kept;
    EXPECT_EQ(ReadWholeFile(kept), damaged[i]);
    // Then the reason, as Load gives it.
    EXPECT_GT(message.size(), end + 2) << message;
  }
  EXPECT_NE(dialogs_.messages[0], dialogs_.messages[1]);
  EXPECT_EQ(session_.Set().Entries(), std::vector<std::string>{"Default"});
}

}  // namespace
}  // namespace cave

namespace cave {
namespace {

TEST_F(KeptSetsTest, ARecoveryThatCannotBeWrittenIntoTheCavesFilesIsKept) {
  session_.NameLeft("Crashed");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  const Bytes recovery = ReadWholeFile(session_.Files().Recovery().RecoveryPath());
  session_.NewSet();  // the next start
  WriteWholeFile(session_.Files().Recovery().RecoveryPath(), recovery);
  files_.steps = 0;
  files_.fail_at = 0;  // the disk is full: the first cave's new file cannot be written
  dialogs_.answers = {true};
  session_.Files().OfferRecovery();
  files_.fail_at = -1;
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].find(testing::FailingFiles::kFullDisk), std::string::npos)
      << dialogs_.errors[0];
  EXPECT_EQ(session_.Set().Entries(), std::vector<std::string>{"Default"});
  EXPECT_EQ(ReadWholeFile(session_.Files().Recovery().LastSessionPath()), recovery);
  // An exit with nothing unsaved takes nothing kept.
  session_.Files().KeepLastSession();
  EXPECT_EQ(ReadWholeFile(session_.Files().Recovery().LastSessionPath()), recovery);
  EXPECT_EQ(KeptSets().back(), "Crashed");
}

TEST_F(KeptSetsTest, UndoingBackToTheLastSaveCountsAsSaved) {
  session_.NumberFieldLeft(0, "5");
  dialogs_.save_names = {OutputPath("set.cav"), OutputPath("set.cav")};
  ASSERT_TRUE(session_.Files().Save());
  EXPECT_FALSE(session_.HasUnsavedChanges());
  session_.NameLeft("After");
  EXPECT_TRUE(session_.HasUnsavedChanges());
  ASSERT_TRUE(session_.Undo());
  EXPECT_FALSE(session_.HasUnsavedChanges());
  ASSERT_TRUE(session_.Undo());  // past the Save: the set differs from the file again
  EXPECT_TRUE(session_.HasUnsavedChanges());
  ASSERT_TRUE(session_.Redo());
  EXPECT_FALSE(session_.HasUnsavedChanges());
  // An edit of the field saved last merges into its step, and is still a change.
  session_.NumberFieldLeft(0, "6");
  EXPECT_TRUE(session_.HasUnsavedChanges());
  session_.NumberFieldLeft(0, "5");  // back to the saved value: the merged step is gone
  EXPECT_FALSE(session_.HasUnsavedChanges());
  // A change of the list is no step: undo cannot take it back.
  session_.Add();
  EXPECT_TRUE(session_.HasUnsavedChanges());
  EXPECT_FALSE(session_.Undo());
  EXPECT_TRUE(session_.HasUnsavedChanges());
  // Exit then keeps the set; after a Save and an undo back to it, Exit keeps nothing.
  ASSERT_TRUE(session_.Files().Save());
  session_.NameLeft("Late");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  ASSERT_TRUE(session_.Undo());
  session_.Files().KeepLastSession();
  EXPECT_FALSE(fs::exists(session_.Files().Recovery().RecoveryPath()));
  EXPECT_TRUE(KeptSets().empty());
}

TEST_F(KeptSetsTest, LoadingTheOldestKeptSetPrunesNothingAndIsTheRecoveryFileAtOnce) {
  for (const char* name : {"K1", "K2", "K3", "K4", "K5"}) {
    session_.NameLeft(name);
    session_.NewSet();
  }
  ASSERT_EQ(KeptSets(), (std::vector<std::string>{"K1", "K2", "K3", "K4", "K5"}));
  session_.NameLeft("Work");
  std::string oldest;
  for (const auto& [file, bytes] : testing::FolderBytes(TemporaryFolder()))
    if (oldest.empty() && file.rfind("last-session.2", 0) == 0) oldest = file;
  const std::string oldest_path = TemporaryFolder() + "/" + oldest;
  const Bytes oldest_bytes = ReadWholeFile(oldest_path);

  dialogs_.answers = {true};
  dialogs_.open_names = {oldest_path};
  session_.Files().Load();
  ASSERT_EQ(session_.Set().Entries(), std::vector<std::string>{"K1"});
  // The keep the Load caused pruned nothing: the file loaded is still there, whole, beside
  // the work it replaced.
  EXPECT_EQ(KeptSets(), (std::vector<std::string>{"K1", "K2", "K3", "K4", "K5", "Work"}));
  EXPECT_EQ(ReadWholeFile(oldest_path), oldest_bytes);
  // Before Load returned, the loaded set was the recovery file: a crash now loses nothing.
  const SetParse recovered =
      ParseCaveSet(ReadWholeFile(session_.Files().Recovery().RecoveryPath()));
  ASSERT_EQ(recovered.records.size(), 1u);
  EXPECT_EQ(RecordListText(recovered.records[0]), "K1");

  // The next keep brings the kept sets back to five, the newest.
  session_.NewSet();
  EXPECT_EQ(KeptSets(), (std::vector<std::string>{"K3", "K4", "K5", "Work", "K1"}));
}

TEST_F(KeptSetsTest, AnExitThatCannotKeepTheSetAsksAndNoLeavesEveryFileAsItWas) {
  session_.NameLeft("Saved by autosave");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  session_.NameLeft("Newer");
  const auto before = testing::FolderBytes(TemporaryFolder());
  files_.broken = true;  // the disk is full
  dialogs_.answers = {false};
  EXPECT_FALSE(session_.Files().KeepForExit());
  files_.broken = false;
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0], std::string("The open set could not be kept: ") +
                                       testing::FailingFiles::kFullDisk + ".\n" +
                                       kExitAnywayQuestion);
  EXPECT_EQ(testing::FolderBytes(TemporaryFolder()), before);
  EXPECT_EQ(session_.Set().Cave().Name, "Newer");
  EXPECT_TRUE(session_.HasUnsavedChanges());

  // Once there is room again, the exit keeps the newest work.
  EXPECT_TRUE(session_.Files().KeepForExit());
  EXPECT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(NewestKept(), "Newer");
  EXPECT_FALSE(fs::exists(session_.Files().Recovery().RecoveryPath()));
}

TEST_F(KeptSetsTest, AnExitThatCannotKeepTheSetAndIsToldYesKeepsTheLastAutosave) {
  session_.NameLeft("Saved by autosave");
  ASSERT_EQ(session_.Files().WriteRecovery(), "");
  session_.NameLeft("Newer");
  files_.steps = 0;
  files_.fail_at = 0;
  dialogs_.answers = {true};
  EXPECT_TRUE(session_.Files().KeepForExit());
  files_.fail_at = -1;
  EXPECT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(NewestKept(), "Saved by autosave");
  EXPECT_EQ(KeptSets(), std::vector<std::string>{"Saved by autosave"});
  EXPECT_FALSE(fs::exists(session_.Files().Recovery().RecoveryPath()));
}

}  // namespace
}  // namespace cave
