#include "tools/cavetool/cave_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

#include "core/cave_check.h"
#include "core/cell_transpose.h"
#include "tools/cavetool/cave_file.h"

namespace cavetool {

namespace {

std::size_t HashOf(const cave::Bytes& bytes) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The size and cells of a cave, row by row; empty for a record that cannot be read.
struct Shape {
  bool read = false;
  int max_x = 0;
  int max_y = 0;
  std::vector<cave::TileCode> cells;
};

Shape ShapeOf(const cave::Bytes& record) {
  Shape shape;
  cave::TACave c;  // on the stack: fresh heap memory for each cave costs more than a small one
  if (!DecodeForTool(record, c)) return shape;
  shape.read = true;
  shape.max_x = c.MaxX;
  shape.max_y = c.MaxY;
  // The rectangle turned into rows, a row copied at a time.
  cave::CellBlock rows;
  cave::TransposeCellRect(c.Cells, rows, 0, c.Rows(), 0, c.Columns());
  shape.cells.reserve(static_cast<std::size_t>(c.Columns()) * static_cast<std::size_t>(c.Rows()));
  for (int y = 0; y <= c.MaxY; ++y) {
    const cave::TileCode* const row = rows.data() + static_cast<std::size_t>(y) * cave::kGridSide;
    shape.cells.insert(shape.cells.end(), row, row + c.Columns());
  }
  return shape;
}

// Two caves of the same size with at least half their cells alike.
bool Alike(const Shape& a, const Shape& b) {
  if (!a.read || !b.read || a.max_x != b.max_x || a.max_y != b.max_y) return false;
  const std::size_t total = a.cells.size();
  std::size_t differ = 0;
  std::size_t k = 0;
  // Eight cells alike in both are passed in one compare.
  for (; k + 8 <= total; k += 8) {
    std::uint64_t wa, wb;
    std::memcpy(&wa, a.cells.data() + k, sizeof wa);
    std::memcpy(&wb, b.cells.data() + k, sizeof wb);
    if (wa == wb) continue;
    for (std::size_t i = k; i < k + 8; ++i) {
      if (a.cells[i] != b.cells[i] && 2 * ++differ > total) return false;
    }
  }
  for (; k < total; ++k) {
    if (a.cells[k] != b.cells[k] && 2 * ++differ > total) return false;
  }
  return true;
}

// For each cave of the second list, the position of its match in the first, or -1.
std::vector<int> Match(const std::vector<cave::Bytes>& before,
                       const std::vector<cave::Bytes>& after) {
  const std::size_t n = before.size();
  const std::size_t m = after.size();
  std::vector<int> match(m, -1);
  std::vector<bool> taken(n, false);
  // One pass of matching by a likeness: the cave at the same position first, then the first
  // one not yet taken.
  auto pass = [&](const std::function<bool(std::size_t, std::size_t)>& alike) {
    for (std::size_t j = 0; j < m; ++j) {
      if (match[j] >= 0) continue;
      std::size_t found = n;
      if (j < n && !taken[j] && alike(j, j)) found = j;
      for (std::size_t i = 0; i < n && found == n; ++i) {
        if (!taken[i] && alike(i, j)) found = i;
      }
      if (found == n) continue;
      match[j] = static_cast<int>(found);
      taken[found] = true;
    }
  };
  std::vector<std::size_t> hash_before, hash_after;
  std::vector<std::string> name_before, name_after;
  for (const cave::Bytes& r : before) {
    hash_before.push_back(HashOf(r));
    name_before.push_back(cave::RecordListText(r));
  }
  for (const cave::Bytes& r : after) {
    hash_after.push_back(HashOf(r));
    name_after.push_back(cave::RecordListText(r));
  }
  pass([&](std::size_t i, std::size_t j) {
    return hash_before[i] == hash_after[j] && before[i] == after[j];
  });
  pass([&](std::size_t i, std::size_t j) { return name_before[i] == name_after[j]; });
  // What is left on both sides may be the same cave edited and renamed: pair caves of the
  // same size whose cells are at least half alike.
  std::vector<std::optional<Shape>> shape_before(n), shape_after(m);
  auto shape = [](std::optional<Shape>& slot, const cave::Bytes& record) -> const Shape& {
    if (!slot) slot = ShapeOf(record);
    return *slot;
  };
  pass([&](std::size_t i, std::size_t j) {
    return Alike(shape(shape_before[i], before[i]), shape(shape_after[j], after[j]));
  });
  return match;
}

// Which of the matches keep their order: the longest run of them, in the second list's
// order, whose positions in the first list rise. The others have moved.
std::vector<bool> KeptInOrder(const std::vector<int>& positions) {
  const std::size_t k = positions.size();
  std::vector<std::size_t> length(k, 1);
  std::vector<std::size_t> prev(k, k);
  std::size_t best = k;
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t h = 0; h < i; ++h) {
      if (positions[h] < positions[i] && length[h] + 1 > length[i]) {
        length[i] = length[h] + 1;
        prev[i] = h;
      }
    }
    if (best == k || length[i] > length[best]) best = i;
  }
  std::vector<bool> kept(k, false);
  for (std::size_t i = best; i < k; i = prev[i]) kept[i] = true;
  return kept;
}

