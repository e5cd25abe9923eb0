// Files written whole or not at all, also when handed over piece by piece.
#include "exchange/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "tests/support/temp_dir.h"

namespace cave {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, AnEmptyFileIsWrittenToo) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "empty.rec").string();
  WriteWholeFile(path, Bytes{'o', 'l', 'd'});
  WriteFileAtomically(path, {});
  EXPECT_TRUE(ReadWholeFile(path).empty());
}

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
    writer.Commit();
  }
  Bytes expected = a;
  expected.insert(expected.end(), b.begin(), b.end());
  expected.insert(expected.end(), a.begin(), a.end());
  expected.insert(expected.end(), b.begin(), b.end());
  EXPECT_EQ(ReadWholeFile(path), expected);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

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

}  // namespace
}  // namespace cave
