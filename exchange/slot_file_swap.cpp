/*
 * Replaces slot files all or nothing through the call order WriteNext for each path, then MoveAll,
 * then Commit. written_ and moved_ record progress so the destructor undoes exactly what was done
 * when Commit never ran.
 */
#include "exchange/slot_file_swap.h"

#include "core/file_io.h"

namespace cave {

SlotFileSwap::SlotFileSwap(FilePort& files, std::vector<std::string> paths)
    : files_(files), paths_(std::move(paths)), had_old_(paths_.size(), false) {}

SlotFileSwap::~SlotFileSwap() {
  if (committed_) return;
  // Undoes the moved slots from the last back: an old file returns from ".old", and a slot that
  // had none loses its new file.
  for (std::size_t i = moved_; i-- > 0;) {
    if (had_old_[i]) {
      files_.Rename(OldPath(i), paths_[i]);
    } else {
      files_.Remove(paths_[i]);
    }
  }
  for (std::size_t i = 0; i < written_; ++i) files_.Remove(NewFilePath(paths_[i]));
}

void SlotFileSwap::WriteNext(ByteView record) {
  const std::string fresh = NewFilePath(paths_[written_]);
  // Clears a new file left over from an earlier attempt before writing.
  files_.Remove(fresh);
  ++written_;  // a file that failed half-way is removed too
  if (const FileOutcome written = files_.WriteNew(fresh, record); !written)
    Fail(written_ - 1, written.failure);
}

void SlotFileSwap::MoveAll() {
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    files_.Remove(OldPath(i));
    had_old_[i] = files_.Exists(paths_[i]);
    if (had_old_[i]) {
      if (const FileOutcome aside = files_.Rename(paths_[i], OldPath(i)); !aside) {
        had_old_[i] = false;
        Fail(i, aside.failure);
      }
    }
    if (const FileOutcome moved = files_.Rename(NewFilePath(paths_[i]), paths_[i]); !moved) {
      // The failed slot is restored here because moved_ does not count it yet, so the destructor
      // will not undo it.
      if (had_old_[i]) files_.Rename(OldPath(i), paths_[i]);
      Fail(i, moved.failure);
    }
    ++moved_;
  }
}

void SlotFileSwap::Commit() {
  // Set first, so the destructor leaves every file alone even if removing an old copy fails.
  committed_ = true;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    if (had_old_[i]) files_.Remove(OldPath(i));
  }
}

void SlotFileSwap::Fail(std::size_t i, const std::string& reason) const {
  throw FileError("Cannot create file " + paths_[i], reason);
}

}  // namespace cave
