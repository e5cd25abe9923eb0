// The options of cavetool fairness and fill as typed, on any text: the input is cut at each
// new line into --mirror and --block of fairness, then --cave, --base, --seed, --rect,
// --mirror and the --tile values of fill. What is refused says why; what is read is read the
// same again from its numbers written plainly, and lies in the documented ranges.
#include <string>
#include <string_view>
#include <vector>

#include "core/tile_codes.h"
#include "editor/cave_reach.h"
#include "editor/cell_edits.h"
#include "editor/fairness.h"
#include "fuzz/fuzz_check.h"
#include "tools/cavetool/fairness_report.h"
#include "tools/cavetool/fill_request.h"

namespace {

// Splits the text at each new line and keeps empty pieces, so the result always holds at least one
// line: "a\n\nb" gives "a", "", "b", and "a\n" gives "a", "".
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (true) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    // With no new line left, substr(0, npos) has already taken the rest of the text as the last
    // line.
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

void FairnessOptions(const std::string& mirror_text, const std::string& block_text) {
  std::string error;
  // An accepted mirror must be spelled exactly as MirrorName writes it, so only one spelling of
  // each mode passes.
  if (const auto mirror = cavetool::ParseMirror(mirror_text, error)) {
    FUZZ_CHECK(mirror_text == cave::MirrorName(*mirror));
  } else {
    FUZZ_CHECK(!error.empty());
  }
  error.clear();
  if (const auto codes = cavetool::ParseBlockCodes(block_text, error)) {
    std::string plain;
    // The codes read are written back as a plain comma list, such as "3,7", which must parse to
    // the same set.
    for (int code : cave::CodesOf(*codes))
      plain += (plain.empty() ? "" : ",") + std::to_string(code);
    std::string again_error;
    FUZZ_CHECK(cavetool::ParseBlockCodes(plain, again_error) == codes);
  } else {
    FUZZ_CHECK(!error.empty());
  }
}

void FillOptions(const std::vector<std::string>& lines) {
  cavetool::FillRequest request;
  request.cave = lines.size() > 2 ? lines[2] : "0";
  request.base = lines.size() > 3 ? lines[3] : "0";
  request.seed = lines.size() > 4 ? lines[4] : "0";
  if (lines.size() > 5) request.rect = lines[5];
  if (lines.size() > 6) request.mirror = lines[6];
  for (std::size_t i = 7; i < lines.size(); ++i) request.tiles.push_back(lines[i]);
  cavetool::FillOrder order;
  // A request that is refused comes back with a problem, and that problem must say why.
  if (const auto problem = cavetool::ReadFillRequest(request, order)) {
    FUZZ_CHECK(!problem->empty());
    return;
  }
  const cave::FillPlan& plan = order.plan;
  FUZZ_CHECK(order.cave >= 0 && order.rect_given == request.rect.has_value());
  FUZZ_CHECK(cave::IsTileCode(plan.base) && plan.chances.size() <= cave::kMaxFillChances);
  int sum = 0;
  for (const cave::FillChance& c : plan.chances) {
    FUZZ_CHECK(cave::IsTileCode(c.tile) && !cave::IsPlayerTile(c.tile));
    FUZZ_CHECK(c.per_mille >= 0 && c.per_mille <= cave::kPerMille);
    sum += c.per_mille;
  }
  // The chances share out one whole at most: for example 300 and 700 sum to exactly kPerMille if
  // that is 1000.
  FUZZ_CHECK(sum <= cave::kPerMille);

  cavetool::FillRequest plain;
  plain.cave = std::to_string(order.cave);
  plain.base = std::to_string(plan.base);
  plain.seed = std::to_string(plan.seed);
  if (order.rect_given) {
    const cave::FillRect& r = plan.rect;
    plain.rect = std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                 std::to_string(r.width) + "," + std::to_string(r.height);
  }
  // The mirror is passed on as it was typed, and only the order it yields is compared.
  plain.mirror = request.mirror;
  for (const cave::FillChance& c : plan.chances) {
    plain.tiles.push_back(std::to_string(c.tile) + ":" + std::to_string(c.per_mille));
  }
  cavetool::FillOrder again;
  // No problem returned means the plain request was accepted.
  FUZZ_CHECK(!cavetool::ReadFillRequest(plain, again));
  FUZZ_CHECK(again.cave == order.cave && again.plan == plan && again.mirror == order.mirror);
  FUZZ_CHECK(again.rect_given == order.rect_given);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines =
      Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  // Lines always returns a first line, so lines[0] exists even for empty input.
  FairnessOptions(lines[0], lines.size() > 1 ? lines[1] : "");
  FillOptions(lines);
  return 0;
}
