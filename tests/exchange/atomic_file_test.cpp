// Files written whole or not at all, also when handed over piece by piece.
#include "exchange/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "core/file_io.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;

// An empty buffer still replaces the old contents; it is not skipped.
TEST(AtomicFile, AnEmptyFileIsWrittenToo) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "empty.rec").string();
  WriteWholeFile(path, Bytes{'o', 'l', 'd'});
  WriteFileAtomically(path, {});
  EXPECT_TRUE(ReadWholeFile(path).empty());
}

// Only a hidden file named as a dot, the target's name, ".saving-" and exactly six more characters
// counts as a killed save of that target and is removed before the new write.
TEST(AtomicFile, ASaveRemovesWhatAKilledSaveOfTheSameNameLeft) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "set.cav").string();
  struct Beside {
    std::string name;
    bool removed;
  };
  const std::vector<Beside> beside = {
      {".set.cav.saving-a1B2c3", true},     // a killed save of this name
      {".set.cav.saving-a1B2c", false},     // not mkstemp's form
      {".set.cav.saving-a1B2c3x", false},   // not mkstemp's form
      {".other.cav.saving-a1B2c3", false},  // another set's
      {"set.cav.saving-a1B2c3", false},     // not hidden
  };
  for (const Beside& b : beside) WriteWholeFile((dir.path() / b.name).string(), Bytes{'x'});
  // A directory of the killed-save form must survive, so only files are removed.
  fs::create_directory(dir.path() / ".set.cav.saving-folder");
  WriteFileAtomically(path, Bytes{'n', 'e', 'w'});
  for (const Beside& b : beside) EXPECT_EQ(fs::exists(dir.path() / b.name), !b.removed) << b.name;
  EXPECT_TRUE(fs::is_directory(dir.path() / ".set.cav.saving-folder"));
  EXPECT_EQ(ReadWholeFile(path), (Bytes{'n', 'e', 'w'}));
}

// A write call takes several buffers, empty ones among them, and they are added in order, here a,
// b, a, b.
TEST(AtomicFile, PiecesMakeTheWholeAndNothingIsLeftBeside) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "set.cav").string();
  const Bytes a = {1, 2, 3};
  const Bytes b(200000, 7);
  {
    AtomicFileWriter writer(path);
    writer.Write(a, b);
    writer.Write({}, a);
    writer.Write(b);
    // Commit puts the joined bytes in place of the target.
    writer.Commit();
  }
  Bytes expected = a;
  expected.insert(expected.end(), b.begin(), b.end());
  expected.insert(expected.end(), a.begin(), a.end());
  expected.insert(expected.end(), b.begin(), b.end());
  EXPECT_EQ(ReadWholeFile(path), expected);
  // One entry means the target alone: no temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Destroying the writer without Commit drops what was written, so the old three bytes stay and the
// temporary is gone.
TEST(AtomicFile, AWriterDroppedWithoutCommitLeavesTheTargetAsItWas) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "set.cav").string();
  WriteWholeFile(path, Bytes{'o', 'l', 'd'});
  {
    AtomicFileWriter writer(path);
    writer.Write(Bytes(1000, 9));
  }
  EXPECT_EQ(ReadWholeFile(path), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Writing through a symlink replaces the file it names, while the link itself stays a link.
TEST(AtomicFile, ALinkIsFollowedAndStaysALink) {
  testing::TempDir dir;
  fs::create_directory(dir.path() / "sets");
  const fs::path real = dir.path() / "sets" / "real.cav";
  const fs::path link = dir.path() / "link.cav";
  WriteWholeFile(real.string(), Bytes{'o', 'l', 'd'});
  fs::create_symlink(real, link);
  WriteFileAtomically(link.string(), Bytes{'n', 'e', 'w'});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(real.string()), (Bytes{'n', 'e', 'w'}));
  // The new file was made beside the file the link names, and nothing is left there.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "sets"), fs::directory_iterator()),
            1);
}

// A named pipe is written into rather than replaced. The reader thread has to be started first,
// since opening a pipe for writing waits until a reader opens it.
TEST(AtomicFile, APipeIsWrittenIntoAndStaysAPipe) {
  testing::TempDir dir;
  const fs::path pipe = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Bytes received;
  std::thread reader([&] { received = ReadWholeFile(pipe.string()); });
  WriteFileAtomically(pipe.string(), Bytes{'s', 'e', 't'});
  reader.join();
  EXPECT_EQ(received, (Bytes{'s', 'e', 't'}));
  // The pipe is still a pipe and the only entry, so no temporary was made beside it.
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace cave
