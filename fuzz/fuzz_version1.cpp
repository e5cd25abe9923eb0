// The version-1 reader and import on any bytes: nothing is read past the file, every cell
// of the grid holds a tile the editor can draw, and the imported cave stores and reads back.
#include "core/cave_record.h"
#include "exchange/version1_cave.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes file(data, data + size);
  const cave::Version1Parse parsed = cave::ParseVersion1Cave(file);
  if (parsed.problem != cave::Version1Problem::kNone) return 0;
  const cave::Version1Cave& v1 = parsed.cave;
  FUZZ_CHECK(v1.grid.size() <= size);
  FUZZ_CHECK(v1.Name.size() <= cave::kMaxNameLength);
  for (char c : v1.Name)
    FUZZ_CHECK(static_cast<std::uint8_t>(c) >= 32 && static_cast<std::uint8_t>(c) != 255);

  static cave::TACave cave;
  cave::GridPort grid;
  cave::ProgressPort quiet;
  cave::CreateDefaultCave(cave, grid);
  cave::FillFromVersion1(v1, cave, quiet);
  for (cave::TileCode t : cave.Cells) FUZZ_CHECK(cave::IsTileCode(t));

  cave::Bytes record;
  cave::WriteCaveRecord(cave, record, quiet);
  static cave::TACave back;
  FUZZ_CHECK(cave::ReadCaveRecord(record, back, quiet) == cave::RecordRead::kRead);
  FUZZ_CHECK(back.Name == cave.Name && back.MaxX == cave.MaxX && back.MaxY == cave.MaxY);
  FUZZ_CHECK(back.P1StartX == (cave.P1StartX & 0xFF));
  for (int x = 0; x <= cave.MaxX; ++x) {
    for (int y = 0; y <= cave.MaxY; ++y) FUZZ_CHECK(back.Cell(x, y) == cave.Cell(x, y));
  }
  return 0;
}
