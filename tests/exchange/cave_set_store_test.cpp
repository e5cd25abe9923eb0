/*
 * Tests saving the caves of a CaveStore as one set file, and loading a set file back into the
 * store and the visible list. The fixture builds a store over a temporary folder, with a recording
 * port and a FailingFiles port that can refuse a chosen file step. StoreCaves encodes caves into
 * slots whose order differs from the list order, so the tests show that saving follows list order
 * and that loading renumbers the slots. Failing loads and saves must leave the list, the slot
 * table, the current index, the temporary files and any earlier set file as they were.
 */
#include "exchange/cave_set_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "core/file_io.h"
#include "tests/support/failing_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::MakeRandomCave;
using testing::RecordingPort;
using testing::TempDir;

// Stands in for the on-screen list and keeps each appended text, so a test can compare what a load
// put there.
class FakeList : public CaveListPort {
 public:
  void ClearList() override { texts.clear(); }
  void AppendListEntry(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class CaveSetStoreTest : public ::testing::Test {
 protected:
  CaveSetStoreTest() : store_(dir_.base(), port_, files_) {
    // The store's slot files live in Temporary and the set files in Output; both folders must
    // exist before any cave is encoded or saved.
    fs::create_directory(dir_.path() / "Temporary");
    fs::create_directory(dir_.path() / "Output");
  }

  // Stores caves at list positions 0..n-1 whose slots run out of order: 0, 3, 1, 2, ...
  std::vector<TACave> StoreCaves(int n) {
    std::vector<TACave> caves;
    SlotTable& slots = store_.Slots();
    slots.ClearSlots();
    for (int i = 0; i < n; ++i) slots.AllocateSlot(i);
    // Only with four or more caves is there a position 3 to move, so smaller sets keep slot i at
    // position i.
    if (n >= 4) slots.MoveSlotEntry(3, 1, n);
    for (int i = 0; i < n; ++i) {
      caves.push_back(MakeRandomCave(10 + i, 5 + 2 * i, static_cast<unsigned>(40 + i)));
      caves.back().Name = "Cave number " + std::to_string(i);
      // The cave is encoded into the temporary file of the slot at list position i, so with four
      // caves slot 3's file holds position 1's cave.
      store_.EncodeLevel(caves.back(), i);
      // The list is filled by hand to match what a load would show, because StoreCaves does not go
      // through LoadCaveSet.
      list_.texts.push_back(caves.back().Name);
    }
    return caves;
  }

  std::string SetPath(const std::string& name = "set.cav") {
    return (dir_.path() / "Output" / name).string();
  }

  // Raw bytes of one slot's temporary file, which are the record that a save copies into the set.
  Bytes TempFileOf(int slot) {
    return ReadWholeFile(store_.SlotFilePath(static_cast<std::uint8_t>(slot)));
  }

  // Members are initialized in declaration order, and store_ is built from dir_, port_ and files_,
  // so those three must stay declared before it.
  TempDir dir_;
  RecordingPort port_;
  testing::FailingFiles files_;
  CaveStore store_;
  FakeList list_;
};

TEST_F(CaveSetStoreTest, SaveThenLoadGivesTheSameCavesInListOrder) {
  const std::vector<TACave> caves = StoreCaves(5);
  // This confirms the slots are out of order, so a save that followed slot order would produce a
  // different file.
  ASSERT_EQ(store_.Slots()[1], 3);
  std::vector<Bytes> records;
  // Records are collected by list position through the slot table, which is the order the saved
  // file must follow.
  for (int i = 0; i < 5; ++i) records.push_back(TempFileOf(store_.Slots()[i]));

  port_.progress_values.clear();
  const SaveResult saved = SaveCaveSet(store_, 5, SetPath(), port_);
  ASSERT_TRUE(saved.saved) << saved.message;
  EXPECT_EQ(ReadWholeFile(SetPath()), *BuildCaveSet(records).bytes);
  // The gauge moves with every cave copied and is full when the last one is.
  EXPECT_EQ(port_.progress_max, 5);
  EXPECT_EQ(port_.progress_values, (std::vector<int>{1, 2, 3, 4, 5}));

  store_.SetCurrentIndex(4);
  // Any text left in the list must be cleared by the load, not added to.
  list_.texts = {"something else"};
  port_.progress_values.clear();
  const LoadResult loaded = LoadCaveSet(SetPath(), store_, list_, port_);
  ASSERT_EQ(loaded.status, LoadStatus::kLoaded);
  EXPECT_EQ(port_.progress_values, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(loaded.count, 5);
  // Making position 0 current is left to the caller, once it has the caves to show.
  EXPECT_EQ(store_.CurrentIndex(), 4);
  for (int i = 0; i < 5; ++i) {
    // After a load, position i uses slot i whatever the slot order was before.
    EXPECT_EQ(store_.Slots()[i], i);
    EXPECT_EQ(TempFileOf(i), records[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list_.texts[static_cast<std::size_t>(i)], caves[static_cast<std::size_t>(i)].Name);
  }
  // Only five positions are filled; position 5 has no slot and is not marked used.
  EXPECT_EQ(store_.Slots()[5], kNoSlot);
  EXPECT_FALSE(store_.Slots().SlotUsed(5));
  EXPECT_EQ(port_.progress_max, 5);

  TACave first;
  EXPECT_EQ(store_.DecodeLevel(first, 0), DecodeOutcome::kLoaded);
  EXPECT_EQ(first.Name, "Cave number 0");
}

TEST_F(CaveSetStoreTest, SavingOverAFileReplacesItWhole) {
  StoreCaves(1);
  // The old file is longer than the new set, so the size check shows no old tail survives the
  // save.
  WriteWholeFile(SetPath(), Bytes(5000, 7));
  ASSERT_TRUE(SaveCaveSet(store_, 1, SetPath(), port_).saved);
  const Bytes file = ReadWholeFile(SetPath());
  EXPECT_EQ(file.size(), 5 + 2 + TempFileOf(0).size());
  EXPECT_EQ(file[4], 1);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "Output"), fs::directory_iterator()),
            1);
}

TEST_F(CaveSetStoreTest, SaveRefusesACaveTooLargeForTheFile) {
  StoreCaves(2);
  // Every cell is filled in an alternating pattern, so this cave's encoded record is too long for
  // the set file.
  TACave huge = MakeRandomCave(255, 255, 77);
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) huge.Cell(x, y) = static_cast<TileCode>((x + y) % 2);
  }
  huge.Name = "Chessboard";
  store_.EncodeLevel(huge, 1);
  WriteWholeFile(SetPath(), Bytes{'o', 'l', 'd'});
  const SaveResult saved = SaveCaveSet(store_, 2, SetPath(), port_);
  EXPECT_FALSE(saved.saved);
  EXPECT_NE(saved.message.find("Cave 1 \"Chessboard\""), std::string::npos) << saved.message;
  // A refused save leaves the earlier file byte for byte.
  EXPECT_EQ(ReadWholeFile(SetPath()), (Bytes{'o', 'l', 'd'}));
}

