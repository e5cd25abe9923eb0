// The edit history of the caves of a set: one undo and one redo list per cave, kept by the
// cave's slot, so switching caves, dragging them and switching back loses nothing. What
// makes one step, which steps merge, and when a history goes are decided here.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "editor/edit_step.h"

namespace cave {

class EditHistory {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;
  explicit EditHistory(std::size_t budget = kDefaultBudget) : budget_(budget) {}

  // Adds a step to the slot's cave and drops what could be redone. A step that changes
  // nothing is dropped; a step of the same field as the one before it merges into it, and
  // a merged step that ends where it began goes. Past the memory budget the oldest steps of
  // the whole set go first.
  void Record(std::uint8_t slot, EditStep step);

  // The step to take back (or to do again), moved to the other list; nothing when there is
  // none.
  const EditStep* Undo(std::uint8_t slot);
  const EditStep* Redo(std::uint8_t slot);

  std::size_t UndoCount(std::uint8_t slot) const { return stacks_[slot].undo.size(); }
  // Names the state the slot's cave is in, as far as its history goes: the step on top of
  // its undo list, or the state under its oldest step. A step that merges takes a new name,
  // so a state comes back only when the steps do: undone to it, or redone to it. Steps
  // trimmed from the bottom leave the name of the state they led to; a history dropped
  // starts from a name of its own.
  std::uint64_t State(std::uint8_t slot) const {
    const Stacks& s = stacks_[slot];
    return s.undo.empty() ? s.base : s.undo.back().id;
  }
  std::size_t RedoCount(std::uint8_t slot) const { return stacks_[slot].redo.size(); }
  // A deleted cave's history goes; so does the history of a slot given to a new cave.
  void Drop(std::uint8_t slot);
  // A new or loaded set starts with empty histories.
  void Clear();
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    std::uint64_t order;
    EditStep step;
    std::uint64_t id = 0;
  };
  struct Stacks {
    std::deque<Entry> undo;
    std::deque<Entry> redo;
    bool merge_open = false;  // the top step may still take the next edit of its field
    std::uint64_t base = 0;   // the state under the oldest step kept
  };
  void Forget(std::deque<Entry>& list, bool front);
  // Moves the top step from the undo side to the redo side, or back when forward.
  const EditStep* MoveTop(std::uint8_t slot, bool forward);
  void Trim();

  std::array<Stacks, 256> stacks_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t next_order_ = 0;
  std::uint64_t next_id_ = 1;
};

}  // namespace cave