void CompareCaves(const cave::TACave& a, const cave::TACave& b, CavePair& pair) {
  auto field = [&](const std::string& name, const std::string& before, const std::string& after) {
    if (before != after) pair.fields.push_back({name, before, after});
  };
  field("Name", "\"" + DisplayName(a.Name) + "\"", "\"" + DisplayName(b.Name) + "\"");
  field("MaxX", std::to_string(a.MaxX), std::to_string(b.MaxX));
  field("MaxY", std::to_string(a.MaxY), std::to_string(b.MaxY));
  field("CounterMode", std::to_string(a.CounterMode), std::to_string(b.CounterMode));
  field("CaveKind", std::to_string(a.CaveKind), std::to_string(b.CaveKind));
  const auto pa = cave::PositionFields(a);
  const auto pb = cave::PositionFields(b);
  for (std::size_t k = 0; k < pa.size(); ++k) {
    field(cave::kPositionFieldNames[k], std::to_string(*pa[k]), std::to_string(*pb[k]));
  }
  const auto va = cave::ValueFields(a);
  const auto vb = cave::ValueFields(b);
  for (std::size_t k = 0; k < va.size(); ++k) {
    field(cave::kValueFieldNames[k], std::to_string(*va[k]), std::to_string(*vb[k]));
  }
  pair.resized = a.MaxX != b.MaxX || a.MaxY != b.MaxY;
  pair.columns_shared = std::min(a.Columns(), b.Columns());
  pair.rows_shared = std::min(a.Rows(), b.Rows());
  // The shared part of both turned into rows: a row alike in both is passed in one compare.
  cave::CellBlock rows_a, rows_b;
  cave::TransposeCellRect(a.Cells, rows_a, 0, pair.rows_shared, 0, pair.columns_shared);
  cave::TransposeCellRect(b.Cells, rows_b, 0, pair.rows_shared, 0, pair.columns_shared);
  const auto width = static_cast<std::size_t>(pair.columns_shared);
  for (int y = 0; y < pair.rows_shared; ++y) {
    const cave::TileCode* const row_a =
        rows_a.data() + static_cast<std::size_t>(y) * cave::kGridSide;
    const cave::TileCode* const row_b =
        rows_b.data() + static_cast<std::size_t>(y) * cave::kGridSide;
    if (std::memcmp(row_a, row_b, width) == 0) continue;
    for (int x = 0; x < pair.columns_shared; ++x) {
      if (row_a[x] == row_b[x]) continue;
      if (++pair.cells_differing <= kCellChangesNamed)
        pair.cells.push_back({x, y, row_a[x], row_b[x]});
    }
  }
}

std::string CaveTitle(const std::string& positions, const cave::Bytes& record) {
  return "cave " + positions + " \"" + DisplayName(cave::RecordListText(record)) + "\"";
}

