/*
 * Tests CaveStore, which writes a cave into a slot's file under a Temporary folder and reads it
 * back, reporting labels, list texts, grid size and progress to a RecordingPort. The fixture makes
 * a fresh base folder with that Temporary subfolder, resets the slot table and builds the default
 * cave for each test. Damaged slot files go through the port's yes or no answer, and file errors
 * come out as FileError naming the path.
 */
#include "core/cave_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

using testing::RecordingPort;
using testing::TempDir;

class CaveStoreTest : public ::testing::Test {
 protected:
  // store_ takes dir_ and port_, which are declared before it and so already exist; the Temporary
  // folder must be there before any EncodeLevel writes.
  CaveStoreTest() : store_(dir_.base(), port_) {
    std::filesystem::create_directory(dir_.path() / "Temporary");
    store_.Slots().ResetSlots();
    CreateDefaultCave(cave_, port_);
  }

  Bytes FileOf(std::uint8_t slot) { return ReadWholeFile(store_.SlotFilePath(slot)); }

  TempDir dir_;
  RecordingPort port_;
  CaveStore store_;
  TACave cave_;
};

TEST_F(CaveStoreTest, SlotFilesLieInTheTemporaryFolder) {
  // The slot number is written in decimal with no padding.
  EXPECT_EQ(SlotFilePath("/opt/caves/", 0), "/opt/caves/Temporary/0.cav");
  EXPECT_EQ(SlotFilePath("/opt/caves/", 17), "/opt/caves/Temporary/17.cav");
}

TEST_F(CaveStoreTest, StoringTheDefaultCaveWrites1842BytesAndTheLabels) {
  store_.EncodeLevel(cave_, 0);
  EXPECT_EQ(FileOf(0), testing::ReadFixture("default_record.bin"));
  // The maximum is the cave's MaxY, as with the record writer's row reports.
  EXPECT_EQ(port_.status, (StoreStatus{0, 0, 1842}));
  EXPECT_EQ(port_.progress_max, 255);
}

TEST_F(CaveStoreTest, TheLabelsDescribeTheSelectedPosition) {
  store_.Slots().AllocateSlot(1);
  store_.Slots().AllocateSlot(2);
  store_.Slots().MoveSlotEntry(2, 0, 3);  // positions now hold slots 2, 0, 1
  port_.selected = 0;
  // Encoding at position 2 writes slot 1's file, yet the labels follow port_.selected, position 0,
  // which holds slot 2.
  store_.EncodeLevel(cave_, 2);
  EXPECT_TRUE(std::filesystem::exists(store_.SlotFilePath(1)));
  ASSERT_TRUE(port_.status.has_value());
  EXPECT_EQ(port_.status->list_position, 0);
  EXPECT_EQ(port_.status->slot, 2);
}

TEST_F(CaveStoreTest, TheModesPutIntoTheCaveGoIntoTheStoredCave) {
  // PutModes sets CounterMode and CaveKind, which the record stores at bytes 5 and 6.
  PutModes(cave_, {1, 2});
  store_.EncodeLevel(cave_, 0);
  const Bytes record = FileOf(0);
  EXPECT_EQ(record[5], 1);
  EXPECT_EQ(record[6], 2);
  EXPECT_EQ(cave_.CounterMode, 1);
  // A mode not given leaves the field as it was.
  cave_.CounterMode = 0;
  PutModes(cave_, {});
  store_.EncodeLevel(cave_, 0);
  EXPECT_EQ(FileOf(0)[5], 0);
  EXPECT_EQ(FileOf(0)[6], 2);
}

// In these cases counter mode 2, cave kind 3 and 255 for both name no choice and show as none.
// PutModes writes back only the shown modes, so the 7 and 9 survive wherever nothing is shown.
TEST(CaveModesTest, AValueThatNamesNoChoiceShowsNoneAndIsKept) {
  struct Case {
    std::uint8_t counter_mode, cave_kind;
    CaveModes shown;
  };
  for (const Case& c : {Case{0, 0, {0, 0}}, Case{1, 2, {1, 2}}, Case{2, 1, {std::nullopt, 1}},
                        Case{0, 3, {0, std::nullopt}}, Case{255, 255, {}}}) {
    TACave cave;
    cave.CounterMode = c.counter_mode;
    cave.CaveKind = c.cave_kind;
    EXPECT_EQ(ModesOf(cave), c.shown) << int{c.counter_mode} << " " << int{c.cave_kind};
    TACave other;
    other.CounterMode = 7;
    other.CaveKind = 9;
    PutModes(other, ModesOf(cave));
    EXPECT_EQ(other.CounterMode, c.shown.counter_mode ? c.counter_mode : 7);
    EXPECT_EQ(other.CaveKind, c.shown.cave_kind ? c.cave_kind : 9);
  }
}

