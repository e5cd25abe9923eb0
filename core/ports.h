// The small interfaces through which the Qt-free cave code reaches the window.
// Every call has a default that does nothing, so the cave code runs without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace cave {

// Cells of a cave: columns left..right-1, rows top..bottom-1; empty when right <= left.
struct CellRegion {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const CellRegion&, const CellRegion&) = default;
};

// The grid view: its size follows the current cave, and it can be repainted whole or in
// part.
class GridPort {
 public:
  virtual ~GridPort() = default;
  virtual void SetGridSize(int /*columns*/, int /*rows*/) {}
  virtual void RepaintGrid() {}
  // Redraws the cells of a region as the cave holds them now; a view that cannot redraw
  // part of itself repaints whole.
  virtual void RedrawCells(const CellRegion& /*region*/) { RepaintGrid(); }
};

// The progress gauge under the cave list.
class ProgressPort {
 public:
  virtual ~ProgressPort() = default;
  virtual void SetProgressMax(int /*max*/) {}
  virtual void SetProgressValue(int /*value*/) {}
};

// What the store last did, for the three status labels under the gauge: the list's selected
// position, the slot that position uses and the size of the record last written or read.
struct StoreStatus {
  int list_position = 0;
  int slot = 0;
  std::size_t record_size = 0;
  friend bool operator==(const StoreStatus&, const StoreStatus&) = default;
};

// Everything the cave store asks of the window while it stores or loads a cave.
class StorePort : public GridPort, public ProgressPort {
 public:
  virtual void ShowStoreStatus(const StoreStatus& /*status*/) {}
  // The cave list's selected position. Without a list the position being stored or loaded
  // stands for it.
  virtual int SelectedPosition(int position_in_use) const { return position_in_use; }
  virtual void SetListEntryText(int /*position*/, const std::string& /*text*/) {}
  virtual void RefreshProps() {}
  // A slot's record is damaged: true to put the default cave in its place.
  virtual bool ReplaceDamagedRecord() { return true; }
};

}  // namespace cave
