/*
 * Checks the panel's field rules against fixed tables: how typed text reads as a number, the floor
 * on size fields, the name field, what Apply takes into a cave, the position and count labels, and
 * which text a number field admits.
 */
#include "session/panel_rules.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

// Leading spaces and one sign are read, but a trailing space, a second sign, hex or a value too
// large for 32 bits all read as 999, as does empty text.
TEST(PanelRules, ReadsAFieldAsANumberOr999) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0", 0},     {"007", 7},   {"999", 999}, {"  12", 12},         {"-5", -5}, {"+5", 5},
      {"", 999},    {"   ", 999}, {"12 ", 999}, {"1a", 999},          {"-", 999}, {"+-5", 999},
      {"--5", 999}, {"0x1", 999}, {"abc", 999}, {"99999999999", 999},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadFieldNumber(text), value) << text;
}

// Where ReadFieldNumber gives -5, this gives 0: negatives are raised to zero while 999 still marks
// no number.
TEST(PanelRules, NumericFieldLeftTakesNoNegativeNumber) {
  EXPECT_EQ(NumericFieldValue("007"), 7);
  EXPECT_EQ(NumericFieldValue(""), 999);
  EXPECT_EQ(NumericFieldValue("-5"), 0);
  EXPECT_EQ(NumericFieldValue("-99"), 0);
}

// Anything reading under 10, negatives included, is corrected to the text "10"; nullopt leaves the
// field as typed.
TEST(PanelRules, SizeFieldsHaveAFloorOfTen) {
  EXPECT_EQ(SizeFieldCorrection("5"), "10");
  EXPECT_EQ(SizeFieldCorrection("-3"), "10");
  EXPECT_EQ(SizeFieldCorrection("9"), "10");
  EXPECT_EQ(SizeFieldCorrection("10"), std::nullopt);
  EXPECT_EQ(SizeFieldCorrection("300"), std::nullopt);
  // No number reads as 999 and stays as typed.
  EXPECT_EQ(SizeFieldCorrection("ab"), std::nullopt);
}

TEST(PanelRules, NameField) {
  EXPECT_EQ(NameFieldValue(""), "-");
  EXPECT_EQ(NameFieldValue("Cave"), "Cave");
  EXPECT_TRUE(IsStorableNameCharacter(U'a'));
  EXPECT_TRUE(IsStorableNameCharacter(U'\u00e9'));
  EXPECT_TRUE(IsStorableNameCharacter(U'\u00fe'));
  EXPECT_FALSE(IsStorableNameCharacter(U'\u00ff'));
  EXPECT_FALSE(IsStorableNameCharacter(U'\u20ac'));
}

// A size is taken only when it reads below 256: "300" and "256" keep the earlier 40 and 20, and
// non-numbers read as 999, so "ab" and "" change nothing.
TEST(PanelRules, ApplyTakesTheNameAndEachSizeBelow256) {
  struct Case {
    const char* width;
    const char* height;
    int max_x, max_y;
  };
  const Case cases[] = {
      {"10", "20", 10, 20}, {"255", "255", 255, 255}, {"30", "300", 30, 40},
      {"ab", "12", 20, 12}, {"256", "", 20, 40},
  };
  for (const Case& c : cases) {
    TACave cave;
    cave.MaxX = 20;
    cave.MaxY = 40;
    ApplySizeAndName(cave, "", c.width, c.height);
    EXPECT_EQ(cave.MaxX, c.max_x) << c.width;
    EXPECT_EQ(cave.MaxY, c.max_y) << c.height;
    // Apply takes the name as it stands, an empty one included.
    EXPECT_EQ(cave.Name, "");
  }
}

// Fields the test leaves unset show 0, and negatives print as they are.
TEST(PanelRules, PositionAndCountTexts) {
  TACave cave;
  cave.P1StartX = 1;
  cave.P1StartY = 1;
  cave.P1EndX = 12;
  cave.P1EndY = -3;
  cave.P2StartX = 200;
  cave.P2StartY = 7;
  cave.GemCount = 12;
  cave.GhostCount = -1;
  const auto texts = PosAndCountTexts(cave);
  EXPECT_EQ(texts[0], "Start : 1 _ 1");
  EXPECT_EQ(texts[1], "End   : 12 _ -3");
  EXPECT_EQ(texts[2], "Start : 200 _ 7");
  EXPECT_EQ(texts[3], "End   : 0 _ 0");
  EXPECT_EQ(texts[4], "Gems:12");
  EXPECT_EQ(texts[5], "Stones:0");
  EXPECT_EQ(texts[6], "Skulls:0");
  EXPECT_EQ(texts[7], "Ghosts:-1");
}

// Partial text that could still become a number is admitted: empty, a lone minus, up to two
// leading spaces and three digits. A plus sign, tab or trailing space is refused, though
// ReadFieldNumber reads "+5".
TEST(NumberFieldTakes, WhatCanFormANumberAndNothingElse) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},     {"7", true},    {"999", true}, {"-", true},     {"-12", true},
      {" 5", true},   {"  -", true},  {" -1", true}, {"1000", false}, {"   5", false},
      {"15m", false}, {"m", false},   {"1-", false}, {"--1", false},  {"5 ", false},
      {"- 1", false}, {"1.5", false}, {"+1", false}, {"x", false},    {"\t1", false},
  };
  for (const auto& [text, taken] : cases) EXPECT_EQ(NumberFieldTakes(text), taken) << text;
}

}  // namespace
}  // namespace cave
