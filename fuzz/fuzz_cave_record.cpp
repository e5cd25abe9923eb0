// The cave record reader on any bytes: it never reads past the record, changes nothing for
// a damaged one, and whatever it reads writes back and reads again to the same cave.
#include <cstring>

#include "core/cave_record.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so any read past it is caught.
  cave::Bytes record(data, data + size);
  static cave::TACave cave;
  cave.Cells.fill(200);
  cave.Name = "before";
  const cave::TACave before = cave;
  cave::ProgressPort quiet;
  if (cave::ReadCaveRecord(record, cave, quiet) == cave::RecordRead::kDamaged) {
    FUZZ_CHECK(cave.Cells == before.Cells);
    FUZZ_CHECK(cave.Name == before.Name);
    return 0;
  }
  FUZZ_CHECK(cave.Name.size() <= cave::kMaxNameBytesRead);

  // What was read writes back within the largest record and reads again unchanged, as long
  // as its cells and name are ones the editor itself makes.
  bool plain = cave.Name.size() <= cave::kMaxNameLength;
  for (int x = 0; x <= cave.MaxX && plain; ++x) {
    for (int y = 0; y <= cave.MaxY && plain; ++y) plain = cave.Cell(x, y) < 254;
  }
  cave::Bytes written;
  cave::WriteCaveRecord(cave, written, quiet);
  FUZZ_CHECK(written.size() <= cave::kMaxRecordSize);
  if (!plain) return 0;
  static cave::TACave again;
  FUZZ_CHECK(cave::ReadCaveRecord(written, again, quiet) == cave::RecordRead::kRead);
  FUZZ_CHECK(again.Name == cave.Name && again.MaxX == cave.MaxX && again.MaxY == cave.MaxY);
  for (int x = 0; x <= cave.MaxX; ++x) {
    for (int y = 0; y <= cave.MaxY; ++y) FUZZ_CHECK(again.Cell(x, y) == cave.Cell(x, y));
  }
  return 0;
}
