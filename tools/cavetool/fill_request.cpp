/*
 * Turns the typed fill options into a FillOrder. The checks run in a fixed order (cave, base,
 * number of tiles, each chance, seed, rectangle, mirror, then the plan's own rule) and stop at the
 * first refusal, returning its one-line reason. Every number goes through WholeNumber, so signs,
 * spaces and stray characters are refused the same way everywhere. On a refusal, order is left
 * partly written.
 */
#include "tools/cavetool/fill_request.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

namespace cavetool {

namespace {

// A whole number in decimal, with an optional minus sign and nothing else around it. One too
// large for a long long comes back as the largest (or smallest), which every range refuses.
std::optional<long long> WholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  // Only an optional '-' followed by digits passes, so "+5", "5 " and "" are refused here; text
  // that reaches from_chars can fail only by being too large.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "99999999999999999999" becomes LLONG_MAX and its negative becomes LLONG_MIN, both outside
  // every range checked later.
  if (error == std::errc::result_out_of_range) return negative ? LLONG_MIN : LLONG_MAX;
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<cave::TileCode> ReadTile(std::string_view text) {
  const auto code = WholeNumber(text);
  if (!code || *code < 0 || *code >= cave::kTileCount) return std::nullopt;
  return static_cast<cave::TileCode>(*code);
}

std::string NoTile(const std::string& option, const std::string& text) {
  return option + " " + text + ": not a tile code (0 to " + std::to_string(cave::kTileCount - 1) +
         ")";
}

// Reads one --tile T:PERMILLE, or says why not.
std::optional<std::string> ReadChance(const std::string& text, cave::FillChance& chance) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) {
    return "--tile " + text + ": give a tile and its chance in per mille, as T:PERMILLE";
  }
  // The split is at the first colon: "5:250" is tile 5 at 250 per mille, while "5:2:5" leaves
  // "2:5", which is not a whole number.
  const auto tile = ReadTile(std::string_view(text).substr(0, colon));
  if (!tile) return NoTile("--tile", text);
  const auto per_mille = WholeNumber(std::string_view(text).substr(colon + 1));
  if (!per_mille) return "--tile " + text + ": the chance is not a whole number of per mille";
  if (*per_mille < 0 || *per_mille > cave::kPerMille) {
    return "--tile " + text + ": a chance is 0 to 1000 per mille";
  }
  chance = {*tile, static_cast<int>(*per_mille)};
  return std::nullopt;
}

std::optional<std::string> ReadRect(const std::string& text, cave::FillRect& rect) {
  long long values[4] = {};
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three values end at a comma and the fourth runs to the end of the text. "1,2,3"
    // finds no third comma and is refused, and "1,2,3,4,5" leaves "4,5" as the height, which is
    // refused too.
    const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
    const auto value = comma == std::string::npos
                           ? std::nullopt
                           : WholeNumber(std::string_view(text).substr(from, comma - from));
    if (!value) {
      return "--rect " + text +
             ": give the left column, top row, width and height as X,Y,W,H (whole numbers)";
    }
    // Anything beyond an int lies outside every cave, and stays outside when clamped.
    values[i] = std::clamp<long long>(*value, INT_MIN, INT_MAX);
    from = comma + 1;
  }
  rect = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
          static_cast<int>(values[3])};
  return std::nullopt;
}

std::optional<cave::MirrorMode> Mirror(const std::string& text) {
  if (text == "left-right") return cave::MirrorMode::kLeftRight;
  if (text == "top-bottom") return cave::MirrorMode::kTopBottom;
  if (text == "point") return cave::MirrorMode::kPoint;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadFillRequest(const FillRequest& request, FillOrder& order) {
  const auto cave = WholeNumber(request.cave);
  if (!cave) return "--cave " + request.cave + ": not a whole number";
  // The INT_MAX bound lets the cast below keep the value; whether the set holds that many caves is
  // not known here.
  if (*cave < 0 || *cave > INT_MAX) {
    return "--cave " + request.cave + ": there is no such cave (caves count from 0)";
  }
  order.cave = static_cast<int>(*cave);

  const auto base = ReadTile(request.base);
  if (!base) return NoTile("--base", request.base);
  order.plan.base = *base;

  // The count is refused before any tile is read, so too many options give one line whatever they
  // hold.
  if (request.tiles.size() > cave::kMaxFillChances) {
    return std::to_string(request.tiles.size()) + " --tile options; at most " +
           std::to_string(cave::kMaxFillChances);
  }
  // The list is cleared first, so chances left in order from earlier use do not stay in the plan.
  order.plan.chances.clear();
  for (const std::string& text : request.tiles) {
    cave::FillChance chance;
    if (auto problem = ReadChance(text, chance)) return problem;
    order.plan.chances.push_back(chance);
  }

  const auto seed = WholeNumber(request.seed);
  // Only values from 0 to kMaxFillSeed are kept; a negative or larger value gets the same line.
  if (!seed || *seed < 0 || *seed > static_cast<long long>(cave::kMaxFillSeed)) {
    return "--seed " + request.seed + ": a seed is a whole number from 0 to 4294967295";
  }
  order.plan.seed = static_cast<std::uint32_t>(*seed);

  // rect_given is set before the rectangle is read, so it is true even when ReadRect refuses the
  // text.
  order.rect_given = request.rect.has_value();
  if (request.rect) {
    if (auto problem = ReadRect(*request.rect, order.plan.rect)) return problem;
  }

  order.mirror = cave::MirrorMode::kOff;
  if (request.mirror) {
    const auto mirror = Mirror(*request.mirror);
    if (!mirror) return "--mirror " + *request.mirror + ": left-right, top-bottom or point";
    order.mirror = *mirror;
  }

  // What is left to judge (a player's tile, the sum of the chances) is the plan's own rule.
  std::string problem = cave::FillPlanProblem(order.plan);
  if (!problem.empty()) return problem;
  return std::nullopt;
}

}  // namespace cavetool
