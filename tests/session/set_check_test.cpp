// The check window's list: every cave of the set, with what cavetool check says of it.
#include "session/set_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "exchange/cave_set_file.h"
#include "tests/cli/clean_cave.h"
#include "tests/support/fixtures.h"
#include "tools/cavetool/file_check.h"

namespace cave {
namespace {

using testing::CleanCave;

using testing::RecordOf;

// A finding as one line, in the words cavetool check uses for a cave of a file, with its
// kind. Names only a cave cavetool names: one it could read.
std::string Line(int position, const std::string& name, const Finding& f) {
  const bool named = f.kind != kFindingUnsound;
  return f.kind + " " + cavetool::FindingLine("set.cav", {position, named, name, f});
}

// cavetool check reports the problems of the bytes with the byte offset in the file, where
// the window has the record alone: the offset is left out of the comparison.
std::string WithoutOffset(std::string message) {
  const std::string prefix = "byte ";
  if (message.compare(0, prefix.size(), prefix) != 0) return message;
  const std::size_t colon = message.find(": ");
  EXPECT_NE(colon, std::string::npos) << message;
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

TEST(SetCheck, ListsWhatCavetoolCheckReportsForTheSetFile) {
  struct Case {
    const char* name;
    std::function<Bytes()> record;
    std::vector<std::string> kinds;  // what the check must find, in order
  };
  const auto spoiled = [](const char* name, std::function<void(TACave&)> change) {
    return [name, change] {
      TACave c = CleanCave();
      c.Name = name;
      change(c);
      return RecordOf(c);
    };
  };
  const Case cases[] = {
      {"Clean", spoiled("Clean", [](TACave&) {}), {}},
      {"No start",
       spoiled("No start", [](TACave& c) { c.Cell(1, 1) = kSpace; }),
       {kFindingMissingTile, kFindingPositionMismatch}},
      {"Few gems", spoiled("Few gems", [](TACave& c) { c.P1ReqDias = 5; }), {kFindingTooFewGems}},
      {"Gap", spoiled("Gap", [](TACave& c) { c.Cell(5, 2) = kSpace; }), {kFindingOpenBorder}},
      {"Bad magic",
       [] {
         Bytes r = RecordOf(CleanCave());
         r[4] = '!';
         return r;
       },
       {kFindingUnsound}},
      {"Cut header",
       [] {
         Bytes r = RecordOf(CleanCave());
         r.resize(20);
         return r;
       },
       {kFindingUnsound}},
      {"Also clean", spoiled("Also clean", [](TACave&) {}), {}},
  };
  std::vector<Bytes> records;
  for (const Case& c : cases) records.push_back(c.record());

  const std::vector<CaveWarnings> caves = CheckSet(records);
  ASSERT_EQ(caves.size(), std::size(cases));
  std::vector<std::string> window;
  for (std::size_t i = 0; i < caves.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(caves[i].position, static_cast<int>(i));
    EXPECT_EQ(caves[i].name, RecordListText(records[i]));
    std::vector<std::string> kinds;
    for (const Finding& f : caves[i].findings) {
      kinds.push_back(f.kind);
      window.push_back(Line(caves[i].position, caves[i].name, f));
    }
    EXPECT_EQ(kinds, cases[i].kinds);
  }
  EXPECT_EQ(caves[4].findings.at(0).message, "the record does not begin with \"QN2C:\"");
  EXPECT_EQ(caves[5].findings.at(0).message, "the record ends before its grid section");

  const Bytes set = *BuildCaveSet(records).bytes;
  cavetool::FileFindings file =
      cavetool::CheckFileBytes(set, std::numeric_limits<std::size_t>::max());
  // cavetool lists the problems of the bytes before the slips; a damaged record has no
  // slips, so in list order both are the same list.
  std::stable_sort(file.kept.begin(), file.kept.end(),
                   [](const auto& a, const auto& b) { return a.cave < b.cave; });
  std::vector<std::string> tool;
  for (cavetool::FileFinding& f : file.kept) {
    f.finding.message = WithoutOffset(f.finding.message);
    tool.push_back(f.finding.kind + " " + cavetool::FindingLine("set.cav", f));
  }
  EXPECT_EQ(window, tool);
}

// The cave being edited may differ from its temporary file: the check sees the edits and
// counts its tiles anew, on a copy.
TEST(SetCheck, ChecksTheCaveInMemoryAsItIsInMemory) {
  TACave stored = CleanCave();
  stored.Name = "Stored";
  TACave edited = stored;
  edited.Name = "Edited";
  edited.Cell(1, 2) = kSpace;  // one of the two gems each player needs; counts left as they were
  edited.Cell(0, 3) = kSpace;
  const std::int32_t stale_gems = edited.GemCount;

  struct Case {
    const char* what;
    Bytes record_at_one;
  };
  const Case cases[] = {
      {"its file holds the clean cave", RecordOf(stored)},
      {"its file is damaged", Bytes{'Q', 'N'}},
      {"its file is not read", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Bytes> records = {RecordOf(CleanCave()), c.record_at_one};
    const CaveInMemory current{1, edited};
    const std::vector<CaveWarnings> caves = CheckSet(records, &current);
    ASSERT_EQ(caves.size(), 2u);
    EXPECT_TRUE(caves[0].findings.empty());
    EXPECT_EQ(caves[1].position, 1);
    EXPECT_EQ(caves[1].name, "Edited");
    std::vector<std::string> got;
    for (const Finding& f : caves[1].findings) got.push_back(f.kind + " " + f.message);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "too-few-gems player 1 must collect 2 gems, but the cave holds only 1",
                       "too-few-gems player 2 must collect 2 gems, but the cave holds only 1",
                       "open-border 1 cell of the outer ring is not tile 2 (Iron wall): (0, 3) "
                       "tile 0 (Space)"}));
    EXPECT_EQ(edited.GemCount, stale_gems);
  }

