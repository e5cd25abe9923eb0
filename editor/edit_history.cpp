/*
 * Per-slot undo and redo deques of history entries. A global order counter lets Trim find the
 * oldest step across all 256 slots, and a byte total is kept against the budget. Each entry's id
 * names the state its step leads to. Record and MoveTop keep merge_open so that only consecutive
 * keyed steps merge.
 */
#include "editor/edit_history.h"

#include <algorithm>

namespace cave {

void EditHistory::Record(std::uint8_t slot, EditStep step) {
  Stacks& s = stacks_[slot];
  // merge_open is never set while there is something to redo.
  if (s.merge_open && step.merge_key >= 0 && !s.undo.empty() &&
      s.undo.back().step.merge_key == step.merge_key) {
    // The merged step keeps its own before and takes the new after; bytes are taken off and added
    // back because the fields' name capacity may change.
    EditStep& top = s.undo.back().step;
    bytes_ -= top.Bytes();
    top.after = std::move(step.after);
    // A fresh id, since the merged step now leads to a state not seen before.
    s.undo.back().id = next_id_++;
    bytes_ += top.Bytes();
    if (top.Empty()) {
      Forget(s.undo, false);
      s.merge_open = false;
    }
    return;
  }
  // An empty step returns before the redo list is cleared, so a no-op edit leaves redo intact.
  if (step.Empty()) return;
  while (!s.redo.empty()) Forget(s.redo, false);
  s.merge_open = step.merge_key >= 0;
  bytes_ += step.Bytes();
  s.undo.push_back({next_order_++, std::move(step), next_id_++});
  Trim();
}

const EditStep* EditHistory::MoveTop(std::uint8_t slot, bool forward) {
  Stacks& s = stacks_[slot];
  // Any undo or redo closes merging, so the next edit starts a step of its own.
  s.merge_open = false;
  std::deque<Entry>& from = forward ? s.redo : s.undo;
  std::deque<Entry>& to = forward ? s.undo : s.redo;
  if (from.empty()) return nullptr;
  to.push_back(std::move(from.back()));
  from.pop_back();
  return &to.back().step;
}

const EditStep* EditHistory::Undo(std::uint8_t slot) { return MoveTop(slot, false); }

const EditStep* EditHistory::Redo(std::uint8_t slot) { return MoveTop(slot, true); }

void EditHistory::Drop(std::uint8_t slot) {
  Stacks& s = stacks_[slot];
  while (!s.undo.empty()) Forget(s.undo, false);
  while (!s.redo.empty()) Forget(s.redo, false);
  s.merge_open = false;
  // A fresh base, so State of the dropped slot matches no earlier name.
  s.base = next_id_++;
}

void EditHistory::Clear() {
  for (int slot = 0; slot < 256; ++slot) Drop(static_cast<std::uint8_t>(slot));
}

void EditHistory::Forget(std::deque<Entry>& list, bool front) {
  Entry& e = front ? list.front() : list.back();
  bytes_ -= e.step.Bytes();
  if (front) {
    list.pop_front();
  } else {
    list.pop_back();
  }
}

void EditHistory::Trim() {
  while (bytes_ > budget_) {
    // The oldest step still kept for taking back, in any cave of the set.
    Stacks* oldest = nullptr;
    for (Stacks& s : stacks_) {
      if (!s.undo.empty() && (!oldest || s.undo.front().order < oldest->undo.front().order))
        oldest = &s;
    }
    if (oldest == nullptr) return;  // only the newest step is left, however large
    // Stops when the only step left is the newest recorded anywhere. Redo lists are never trimmed.
    if (oldest->undo.size() == 1 && oldest->undo.front().order + 1 == next_order_) return;
    // The trimmed step's id becomes the base, so State keeps its name.
    oldest->base = oldest->undo.front().id;
    Forget(oldest->undo, true);
    if (oldest->undo.empty()) oldest->merge_open = false;
  }
}

}  // namespace cave
