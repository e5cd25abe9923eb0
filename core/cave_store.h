// The store of temporary cave files: one record per slot, the work buffer every record
// passes through, and the two operations that store and load the current cave.
#pragma once

#include <cstdint>
#include <string>

#include "core/cave.h"
#include "core/cave_record.h"
#include "core/file_port.h"
#include "core/ports.h"
#include "core/slot_table.h"

namespace cave {

// More than the largest record: 256 x 256 + 512.
inline constexpr std::size_t kWorkBufferSize = 66048;

using WorkBuffer = Bytes;

// The temporary file of a slot: <base_dir>Temporary/<slot>.cav. base_dir ends with '/'.
std::string SlotFilePath(const std::string& base_dir, std::uint8_t slot);

enum class DecodeOutcome {
  kLoaded,             // the record was read into the cave
  kReplacedByDefault,  // the record was damaged; the user chose the default cave, now stored
  kDeclined,           // the record was damaged; the user said No and nothing changed
};

class CaveStore {
 public:
  // files: where the temporary files are read and written; the disk unless a test says
  // otherwise.
  CaveStore(std::string base_dir, StorePort& port, FilePort& files = SystemFiles());

  // Stores the cave into the file of the slot at this list position. The file is replaced
  // whole or not at all: throws FileError, and the old file stays as it was.
  void EncodeLevel(const TACave& cave, int position);

  // The record the cave is stored as, written into record without touching a file, the
  // gauge or the labels.
  void RecordOf(const TACave& cave, Bytes& record) const;

  // Loads the file of the slot at this list position into the cave and shows it: grid size,
  // list text, counts, property panel and status labels. A damaged record asks whether to
  // replace it with the default cave, which takes the modes kept (those shown when the
  // record was read). Throws FileError when the file cannot be opened.
  DecodeOutcome DecodeLevel(TACave& cave, int position, const CaveModes& kept = {});

  std::string SlotFilePath(std::uint8_t slot) const { return cave::SlotFilePath(base_dir_, slot); }
  const std::string& BaseDir() const { return base_dir_; }

  SlotTable& Slots() { return slots_; }
  const SlotTable& Slots() const { return slots_; }
  WorkBuffer& Buffer() { return work_buffer_; }
  const WorkBuffer& Buffer() const { return work_buffer_; }
  FilePort& Files() const { return files_; }
  std::uint8_t CurrentIndex() const { return current_index_; }
  void SetCurrentIndex(std::uint8_t position) { current_index_ = position; }

  // The three status labels, for the list's selected position (or this one without a list).
  void ShowStatus(int position_in_use);

 private:
  std::string base_dir_;
  StorePort& port_;
  FilePort& files_;
  SlotTable slots_;
  WorkBuffer work_buffer_;
  std::uint8_t current_index_ = 0;
};

}  // namespace cave
