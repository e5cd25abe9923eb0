// The rectangle selection and the copy buffer that Copy fills and Paste empties into a cave.
#pragma once

#include <array>
#include <cstdint>

#include "core/cave.h"
#include "editor/grid_geometry.h"

namespace cave {

// Columns Left..Right-1 and rows Top..Bottom-1. Every way of setting it keeps it at least
// one cell wide and high. It belongs to no cave: switching caves leaves it alone.
struct Selection {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 1;
  std::int32_t Bottom = 1;
  friend bool operator==(const Selection&, const Selection&) = default;
};

// 256 x 256 codes, column by column like a cave's cells; CopyMaxX and CopyMaxY are the
// highest column and row of its content. It starts as a 2 x 2 block of Space.
struct CopyBuffer {
  std::array<TileCode, kGridCells> Cells{};
  std::int32_t CopyMaxX = 1;
  std::int32_t CopyMaxY = 1;

  TileCode& Cell(int i, int j) { return Cells[static_cast<std::size_t>(i * kGridSide + j)]; }
  TileCode Cell(int i, int j) const { return Cells[static_cast<std::size_t>(i * kGridSide + j)]; }
};

// The single cell a selection starts from.
Selection SelectionAt(Cell cell);

// The selection after the pointer moved onto a cell (or off the cells, (-1, -1)): it grows
// only to the right of and below the cell where it started.
Selection DragSelectionTo(const Selection& present, Cell pointer);

// Copies the selected cells of the whole 256 x 256 grid into the buffer. Selected cells
// outside the grid (a selection that started off the cells) are copied as Space, and the
// block is cut to 256 x 256.
void CopySelection(const TACave& cave, const Selection& selection, CopyBuffer& buffer);

}  // namespace cave
