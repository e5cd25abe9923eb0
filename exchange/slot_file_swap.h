// Slot files replaced all or nothing: each record first goes into a new file beside its slot
// file; then the slot files step aside, one by one, for the new ones. Until Commit, dropping
// the swap puts every slot file back as it was and removes the new files. Every operation
// that writes several slot files writes them through one swap.
#pragma once

#include <string>
#include <vector>

#include "core/file_port.h"

namespace cave {

class SlotFileSwap {
 public:
  // paths: the slot files to replace, in the order their records are written.
  SlotFileSwap(FilePort& files, std::vector<std::string> paths);
  ~SlotFileSwap();
  SlotFileSwap(const SlotFileSwap&) = delete;
  SlotFileSwap& operator=(const SlotFileSwap&) = delete;

  // Writes the record of the next path into a new file beside it. Throws FileError.
  void WriteNext(ByteView record);
  // Puts every new file in its slot file's place, the old one kept aside. Throws FileError.
  void MoveAll();
  // The new files stay; the old ones go.
  void Commit();

 private:
  std::string OldPath(std::size_t i) const { return paths_[i] + ".old"; }
  [[noreturn]] void Fail(std::size_t i, const std::string& reason) const;

  FilePort& files_;
  std::vector<std::string> paths_;
  std::vector<bool> had_old_;
  std::size_t written_ = 0;
  std::size_t moved_ = 0;
  bool committed_ = false;
};

}  // namespace cave
