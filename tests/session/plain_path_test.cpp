/*
 * Tests how PlainPath folds a path by its text alone and checks it against std::filesystem on
 * random paths; it also covers the folder list and the joining helper built on its output.
 */
#include "session/plain_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace cave {
namespace {

// A ".." that climbs above the root is dropped, but on a relative path it is kept and stacks; a
// relative path that folds to nothing becomes ".".
TEST(PlainPath, TakesOutDotsEmptyPartsAndNamesUndoneByDotDot) {
  struct Case {
    const char* path;
    const char* plain;
  };
  const Case cases[] = {
      {"", ""},
      {"/", "/"},
      {"//", "/"},
      {"/home/ann/", "/home/ann"},
      {"//usr/lib/../lib/cave-editor/", "/usr/lib/cave-editor"},
      {"/home/ann//my data/./x/..", "/home/ann/my data"},
      {"/..", "/"},
      {"/../a/../../b", "/b"},
      {".", "."},
      {"a/..", "."},
      {"./", "."},
      {"../", ".."},
      {"a/../../b/./c/", "../b/c"},
      {"../../a", "../../a"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainPath(c.path), c.plain) << c.path;
}

// std::filesystem's own rule, with the trailing separators taken off.
std::string LexicallyNormal(const std::string& path) {
  // lexically_normal can keep a trailing separator, as in "a/", so the loop trims it while more
  // than the lone root "/" remains.
  std::string plain = std::filesystem::path(path).lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  return plain;
}

TEST(PlainPath, AgreesWithLexicallyNormalOnRandomPaths) {
  const char* const pieces[] = {"a", "bc", ".", "..", "/", "//", "...", ".a", "a."};
  // A fixed seed draws the same 20000 paths on every run, so a failure repeats; zero-length draws
  // test the empty path too.
  std::mt19937 random(34);
  std::uniform_int_distribution<int> length(0, 9);
  std::uniform_int_distribution<int> piece(0, std::size(pieces) - 1);
  for (int run = 0; run < 20000; ++run) {
    std::string path;
    for (int n = length(random); n > 0; --n) path += pieces[piece(random)];
    ASSERT_EQ(PlainPath(path), LexicallyNormal(path)) << '"' << path << '"';
  }
}

// The root and the empty path give no folders; "/x" gives itself alone.
TEST(PlainPath, FoldersOnTheWayFromTheTopDown) {
  struct Case {
    const char* plain;
    std::vector<std::string> folders;
  };
  const Case cases[] = {
      {"/home/ann/cave-editor", {"/home", "/home/ann", "/home/ann/cave-editor"}},
      {"/x", {"/x"}},
      {"/", {}},
      {"", {}},
      {"a/b", {"a", "a/b"}},
      {"../a", {"..", "../a"}},
      {".", {"."}},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldersOnTheWay(c.plain), c.folders) << c.plain;
}

TEST(PlainPath, NameInsideAFolder) {
  EXPECT_EQ(PathInside("/home/ann", "Output"), "/home/ann/Output");
  EXPECT_EQ(PathInside("/", "Output"), "/Output");
  EXPECT_EQ(PathInside("", "Output"), "Output");
  EXPECT_EQ(PathInside("..", "Output"), "../Output");
}

}  // namespace
}  // namespace cave
