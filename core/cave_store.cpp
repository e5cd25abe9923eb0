/*
 * Keeps caves in temporary slot files, one record per file, with every record passing through the
 * one work buffer. EncodeLevel writes the cave's record into that buffer and then into the slot's
 * file. DecodeLevel reads the file back into that buffer and then into the cave, offering the
 * default cave when the record is damaged. Both finish by showing the status labels, which report
 * the buffer's size as the last store or load left it.
 */
#include "core/cave_store.h"

#include "core/file_io.h"

namespace cave {

// Example: base_dir "/caves/" and slot 3 give "/caves/Temporary/3.cav".
std::string SlotFilePath(const std::string& base_dir, std::uint8_t slot) {
  return base_dir + "Temporary/" + std::to_string(slot) + ".cav";
}

CaveStore::CaveStore(std::string base_dir, StorePort& port, FilePort& files)
    : base_dir_(std::move(base_dir)), port_(port), files_(files) {
  work_buffer_.reserve(kWorkBufferSize);
}

// position is a list position; slots_ maps it to the slot number that names the file.
void CaveStore::EncodeLevel(const TACave& cave, int position) {
  WriteCaveRecord(cave, work_buffer_, port_);
  ReplaceFile(files_, SlotFilePath(slots_[position]), work_buffer_);
  ShowStatus(position);
}

void CaveStore::RecordOf(const TACave& cave, Bytes& record) const {
  ProgressPort silent;
  WriteCaveRecord(cave, record, silent);
}

DecodeOutcome CaveStore::DecodeLevel(TACave& cave, int position, const CaveModes& kept) {
  // A FileError thrown here comes before the cave is touched.
  files_.ReadInto(SlotFilePath(slots_[position]), work_buffer_, SIZE_MAX);
  DecodeOutcome outcome = DecodeOutcome::kLoaded;
  if (ReadCaveRecord(work_buffer_, cave, port_) == RecordRead::kDamaged) {
    // Saying No leaves the cave as it was, because a damaged record is not read into it.
    if (!port_.ReplaceDamagedRecord()) return DecodeOutcome::kDeclined;
    CreateDefaultCave(cave, port_);
    PutModes(cave, kept);
    // Storing the default at once replaces the damaged file.
    EncodeLevel(cave, position);
    outcome = DecodeOutcome::kReplacedByDefault;
  }
  port_.SetGridSize(cave.Columns(), cave.Rows());
  port_.SetListEntryText(position, cave.Name);
  // The record reader leaves the counts as they were, so they are recounted here.
  RecountTiles(cave);
  port_.RefreshProps();
  ShowStatus(position);
  return outcome;
}

void CaveStore::ShowStatus(int position_in_use) {
  // The labels describe the list's selected position, which a list operation may already
  // have moved away from the position just stored.
  const int selected = port_.SelectedPosition(position_in_use);
  port_.ShowStoreStatus({selected, slots_[selected], work_buffer_.size()});
}

}  // namespace cave
