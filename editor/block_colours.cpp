#include "editor/block_colours.h"

#include <algorithm>
#include <map>

#include "editor/overview_rules.h"

namespace cave {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

std::uint32_t FromChannels(int r, int g, int b) {
  return kOpaque | static_cast<std::uint32_t>(std::clamp(r, 0, 255)) << 16 |
         static_cast<std::uint32_t>(std::clamp(g, 0, 255)) << 8 |
         static_cast<std::uint32_t>(std::clamp(b, 0, 255));
}

// Each channel moved `by` toward white.
std::uint32_t Lighter(std::uint32_t colour, int by) {
  return FromChannels(Channel(colour, 16) + by, Channel(colour, 8) + by, Channel(colour, 0) + by);
}

// The most common colour of the picture that stands apart from Space; nothing when none does.
std::optional<std::uint32_t> MostTelling(const std::vector<std::uint32_t>& pixels,
                                         std::uint32_t space) {
  std::map<std::uint32_t, int> seen;
  for (std::uint32_t p : pixels)
    if (ColoursDiffer(p | kOpaque, space, kBlockContrast)) ++seen[p | kOpaque];
  if (seen.empty()) return std::nullopt;
  return std::max_element(seen.begin(), seen.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The players' starts and exits, each a colour no other tile shows.
constexpr std::pair<TileCode, std::uint32_t> kOwnColours[] = {
    {kPlayer1Start, 0xFFFFFF00u},  // yellow
    {kPlayer2Start, 0xFFFF6000u},  // orange
    {kPlayer1Exit, 0xFF00FF60u},   // green
    {kPlayer2Exit, 0xFF60A0FFu},   // light blue
};

}  // namespace

bool ColoursDiffer(std::uint32_t a, std::uint32_t b, int by) {
  for (int shift : {16, 8, 0})
    if (std::abs(Channel(a, shift) - Channel(b, shift)) >= by) return true;
  return false;
}

std::array<std::uint32_t, 256> BlockColours(std::span<const std::vector<std::uint32_t>> pictures) {
  std::array<std::uint32_t, 256> colours{};
  colours.fill(kOpaque);
  for (int code = kTileCount; code < 254; ++code) colours[std::size_t(code)] = kNoTileColour;
  const int tiles = std::min<int>(kTileCount, static_cast<int>(pictures.size()));
  for (int code = 0; code < tiles; ++code)
    colours[std::size_t(code)] = kOpaque | AverageColour(pictures[std::size_t(code)]);
  const std::uint32_t space = colours[kSpace];
  for (int code = 1; code < tiles; ++code) {
    std::uint32_t& colour = colours[std::size_t(code)];
    if (ColoursDiffer(colour, space, kBlockContrast)) continue;
    if (auto telling = MostTelling(pictures[std::size_t(code)], space)) {
      colour = *telling;
      continue;
    }
    while (!ColoursDiffer(colour, space, kBlockContrast)) colour = Lighter(colour, 16);
  }
  for (const auto& [code, colour] : kOwnColours) colours[code] = colour;
  // No other tile may pass for a player or an exit: one too near their colours is moved off,
  // darker or lighter, by the least step that keeps it apart from Space too.
  const auto apart = [&](std::uint32_t colour) {
    if (!ColoursDiffer(colour, space, kBlockContrast)) return false;
    for (const auto& [code, own] : kOwnColours)
      if (!ColoursDiffer(colour, own, kBlockContrast)) return false;
    return true;
  };
  for (int code = 1; code < tiles; ++code) {
    if (std::any_of(std::begin(kOwnColours), std::end(kOwnColours),
                    [&](const auto& own) { return own.first == code; }))
      continue;
    std::uint32_t& colour = colours[std::size_t(code)];
    for (int step = 1; !apart(colour) && step <= 16; ++step) {
      const int by = (step % 2 == 1 ? -1 : 1) * 16 * ((step + 1) / 2);
      if (apart(Lighter(colour, by))) colour = Lighter(colour, by);
    }
  }
  // The tile facing right is told from its pair by a lighter colour, unless that would
  // bring it too near Space, when it is darker.
  for (const auto& [left, right] : {std::pair<int, int>{18, 19}, std::pair<int, int>{25, 24}}) {
    std::uint32_t lighter = Lighter(colours[std::size_t(left)], 48);
    if (!ColoursDiffer(lighter, colours[std::size_t(left)], 32))
      lighter = Lighter(colours[std::size_t(left)], -48);
    colours[std::size_t(right)] = lighter;
  }
  return colours;
}

int FacingSide(TileCode code) {
  switch (code) {
    case 18:
    case 25:
      return -1;
    case 19:
    case 24:
      return 1;
    default:
      return 0;
  }
}

std::uint32_t FacingColumnColour(std::uint32_t colour) {
  return FromChannels(Channel(colour, 16) / 2, Channel(colour, 8) / 2, Channel(colour, 0) / 2);
}

}  // namespace cave
