#include "core/cave_store.h"

#include "core/file_io.h"

namespace cave {

std::string SlotFilePath(const std::string& base_dir, std::uint8_t slot) {
  return base_dir + "Temporary/" + std::to_string(slot) + ".cav";
}

CaveStore::CaveStore(std::string base_dir, StorePort& port, FilePort& files)
    : base_dir_(std::move(base_dir)), port_(port), files_(files) {
  work_buffer_.reserve(kWorkBufferSize);
}

void CaveStore::EncodeLevel(TACave& cave, int position) {
  // Between stores the panel's radio buttons are the authority for these two fields.
  if (auto mode = port_.CheckedCounterMode()) cave.CounterMode = *mode;
  if (auto kind = port_.CheckedCaveKind()) cave.CaveKind = *kind;
  WriteCaveRecord(cave, work_buffer_, port_);
  ReplaceFile(files_, SlotFilePath(slots_[position]), work_buffer_);
  ShowStatus(position);
}

void CaveStore::RecordOf(const TACave& cave, Bytes& record) const {
  TACave taken = cave;
  if (auto mode = port_.CheckedCounterMode()) taken.CounterMode = *mode;
  if (auto kind = port_.CheckedCaveKind()) taken.CaveKind = *kind;
  ProgressPort silent;
  WriteCaveRecord(taken, record, silent);
}

DecodeOutcome CaveStore::DecodeLevel(TACave& cave, int position) {
  files_.ReadInto(SlotFilePath(slots_[position]), work_buffer_, SIZE_MAX);
  DecodeOutcome outcome = DecodeOutcome::kLoaded;
  if (ReadCaveRecord(work_buffer_, cave, port_) == RecordRead::kDamaged) {
    if (!port_.ReplaceDamagedRecord()) return DecodeOutcome::kDeclined;
    CreateDefaultCave(cave, port_);
    EncodeLevel(cave, position);
    outcome = DecodeOutcome::kReplacedByDefault;
  }
  port_.SetGridSize(cave.Columns(), cave.Rows());
  port_.SetListEntryText(position, cave.Name);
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
