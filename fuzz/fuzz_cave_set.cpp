// The set file reader on any bytes: every record it returns is made of bytes the file
// holds, in place, and writing the records again gives the file back up to its last record.
#include <algorithm>

#include "exchange/cave_set_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes file(data, data + size);
  const cave::SetParse parsed = cave::ParseCaveSet(file);
  if (parsed.problem != cave::SetProblem::kNone) {
    FUZZ_CHECK(parsed.records.empty());
    FUZZ_CHECK(!parsed.message.empty());
    return 0;
  }
  FUZZ_CHECK(!parsed.records.empty() && parsed.records.size() <= 254);
  std::size_t pos = 5;
  for (const cave::Bytes& record : parsed.records) {
    pos += 2;
    FUZZ_CHECK(pos + record.size() <= size);
    FUZZ_CHECK(std::equal(record.begin(), record.end(), file.begin() + static_cast<long>(pos)));
    pos += record.size();
  }
  const cave::SetBuild rebuilt = cave::BuildCaveSet(parsed.records);
  FUZZ_CHECK(rebuilt.bytes && rebuilt.bytes->size() == pos);
  FUZZ_CHECK(std::equal(rebuilt.bytes->begin(), rebuilt.bytes->end(), file.begin()));
  return 0;
}