void PairText(const CavePair& p, const cave::Bytes& record, std::string& out) {
  std::string positions = std::to_string(p.before);
  if (p.before != p.after) positions += " -> " + std::to_string(p.after);
  out += CaveTitle(positions, record) + ": ";
  out += p.moved ? (p.same_bytes ? "moved\n" : "moved, changed\n") : "changed\n";
  if (p.same_bytes) return;
  if (p.damaged) {
    out += "  a record cannot be read, so only the bytes were compared: they differ\n";
    return;
  }
  for (const FieldChange& f : p.fields) {
    out += "  " + f.field + ": " + f.before + " -> " + f.after + "\n";
  }
  if (p.cells_differing > 0) {
    const std::size_t shared =
        static_cast<std::size_t>(p.columns_shared) * static_cast<std::size_t>(p.rows_shared);
    out += "  cells: " + std::to_string(p.cells_differing) + " of " +
           (p.resized ? "the " + std::to_string(shared) + " both caves hold"
                      : std::to_string(shared)) +
           (p.cells_differing == 1 ? " differs\n" : " differ\n");
    for (const CellChange& c : p.cells) {
      out += "    " + cave::CellText(c.x, c.y) + ": " + cave::TileLabel(c.before) + " -> " +
             cave::TileLabel(c.after) + "\n";
    }
    if (p.cells_differing > p.cells.size()) {
      out += "    and " + std::to_string(p.cells_differing - p.cells.size()) + " more\n";
    }
  }
  if (p.fields.empty() && p.cells_differing == 0) {
    out += "  the same cave, its record's bytes laid out differently\n";
  }
}

}  // namespace

ListDiff DiffCaveLists(const std::vector<cave::Bytes>& before,
                       const std::vector<cave::Bytes>& after) {
  ListDiff diff;
  diff.identical = before == after;
  const std::vector<int> match = Match(before, after);
  std::vector<bool> matched(before.size(), false);
  std::vector<int> positions;
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (match[j] < 0) {
      diff.added.push_back(static_cast<int>(j));
      continue;
    }
    matched[static_cast<std::size_t>(match[j])] = true;
    positions.push_back(match[j]);
    CavePair& pair = diff.pairs.emplace_back();
    pair.before = match[j];
    pair.after = static_cast<int>(j);
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!matched[i]) diff.removed.push_back(static_cast<int>(i));
  }
  const std::vector<bool> kept = KeptInOrder(positions);
  std::optional<cave::TACave> a, b;  // made only when a pair differs
  for (std::size_t k = 0; k < diff.pairs.size(); ++k) {
    CavePair& pair = diff.pairs[k];
    pair.moved = !kept[k];
    const cave::Bytes& ra = before[static_cast<std::size_t>(pair.before)];
    const cave::Bytes& rb = after[static_cast<std::size_t>(pair.after)];
    pair.same_bytes = ra == rb;
    if (pair.same_bytes) continue;
    if (!a) {
      a.emplace();
      b.emplace();
    }
    if (!DecodeForTool(ra, *a) || !DecodeForTool(rb, *b)) {
      pair.damaged = true;
      continue;
    }
    CompareCaves(*a, *b, pair);
  }
  return diff;
}

std::string DiffText(const ListDiff& diff, const std::vector<cave::Bytes>& before,
                     const std::vector<cave::Bytes>& after) {
  std::string out;
  for (int i : diff.removed) {
    out += CaveTitle(std::to_string(i), before[static_cast<std::size_t>(i)]) + ": removed\n";
  }
  // Added caves and matched ones, both in the order of the second list.
  std::size_t next_added = 0;
  std::size_t next_pair = 0;
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (next_added < diff.added.size() && diff.added[next_added] == static_cast<int>(j)) {
      out += CaveTitle(std::to_string(j), after[j]) + ": added\n";
      ++next_added;
    } else if (next_pair < diff.pairs.size()) {
      const CavePair& p = diff.pairs[next_pair++];
      if (p.moved || !p.same_bytes) PairText(p, after[j], out);
    }
  }
  return out;
}

}  // namespace cavetool
