/*
 * Builds the pointer's text lines: the cell and its tile, the zoom, and the mirror target,
 * optionally led by the drag shape's name.
 */
#include "editor/pointer_lines.h"

#include "core/tile_codes.h"

namespace cave {

namespace {

bool InCave(const TACave& cave, Cell cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x <= cave.MaxX && cell.y <= cave.MaxY;
}

std::string Place(Cell cell) { return std::to_string(cell.x) + ", " + std::to_string(cell.y); }

}  // namespace

std::string CellLine(const TACave& cave, Cell cell) {
  // Bounded by the whole 256 x 256 grid, not by the cave's MaxX and MaxY, so cells past the cave's
  // edge are still named.
  if (cell.x < 0 || cell.y < 0 || cell.x >= kGridSide || cell.y >= kGridSide) return {};
  const TileCode code = cave.Cell(cell.x, cell.y);
  const std::string name(TileHint(code));
  // The code first, so a cut line still says what the cell holds.
  return "Cell " + Place(cell) + ": " + std::to_string(code) +
         (name.empty() ? ", no tile" : " " + name);
}

std::string ZoomLine(int pitch) { return "Zoom: " + std::to_string(pitch) + " px a cell"; }

std::string MirrorLine(const TACave& cave, MirrorMode mode, std::optional<Cell> pointer) {
  std::string line = MirrorNote(mode);
  if (!pointer || !InCave(cave, *pointer)) return line;
  // When MirrorCell gives no cell, the line stays the bare note.
  if (const std::optional<Cell> mirrored = MirrorCell(cave, mode, *pointer))
    line += " \u2192 " + Place(*mirrored);
  return line;
}

std::string WithShape(DragShape shape, std::string mirror_line) {
  const std::string_view name = ShapeName(shape);
  // A shape with no name, such as the rectangle, leaves the mirror line as it is.
  if (name.empty()) return mirror_line;
  return std::string(name) + " \u00b7 " + mirror_line;
}

}  // namespace cave
