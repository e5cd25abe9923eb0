// cavetool fairness as a user runs it: the real binary on small sets whose figures are worked
// out by hand below.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/run_tool.h"
#include "tests/cli/tool_files.h"
#include "tests/editor/rows_cave.h"
#include "tests/support/fixtures.h"

namespace cave {
namespace {

using nlohmann::json;
using testing::Lines;
using testing::RunCavetool;

// Column 2 is a wall between the players. Left-right breaks 4 cells, top-bottom 5 (the
// players' tiles on the axis row among them), point 2: (1, 1) wall opposite space at (3, 1),
// (1, 2) gem opposite space at (3, 0). Player 1 reaches (0, 1), (0, 0), (0, 2), (1, 0) and
// (1, 2), three gems; player 2 reaches the six cells of columns 3 and 4, two gems.
TACave Uneven() {
  TACave c = testing::RowsCave({
      {6, 6, 2, 0, 0},
      {22, 2, 2, 0, 23},
      {0, 6, 2, 6, 6},
  });
  c.Name = "Caf\xE9";
  testing::SetStarts(c, 0, 1, 4, 1);
  testing::SetExits(c, 0, 2, 4, 0);
  c.P1ReqDias = 4;
  c.P2ReqDias = 3;
  c.CaveTime = 100;
  return c;
}

// Fair under left-right and point alike (no break), two breaks under top-bottom: the
// players' tiles on the axis row. Each player walks the middle row, a gem at 1 and 2 steps.
TACave Fair() {
  TACave c = testing::RowsCave({
      {2, 2, 2, 2},
      {22, 6, 6, 23},
      {2, 2, 2, 2},
  });
  c.Name = "Fair";
  testing::SetStarts(c, 0, 1, 3, 1);
  testing::SetExits(c, 1, 1, 2, 1);
  c.P1ReqDias = 1;
  c.P2ReqDias = 1;
  c.CaveTime = 100;
  return c;
}

const json kUneven = json::parse(R"json({
  "cave": 0, "name": "Café", "mirror": "point",
  "breaks": [[1, 1, 2, 0], [1, 2, 6, 0]], "break_count": 2,
  "field_breaks": ["req_dias"],
  "sides": {"1": {"0": 1, "2": 2, "6": 3, "22": 1}, "2": {"0": 3, "2": 1, "6": 2, "23": 1}},
  "players": [
    {"player": 1, "start": [0, 1], "reached_cells": 5, "gems_reached": 3, "gems_required": 4,
     "exit_steps": 1, "nearest_gem_steps": 1, "closer_gems": 3, "own_gems": 3},
    {"player": 2, "start": [4, 1], "reached_cells": 6, "gems_reached": 2, "gems_required": 3,
     "exit_steps": 1, "nearest_gem_steps": 1, "closer_gems": 2, "own_gems": 2}],
  "equal_gems": 0,
  "blocking": [2, 3, 7, 18, 19, 35, 37, 39, 40],
  "warnings": ["Player 1 needs 4 gems and can reach 3", "Player 2 needs 3 gems and can reach 2",
               "2 cells break the point mirror", "Player 1 has 1 more gem on their side",
               "Player 1 is closer to 1 more gem"]
})json");

const json kFair = json::parse(R"json({
  "cave": 1, "name": "Fair", "mirror": "left-right",
  "breaks": [], "break_count": 0, "field_breaks": [],
  "sides": {"1": {"2": 4, "6": 1, "22": 1}, "2": {"2": 4, "6": 1, "23": 1}},
  "players": [
    {"player": 1, "start": [0, 1], "reached_cells": 4, "gems_reached": 2, "gems_required": 1,
     "exit_steps": 1, "nearest_gem_steps": 1, "closer_gems": 1, "own_gems": 0},
    {"player": 2, "start": [3, 1], "reached_cells": 4, "gems_reached": 2, "gems_required": 1,
     "exit_steps": 1, "nearest_gem_steps": 1, "closer_gems": 1, "own_gems": 0}],
  "equal_gems": 0,
  "blocking": [2, 3, 7, 18, 19, 35, 37, 39, 40],
  "warnings": []
})json");

