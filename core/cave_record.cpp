/*
 * Converts a cave to and from its record: the magic, four single-byte fields, a name ended by 255,
 * eight position bytes, nine values as three decimal digits each, the grid section and one
 * trailing byte. ParseRecordHeader checks the header and finds where the grid begins;
 * ReadCaveRecord copies those fields into the cave and hands the rest to the grid section reader.
 * WriteCaveRecord lays out the same fields in the same order.
 */
#include "core/cave_record.h"

#include "core/grid_section.h"

namespace cave {

// Example: 347 gives d0 = 3, d1 = 47 / 10 = 4 and d2 = 7, so {3, 4, 7}. A value of 1000 or more
// puts more than 9 in d0, such as 1234 giving {12, 3, 4}, which the reader's d0 * 100 + d1 * 10 +
// d2 turns back into 1234.
std::array<std::uint8_t, 3> DecimalTriple(std::int32_t value) {
  const std::int32_t d0 = value / 100;
  const std::int32_t d1 = (value - 100 * d0) / 10;
  const std::int32_t d2 = value - 100 * d0 - 10 * d1;
  return {static_cast<std::uint8_t>(d0), static_cast<std::uint8_t>(d1),
          static_cast<std::uint8_t>(d2)};
}

std::optional<RecordHeader> ParseRecordHeader(ByteView record, HeaderProblem* problem) {
  auto fail = [&](HeaderProblem p) -> std::optional<RecordHeader> {
    if (problem) *problem = p;
    return std::nullopt;
  };
  // The size test comes first so std::equal never reads past a record shorter than the magic.
  if (record.size() < kRecordMagic.size() ||
      !std::equal(kRecordMagic.begin(), kRecordMagic.end(), record.begin())) {
    return fail(HeaderProblem::kBadMagic);
  }
  // Offsets 5 to 8 hold the four single bytes, so any record shorter than 9 cannot hold them.
  if (record.size() < kNameOffset) return fail(HeaderProblem::kShortHeader);
  RecordHeader h;
  h.CounterMode = record[5];
  h.CaveKind = record[6];
  h.MaxX = record[7];
  h.MaxY = record[8];
  std::size_t pos = kNameOffset;
  h.name_terminated = false;
  // With no 255 among the first 51 name bytes, all 51 become the name and the next byte is taken
  // as the first position.
  for (std::size_t i = 0; i < kMaxNameBytesRead; ++i) {
    if (pos >= record.size()) return fail(HeaderProblem::kShortHeader);
    const std::uint8_t b = record[pos++];
    if (b == kNameEnd) {
      h.name_terminated = true;
      break;
    }
    h.Name.push_back(static_cast<char>(b));
  }
  // Eight positions and nine triples follow the name.
  if (record.size() - pos < 8 + 27) return fail(HeaderProblem::kShortHeader);
  // The 35-byte test above covers every read in these two loops.
  for (auto& p : h.positions) p = record[pos++];
  for (auto& v : h.values) {
    // The digit bytes are not checked to be below 10.
    v = record[pos] * 100 + record[pos + 1] * 10 + record[pos + 2];
    pos += 3;
  }
  // The grid section starts here, with its leading byte 255.
  h.grid_offset = pos;
  if (problem) *problem = HeaderProblem::kNone;
  return h;
}

// Needs no magic and never fails: a record of 9 bytes or fewer gives an empty text.
std::string RecordListText(ByteView record) {
  std::string text;
  for (std::size_t pos = kNameOffset; pos < record.size() && text.size() < kMaxNameBytesRead;
       ++pos) {
    if (record[pos] == kNameEnd) break;
    text.push_back(static_cast<char>(record[pos]));
  }
  return text;
}

void WriteCaveRecord(const TACave& cave, Bytes& out, ProgressPort& progress) {
  out.clear();
  out.reserve(kMaxRecordSize);
  for (char c : kRecordMagic) out.push_back(static_cast<std::uint8_t>(c));
  out.push_back(cave.CounterMode);
  out.push_back(cave.CaveKind);
  out.push_back(cave.MaxX);
  out.push_back(cave.MaxY);
  std::size_t name_bytes = 0;
  for (char c : cave.Name) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b == kNameEnd) continue;  // the byte 255 would end the name early
    // Dropped 255 bytes do not count toward the limit.
    if (name_bytes == kMaxNameLength) break;
    out.push_back(b);
    ++name_bytes;
  }
  out.push_back(kNameEnd);
  for (const std::int32_t* p : PositionFields(cave)) out.push_back(static_cast<std::uint8_t>(*p));
  for (const std::int32_t* v : ValueFields(cave)) {
    for (std::uint8_t digit : DecimalTriple(*v)) out.push_back(digit);
  }

  // The gauge runs through every row before any grid byte is written.
  progress.SetProgressMax(cave.MaxY);
  for (int y = 0; y <= cave.MaxY; ++y) progress.SetProgressValue(y);
  // The section begins with the byte 255, which the reader skips.
  const std::size_t header = out.size();
  // Room for the largest grid section plus the trailing byte; the excess is cut off below.
  out.resize(header + MaxGridSectionSize(cave) + 1);
  std::uint8_t* end = WriteGridSection(cave, out.data() + header);
  // The record ends with one byte that no reader looks at; 0 keeps equal caves equal on disk.
  *end++ = 0;
  out.resize(static_cast<std::size_t>(end - out.data()));
}

RecordRead ReadCaveRecord(ByteView record, TACave& cave, ProgressPort& progress) {
  // Returning here, before any assignment, is what leaves the cave unchanged on a damaged record.
  const std::optional<RecordHeader> header = ParseRecordHeader(record);
  if (!header) return RecordRead::kDamaged;
  cave.CounterMode = header->CounterMode;
  cave.CaveKind = header->CaveKind;
  cave.MaxX = header->MaxX;
  cave.MaxY = header->MaxY;
  cave.Name = header->Name;
  // Both lists give the fields in the order the header arrays hold them, the same order the writer
  // uses.
  const auto positions = PositionFields(cave);
  for (std::size_t i = 0; i < positions.size(); ++i) *positions[i] = header->positions[i];
  const auto values = ValueFields(cave);
  for (std::size_t i = 0; i < values.size(); ++i) *values[i] = header->values[i];

  // The maximum is set first so the grid reader's progress ticks fall within the gauge's range.
  progress.SetProgressMax(cave.MaxY);
  ReadGridSection(record.subspan(header->grid_offset), cave, progress);
  return RecordRead::kRead;
}

}  // namespace cave
