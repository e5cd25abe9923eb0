// The cave set file: "QNCS", the number of caves, then each cave record with its length.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cave_record.h"

namespace cave {

inline constexpr std::string_view kSetMagic = "QNCS";
inline constexpr int kMaxCaves = 254;
inline constexpr std::size_t kMaxEntryLength = 65535;
// The largest set file: the header and 254 entries of the longest length.
inline constexpr std::size_t kMaxSetFileSize = 5 + kMaxCaves * (2 + kMaxEntryLength);

inline constexpr const char* kInvalidFileNameMessage = "Invalid File Name";
inline constexpr const char* kNotASetMessage = "It is Not a Quarrion 2 Cave Set";

enum class SetProblem { kNone, kNotASet, kDamaged };

struct SetParse {
  std::vector<Bytes> records;  // in list order; empty unless problem is kNone
  SetProblem problem = SetProblem::kNone;
  std::string message;     // for the user, when there is a problem
  std::size_t offset = 0;  // where the file went wrong
};

// Reads a whole set file, checking every length before anything is taken from it. A file
// whose count is 0 or above 254, or that ends inside a record, is damaged. Bytes after the
// last record are ignored.
SetParse ParseCaveSet(ByteView file);

// The same reading, each record left where it stands in the file.
struct SetIndex {
  std::vector<ByteView> records;  // views into the file
  SetProblem problem = SetProblem::kNone;
  std::string message;
  std::size_t offset = 0;
};
SetIndex IndexCaveSet(ByteView file);

struct SetBuild {
  std::optional<Bytes> bytes;
  std::string message;  // why the set cannot be written, naming the cave
};

// The bytes of a set file holding these records in this order. Refuses a set of 0 or more
// than 254 caves, and a record too long for its 2-byte length.
SetBuild BuildCaveSet(const std::vector<Bytes>& records);

// Why a set cannot be written: a number of caves outside 1 to 254, or the record of the
// cave at this list position, too long for its 2-byte length. Empty when it can.
std::string SetCountProblem(std::size_t count);
std::string RecordLengthProblem(std::size_t position, ByteView record);

}  // namespace cave
