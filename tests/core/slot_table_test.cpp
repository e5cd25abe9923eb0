/*
 * Checks SlotTable, which holds a slot number for each list position. The tests cover reset and
 * clear, allocation of the lowest unused slot, and inserting, moving and removing entries, each
 * read back position by position through operator[].
 */
#include "core/slot_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace cave {
namespace {

std::vector<int> Positions(const SlotTable& t, int n) {
  std::vector<int> out;
  for (int p = 0; p < n; ++p) out.push_back(t[p]);
  return out;
}

SlotTable WithSlots(std::initializer_list<std::uint8_t> slots) {
  SlotTable t;
  int p = 0;
  for (std::uint8_t s : slots) t.AssignSlot(p++, s);
  return t;
}

TEST(SlotTable, ResetAndClear) {
  SlotTable t = WithSlots({4, 5, 6});
  t.ResetSlots();
  // Reset keeps slot 0 at position 0, while positions 1 and 2 read 255.
  EXPECT_EQ(Positions(t, 3), (std::vector<int>{0, 255, 255}));
  EXPECT_TRUE(t.SlotUsed(0));
  EXPECT_FALSE(t.SlotUsed(4));
  t.ClearSlots();
  EXPECT_EQ(t[0], kNoSlot);
  EXPECT_EQ(t[255], kNoSlot);
  EXPECT_FALSE(t.SlotUsed(0));
}

TEST(SlotTable, DeletedSlotsAreReusedLowestFirst) {
  SlotTable t = WithSlots({0, 1, 2});
  t.RemoveSlotEntry(1, 3);
  EXPECT_EQ(Positions(t, 3), (std::vector<int>{0, 2, 255}));
  EXPECT_FALSE(t.SlotUsed(1));
  EXPECT_TRUE(t.SlotUsed(2));
  // Removing position 1 shifts slot 2 up and frees slot 1, so the next allocation takes 1, the
  // lowest free slot, rather than 3.
  EXPECT_EQ(t.AllocateSlot(2), 1);
  EXPECT_EQ(Positions(t, 4), (std::vector<int>{0, 2, 1, 255}));
}

TEST(SlotTable, InsertOpensAPlaceAfterTheSelectedEntry) {
  SlotTable t = WithSlots({0, 1, 2});
  // Inserting after position 1 repeats its slot 1 at position 2 and pushes slot 2 down; allocation
  // there then gives 3, since 0 to 2 are taken.
  t.InsertSlotEntry(1, 3);
  EXPECT_EQ(Positions(t, 5), (std::vector<int>{0, 1, 1, 2, 255}));
  EXPECT_EQ(t.AllocateSlot(2), 3);
  EXPECT_EQ(Positions(t, 5), (std::vector<int>{0, 1, 3, 2, 255}));
}

TEST(SlotTable, MoveKeepsTheOthersInOrderAndTheSlotUsed) {
  struct Case {
    int a, b;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 2, {1, 2, 0, 255}},
      {2, 0, {2, 0, 1, 255}},
      {1, 1, {0, 1, 2, 255}},
      {0, 1, {1, 0, 2, 255}},
  };
  for (const Case& c : cases) {
    SlotTable t = WithSlots({0, 1, 2});
    t.MoveSlotEntry(c.a, c.b, 3);
    EXPECT_EQ(Positions(t, 4), c.expected) << c.a << " to " << c.b;
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(t.SlotUsed(s));
  }
}

TEST(SlotTable, AFullListNeverWritesPastTheTable) {
  SlotTable t;
  // 255 allocations take slots 0 to 254; on that full list, insert, move and remove must still
  // leave position 255 empty.
  for (int p = 0; p < 255; ++p) EXPECT_EQ(t.AllocateSlot(p), p);
  EXPECT_EQ(t.AllocateSlot(255), kNoSlot);  // slot 255 is never given out
  t.InsertSlotEntry(0, 255);
  t.MoveSlotEntry(0, 254, 255);
  t.RemoveSlotEntry(0, 255);
  EXPECT_EQ(t[255], kNoSlot);
}

}  // namespace
}  // namespace cave
