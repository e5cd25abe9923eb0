// How cavetool diff matches the caves of two lists and what it says of each.
#include "tools/cavetool/cave_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/fixtures.h"

namespace cave {
namespace {

using cavetool::DiffCaveLists;
using cavetool::DiffText;

TACave Named(const std::string& name, unsigned seed) {
  TACave c = testing::MakeRandomCave(7, 4, seed);
  c.Name = name;
  return c;
}

using testing::RecordOf;

std::vector<Bytes> Records(const std::vector<TACave>& caves) {
  std::vector<Bytes> out;
  for (const TACave& c : caves) out.push_back(RecordOf(c));
  return out;
}

class CaveDiffTest : public ::testing::Test {
 protected:
  std::string Text(const std::vector<TACave>& before, const std::vector<TACave>& after) {
    const auto a = Records(before);
    const auto b = Records(after);
    return DiffText(DiffCaveLists(a, b), a, b);
  }

  TACave a_ = Named("Alpha", 1);
  TACave b_ = Named("Beta", 2);
  TACave c_ = Named("Gamma", 3);
  TACave d_ = Named("Delta", 4);
};

TEST_F(CaveDiffTest, SameCavesInTheSameOrderAreIdentical) {
  const auto records = Records({a_, b_, c_});
  const auto diff = DiffCaveLists(records, records);
  EXPECT_TRUE(diff.identical);
  EXPECT_EQ(DiffText(diff, records, records), "");
  EXPECT_FALSE(DiffCaveLists(records, Records({a_, c_, b_})).identical);
}

// Only the cave out of order with the rest is moved; caves that shift because another was
// added or removed before them are not.
TEST_F(CaveDiffTest, MovedAddedAndRemovedCaves) {
  struct Case {
    const char* what;
    std::vector<TACave> before, after;
    std::string expected;
  };
  const Case cases[] = {
      {"one cave moved to the end",
       {a_, b_, c_, d_},
       {b_, c_, d_, a_},
       "cave 0 -> 3 \"Alpha\": moved\n"},
      {"a cave added at the front", {a_, b_}, {c_, a_, b_}, "cave 0 \"Gamma\": added\n"},
      {"a cave removed from the middle", {a_, b_, c_}, {a_, c_}, "cave 1 \"Beta\": removed\n"},
      {"removed, added and moved at once",
       {a_, b_, c_},
       {c_, a_, d_},
       "cave 1 \"Beta\": removed\ncave 0 -> 1 \"Alpha\": moved\ncave 2 \"Delta\": added\n"},
      {"two swapped", {a_, b_, c_}, {a_, c_, b_}, "cave 1 -> 2 \"Beta\": moved\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.before, c.after), c.expected) << c.what;
}

TEST_F(CaveDiffTest, AChangedCaveListsItsFieldsAndCells) {
  TACave edited = b_;
  edited.CaveTime = b_.CaveTime == 1 ? 2 : 1;
  edited.P2EndX = 255 - b_.P2EndX;
  edited.Cell(3, 2) = edited.Cell(3, 2) == kGem ? kStone : kGem;
  const std::string expected =
      "cave 1 \"Beta\": changed\n"
      "  P2EndX: " +
      std::to_string(b_.P2EndX) + " -> " + std::to_string(edited.P2EndX) + "\n" +
      "  CaveTime: " + std::to_string(b_.CaveTime) + " -> " + std::to_string(edited.CaveTime) +
      "\n" + "  cells: 1 of 40 differs\n" + "    (3, 2): tile " + std::to_string(b_.Cell(3, 2)) +
      " (" + std::string(TileHint(b_.Cell(3, 2))) + ") -> tile " +
      std::to_string(edited.Cell(3, 2)) + " (" + std::string(TileHint(edited.Cell(3, 2))) + ")\n";
  EXPECT_EQ(Text({a_, b_}, {a_, edited}), expected);
}

// A renamed cave is found neither by its bytes nor by its name, but by its cells; a cave of
// another size or with most cells changed is another cave.
TEST_F(CaveDiffTest, ARenamedCaveIsFoundByItsCells) {
  TACave renamed = c_;
  renamed.Name = "Gamma II";
  for (int x = 0; x < 4; ++x) renamed.Cell(x, 0) = renamed.Cell(x, 1) = 45;  // 8 of 40 cells
  const std::string text = Text({a_, b_, c_}, {renamed, a_, b_});
  EXPECT_EQ(text.rfind("cave 2 -> 0 \"Gamma II\": moved, changed\n"
                       "  Name: \"Gamma\" -> \"Gamma II\"\n"
                       "  cells: 8 of 40 differ\n",
                       0),
            0u)
      << text;

  TACave smaller = renamed;
  smaller.MaxY = 3;
  EXPECT_EQ(Text({a_, c_}, {a_, smaller}),
            "cave 1 \"Gamma\": removed\ncave 1 \"Gamma II\": added\n");
  TACave repainted = renamed;
  for (int x = 0; x <= 7; ++x) {
    for (int y = 0; y <= 2; ++y) repainted.Cell(x, y) = static_cast<TileCode>(c_.Cell(x, y) ^ 1);
  }  // 24 of 40 cells differ
  EXPECT_EQ(Text({a_, c_}, {a_, repainted}),
            "cave 1 \"Gamma\": removed\ncave 1 \"Gamma II\": added\n");
}

// Bytes win over names: of two caves named alike, the one with the same bytes is matched.
TEST_F(CaveDiffTest, BytesAreMatchedBeforeNames) {
  TACave twin = c_;
  twin.Name = "Alpha";
  const auto before = Records({a_, twin});
  const auto after = Records({twin, a_});
  const auto diff = DiffCaveLists(before, after);
  ASSERT_EQ(diff.pairs.size(), 2u);
  EXPECT_EQ(diff.pairs[0].before, 1);
  EXPECT_EQ(diff.pairs[1].before, 0);
  EXPECT_TRUE(diff.pairs[0].same_bytes && diff.pairs[1].same_bytes);
}

TEST_F(CaveDiffTest, ManyChangedCellsAreCountedAndTheFirstNamed) {
  TACave bigger = a_;
  bigger.MaxX = 9;  // wider: only the 8 x 5 cells both hold are compared
  for (int x = 0; x <= 9; ++x)
    bigger.Cell(x, 1) = static_cast<TileCode>(a_.Cell(x, 1) == 1 ? 3 : 1);
  const auto a = Records({a_});
  const auto b = Records({bigger});
  const auto diff = DiffCaveLists(a, b);
  ASSERT_EQ(diff.pairs.size(), 1u);
  const auto& pair = diff.pairs[0];
  EXPECT_EQ(pair.cells_differing, 8u);
  EXPECT_EQ(pair.cells.size(), cavetool::kCellChangesNamed);
  const std::string text = DiffText(diff, a, b);
  EXPECT_NE(text.find("  MaxX: 7 -> 9\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  cells: 8 of the 40 both caves hold differ\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    (7, 1): "), std::string::npos) << text;
  EXPECT_EQ(text.find("(8, 1)"), std::string::npos) << text;
}

// A record that cannot be read is compared by its bytes alone.
TEST_F(CaveDiffTest, ADamagedRecordIsComparedByItsBytes) {
  const auto before = Records({a_});
  std::vector<Bytes> after = before;
  after[0][0] = 'X';  // the magic is gone; the name still finds the cave
  const auto diff = DiffCaveLists(before, after);
  ASSERT_EQ(diff.pairs.size(), 1u);
  EXPECT_TRUE(diff.pairs[0].damaged);
  EXPECT_NE(DiffText(diff, before, after).find("only the bytes were compared"), std::string::npos);
}

}  // namespace
}  // namespace cave

namespace cave {
namespace {

// The cells of two caves of random sizes, changed here and there, against a plain comparison
// cell by cell in row order over the part both hold.
TEST(CaveDiffCells, EverySizeCountsAndNamesTheCellsAPlainComparisonFinds) {
  const int sides[] = {1, 2, 15, 16, 17, 33, 255, 256};
  std::mt19937 rng(1218);
  for (int wa : sides) {
    for (int hb : sides) {
      TACave a = testing::MakeRandomCave(wa - 1, 255, rng());
      TACave b = a;
      b.MaxX = static_cast<std::uint8_t>(rng() % 256);
      b.MaxY = static_cast<std::uint8_t>(hb - 1);
      const unsigned odds = 1 + rng() % 2000;  // from a few changes to very many
      for (TileCode& t : b.Cells) {
        if (rng() % odds == 0) t = static_cast<TileCode>(rng() % kTileCount);
      }
      const std::vector<Bytes> before{testing::RecordOf(a)};
      const std::vector<Bytes> after{testing::RecordOf(b)};
      const auto diff = DiffCaveLists(before, after);
      ASSERT_EQ(diff.pairs.size(), 1u);
      const cavetool::CavePair& pair = diff.pairs[0];
      if (pair.same_bytes) continue;
      std::size_t differing = 0;
      std::vector<std::pair<int, int>> named;
      for (int y = 0; y <= std::min(a.MaxY, b.MaxY); ++y) {
        for (int x = 0; x <= std::min(a.MaxX, b.MaxX); ++x) {
          if (a.Cell(x, y) == b.Cell(x, y)) continue;
          if (++differing <= cavetool::kCellChangesNamed) named.emplace_back(x, y);
        }
      }
      const std::string size = std::to_string(wa) + " / " + std::to_string(hb);
      ASSERT_EQ(pair.cells_differing, differing) << size;
      ASSERT_EQ(pair.cells.size(), named.size()) << size;
      for (std::size_t i = 0; i < named.size(); ++i) {
        const cavetool::CellChange& c = pair.cells[i];
        ASSERT_EQ(std::pair(c.x, c.y), named[i]) << size;
        ASSERT_EQ(c.before, a.Cell(c.x, c.y)) << size;
        ASSERT_EQ(c.after, b.Cell(c.x, c.y)) << size;
      }
    }
  }
}

}  // namespace
}  // namespace cave

namespace cave {
namespace {

// A renamed cave is paired by its cells exactly when at most half of them differ, for sizes
// on both sides of each eight cells and counts on both sides of half.
TEST(CaveDiffLikeness, HalfTheCellsAlikeIsTheLine) {
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 5}, {8, 1}, {17, 3}, {9, 9}, {256, 256}};
  std::mt19937 rng(99);
  for (const auto& [columns, rows] : sizes) {
    const int total = columns * rows;
    for (int differing : {total / 2 - 1, total / 2, total / 2 + 1, (total + 1) / 2}) {
      if (differing < 0) continue;
      TACave a = testing::MakeRandomCave(columns - 1, rows - 1, rng());
      a.Name = "Before";
      TACave b = a;
      b.Name = "After";
      // The first cells in a shuffled order of them all get another tile.
      std::vector<int> order(static_cast<std::size_t>(total));
      for (int i = 0; i < total; ++i) order[static_cast<std::size_t>(i)] = i;
      std::shuffle(order.begin(), order.end(), rng);
      for (int i = 0; i < differing; ++i) {
        const int cell = order[static_cast<std::size_t>(i)];
        TileCode& t = b.Cell(cell % columns, cell / columns);
        t = static_cast<TileCode>((t + 1) % kTileCount);
      }
      const auto diff = DiffCaveLists({testing::RecordOf(a)}, {testing::RecordOf(b)});
      EXPECT_EQ(diff.pairs.size(), 2 * differing <= total ? 1u : 0u)
          << columns << " x " << rows << ", " << differing << " differ";
    }
  }
}

}  // namespace
}  // namespace cave