  // A position beyond the list is no cave of it: the records alone are checked.
  const std::vector<Bytes> records = {RecordOf(stored)};
  const CaveInMemory beyond{1, edited};
  const std::vector<CaveWarnings> caves = CheckSet(records, &beyond);
  ASSERT_EQ(caves.size(), 1u);
  EXPECT_EQ(caves[0].name, "Stored");
  EXPECT_TRUE(caves[0].findings.empty());
}

TEST(SetCheck, SummaryCountsFindingsAndTheCavesThatHaveThem) {
  const Finding slip{kFindingNoTime, "the cave time is 0"};
  struct Case {
    std::vector<std::size_t> findings_per_cave;
    const char* summary;
  };
  const Case cases[] = {
      {{}, "Check (F7): no warnings"},
      {{0, 0, 0}, "Check (F7): no warnings"},
      {{0, 1}, "Check (F7): 1 warning in 1 cave"},
      {{2}, "Check (F7): 2 warnings in 1 cave"},
      {{1, 0, 1}, "Check (F7): 2 warnings in 2 caves"},
      {{3, 0, 1, 2}, "Check (F7): 6 warnings in 3 caves"},
  };
  for (const Case& c : cases) {
    std::vector<CaveWarnings> caves;
    for (std::size_t n : c.findings_per_cave) {
      caves.push_back({static_cast<int>(caves.size()), "Cave", std::vector<Finding>(n, slip)});
    }
    EXPECT_EQ(CheckSummary(caves), c.summary);
  }
}

TEST(SavedNote, NamesTheFileThenTheCheck) {
  std::vector<CaveWarnings> caves(3);
  EXPECT_EQ(SavedNote("/home/ann/caves/twins.cav", caves),
            "Saved twins.cav \u00b7 Check (F7): no warnings");
  caves[1].findings.push_back({kFindingNoTime, "the cave time is 0"});
  EXPECT_EQ(SavedNote("twins.cav", caves),
            "Saved twins.cav \u00b7 Check (F7): 1 warning in 1 cave");
}

}  // namespace
}  // namespace cave
