// The slot table: which temporary file (slot) holds the cave at each list position.
#pragma once

#include <array>
#include <cstdint>

namespace cave {

inline constexpr std::uint8_t kNoSlot = 255;
inline constexpr int kMaxListPositions = 256;

// Positions 0..count-1 hold distinct used slots; every later position holds kNoSlot. Slot
// numbers say nothing about order: after edits the list may run 0, 3, 1, 2. Slot 255 is
// never given out, since it would read as kNoSlot.
class SlotTable {
 public:
  SlotTable() { ClearSlots(); }

  std::uint8_t operator[](int position) const { return entries_[Index(position)]; }
  bool SlotUsed(int slot) const { return used_[Index(slot)] != 0; }

  // Position 0 holds slot 0, nothing else is used.
  void ResetSlots();
  // Every position empty, every slot free.
  void ClearSlots();
  void AssignSlot(int position, std::uint8_t slot);
  // Puts the lowest free slot into the position and returns it; kNoSlot when none is free,
  // which a list of at most 254 caves never meets.
  std::uint8_t AllocateSlot(int position);
  // Moves the entries of positions count-1 down to p one place up; p keeps its entry too.
  void InsertSlotEntry(int p, int count);
  // Frees the slot of position p and closes the gap.
  void RemoveSlotEntry(int p, int count);
  // Takes the entry of a out and puts it at b; the others keep their order.
  void MoveSlotEntry(int a, int b, int count);

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i) & 0xFF; }
  std::array<std::uint8_t, kMaxListPositions> entries_{};
  std::array<std::uint8_t, kMaxListPositions> used_{};
};

}  // namespace cave
