/*
 * Checks a file of any of the three kinds and collects its problems into a ProblemList, each with
 * its file offset. ValidateFile picks the checker by DetectKind. A cave set is parsed into
 * records, and each record is checked by ValidateRecord at its place in the file; a version-1 cave
 * has its grid walked code by code. Each check passes its message as a lambda, so text is built
 * only for the problems the list keeps, and past the limit a grid with damage in every cell costs
 * only a count per cell.
 */
#include "tools/cavetool/validate.h"

#include "core/cave_check.h"
#include "exchange/cave_set_file.h"
#include "exchange/version1_cave.h"

namespace cavetool {

namespace {

std::string CellText(long long n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

// Compares how many cells a grid holds with the cave's rectangle.
void CheckCellCount(long long put, int max_x, int max_y, int cave, std::size_t offset,
                    ProblemList& out) {
  // For MaxX 9 and MaxY 4 the cave has 10 x 5 = 50 cells; the product is taken in long long so
  // that a large rectangle does not overflow int.
  const long long want = static_cast<long long>(max_x + 1) * (max_y + 1);
  if (put < want) {
    out.Add(cave, offset, [&] {
      return "the grid holds " + CellText(put) + " but the cave has " + CellText(want) +
             "; the rest keeps whatever the editor held before";
    });
  } else if (put > want) {
    out.Add(cave, offset, [&] {
      return "the grid holds " + CellText(put) + " but the cave has only " + CellText(want) +
             "; the surplus overwrites cells outside the cave";
    });
  }
}

void ValidateSet(const cave::Bytes& bytes, ProblemList& out) {
  const cave::SetParse parsed = cave::ParseCaveSet(bytes);
  if (parsed.problem != cave::SetProblem::kNone) {
    // A set that fails to parse is reported once for the whole file, and its records are not
    // checked.
    out.Add(-1, parsed.offset, [&] { return parsed.message; });
    return;
  }
  // Five bytes precede the first record and two precede each record, so a record's data starts at
  // pos + 2 and the next record at pos + 2 + its size.
  std::size_t pos = 5;
  for (std::size_t i = 0; i < parsed.records.size(); ++i) {
    ValidateRecord(parsed.records[i], pos + 2, static_cast<int>(i), out);
    pos += 2 + parsed.records[i].size();
  }
  if (pos < bytes.size()) {
    out.Add(-1, pos, [&] {
      return std::to_string(bytes.size() - pos) +
             " bytes after the last record, which the editor ignores";
    });
  }
}

void ValidateVersion1(const cave::Bytes& bytes, ProblemList& out) {
  const cave::Version1Parse parsed = cave::ParseVersion1Cave(bytes);
  if (parsed.problem != cave::Version1Problem::kNone) {
    out.Add(0, parsed.offset, [&] { return parsed.detail; });
    return;
  }
  const cave::Version1Cave& v1 = parsed.cave;
  // The grid is taken to be the file's last bytes, so its token offsets are turned into file
  // offsets from there.
  const std::size_t grid_base = bytes.size() - v1.grid.size();
  long long put = 0;
  const auto walk = cave::WalkVersion1Grid(
      v1.grid, v1.MaxX,
      [&](std::uint8_t, std::uint8_t, std::uint8_t code, std::size_t token) {
        ++put;
        // Code 0 also becomes Space, so only a nonzero code that translates to Space is reported.
        if (cave::TranslateVersion1Code(code) == cave::kSpace && code != 0) {
          out.Add(0, grid_base + token, [code] {
            return "version-1 code " + std::to_string(code) +
                   " names no tile; the import makes it Space";
          });
        }
      },
      [](std::uint8_t) {});
  if (walk.cut_run) {
    out.Add(0, grid_base + walk.consumed - 1,
            [] { return "a run is cut off by the end of the file"; });
  }
  CheckCellCount(put, v1.MaxX, v1.MaxY, 0, bytes.size(), out);
}

}  // namespace

void ValidateRecord(cave::ByteView record, std::size_t base, int cave, ProblemList& out) {
  cave::HeaderProblem header_problem = cave::HeaderProblem::kNone;
  const auto header = cave::ParseRecordHeader(record, &header_problem);
  if (!header) {
    const bool bad_magic = header_problem == cave::HeaderProblem::kBadMagic;
    // A bad magic is reported where the record starts, and any other header damage at the record's
    // end.
    out.Add(cave, base + (bad_magic ? 0 : record.size()),
            [header_problem] { return cave::DamagedRecordText(header_problem); });
    return;
  }
  if (!header->name_terminated) {
    out.Add(cave, base + cave::kNameOffset + cave::kMaxNameBytesRead, [] {
      return "the name runs past 51 bytes without its end byte 255; the fields after it are "
             "misread";
    });
  } else if (header->Name.size() > cave::kMaxNameLength) {
    out.Add(cave, base + cave::kNameOffset, [] { return "the name is longer than 50 characters"; });
  }
  if (header->CounterMode > 1) {
    out.Add(cave, base + 5, [&] {
      return "counter mode " + std::to_string(header->CounterMode) + " is neither 0 nor 1";
    });
  }
  if (header->CaveKind > 2) {
    out.Add(cave, base + 6,
            [&] { return "cave kind " + std::to_string(header->CaveKind) + " is not 0, 1 or 2"; });
  }
  // The nine value fields are three-byte triples that end where the grid begins; in each one, the
  // second and third bytes must be digits from 0 to 9.
  const std::size_t triples = header->grid_offset - 27;
  for (std::size_t k = 0; k < 9; ++k) {
    const std::size_t at = triples + 3 * k;
    if (record[at + 1] > 9 || record[at + 2] > 9) {
      out.Add(cave, base + at,
              [k] { return std::string(cave::kValueFieldNames[k]) + " has a digit above 9"; });
    }
  }
  long long put = 0;
  const auto walk = cave::WalkGridSection(
      record.subspan(header->grid_offset), header->MaxX,
      [&](std::uint8_t, std::uint8_t, std::uint8_t tile, std::size_t token) {
        ++put;
        if (!cave::IsTileCode(tile)) {
          out.Add(cave, base + header->grid_offset + token,
                  [tile] { return std::to_string(tile) + " is not a tile code"; });
        }
      },
      [](std::uint8_t) {});
  const std::size_t grid_end = base + header->grid_offset + walk.consumed;
  if (walk.cut_run) {
    out.Add(cave, grid_end - 1, [] { return "a run is cut off by the end of the record"; });
  }
  // A grid that uses the record up to its last byte, without a cut run, leaves no trailing byte.
  if (!walk.cut_run && header->grid_offset + walk.consumed == record.size()) {
    out.Add(cave, grid_end,
            [] { return "the record lacks its trailing byte; its last cell may be lost"; });
  }
  CheckCellCount(put, header->MaxX, header->MaxY, cave, base + header->grid_offset, out);
}

void ProblemList::Keep(int cave, std::size_t offset, std::string text) {
  // Only Add calls this, and only while room_ is above zero, so the count never wraps.
  --room_;
  kept_.push_back({cave, offset, std::move(text)});
}

ProblemList ValidateFile(const cave::Bytes& bytes, std::size_t keep) {
  ProblemList out(keep);
  switch (DetectKind(bytes)) {
    case FileKind::kCaveSet:
      ValidateSet(bytes, out);
      break;
    case FileKind::kCaveRecord:
      ValidateRecord(bytes, 0, 0, out);
      break;
    case FileKind::kVersion1:
      ValidateVersion1(bytes, out);
      break;
    case FileKind::kUnknown:
      out.Add(-1, 0, [] { return "not a cave set, a cave record or a version-1 cave"; });
      break;
  }
  return out;
}

}  // namespace cavetool
