// The one way the programs reach the disk: every read, write, rename, removal and look at a
// file goes through a FilePort, so a test can fail any step of any operation. And the one
// way the editor replaces a file of its own: the new bytes go into a file beside the old
// one, which is renamed over it only when it is whole, so a store that fails half-way
// leaves the old file as it was.
#pragma once

#include <memory>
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

// What stands at a path.
enum class FileKind { kNone, kRegular, kFolder, kLink, kOther };

// A file opened through the port; closed when dropped.
class PortFile {
 public:
  virtual ~PortFile() = default;
  // Reads up to size bytes: how many, 0 at the end, -1 when reading failed.
  virtual long Read(std::uint8_t* data, std::size_t size) = 0;
  // Writes all of first and then second; false when any of it failed.
  virtual bool Write(ByteView first, ByteView second) = 0;
  // Starts the disk on the bytes from..from+size without waiting for it.
  virtual void StartWriteBack(std::size_t from, std::size_t size) = 0;
  // Waits until everything written is on the disk; false when that failed.
  virtual bool Flush() = 0;
  // Closes now; false when closing reported a failure.
  virtual bool Close() = 0;
  // The kind of the file opened (a link was followed to it), and its permission bits.
  virtual FileKind Kind() const = 0;
  virtual unsigned Mode() const = 0;
};

// A file opened for reading, or why not; missing when nothing is there to open.
struct OpenedFile {
  std::unique_ptr<PortFile> file;
  bool missing = false;
  std::string failure;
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
  // This user may create and remove files in the folder (the real user, as access() asks).
  virtual bool MayCreateIn(const std::string& folder);
  // Removes the file if it is there; a file that cannot be removed is left.
  virtual void Remove(const std::string& path);
  // Everything in the folder but "." and ".."; nothing when it cannot be read, and then
  // *read, when given, is false.
  virtual std::vector<FolderEntry> List(const std::string& folder, bool* read = nullptr);
  // The path with its links, "." and ".." resolved; the path as given when it cannot be.
  virtual std::string Resolved(const std::string& path);
  // What stands at path: with follow_links, what a link names.
  virtual FileKind KindOf(const std::string& path, bool follow_links);
  // Opens for reading without waiting for a writer (a pipe), following a link.
  virtual OpenedFile OpenToRead(const std::string& path);
  // Opens what stands at path (a device or a pipe) to write into it from its start.
  virtual std::unique_ptr<PortFile> OpenToWrite(const std::string& path);
  // Creates a new file whose path is path_template with its last six characters ("XXXXXX")
  // made unique, with the usual rights of a new file; path_template becomes that path.
  // Nothing when it cannot be created.
  virtual std::unique_ptr<PortFile> CreateUnique(std::string& path_template);
  // Makes the folder with the permission bits mode, less the umask: the system's reason,
  // with nothing made, when something stands there or it cannot.
  virtual FileOutcome MakeFolder(const std::string& path, unsigned mode);
  // Removes the folder when it is empty.
  virtual void RemoveFolder(const std::string& path);
  // Takes from the file every permission bit that allowed does not have.
  virtual FileOutcome LimitMode(const std::string& path, unsigned allowed);
};

// The disk itself.
FilePort& SystemFiles() noexcept;

// The folder part of a path, without its last '/': "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path);
// The last part of a path, after its last '/'.
std::string NameOf(const std::string& path);
// A name in a folder.
std::string Join(const std::string& folder, const std::string& name);

// The file beside path that a replacement is written into first.
std::string NewFilePath(const std::string& path);

// Writes the bytes to NewFilePath(path) and renames that over path: a link at path is
// replaced by the file, never written through. Throws FileError "Cannot create file <path>"
// with the system's reason when a step fails; the new file is then removed and path keeps
// the bytes it had.
void ReplaceFile(FilePort& files, const std::string& path, ByteView bytes);

}  // namespace cave
