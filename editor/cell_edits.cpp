#include "editor/cell_edits.h"

#include <algorithm>

namespace cave {

bool IsInnerCell(const TACave& cave, int x, int y) {
  return x > 0 && x < cave.MaxX && y > 0 && y < cave.MaxY;
}

namespace {

void PutCountedTile(TACave& cave, int x, int y, TileCode tile) {
  TileCode& cell = cave.Cell(x, y);
  if (std::int32_t* count = CountOf(cave, cell)) --*count;
  cell = tile;
  if (std::int32_t* count = CountOf(cave, tile)) ++*count;
}

}  // namespace

bool PaintCell(TACave& cave, int x, int y, TileCode tile) {
  if (!IsInnerCell(cave, x, y) || !IsTileCode(tile)) return false;
  PutCountedTile(cave, x, y, tile);
  auto record = [&](std::int32_t& px, std::int32_t& py) {
    px = x;
    py = y;
  };
  if (tile == kPlayer1Exit) record(cave.P1EndX, cave.P1EndY);
  if (tile == kPlayer2Exit) record(cave.P2EndX, cave.P2EndY);
  if (tile == kPlayer1Start) record(cave.P1StartX, cave.P1StartY);
  if (tile == kPlayer2Start) record(cave.P2StartX, cave.P2StartY);
  return true;
}

CellRegion FillRectangle(TACave& cave, int x0, int y0, int x1, int y1, TileCode tile) {
  if (!IsTileCode(tile)) return {};
  const int left = std::max(x0, 1);
  const int top = std::max(y0, 1);
  const int right = std::min(x1, cave.MaxX - 1);
  const int bottom = std::min(y1, cave.MaxY - 1);
  for (int i = left; i <= right; ++i) {
    for (int j = top; j <= bottom; ++j) PutCountedTile(cave, i, j, tile);
  }
  return {left, top, right + 1, bottom + 1};
}

CellRegion PasteBlock(TACave& cave, const CopyBuffer& buffer, int left, int top) {
  const int first_x = std::max(left, 0);
  const int first_y = std::max(top, 0);
  const int last_x = std::min(left + buffer.CopyMaxX, int{cave.MaxX});
  const int last_y = std::min(top + buffer.CopyMaxY, int{cave.MaxY});
  for (int x = first_x; x <= last_x; ++x) {
    for (int y = first_y; y <= last_y; ++y) {
      const TileCode code = buffer.Cell(x - left, y - top);
      // A buffer only ever holds codes copied out of cells, but a cell never gets one
      // that names no tile.
      cave.Cell(x, y) = IsTileCode(code) ? code : kSpace;
    }
  }
  RecountTiles(cave);
  return {first_x, first_y, last_x + 1, last_y + 1};
}

CellRegion WallCaveBorder(TACave& cave, GridPort& grid) {
  DoCaveBounds(cave, grid);
  return {0, 0, cave.Columns(), cave.Rows()};
}

}  // namespace cave
