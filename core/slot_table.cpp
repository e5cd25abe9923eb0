/*
 * Keeps entries_ (position to slot) and used_ (slot flags) in step: assigning marks a slot used
 * and removing a position frees its slot, while insert and move only shift entries. Every index is
 * masked to 0..255.
 */
#include "core/slot_table.h"

#include <algorithm>

namespace cave {

void SlotTable::ClearSlots() {
  entries_.fill(kNoSlot);
  used_.fill(0);
}

void SlotTable::ResetSlots() {
  ClearSlots();
  AssignSlot(0, 0);
}

void SlotTable::AssignSlot(int position, std::uint8_t slot) {
  entries_[Index(position)] = slot;
  used_[slot] = 1;
}

// Scans slots 0 to 254 for the first free one: with 0, 1 and 3 used, slot 2 goes to the position.
std::uint8_t SlotTable::AllocateSlot(int position) {
  for (int s = 0; s < kNoSlot; ++s) {
    if (!used_[Index(s)]) {
      AssignSlot(position, static_cast<std::uint8_t>(s));
      return static_cast<std::uint8_t>(s);
    }
  }
  return kNoSlot;
}

void SlotTable::InsertSlotEntry(int p, int count) {
  // Position 255 always reads as the end of the list; a list of at most 254 caves never
  // pushes an entry that far.
  for (int k = std::min(count - 1, kMaxListPositions - 3); k >= p; --k) {
    entries_[Index(k + 1)] = entries_[Index(k)];
  }
}

void SlotTable::RemoveSlotEntry(int p, int count) {
  const std::uint8_t slot = entries_[Index(p)];
  if (slot != kNoSlot) used_[slot] = 0;
  for (int k = p; k < count && k + 1 < kMaxListPositions; ++k) {
    entries_[Index(k)] = entries_[Index(k + 1)];
  }
  // In a full list the last position has no successor to copy, so it is emptied.
  if (count >= kMaxListPositions) entries_[kMaxListPositions - 1] = kNoSlot;
}

// With A B C D E, a = 1 and b = 3, the gap at 1 closes to A C D E, then D onward moves up and B
// lands at 3: A C D B E.
void SlotTable::MoveSlotEntry(int a, int b, int count) {
  const std::uint8_t moved = entries_[Index(a)];
  for (int k = a; k < count && k + 1 < kMaxListPositions; ++k) {
    entries_[Index(k)] = entries_[Index(k + 1)];
  }
  for (int k = std::min(count - 1, kMaxListPositions - 2); k >= b; --k) {
    entries_[Index(k + 1)] = entries_[Index(k)];
  }
  entries_[Index(b)] = moved;
}

}  // namespace cave
