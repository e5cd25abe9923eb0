// cavetool validate on any bytes: the full list of problems and the shortened one the command
// prints agree, every problem points inside the file, and a file with no problem is read by
// the editor as written.
#include <algorithm>

#include "core/cave_record.h"
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/cave_file.h"
#include "tools/cavetool/file_check.h"
#include "tools/cavetool/validate.h"

namespace {

// The length of the shorter list the command's list is held against: long enough to compare
// some problems in full, short enough that a file of many problems stays quick.
constexpr std::size_t kShortList = 7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes bytes(data, data + size);
  // What the command reports: the first problems as they are, the rest counted.
  const auto problems = cavetool::ValidateFile(bytes);
  const std::size_t total = problems.kept().size() + problems.more();
  FUZZ_CHECK(problems.kept().size() == std::min(total, cavetool::kProblemsKept));
  for (const cavetool::Problem& p : problems.kept()) FUZZ_CHECK(p.offset <= size);
  // A shorter list counts the same problems and begins with the same ones.
  const auto first = cavetool::ValidateFile(bytes, kShortList);
  FUZZ_CHECK(first.kept().size() + first.more() == total);
  for (std::size_t i = 0; i < first.kept().size(); ++i) {
    const cavetool::Problem& p = first.kept()[i];
    const cavetool::Problem& q = problems.kept()[i];
    FUZZ_CHECK(p.cave == q.cave && p.offset == q.offset && p.text == q.text);
  }
  // check reports these problems as findings; the first and the last kept show it.
  if (!problems.kept().empty()) {
    for (const cavetool::Problem* p : {&problems.kept().front(), &problems.kept().back()}) {
      FUZZ_CHECK(!cavetool::FindingJson("f", cavetool::FromProblem(*p)).dump().empty());
    }
  }
  if (problems.empty() && cavetool::DetectKind(bytes) == cavetool::FileKind::kCaveRecord) {
    cave::TACave c;
    FUZZ_CHECK(cavetool::DecodeForTool(bytes, c));
    for (int x = 0; x <= c.MaxX; ++x) {
      for (int y = 0; y <= c.MaxY; ++y) FUZZ_CHECK(cave::IsTileCode(c.Cell(x, y)));
    }
  }
  return 0;
}
