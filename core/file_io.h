// Whole-file reads and writes, and the one error type for a file that cannot be used.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/cave_record.h"

namespace cave {

// A file that cannot be opened, created or written. what() is the text the user sees,
// for example "Cannot open file /home/ann/caves/Temporary/3.cav".
// reason() is the system's own word for what went wrong ("Read-only file system"), when
// it said one.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& what, std::string reason = {})
      : std::runtime_error(what), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The system's text for the error number: strerror's, safe from other threads.
std::string SystemReason(int error_number);

// Reads the whole file, or its first max_bytes bytes when it is longer.
// Throws FileError "Cannot open file <path>" when it cannot be opened or read.
Bytes ReadWholeFile(const std::string& path, std::size_t max_bytes = SIZE_MAX);

// The same into a buffer that keeps its capacity from one file to the next.
void ReadWholeFileInto(const std::string& path, Bytes& bytes, std::size_t max_bytes = SIZE_MAX);

// Creates or replaces the file with exactly these bytes.
// Throws FileError "Cannot create file <path>" when it cannot be created or written.
void WriteWholeFile(const std::string& path, ByteView bytes);

}  // namespace cave
