/*
 * Reads and writes the cave set format. IndexCaveSet walks the bytes, checking the magic, the
 * count and each two-byte length before taking a record as a view, and ParseCaveSet copies those
 * views into owned records. BuildCaveSet checks the count and every record's length through
 * SetCountProblem and RecordLengthProblem. It then writes the magic, the count and the
 * length-prefixed records into one buffer sized in advance.
 */
#include "exchange/cave_set_file.h"

#include <algorithm>

namespace cave {

namespace {

std::string DamagedMessage(const std::string& why) {
  return "The cave set file is damaged: " + why + ". Nothing was loaded.";
}

}  // namespace

SetParse ParseCaveSet(ByteView file) {
  SetIndex index = IndexCaveSet(file);
  SetParse result;
  for (ByteView record : index.records) result.records.emplace_back(record.begin(), record.end());
  result.problem = index.problem;
  result.message = std::move(index.message);
  result.offset = index.offset;
  return result;
}

SetIndex IndexCaveSet(ByteView file) {
  SetIndex result;
  // Clears any records already taken, so a damaged file yields none, and keeps the offset where
  // reading stopped.
  auto fail = [&](SetProblem problem, std::string message, std::size_t offset) {
    result.records.clear();
    result.problem = problem;
    result.message = std::move(message);
    result.offset = offset;
    return result;
  };
  // The magic is checked first, so a file of another kind is reported as not a set rather than as
  // damaged.
  if (file.size() < kSetMagic.size() ||
      !std::equal(kSetMagic.begin(), kSetMagic.end(), file.begin())) {
    return fail(SetProblem::kNotASet, kNotASetMessage, 0);
  }
  if (file.size() < 5)
    return fail(SetProblem::kDamaged, DamagedMessage("it ends before the number of caves"), 4);
  // The count is one byte, 0 to 255. Only 1 to kMaxCaves pass.
  const int count = file[4];
  if (count == 0 || count > kMaxCaves) {
    return fail(SetProblem::kDamaged,
                DamagedMessage("it says it holds " + std::to_string(count) +
                               " caves, but a set holds 1 to 254"),
                4);
  }
  std::size_t pos = 5;
  for (int i = 0; i < count; ++i) {
    const std::string which = "cave " + std::to_string(i) + " of " + std::to_string(count);
    // Comparing against size minus pos avoids overflowing pos plus 2. Each step checks before it
    // advances, so pos never passes the file's size.
    if (file.size() - pos < 2) {
      return fail(SetProblem::kDamaged, DamagedMessage("it ends before the length of " + which),
                  pos);
    }
    // The low byte comes first, so bytes 0x10 then 0x02 give 0x210, which is 528.
    const std::size_t length = file[pos] | (std::size_t{file[pos + 1]} << 8);
    pos += 2;
    // The offset given is where the record would start, just past its length bytes.
    if (file.size() - pos < length) {
      return fail(SetProblem::kDamaged,
                  DamagedMessage("it ends before the record of " + which + " is complete"), pos);
    }
    result.records.push_back(file.subspan(pos, length));
    pos += length;
  }
  return result;
}

std::string SetCountProblem(std::size_t count) {
  // An empty string means the count can be written.
  if (count >= 1 && count <= static_cast<std::size_t>(kMaxCaves)) return {};
  return "A cave set holds 1 to 254 caves, not " + std::to_string(count) + ".";
}

std::string RecordLengthProblem(std::size_t position, ByteView record) {
  // An empty string means the record fits.
  if (record.size() <= kMaxEntryLength) return {};
  return "Cave " + std::to_string(position) + " \"" + RecordListText(record) +
         "\" is too large to save: its record has " + std::to_string(record.size()) +
         " bytes and a cave set holds at most 65535 bytes per cave. Make the cave "
         "smaller or simpler. Nothing was saved.";
}

SetBuild BuildCaveSet(const std::vector<Bytes>& records) {
  SetBuild result;
  result.message = SetCountProblem(records.size());
  if (!result.message.empty()) return result;
  // The total is the file's exact size: 5 header bytes, plus 2 length bytes and the record for
  // each cave. For example, records of 100 and 300 bytes give 5 + 102 + 302 = 409.
  std::size_t total = 5;
  for (std::size_t i = 0; i < records.size(); ++i) {
    result.message = RecordLengthProblem(i, records[i]);
    if (!result.message.empty()) return result;
    total += 2 + records[i].size();
  }
  Bytes bytes;
  bytes.reserve(total);
  bytes.insert(bytes.end(), kSetMagic.begin(), kSetMagic.end());
  // The count fits one byte, because SetCountProblem kept it to 254 or less.
  bytes.push_back(static_cast<std::uint8_t>(records.size()));
  for (const Bytes& record : records) {
    // The low byte comes first, as the reader expects. RecordLengthProblem kept each size within
    // 65535, so the shifted high byte fits.
    bytes.push_back(static_cast<std::uint8_t>(record.size() & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(record.size() >> 8));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace cave
