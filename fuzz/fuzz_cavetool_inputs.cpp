// cavetool's own readers on any bytes: the full check of a cave file, and the JSON that
// build reads. Neither may crash; a check that finds nothing means the editor reads the file
// as written, and JSON that passes gives caves that store and read back.
#include <string>

#include "core/cave_record.h"
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/cave_file.h"
#include "tools/cavetool/cave_json.h"
#include "tools/cavetool/validate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes bytes(data, data + size);
  const auto problems = cavetool::ValidateFile(bytes);
  for (const cavetool::Problem& p : problems) FUZZ_CHECK(p.offset <= size);
  if (problems.empty() && cavetool::DetectKind(bytes) == cavetool::FileKind::kCaveRecord) {
    cave::TACave c;
    FUZZ_CHECK(cavetool::DecodeForTool(bytes, c));
    for (int x = 0; x <= c.MaxX; ++x) {
      for (int y = 0; y <= c.MaxY; ++y) FUZZ_CHECK(cave::IsTileCode(c.Cell(x, y)));
    }
  }

  std::vector<std::string> errors;
  const auto caves = cavetool::CavesFromJson(std::string(bytes.begin(), bytes.end()), errors);
  if (!errors.empty()) return 0;
  cave::ProgressPort quiet;
  for (const cave::TACave& c : caves) {
    cave::Bytes record;
    cave::WriteCaveRecord(c, record, quiet);
    cave::TACave back;
    FUZZ_CHECK(cave::ReadCaveRecord(record, back, quiet) == cave::RecordRead::kRead);
    FUZZ_CHECK(back.Name == c.Name && back.MaxX == c.MaxX && back.MaxY == c.MaxY);
  }
  return 0;
}
