// cavetool check on any bytes: every likely slip it finds is a sentence, and its line and
// its JSON can be written whatever the cave's name.
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/cave_file.h"
#include "tools/cavetool/file_check.h"

namespace {

// Every cave of a set is read into the editor's full grid and checked by the same rules, so a
// set of many caves only repeats what its first few show; such sets are left out to keep a
// run quick.
constexpr std::size_t kMostCaves = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes bytes(data, data + size);
  // Only a set can hold more caves than one; anything else is not split up twice.
  cavetool::LoadedFile file;
  if (cavetool::DetectKind(bytes) == cavetool::FileKind::kCaveSet &&
      !cavetool::LoadBytes(bytes, file) && file.records.size() > kMostCaves) {
    return 0;
  }
  for (const cavetool::FileFinding& f : cavetool::CheckCavesOfFile(bytes)) {
    FUZZ_CHECK(f.named && !f.finding.kind.empty() && !f.finding.message.empty());
    FUZZ_CHECK(!cavetool::FindingLine("f", f).empty());
    FUZZ_CHECK(!cavetool::FindingJson("f", f).dump().empty());
  }
  return 0;
}
