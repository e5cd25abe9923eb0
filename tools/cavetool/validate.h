// Checking a file completely: its structure, every record and every cell.
#pragma once

#include <string>
#include <vector>

#include "tools/cavetool/cave_file.h"

namespace cavetool {

struct Problem {
  int cave = -1;           // list position, or -1 for the file as a whole
  std::size_t offset = 0;  // byte offset in the file
  std::string text;
};

// Every problem of a file's bytes. A file with none reads in the editor exactly as it was
// written, with every cell a tile the editor can draw.
std::vector<Problem> ValidateFile(const cave::Bytes& bytes);

// The problems of one cave record that begins at base in its file.
void ValidateRecord(cave::ByteView record, std::size_t base, int cave, std::vector<Problem>& out);

}  // namespace cavetool