TEST_F(CaveStoreTest, RoundTripShowsTheCaveAndRecounts) {
  TACave small = testing::MakeRandomCave(19, 19, 5);
  small.Cell(3, 3) = kGem;
  small.Cell(4, 3) = kStone;
  store_.EncodeLevel(small, 0);

  TACave big = testing::MakeRandomCave(255, 255, 6);
  const TACave big_copy = big;
  // The port reports 20 columns and rows because MakeRandomCave(19, 19) gives MaxX and MaxY of 19.
  // The gem and stone counts must match a fresh recount of the written cave, not the big cave's.
  const DecodeOutcome outcome = store_.DecodeLevel(big, 0);
  EXPECT_EQ(outcome, DecodeOutcome::kLoaded);
  EXPECT_EQ(big.Name, small.Name);
  EXPECT_EQ(big.Cell(3, 3), kGem);
  RecountTiles(small);
  EXPECT_EQ(big.GemCount, small.GemCount);
  EXPECT_EQ(big.StoneCount, small.StoneCount);
  // Cells beyond the decoded rectangle keep what the earlier cave left there.
  EXPECT_EQ(big.Cell(20, 5), big_copy.Cell(20, 5));
  EXPECT_EQ(big.Cell(5, 200), big_copy.Cell(5, 200));
  EXPECT_EQ(port_.grid_columns, 20);
  EXPECT_EQ(port_.grid_rows, 20);
  ASSERT_FALSE(port_.list_texts.empty());
  EXPECT_EQ(port_.list_texts.back(), std::make_pair(0, small.Name));
  EXPECT_EQ(port_.refreshes, 1);
  EXPECT_EQ(port_.damaged_questions, 0);
}

TEST_F(CaveStoreTest, DamagedFileAnsweredNoChangesNothing) {
  const Bytes damaged = {'J', 'U', 'N', 'K', '!', 1, 2, 3};
  WriteWholeFile(store_.SlotFilePath(0), damaged);
  TACave mine = testing::MakeRandomCave(30, 10, 3);
  const TACave before = mine;
  port_.answer_yes = false;
  // Status is preset to {7, 7, 7} so the test can tell that nothing was reported after a no
  // answer.
  port_.status = StoreStatus{7, 7, 7};
  EXPECT_EQ(store_.DecodeLevel(mine, 0), DecodeOutcome::kDeclined);
  EXPECT_EQ(port_.damaged_questions, 1);
  EXPECT_EQ(mine.Name, before.Name);
  EXPECT_EQ(mine.Cells, before.Cells);
  EXPECT_EQ(port_.grid_columns, 256);  // still as CreateDefaultCave left it in the fixture
  EXPECT_TRUE(port_.list_texts.empty());
  EXPECT_EQ(port_.status, (StoreStatus{7, 7, 7}));
  EXPECT_EQ(FileOf(0), damaged);
}

TEST_F(CaveStoreTest, DamagedFileAnsweredYesStoresTheDefaultCave) {
  Bytes short_header = testing::ReadFixture("default_record.bin");
  short_header.resize(30);  // the magic is right, the header stops in the numbers
  WriteWholeFile(store_.SlotFilePath(0), short_header);
  TACave mine = testing::MakeRandomCave(30, 10, 3);
  mine.GemCount = 5;
  // The panel shows Generic and Survivor: the default cave stored in its place takes them.
  EXPECT_EQ(store_.DecodeLevel(mine, 0, {1, 2}), DecodeOutcome::kReplacedByDefault);

  Bytes expected = testing::ReadFixture("default_record.bin");
  expected[5] = 1;  // the modes kept were taken into the stored cave
  expected[6] = 2;
  EXPECT_EQ(FileOf(0), expected);
  EXPECT_EQ(mine.Name, "Default");
  // GemCount drops from the preset 5 to 0, so the counts were not kept from the earlier cave.
  EXPECT_EQ(mine.GemCount, 0);
  EXPECT_EQ(port_.list_texts.back(), std::make_pair(0, std::string("Default")));
  ASSERT_TRUE(port_.status.has_value());
  EXPECT_EQ(port_.status->record_size, 1842u);
}

TEST_F(CaveStoreTest, FileErrorsNameThePath) {
  const std::string missing = store_.SlotFilePath(7);
  // Position 1 is pointed at slot 7, whose file was never written.
  store_.Slots().AssignSlot(1, 7);
  try {
    store_.DecodeLevel(cave_, 1);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
  }

  // Removing the folder makes the slot file impossible to create.
  std::filesystem::remove_all(dir_.path() / "Temporary");
  try {
    store_.EncodeLevel(cave_, 0);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + store_.SlotFilePath(0));
  }
}

}  // namespace
}  // namespace cave
