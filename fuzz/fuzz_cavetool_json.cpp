// The JSON that cavetool build reads, on any bytes: it never throws, and the caves of JSON
// that passes store and read back with their name and size.
#include <string>
#include <vector>

#include "core/cave_record.h"
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/cave_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  const auto caves = cavetool::CavesFromJson(std::string(data, data + size), errors);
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