class FairnessToolTest : public testing::ToolFileTest {
 protected:
  // The JSON array the command prints, after checking it succeeded.
  json Figures(const std::vector<std::string>& args) {
    const auto run = RunCavetool(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return json::parse(run.out);
  }
};

// The best mirror of each cave: point for the first (2 breaks against 4 and 5), left-right for
// the second, where it ties with point.
TEST_F(FairnessToolTest, JsonHoldsEveryFigureOfEachCaveUnderItsBestMirror) {
  const std::string set = WriteSet("set.cav", {Uneven(), Fair()});
  EXPECT_EQ(Figures({"fairness", set, "--json"}), json::array({kUneven, kFair}));
  // A single record is cave 0.
  const std::string record = Write("fair.rec", testing::RecordOf(Fair()));
  json fair = kFair;
  fair["cave"] = 0;
  EXPECT_EQ(Figures({"fairness", "--json", record}), json::array({fair}));
}

TEST_F(FairnessToolTest, CaveAndMirrorChooseWhatIsWeighed) {
  const std::string set = WriteSet("set.cav", {Uneven(), Fair()});
  EXPECT_EQ(Figures({"fairness", set, "--cave", "1", "--json"}), json::array({kFair}));

  // Top-bottom: the starts lie on the axis row, and the positions do not mirror that way.
  // Player 1's start on the axis puts their side in half A, the top row.
  json top_bottom = kFair;
  top_bottom["mirror"] = "top-bottom";
  top_bottom["breaks"] = json::parse("[[0, 1, 22, 22], [3, 1, 23, 23]]");
  top_bottom["break_count"] = 2;
  top_bottom["field_breaks"] = json::parse(R"(["start", "exit"])");
  top_bottom["sides"] = json::parse(R"({"1": {"2": 4}, "2": {"2": 4}})");
  top_bottom["warnings"] = json::parse(R"(["2 cells break the top-bottom mirror"])");
  EXPECT_EQ(Figures({"fairness", set, "--cave", "1", "--mirror", "top-bottom", "--json"}),
            json::array({top_bottom}));
  const json left_right = Figures({"fairness", set, "--mirror", "left-right", "--json"});
  ASSERT_EQ(left_right.size(), 2u);
  EXPECT_EQ(left_right[0]["mirror"], "left-right");
  EXPECT_EQ(left_right[0]["break_count"], 4);
  EXPECT_EQ(left_right[1], kFair);
}

TEST_F(FairnessToolTest, BlockReplacesTheTilesThatBlock) {
  const std::string set = WriteSet("set.cav", {Fair()});
  // Nothing blocks: each player walks all 12 cells; the walls are no longer in the way.
  const json open = Figures({"fairness", set, "--block", "", "--json"});
  EXPECT_EQ(open[0]["blocking"], json::array());
  EXPECT_EQ(open[0]["players"][0]["reached_cells"], 12);
  EXPECT_EQ(open[0]["players"][1]["reached_cells"], 12);
  // Gems block and walls do not: the players walk around the gems, and player 1's exit,
  // on a gem, is out of reach.
  const json gems = Figures({"fairness", set, "--block", " 6, 006", "--json"});
  EXPECT_EQ(gems[0]["blocking"], json::array({6}));
  const json& one = gems[0]["players"][0];
  EXPECT_EQ(one["reached_cells"], 10);
  EXPECT_EQ(one["gems_reached"], 0);
  EXPECT_EQ(one["exit_steps"], nullptr);
  EXPECT_EQ(one["nearest_gem_steps"], nullptr);
  EXPECT_EQ(gems[0]["warnings"], json::parse(R"(["Player 1 needs 1 gem and can reach 0",
                            "Player 1 cannot reach their exit",
                            "Player 2 needs 1 gem and can reach 0",
                            "Player 2 cannot reach their exit"])"));
}

TEST_F(FairnessToolTest, TheReportForPeopleSaysTheSameInWords) {
  const std::string set = WriteSet("set.cav", {Uneven(), Fair()});
  const auto run = RunCavetool({"fairness", set});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "cave 0 \"Caf\u00e9\": point mirror");
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("  2 cells break the mirror:"));
  EXPECT_TRUE(has("    (1, 1) tile 2 (Iron wall), opposite (3, 1) tile 0 (Space)"));
  EXPECT_TRUE(has("  fields that break it: req_dias"));
  EXPECT_TRUE(has("  warning: Player 1 needs 4 gems and can reach 3"));
  // The sides compare each tile with its mirrored tile: the players' own tiles are alike.
  EXPECT_TRUE(has("    tile 6 (Gem): 3 against 2"));
  EXPECT_EQ(run.out.find("tile 22"), std::string::npos) << run.out;
  EXPECT_TRUE(has("cave 1 \"Fair\": left-right mirror"));
  EXPECT_TRUE(has("  0 cells break the mirror"));
}

TEST_F(FairnessToolTest, WrongUsageIsOneLineAndStatus2) {
  const std::string set = WriteSet("set.cav", {Uneven(), Fair()});
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--mirror", "diagonal"}, "--mirror: \"diagonal\" is not left-right, top-bottom or point"},
      {{"--mirror", "off"}, "--mirror: \"off\""},
      {{"--block", "256"}, "--block: \"256\" is not a tile code from 0 to 255"},
      {{"--block", "-1"}, "--block: \"-1\""},
      {{"--block", "2,x"}, "--block: \"x\""},
      {{"--block", "2,,3"}, "--block: an empty place"},
      {{"--block", "2,\n3"}, "--block: \"?3\" is not a tile code"},
      {{"--mirror", "left-\nright"}, "--mirror: \"left-?right\""},
      {{"--block", "2,"}, "--block: an empty place"},
      {{"--cave", "2"}, set + ": holds 2 caves; there is no cave 2"},
      {{"--cave", "-1"}, "--cave: there is no cave -1"},
  };
  for (const auto& [options, message] : cases) {
    std::vector<std::string> args = {"fairness", set, "--json"};
    args.insert(args.end(), options.begin(), options.end());
    const auto run = RunCavetool(args);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.out, "") << message;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
  // What the command line itself refuses is wrong usage too.
  EXPECT_EQ(RunCavetool({"fairness"}).status, 2);
  EXPECT_EQ(RunCavetool({"fairness", set, "--cave", "one"}).status, 2);
}

TEST_F(FairnessToolTest, AFileThatCannotBeReadIsStatus1) {
  TACave c = Fair();
  const std::string junk = Write("junk.cav", Bytes{'h', 'i'});
  Bytes cut = testing::RecordOf(c);
  cut.resize(10);  // the magic and a few bytes of the header
  const std::string damaged = Write("cut.rec", cut);
  const std::pair<std::string, std::string> cases[] = {
      {Path("missing.cav"), Path("missing.cav") + ": Cannot open file"},
      {junk, junk + ": not a cave set"},
      {damaged, damaged + ": cave 0: the record is damaged"},
  };
  for (const auto& [file, message] : cases) {
    const auto run = RunCavetool({"fairness", file, "--json"});
    EXPECT_EQ(run.status, 1) << message;
    EXPECT_EQ(run.out, "") << message;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace cave
