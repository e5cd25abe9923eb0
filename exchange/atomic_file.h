// Writing a file the user chose: all of it or none of it.
#pragma once

#include <memory>
#include <string>

#include "core/cave_record.h"
#include "core/file_port.h"

namespace cave {

// Writes the bytes to a new file beside the target and renames it over the target only
// when it is complete and flushed, so a failure leaves any earlier file whole. A link is
// followed to the file it names; a device or a pipe is written into directly.
// Throws FileError "Cannot create file <path>" when that is not possible.
void WriteFileAtomically(const std::string& path, ByteView bytes, FilePort& files = SystemFiles());

// The same, with the bytes handed over piece by piece. A failure to create or write the
// new file is kept until Commit, which then throws; a writer dropped without Commit
// removes its new file and leaves the target as it was.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string path, FilePort& files = SystemFiles());
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(ByteView first, ByteView second = {});
  // Flushes the new file and renames it over the target. Throws FileError "Cannot create
  // file <path>" when any step since the start failed.
  void Commit();

 private:
  void StartWriteBack();

  FilePort& files_;
  std::string path_;    // as the user named it, for messages
  std::string target_;  // the file replaced: the path with its links followed
  std::string temp_;
  bool direct_ = false;  // a device or a pipe, written without a new file
  std::unique_ptr<PortFile> file_;
  bool failed_ = false;
  std::size_t written_ = 0;
  std::size_t flushed_ = 0;  // bytes handed to the disk while the rest is still written
};

}  // namespace cave
