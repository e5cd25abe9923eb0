// cavetool fairness on the first cave of any file: every gem shared out once at most, the
// mirror it picks no worse than the others, and both reports written whatever the cave.
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/cave_file.h"
#include "tools/cavetool/fairness_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes bytes(data, data + size);
  cavetool::LoadedFile file;
  if (cavetool::LoadBytes(bytes, file) || file.records.empty()) return 0;
  // Only a small first cave, so that a run stays quick; the rules are the same at every size
  // and for every cave of a set.
  cave::TACave c;
  if (!cavetool::DecodeForTool(file.records.front(), c) || c.Columns() * c.Rows() > 4096) {
    return 0;
  }
  // Kept from input to input, as the editor keeps them from edit to edit: every figure is
  // computed again, and the searches' tables are not allocated and filled again each time.
  static cave::FairnessFigures figures;
  cave::ComputeFairness(c, cave::MirrorMode::kOff, cave::DefaultBlocking(), figures);
  FUZZ_CHECK(figures.BreakCount() == cave::CountBreaks(c, figures.mirror));
  for (cave::MirrorMode m :
       {cave::MirrorMode::kLeftRight, cave::MirrorMode::kTopBottom, cave::MirrorMode::kPoint}) {
    FUZZ_CHECK(figures.BreakCount() <= cave::CountBreaks(c, m));
  }
  int gems = 0;
  for (int x = 0; x <= c.MaxX; ++x) {
    for (int y = 0; y <= c.MaxY; ++y) gems += c.Cell(x, y) == cave::kGem;
  }
  const auto& [one, two] = figures.players;
  FUZZ_CHECK(one.closer_gems + two.closer_gems + figures.equal_gems <= gems);
  FUZZ_CHECK(one.reached_cells <= c.Columns() * c.Rows());
  FUZZ_CHECK(!cavetool::FairnessText(0, c, figures).empty());
  FUZZ_CHECK(!cavetool::FairnessJson(0, c, figures).dump().empty());
  // The lists are let go here, so that an input frees all it allocates: else the counts of
  // allocations and frees differ and libFuzzer runs the input again to look for a leak.
  figures.breaks = {};
  figures.field_breaks = {};
  figures.warnings = {};
  return 0;
}
