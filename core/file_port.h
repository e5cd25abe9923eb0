// How the store of temporary cave files reaches the disk, and the one way it replaces a file:
// the new bytes go into a file beside the old one, which is renamed over it only when it is
// whole, so a store that fails half-way leaves the old file as it was.
#pragma once

#include <string>
#include <vector>

#include "core/cave_record.h"

namespace cave {

// What one step on the disk came to: nothing to say when it worked, otherwise the system's
// reason ("No space left on device").
struct FileOutcome {
  std::string failure;
  explicit operator bool() const { return failure.empty(); }
};

// A name in a folder; plain is true for a regular file itself, never for a link.
struct FolderEntry {
  std::string name;
  bool plain = false;
};

// Each call is one step that can fail on a real disk; tests put a port in its place that
// fails at a chosen step.
class FilePort {
 public:
  virtual ~FilePort() = default;
  // Reads the whole file, or its first max_bytes bytes. Throws FileError "Cannot open file
  // <path>".
  virtual void ReadInto(const std::string& path, Bytes& bytes, std::size_t max_bytes);
  // Creates or truncates the file and writes exactly these bytes; a failure may leave part
  // of the file behind.
  virtual FileOutcome WriteNew(const std::string& path, ByteView bytes);
  // Renames from over to, replacing to (a link at to is replaced, not followed); when it
  // fails nothing moved.
  virtual FileOutcome Rename(const std::string& from, const std::string& to);
  virtual bool Exists(const std::string& path);
  // A regular file stands at path, or a link to one.
  virtual bool IsFile(const std::string& path);
  // Removes the file if it is there; a file that cannot be removed is left.
  virtual void Remove(const std::string& path);
  // Everything in the folder but "." and ".."; nothing when it cannot be read.
  virtual std::vector<FolderEntry> List(const std::string& folder);
  // The path with its links, "." and ".." resolved; the path as given when it cannot be.
  virtual std::string Resolved(const std::string& path);
};

// The disk itself.
FilePort& SystemFiles();

// The file beside path that a replacement is written into first.
std::string NewFilePath(const std::string& path);

// Writes the bytes to NewFilePath(path) and renames that over path: a link at path is
// replaced by the file, never written through. Throws FileError "Cannot create file <path>"
// with the system's reason when a step fails; the new file is then removed and path keeps
// the bytes it had.
void ReplaceFile(FilePort& files, const std::string& path, ByteView bytes);

}  // namespace cave
