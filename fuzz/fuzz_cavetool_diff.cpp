// cavetool diff on the caves of any file: a list compared with itself is identical, with
// itself turned round it pairs every cave with its same bytes, without its first cave it
// names that one removed, and with every name changed each cave is matched once or removed.
#include <algorithm>

#include "core/cave_record.h"
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/cave_diff.h"
#include "tools/cavetool/cave_file.h"

namespace {

// Each comparison looks at every pair of caves, each read into the editor's full grid; a few
// caves show every way two lists can differ, and keep a run quick.
constexpr std::size_t kMostCaves = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes bytes(data, data + size);
  cavetool::LoadedFile file;
  if (cavetool::LoadBytes(bytes, file) || file.records.size() > kMostCaves) return 0;
  const auto& records = file.records;
  const auto same = cavetool::DiffCaveLists(records, records);
  FUZZ_CHECK(same.identical && cavetool::DiffText(same, records, records).empty());
  auto reversed = records;
  std::reverse(reversed.begin(), reversed.end());
  const auto turned = cavetool::DiffCaveLists(records, reversed);
  FUZZ_CHECK(turned.added.empty() && turned.removed.empty());
  for (const cavetool::CavePair& p : turned.pairs) FUZZ_CHECK(p.same_bytes);
  cavetool::DiffText(turned, records, reversed);
  const std::vector<cave::Bytes> rest(records.begin() + 1, records.end());
  const auto shorter = cavetool::DiffCaveLists(records, rest);
  FUZZ_CHECK(shorter.removed.size() == 1 && shorter.added.empty());
  FUZZ_CHECK(!cavetool::DiffText(shorter, records, rest).empty());
  // Every name changed by one letter: matched by likeness of cells or not at all.
  auto renamed = records;
  for (cave::Bytes& r : renamed) {
    if (r.size() > cave::kNameOffset) r[cave::kNameOffset] ^= 1;
  }
  const auto guessed = cavetool::DiffCaveLists(records, renamed);
  FUZZ_CHECK(guessed.pairs.size() + guessed.removed.size() == records.size());
  FUZZ_CHECK(guessed.pairs.size() + guessed.added.size() == renamed.size());
  cavetool::DiffText(guessed, records, renamed);
  return 0;
}
