// The plainest file I/O there is, for the baselines: open, one write or read loop, close.
#pragma once

#include <string>

#include "core/cave_record.h"

namespace cave::bench {

void PlainWrite(const std::string& path, ByteView bytes);
// Reads the whole file into the buffer, which keeps its capacity; returns the length.
std::size_t PlainRead(const std::string& path, Bytes& buffer);

// Reads each file and writes them one after another into one file.
// Ends with one fsync of the output, as a save that must survive a power cut does.
void PlainConcatenate(const std::vector<std::string>& inputs, const std::string& output,
                      Bytes& buffer);

}  // namespace cave::bench