TEST_F(CaveSetStoreTest, SaveThatFailsLeavesTheEarlierFileWhole) {
  StoreCaves(3);
  const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  WriteWholeFile(SetPath(), earlier);

  // A temporary file that cannot be read.
  fs::remove(store_.SlotFilePath(store_.Slots()[2]));
  EXPECT_THROW(SaveCaveSet(store_, 3, SetPath(), port_), FileError);
  EXPECT_EQ(ReadWholeFile(SetPath()), earlier);
}

TEST_F(CaveSetStoreTest, SaveThatFailsWhileWritingLeavesTheEarlierFileWhole) {
  StoreCaves(3);
  const Bytes earlier(20, 'e');
  WriteWholeFile(SetPath(), earlier);
  const std::size_t set_size =
      BuildCaveSet({TempFileOf(0), TempFileOf(1), TempFileOf(2)}).bytes->size();
  // The file system refuses to let any file grow past half the set.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit is lowered, to half the set's size, so the save fails part-way through
  // writing.
  small.rlim_cur = set_size / 2;
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(SaveCaveSet(store_, 3, SetPath(), port_), FileError);
  // The limit is put back before the following checks, which write nothing but must not be left
  // under it.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(ReadWholeFile(SetPath()), earlier);
  // The single entry in Output is the earlier file, so no partly written file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "Output"), fs::directory_iterator()),
            1);
}

