// The set's check, remembered: what the check found in each slot's record the last time, by
// the record's bytes, so that F7 and the check after a Save decode only the caves that
// changed; and the check of the set the last Save wrote.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/cave_store.h"
#include "session/set_check.h"

namespace cave {

class SetCheckCache {
 public:
  // The check of one slot's record at a list position; from memory when the record holds
  // the bytes checked last time.
  CaveWarnings Check(std::uint8_t slot, int position, ByteView record);
  // Every cave of list positions 0..count-1 as its temporary file holds it, except the one
  // at in_memory's position, checked as it stands. A file that cannot be read is checked as
  // the damaged record it would be to Reload.
  std::vector<CaveWarnings> CheckAll(const CaveStore& store, int count,
                                     const CaveInMemory* in_memory);

  // The check of the set the last Save wrote.
  void SetSaved(std::vector<CaveWarnings> check) { saved_ = std::move(check); }
  const std::vector<CaveWarnings>& Saved() const { return saved_; }

 private:
  struct CheckedRecord {
    bool valid = false;
    std::size_t hash = 0;
    std::size_t size = 0;
    CaveWarnings warnings;
  };
  std::array<CheckedRecord, 256> checked_;
  std::vector<CaveWarnings> saved_;
};

}  // namespace cave
