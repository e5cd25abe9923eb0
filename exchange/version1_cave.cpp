#include "exchange/version1_cave.h"

#include <algorithm>

namespace cave {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
// After the name's carriage return: one unexamined byte, rows, columns, six three-digit
// numbers and eight positions.
constexpr std::size_t kFixedFieldsAfterName = 1 + 2 + 18 + 8;

std::int32_t ThreeDigits(ByteView at) {
  auto digit = [](std::uint8_t c) { return static_cast<std::uint8_t>(c - 48); };
  return digit(at[0]) * 100 + digit(at[1]) * 10 + digit(at[2]);
}

}  // namespace

bool LooksLikeVersion1(ByteView file) {
  return file.size() >= 2 && (file[0] == '0' || file[0] == '1') &&
         (file[1] == 'A' || file[1] == 'B');
}

Version1Parse ParseVersion1Cave(ByteView file) {
  Version1Parse result;
  auto fail = [&](Version1Problem problem, std::size_t offset, std::string detail) {
    result.problem = problem;
    result.offset = offset;
    result.detail = std::move(detail);
    return result;
  };
  if (!LooksLikeVersion1(file)) {
    return fail(Version1Problem::kNotVersion1, 0,
                "the file does not begin with \"0\" or \"1\" followed by \"A\" or \"B\"");
  }
  if (file.size() < 3)
    return fail(Version1Problem::kTruncated, 2, "the file ends before the score per gem");
  Version1Cave& v1 = result.cave;
  v1.CounterMode = static_cast<std::uint8_t>(file[1] - 'A');
  v1.ScorePerGem = std::int32_t{file[2]} - 32;

  const auto cr = std::find(file.begin() + 3, file.end(), kCarriageReturn);
  if (cr == file.end()) {
    return fail(Version1Problem::kTruncated, file.size(),
                "the file ends before the carriage return that ends the cave's name");
  }
  for (auto it = file.begin() + 3; it != cr; ++it) {
    // Control bytes are left out; 255 would end the name in our record.
    if (*it >= 32 && *it != 255 && v1.Name.size() < kMaxNameLength) {
      v1.Name.push_back(static_cast<char>(*it));
    }
  }
  std::size_t pos = static_cast<std::size_t>(cr - file.begin()) + 1;  // 3 + k
  if (file.size() - pos < kFixedFieldsAfterName) {
    return fail(Version1Problem::kTruncated, file.size(),
                "the file ends before the fields that follow the cave's name are complete");
  }
  ++pos;  // one byte no reader looks at
  v1.MaxY = static_cast<std::uint8_t>(file[pos++] - 33);
  v1.MaxX = static_cast<std::uint8_t>(file[pos++] - 33);
  for (std::int32_t* field :
       {&v1.CaveTime, &v1.Delayer, &v1.Stoning, &v1.GrowTime, &v1.P1ReqDias, &v1.P2ReqDias}) {
    *field = ThreeDigits(file.subspan(pos, 3));
    pos += 3;
  }
  for (std::int32_t& p : v1.positions) p = std::int32_t{file[pos++]} - 32;
  ++pos;  // another byte no reader looks at
  if (pos < file.size())
    v1.grid.assign(file.begin() + static_cast<std::ptrdiff_t>(pos), file.end());
  return result;
}

TileCode TranslateVersion1Code(std::uint8_t code) {
  static constexpr std::uint8_t kChanged[] = {
      /*11*/ 14, /*12*/ 20, /*13*/ 21, /*14*/ 22, /*15*/ 23, /*16*/ 18, /*17*/ 19, /*18*/ 27,
      /*19*/ 28, /*20*/ 10, /*21*/ 11, /*22*/ 12, /*23*/ 13, /*24*/ 14, /*25*/ 15, /*26*/ 16,
      /*27*/ 17};
  TileCode tile = code;
  if (code >= 11 && code <= 27) tile = kChanged[code - 11];
  return IsTileCode(tile) ? tile : kSpace;
}

void FillFromVersion1(const Version1Cave& v1, TACave& cave, ProgressPort& progress) {
  cave.CaveKind = 0;
  cave.CounterMode = v1.CounterMode;
  cave.ScorePerGem = v1.ScorePerGem;
  cave.Name = v1.Name;
  cave.MaxY = v1.MaxY;
  cave.MaxX = v1.MaxX;
  cave.CaveTime = v1.CaveTime;
  cave.Delayer = v1.Delayer;
  cave.Stoning = v1.Stoning;
  cave.GrowTime = v1.GrowTime;
  cave.P1ReqDias = v1.P1ReqDias;
  cave.P2ReqDias = v1.P2ReqDias;
  const auto positions = PositionFields(cave);
  for (std::size_t i = 0; i < positions.size(); ++i) *positions[i] = v1.positions[i];

  // The grid data fills rows from (0, 0); surplus cells run on below the cave and wrap
  // after row 255, so every cell written lies in the grid. Cells below the cave are not
  // translated; they keep the version-1 code unless that names no tile of ours.
  progress.SetProgressMax(cave.MaxY);
  WalkVersion1Grid(
      v1.grid, cave.MaxX,
      [&](std::uint8_t x, std::uint8_t y, std::uint8_t code, std::size_t) {
        cave.Cell(x, y) = (y > cave.MaxY && !IsTileCode(code)) ? kSpace : code;
      },
      [&](std::uint8_t y) { progress.SetProgressValue(std::min(y, cave.MaxY)); });

  for (int cx = 0; cx <= cave.MaxX; ++cx) {
    for (int cy = 0; cy <= cave.MaxY; ++cy)
      cave.Cell(cx, cy) = TranslateVersion1Code(cave.Cell(cx, cy));
  }
  RecountTiles(cave);
}

}  // namespace cave