TEST_F(CaveSetStoreTest, ASetThatCannotBeLoadedChangesNothing) {
  StoreCaves(4);
  std::vector<Bytes> temp_files;
  // Only slots 0 to 2 are captured, and a failed load must leave each of their files unchanged.
  for (int s = 0; s < 3; ++s) temp_files.push_back(TempFileOf(s));
  const std::vector<std::string> texts = list_.texts;
  store_.SetCurrentIndex(2);

  const Bytes good = *BuildCaveSet({TempFileOf(0), TempFileOf(1)}).bytes;
  WriteWholeFile(SetPath("v1.cav"), Bytes{'1', 'A', '$', 'x', 13});
  WriteWholeFile(SetPath("cut.cav"), Bytes(good.begin(), good.end() - 10));
  // This file has the right leading bytes but a count of 0, which is treated as damage and not as
  // "not a set".
  WriteWholeFile(SetPath("none.cav"), Bytes{'Q', 'N', 'C', 'S', 0});
  const std::tuple<std::string, LoadStatus, std::string> cases[] = {
      {SetPath("missing.cav"), LoadStatus::kInvalidFileName, "Invalid File Name"},
      {(dir_.path() / "Output").string(), LoadStatus::kInvalidFileName, "Invalid File Name"},
      {SetPath("v1.cav"), LoadStatus::kNotASet, "It is Not a Quarrion 2 Cave Set"},
      {SetPath("cut.cav"), LoadStatus::kDamaged, ""},
      {SetPath("none.cav"), LoadStatus::kDamaged, ""},
  };
  for (const auto& [path, status, message] : cases) {
    const LoadResult r = LoadCaveSet(path, store_, list_, port_);
    EXPECT_EQ(r.status, status) << path;
    if (!message.empty()) {
      EXPECT_EQ(r.message, message);
    }
    if (status == LoadStatus::kDamaged) {
      EXPECT_NE(r.message.find("damaged"), std::string::npos);
    }
    EXPECT_EQ(list_.texts, texts);
    EXPECT_EQ(store_.CurrentIndex(), 2);
    // The out-of-order slot table from StoreCaves must survive every refused load.
    EXPECT_EQ(store_.Slots()[1], 3);
    EXPECT_EQ(store_.Slots()[4], kNoSlot);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(TempFileOf(s), temp_files[static_cast<std::size_t>(s)]);
  }
}

TEST_F(CaveSetStoreTest, ALoadThatCannotWriteATemporaryFileChangesNothing) {
  // The open set: positions 0, 1 in slots 0, 1, and an old file of slot 3 beside them.
  StoreCaves(2);
  const std::string folder = (dir_.path() / "Temporary").string();
  // A stray old file for slot 3 sits beside the open set; a successful load must replace it.
  WriteWholeFile(store_.SlotFilePath(3), Bytes{'o', 'l', 'd'});
  std::vector<Bytes> records;
  for (int i = 0; i < 4; ++i) {
    TACave cave = MakeRandomCave(12, 9, static_cast<unsigned>(70 + i));
    // emplace_back gives WriteCaveRecord a new empty record to fill.
    WriteCaveRecord(cave, records.emplace_back(), port_);
  }
  WriteWholeFile(SetPath(), *BuildCaveSet(records).bytes);
  const SlotTable slots = store_.Slots();
  const std::vector<std::string> texts = list_.texts;
  const auto files = testing::FolderBytes(folder);
  // Four new files, then two renames for each of the three slot files there and one for
  // slot 2's: a failure at any of these steps leaves everything as it was.
  int step = 0;
  for (;; ++step) {
    // files_ is shared by every attempt, so its step counter is reset before each one; otherwise
    // step numbers would run on from the previous load.
    files_.steps = 0;
    files_.fail_at = step;
    const LoadResult loaded = LoadCaveSet(SetPath(), store_, list_, port_);
    if (loaded.status == LoadStatus::kLoaded) break;
    SCOPED_TRACE("failing step " + std::to_string(step));
    EXPECT_EQ(loaded.status, LoadStatus::kNotWritten);
    // rfind with position 0 checks that the message begins with this text, which names the
    // Temporary folder.
    EXPECT_EQ(loaded.message.rfind("The set was not loaded: Cannot create file " + folder, 0), 0u);
    EXPECT_EQ(list_.texts, texts);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(store_.Slots()[p], slots[p]);
    EXPECT_EQ(testing::FolderBytes(folder), files);
  }
  // The first attempt that succeeds is step 11, so eleven failing steps (0 to 10) were each tried
  // and each rolled back.
  EXPECT_EQ(step, 4 + 3 * 2 + 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TempFileOf(i), records[std::size_t(i)]);
  EXPECT_EQ(list_.texts.size(), 4u);
  // Four files remain: the four new slot files, with slot 3's old file replaced and no leftover
  // from the renames.
  EXPECT_EQ(testing::FolderBytes(folder).size(), 4u);  // no new or old file is left
}

TEST_F(CaveSetStoreTest, ListTextIsTheNameFieldUpTo51Bytes) {
  Bytes odd = ReadWholeFile(testing::FixturePath("default_record.bin"));
  odd.erase(odd.begin() + 9, odd.begin() + 17);  // drop "Default" and its terminator
  // The name field now starts with 60 bytes of 'z', more than the 51 the list text keeps.
  odd.insert(odd.begin() + 9, 60, 'z');
  WriteWholeFile(SetPath(), *BuildCaveSet({odd}).bytes);
  ASSERT_EQ(LoadCaveSet(SetPath(), store_, list_, port_).status, LoadStatus::kLoaded);
  EXPECT_EQ(list_.texts, std::vector<std::string>{std::string(51, 'z')});
}

}  // namespace
}  // namespace cave
