// What cavetool writes on standard output, as a user runs it: a report that stays short
// however damaged the file, and a failure when the output cannot be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/cave_record.h"
#include "core/file_io.h"
#include "exchange/cave_set_file.h"
#include "tests/cli/clean_cave.h"
#include "tests/cli/run_tool.h"
#include "tests/cli/tool_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

using testing::RunCavetool;

using OutputTest = testing::ToolFileTest;
using testing::Lines;

// The header of a version-1 cave: "1B", a score of 0, an empty name, a cave of one cell
// (MaxX = MaxY = 0), a time of 100 and every position at (0, 0). Its grid begins at byte 34.
Bytes Version1Header() {
  Bytes header = {'1', 'B', 32, 13, 0, 33, 33};
  for (const char* field : {"100", "000", "000", "000", "000", "000"}) {
    header.insert(header.end(), field, field + 3);
  }
  header.insert(header.end(), 8, 32);
  header.push_back(0);
  return header;
}

// Grid bytes of a version-1 file, which stores codes and counts 32 above their values.
constexpr std::uint8_t kNoTile = 200 + 32;  // version-1 code 200 names no tile
constexpr std::uint8_t kCount255 = 31;      // 255 + 32, modulo 256

// A version-1 grid of runs of 255 cells, three bytes each, every cell a code that names no
// tile: the most problems a file of its size can hold. validate reports each cell, and one
// problem more for the cells beyond the cave's one. check then adds the slips of the cave.
TEST_F(OutputTest, AHugeGarbageGridReportsItsFirst100ProblemsAndCountsTheRest) {
  constexpr std::size_t kSize = std::size_t{16} << 20;
  Bytes huge = Version1Header();
  ASSERT_EQ(huge.size(), 34u);
  huge.reserve(kSize);
  std::uint64_t runs = 0;
  while (huge.size() + 3 <= kSize) {
    huge.insert(huge.end(), {kRunMarker, kNoTile, kCount255});
    ++runs;
  }
  huge.resize(kSize, kSkipByte);  // bytes that hold no cell
  const std::string big = Write("garbage.cav", huge);
  Bytes one_cell = Version1Header();
  one_cell.push_back(kNoTile);
  const std::string small = Write("one-cell.cav", one_cell);

  const std::uint64_t problems = runs * 255 + 1;
  const std::string first =
      ": cave 0: byte 34: version-1 code 200 names no tile; the import "
      "makes it Space";

  // Each file has its own limit: the small file's one problem follows the count.
  const auto validate = RunCavetool({"validate", big, small});
  EXPECT_EQ(validate.status, 1);
  EXPECT_EQ(validate.err, "");
  const auto lines = Lines(validate.out);
  ASSERT_EQ(lines.size(), 102u) << validate.out.substr(0, 2000);
  for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(lines[i], big + first) << "line " << i;
  EXPECT_EQ(lines[100], big + ": \u2026 and " + std::to_string(problems - 100) + " more");
  EXPECT_EQ(lines[101], small + first);

  // The cave has the same slips in both files; the small file lists them all.
  const auto small_check = RunCavetool({"check", small});
  const auto small_lines = Lines(small_check.out);
  ASSERT_EQ(small_check.status, 1);
  ASSERT_GE(small_lines.size(), 2u) << small_check.out;
  EXPECT_EQ(small_lines[0], small + first);
  const std::uint64_t findings = problems + small_lines.size() - 1;

  const auto check = RunCavetool({"check", big});
  EXPECT_EQ(check.status, 1);
  const auto check_lines = Lines(check.out);
  ASSERT_EQ(check_lines.size(), 101u) << check.out.substr(0, 2000);
  for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(check_lines[i], big + first) << "line " << i;
  const std::string more = "\u2026 and " + std::to_string(findings - 100) + " more";
  EXPECT_EQ(check_lines[100], big + ": " + more);

  const auto json = RunCavetool({"check", big, "--json"});
  EXPECT_EQ(json.status, 1);
  const auto array = nlohmann::json::parse(json.out);
  ASSERT_TRUE(array.is_array());
  ASSERT_EQ(array.size(), 101u);
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_EQ(array[i]["kind"], "unsound") << "object " << i;
    EXPECT_EQ(array[i]["message"],
              "byte 34: version-1 code 200 names no tile; the import makes it Space");
  }
  const nlohmann::json last = {{"file", big},     {"cave", nullptr},       {"name", nullptr},
                               {"x", nullptr},    {"y", nullptr},          {"kind", "more"},
                               {"message", more}, {"more", findings - 100}};
  EXPECT_EQ(array[100], last);
}

// A full disk must not pass for success: `cavetool dump set.cav > copy.json && rm set.cav`
// would lose the set.
TEST_F(OutputTest, AnOutputThatCannotBeWrittenFailsWithTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string small = WriteSet("small.cav", {testing::CleanCave()});
  // Its JSON is megabytes, so writes fail while the command runs, not only at its end.
  const std::string large = WriteSet(
      "large.cav", {testing::MakeRandomCave(255, 254, 7), testing::MakeRandomCave(255, 254, 8)});
  TACave slips = testing::CleanCave();
  slips.CaveTime = 0;
  const std::string with_slips = WriteSet("slips.cav", {slips});
  const std::string unsound = Write("unsound.cav", Bytes{'h', 'i'});

  const std::string message =
      std::string("cavetool: cannot write the output: ") + std::strerror(ENOSPC) + "\n";
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"dump", small}, 1},
      {{"dump", large}, 1},
      {{"dump", large, "--cave", "1"}, 1},
      {{"info", small, large}, 1},
      {{"validate", unsound}, 1},
      {{"check", with_slips}, 1},
      {{"check", with_slips, "--json"}, 1},
      {{"fairness", large}, 1},
      {{"fairness", large, "--json"}, 1},
      {{"--help"}, 1},
      {{"dump", "--help"}, 1},
      // diff, like diff(1), keeps 1 for "they differ" and is 2 for any trouble.
      {{"diff", small, large}, 2},
  };
  for (const auto& [args, status] : cases) {
    const auto run = testing::RunCavetoolWritingTo(args, "/dev/full");
    EXPECT_EQ(run.status, status) << ::testing::PrintToString(args);
    EXPECT_EQ(run.err, message) << ::testing::PrintToString(args);
  }
  // With nothing to write, nothing can fail.
  const auto sound = testing::RunCavetoolWritingTo({"validate", small}, "/dev/full");
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.err, "");
}

}  // namespace
}  // namespace cave
