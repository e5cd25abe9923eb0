// The first problems and findings of a file are kept in full, the rest only counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "exchange/cave_set_file.h"
#include "tests/cli/clean_cave.h"
#include "tests/support/fixtures.h"
#include "tools/cavetool/file_check.h"
#include "tools/cavetool/validate.h"

namespace cave {
namespace {

using cavetool::CheckFileBytes;
using cavetool::ValidateFile;
using testing::CleanCave;

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

using testing::RecordOf;

// A set whose first cave has four cells that are no tile and whose second cave has slips.
Bytes DamagedSet() {
  TACave bad_tiles = CleanCave();
  for (int x = 1; x <= 4; ++x) bad_tiles.Cell(x, 1) = 46;
  TACave slips = CleanCave();
  slips.CaveTime = 0;
  slips.P1ReqDias = 9;
  return *BuildCaveSet({RecordOf(bad_tiles), RecordOf(slips)}).bytes;
}

TEST(ProblemLimit, ValidateKeepsTheFirstProblemsAndCountsTheRest) {
  const Bytes set = DamagedSet();
  const auto all = ValidateFile(set, kAll);
  ASSERT_EQ(all.more(), 0u);
  const std::size_t total = all.kept().size();
  ASSERT_GE(total, 4u);
  for (const std::size_t keep : {std::size_t{0}, std::size_t{1}, total - 1, total, total + 1}) {
    SCOPED_TRACE("keep " + std::to_string(keep));
    const auto limited = ValidateFile(set, keep);
    const std::size_t kept = std::min(keep, total);
    ASSERT_EQ(limited.kept().size(), kept);
    EXPECT_EQ(limited.more(), total - kept);
    EXPECT_FALSE(limited.empty());
    for (std::size_t i = 0; i < kept; ++i) {
      EXPECT_EQ(limited.kept()[i].cave, all.kept()[i].cave);
      EXPECT_EQ(limited.kept()[i].offset, all.kept()[i].offset);
      EXPECT_EQ(limited.kept()[i].text, all.kept()[i].text);
    }
  }
  // A sound file has nothing to keep or count, whatever the limit.
  const Bytes sound = *BuildCaveSet({RecordOf(CleanCave())}).bytes;
  EXPECT_TRUE(ValidateFile(sound, 0).empty());
  EXPECT_TRUE(ValidateFile(sound).empty());
}

// check lists the problems of the bytes first and the slips after them; the limit runs
// across both.
TEST(ProblemLimit, CheckKeepsTheFirstFindingsAcrossProblemsAndSlips) {
  const Bytes set = DamagedSet();
  const auto all = CheckFileBytes(set, kAll);
  ASSERT_EQ(all.more, 0u);
  const std::size_t total = all.kept.size();
  const auto first_slip = std::find_if(
      all.kept.begin(), all.kept.end(),
      [](const cavetool::FileFinding& f) { return f.finding.kind != cave::kFindingUnsound; });
  const auto unsound = static_cast<std::size_t>(first_slip - all.kept.begin());
  ASSERT_GE(unsound, 2u);
  ASSERT_GE(total - unsound, 2u);
  for (const std::size_t keep :
       {std::size_t{0}, unsound - 1, unsound, unsound + 1, total - 1, total, total + 1}) {
    SCOPED_TRACE("keep " + std::to_string(keep));
    const auto limited = CheckFileBytes(set, keep);
    const std::size_t kept = std::min(keep, total);
    ASSERT_EQ(limited.kept.size(), kept);
    EXPECT_EQ(limited.more, total - kept);
    EXPECT_FALSE(limited.empty());
    for (std::size_t i = 0; i < kept; ++i) {
      EXPECT_EQ(cavetool::FindingLine("f", limited.kept[i]),
                cavetool::FindingLine("f", all.kept[i]));
      EXPECT_EQ(limited.kept[i].finding.kind, all.kept[i].finding.kind);
    }
  }
}

TEST(ProblemLimit, TheCountOfTheRestReadsTheSameAsLineAndAsJson) {
  EXPECT_EQ(cavetool::MoreLine("a.cav", 1426060371), "a.cav: \u2026 and 1426060371 more");
  const auto json = cavetool::MoreJson("a.cav", 7);
  const nlohmann::ordered_json expected = {
      {"file", "a.cav"},
      {"cave", nullptr},
      {"name", nullptr},
      {"x", nullptr},
      {"y", nullptr},
      {"kind", "more"},
      {"message", "\u2026 and 7 more"},
      {"more", 7},
  };
  EXPECT_EQ(json, expected);
}

}  // namespace
}  // namespace cave
