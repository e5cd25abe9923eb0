/*
 * Tests the cave set file format: building a set from record byte strings, and parsing it back.
 * BuildCaveSet wraps the records with fixed leading bytes, a one-byte count and a two-byte
 * little-endian length before each record. ParseCaveSet must either return exactly those records
 * or refuse the file, as not a set or as damaged, and return no records.
 */
#include "exchange/cave_set_file.h"

#include <gtest/gtest.h>

#include "tests/support/fixtures.h"

namespace cave {
namespace {

using testing::Hex;
using testing::ToHex;

// Builds a record-shaped byte string of a chosen length: a fixed nine-byte header, the name, a
// 0xFF byte, then 35 + grid_bytes bytes of 1. Its length is 45 + name length + grid_bytes, so
// Record("A") is 49 bytes.
Bytes Record(const std::string& name, std::size_t grid_bytes = 3) {
  Bytes r = Hex("51 4E 32 43 3A 00 00 00 00");
  r.insert(r.end(), name.begin(), name.end());
  r.push_back(0xFF);
  r.resize(r.size() + 35 + grid_bytes, 1);
  return r;
}

TEST(BuildCaveSet, WritesMagicCountAndLittleEndianLengths) {
  const Bytes a = Record("A");
  const Bytes b = Record("Bee", 300);
  const SetBuild built = BuildCaveSet({a, b});
  ASSERT_TRUE(built.bytes);
  const Bytes& f = *built.bytes;
  ASSERT_EQ(f.size(), 5 + 2 + a.size() + 2 + b.size());
  EXPECT_EQ(ToHex(ByteView(f).first(7)), "51 4E 43 53 02 31 00");  // "QNCS", 2, 49
  // b's length bytes follow the 5 leading bytes, a's two length bytes and a itself. Record("Bee",
  // 300) is 348 bytes, which gives a low byte of 92 and a high byte of 1.
  EXPECT_EQ(f[7 + a.size()], b.size() & 0xFF);
  EXPECT_EQ(f[8 + a.size()], b.size() >> 8);
  EXPECT_TRUE(std::equal(b.begin(), b.end(), f.end() - static_cast<std::ptrdiff_t>(b.size())));

  const SetParse back = ParseCaveSet(f);
  EXPECT_EQ(back.problem, SetProblem::kNone);
  EXPECT_EQ(back.records, (std::vector<Bytes>{a, b}));
}

TEST(BuildCaveSet, RefusesWhatTheFileCannotHold) {
  // At 45 + 8 + 65490 bytes the second record is too long for a two-byte length. The message names
  // it by list position, counting from 0, and by its name.
  const SetBuild too_long = BuildCaveSet({Record("fine"), Record("Huge one", 65536 - 46)});
  EXPECT_FALSE(too_long.bytes);
  EXPECT_NE(too_long.message.find("Cave 1 \"Huge one\""), std::string::npos) << too_long.message;

  // 65535 bytes still fit.
  EXPECT_TRUE(BuildCaveSet({Record("edge", 65535 - 46 - 4)}).bytes);
  // An empty list and 255 records are refused; 254 is the most accepted.
  EXPECT_FALSE(BuildCaveSet({}).bytes);
  EXPECT_FALSE(BuildCaveSet(std::vector<Bytes>(255, Record("x"))).bytes);
  EXPECT_TRUE(BuildCaveSet(std::vector<Bytes>(254, Record("x"))).bytes);
}

TEST(ParseCaveSet, RefusesFilesItCannotTrust) {
  const Bytes good = *BuildCaveSet({Record("one"), Record("two")}).bytes;
  struct Case {
    const char* what;
    Bytes file;
    SetProblem problem;
  };
  // Wrong or missing leading bytes mean not a set. The right leading bytes followed by a bad
  // count, or by a length that runs past the end, mean damaged.
  const Case cases[] = {
      {"empty", {}, SetProblem::kNotASet},
      {"shorter than the magic", Hex("51 4E 43"), SetProblem::kNotASet},
      {"a version-1 cave", Hex("31 41 24 41 0D"), SetProblem::kNotASet},
      {"a single record", Record("solo"), SetProblem::kNotASet},
      {"no count", Hex("51 4E 43 53"), SetProblem::kDamaged},
      {"no caves", Hex("51 4E 43 53 00"), SetProblem::kDamaged},
      {"255 caves", Hex("51 4E 43 53 FF"), SetProblem::kDamaged},
      {"half a length", Bytes(good.begin(), good.begin() + 6), SetProblem::kDamaged},
      {"last record cut short", Bytes(good.begin(), good.end() - 1), SetProblem::kDamaged},
      {"a length larger than the file", Hex("51 4E 43 53 01 FF FF 00 00"), SetProblem::kDamaged},
  };
  for (const Case& c : cases) {
    const SetParse p = ParseCaveSet(c.file);
    EXPECT_EQ(p.problem, c.problem) << c.what;
    // A refused file yields no records at all, not the ones read before the fault.
    EXPECT_TRUE(p.records.empty()) << c.what;
    if (c.problem == SetProblem::kNotASet) {
      EXPECT_EQ(p.message, "It is Not a Quarrion 2 Cave Set") << c.what;
    } else {
      EXPECT_NE(p.message.find("damaged"), std::string::npos) << c.what;
    }
  }
}

// Bytes after the last record are not treated as damage.
TEST(ParseCaveSet, IgnoresBytesAfterTheLastRecord) {
  Bytes file = *BuildCaveSet({Record("one")}).bytes;
  file.insert(file.end(), {1, 2, 3, 4, 5});
  const SetParse p = ParseCaveSet(file);
  ASSERT_EQ(p.problem, SetProblem::kNone);
  EXPECT_EQ(p.records, std::vector<Bytes>{Record("one")});
}

}  // namespace
}  // namespace cave
