// Checking a file completely: its structure, every record and every cell.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/cavetool/cave_file.h"

namespace cavetool {

struct Problem {
  int cave = -1;           // list position, or -1 for the file as a whole
  std::size_t offset = 0;  // byte offset in the file
  std::string text;
};

// How many problems of one file are reported in full. A damaged grid can have a problem in
// every one of a billion cells; past these, problems are only counted.
inline constexpr std::size_t kProblemsKept = 100;

// The problems of one file in the order they are found: the first ones in full, every later
// one only counted, so a file with a billion of them costs no more than its first ones.
class ProblemList {
 public:
  explicit ProblemList(std::size_t keep = kProblemsKept) : room_(keep) {}

  // Keeps the problem while fewer than the limit are kept, and otherwise only counts it. The
  // text is made by calling text(), and only for a problem that is kept.
  template <typename MakeText>
  void Add(int cave, std::size_t offset, MakeText&& text) {
    // Keep is out of line: Add runs for every bad cell of a grid, Keep at most keep times.
    if (room_ > 0) [[unlikely]] {
      Keep(cave, offset, std::forward<MakeText>(text)());
    } else {
      ++more_;
    }
  }

  const std::vector<Problem>& kept() const { return kept_; }
  // How many problems were found after the kept ones.
  std::uint64_t more() const { return more_; }
  bool empty() const { return kept_.empty() && more_ == 0; }

 private:
  void Keep(int cave, std::size_t offset, std::string text);

  std::size_t room_;  // how many more are kept in full
  std::vector<Problem> kept_;
  std::uint64_t more_ = 0;
};

// The problems of a file's bytes, the first keep of them in full. A file with none reads in
// the editor exactly as it was written, with every cell a tile the editor can draw.
ProblemList ValidateFile(const cave::Bytes& bytes, std::size_t keep = kProblemsKept);

// The problems of one cave record that begins at base in its file.
void ValidateRecord(cave::ByteView record, std::size_t base, int cave, ProblemList& out);

}  // namespace cavetool
