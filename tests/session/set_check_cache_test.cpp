// The set's check remembered by each record's bytes: the same bytes give the same findings
// at whatever position, other bytes are checked again, and the cave in memory is checked as
// it stands.
#include "session/set_check_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/file_io.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

bool Has(const CaveWarnings& cave, const std::string& kind) {
  return std::any_of(cave.findings.begin(), cave.findings.end(),
                     [&](const Finding& f) { return f.kind == kind; });
}

TEST(SetCheckCache, FindingsFollowTheRecordsBytesAndTheCaveInMemory) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / "Temporary");
  testing::RecordingPort port;
  CaveStore store(dir.base(), port);
  TACave cave;
  CreateDefaultCave(cave, port);
  cave.Name = "Timed";
  WriteWholeFile(store.SlotFilePath(0), testing::RecordOf(cave));
  WriteWholeFile(store.SlotFilePath(1), Bytes{'j', 'u', 'n', 'k'});
  store.Slots().AssignSlot(0, 0);
  store.Slots().AssignSlot(1, 1);

  SetCheckCache checks;
  std::vector<CaveWarnings> all = checks.CheckAll(store, 2, nullptr);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "Timed");
  EXPECT_FALSE(Has(all[0], kFindingNoTime));
  EXPECT_TRUE(Has(all[1], kFindingUnsound));
  EXPECT_EQ(all[1].position, 1);

  // The cave in memory, with a slip its file does not have, is checked as it stands.
  TACave slip = cave;
  slip.CaveTime = 0;
  const CaveInMemory in_memory{0, slip};
  all = checks.CheckAll(store, 2, &in_memory);
  EXPECT_TRUE(Has(all[0], kFindingNoTime));

  // The same bytes at another position: the same findings, told at that position.
  const Bytes record = testing::RecordOf(slip);
  const CaveWarnings first = checks.Check(5, 3, record);
  const CaveWarnings again = checks.Check(5, 7, record);
  EXPECT_EQ(again.position, 7);
  EXPECT_EQ(again.findings.size(), first.findings.size());
  EXPECT_TRUE(Has(again, kFindingNoTime));
  // Other bytes in that slot are checked again.
  EXPECT_FALSE(Has(checks.Check(5, 7, testing::RecordOf(cave)), kFindingNoTime));
  // The check of the set a Save wrote is kept as it was given.
  checks.SetSaved(all);
  EXPECT_EQ(checks.Saved().size(), 2u);
}

}  // namespace
}  // namespace cave
