// cavetool's own readers on any bytes: the full check of a cave file, the likely slips that
// check lists, the comparison that diff makes, the fairness figures, the JSON that build reads
// and the tile codes of fairness --block. None may crash;
// a validation that finds nothing means the editor reads the file as written, a file
// compared with itself is identical, and JSON that passes gives caves that store and read
// back.
#include <algorithm>
#include <limits>
#include <string>

#include "core/cave_record.h"
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/cave_diff.h"
#include "tools/cavetool/cave_file.h"
#include "tools/cavetool/cave_json.h"
#include "tools/cavetool/fairness_report.h"
#include "tools/cavetool/file_check.h"
#include "tools/cavetool/validate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cave::Bytes bytes(data, data + size);
  const auto all = cavetool::ValidateFile(bytes, std::numeric_limits<std::size_t>::max());
  FUZZ_CHECK(all.more() == 0);
  for (const cavetool::Problem& p : all.kept()) FUZZ_CHECK(p.offset <= size);
  // What the commands report: the first problems as they are, the rest counted.
  const auto problems = cavetool::ValidateFile(bytes);
  const std::size_t kept = std::min(all.kept().size(), cavetool::kProblemsKept);
  FUZZ_CHECK(problems.kept().size() == kept);
  FUZZ_CHECK(problems.more() == all.kept().size() - kept);
  for (std::size_t i = 0; i < kept; ++i) {
    const cavetool::Problem& p = problems.kept()[i];
    const cavetool::Problem& q = all.kept()[i];
    FUZZ_CHECK(p.cave == q.cave && p.offset == q.offset && p.text == q.text);
    // check reports these problems as findings.
    FUZZ_CHECK(!cavetool::FindingJson("f", cavetool::FromProblem(p)).dump().empty());
  }
  if (problems.empty() && cavetool::DetectKind(bytes) == cavetool::FileKind::kCaveRecord) {
    cave::TACave c;
    FUZZ_CHECK(cavetool::DecodeForTool(bytes, c));
    for (int x = 0; x <= c.MaxX; ++x) {
      for (int y = 0; y <= c.MaxY; ++y) FUZZ_CHECK(cave::IsTileCode(c.Cell(x, y)));
    }
  }

  // Every slip check finds is a sentence, and its line and JSON can be written whatever the
  // cave's name.
  for (const cavetool::FileFinding& f : cavetool::CheckCavesOfFile(bytes)) {
    FUZZ_CHECK(f.named && !f.finding.kind.empty() && !f.finding.message.empty());
    FUZZ_CHECK(!cavetool::FindingLine("f", f).empty());
    FUZZ_CHECK(!cavetool::FindingJson("f", f).dump().empty());
  }

  cavetool::LoadedFile file;
  if (!cavetool::LoadBytes(bytes, file)) {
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
    // Every name changed by one letter: matched by likeness of cells or not at all, but
    // every cave is either matched once or removed.
    auto renamed = records;
    for (cave::Bytes& r : renamed) {
      if (r.size() > cave::kNameOffset) r[cave::kNameOffset] ^= 1;
    }
    const auto guessed = cavetool::DiffCaveLists(records, renamed);
    FUZZ_CHECK(guessed.pairs.size() + guessed.removed.size() == records.size());
    FUZZ_CHECK(guessed.pairs.size() + guessed.added.size() == renamed.size());
    cavetool::DiffText(guessed, records, renamed);

    // The fairness figures of the first caves: every gem shared out once at most, and the
    // best mirror no worse than the others. Only small caves, so that a run stays quick; the
    // rules are the same at every size.
    cave::FairnessFigures figures;
    for (std::size_t i = 0; i < records.size() && i < 2; ++i) {
      cave::TACave c;
      if (!cavetool::DecodeForTool(records[i], c) || c.Columns() * c.Rows() > 4096) continue;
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
      FUZZ_CHECK(!cavetool::FairnessText(static_cast<int>(i), c, figures).empty());
      FUZZ_CHECK(!cavetool::FairnessJson(static_cast<int>(i), c, figures).dump().empty());
    }
  }

  // The codes of --block: what is read is read again the same from its plain list.
  std::string error;
  if (const auto codes =
          cavetool::ParseBlockCodes(std::string(bytes.begin(), bytes.end()), error)) {
    std::string plain;
    for (int code : cave::CodesOf(*codes))
      plain += (plain.empty() ? "" : ",") + std::to_string(code);
    std::string again_error;
    FUZZ_CHECK(cavetool::ParseBlockCodes(plain, again_error) == codes);
  } else {
    FUZZ_CHECK(!error.empty());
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
