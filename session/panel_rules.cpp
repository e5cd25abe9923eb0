/*
 * Parses the panel's field texts into numbers and cave values, with any text that is no number
 * read as 999, and builds the position and count label texts.
 */
#include "session/panel_rules.h"

#include <cstdint>

namespace cave {

std::int32_t ReadFieldNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return kNotANumber;
  bool negative = false;
  // The sign is taken only once; "-" or "+" alone then reaches the end and reads as 999.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return kNotANumber;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return kNotANumber;
    // Checking after each digit stops the value at most one step past INT32_MAX, well inside
    // int64.
    value = value * 10 + (c - '0');
    // A field holds at most three characters; longer texts are no number of a field.
    if (value > INT32_MAX) return kNotANumber;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t NumericFieldValue(const std::string& text) {
  const std::int32_t value = ReadFieldNumber(text);
  // "abc" reads as 999 and stays 999; only a true negative becomes 0.
  return value < 0 ? 0 : value;
}

std::optional<std::string> SizeFieldCorrection(const std::string& text) {
  // The 999 of a non-number is not below 10, so "x" gets no correction, while "9" or "-5" become
  // "10".
  if (ReadFieldNumber(text) < 10) return "10";
  return std::nullopt;
}

std::string NameFieldValue(const std::string& text) { return text.empty() ? "-" : text; }

bool IsStorableNameCharacter(char32_t c) { return c < 255; }

ApplyResult ApplySizeAndName(TACave& cave, const std::string& name, const std::string& width,
                             const std::string& height) {
  cave.Name = name;
  ApplyResult result;
  const std::int32_t w = ReadFieldNumber(width);
  const std::int32_t h = ReadFieldNumber(height);
  // A size below 0 cannot be typed past the field's own floor of 10; one read as negative
  // here is taken as nothing, like one of 256 or more.
  if (w >= 0 && w < 256) {
    // Width "300" leaves MaxX as it was and width_taken false; so does a non-number, read as 999.
    cave.MaxX = static_cast<std::uint8_t>(w);
    result.width_taken = true;
  }
  if (h >= 0 && h < 256) {
    cave.MaxY = static_cast<std::uint8_t>(h);
    result.height_taken = true;
  }
  return result;
}

std::array<std::string, 8> PosAndCountTexts(const TACave& cave) {
  auto pos = [](const char* head, std::int32_t x, std::int32_t y) {
    return head + std::to_string(x) + " _ " + std::to_string(y);
  };
  return {
      pos("Start : ", cave.P1StartX, cave.P1StartY), pos("End   : ", cave.P1EndX, cave.P1EndY),
      pos("Start : ", cave.P2StartX, cave.P2StartY), pos("End   : ", cave.P2EndX, cave.P2EndY),
      "Gems:" + std::to_string(cave.GemCount),       "Stones:" + std::to_string(cave.StoneCount),
      "Skulls:" + std::to_string(cave.SkullCount),   "Ghosts:" + std::to_string(cave.GhostCount)};
}

bool NumberFieldTakes(const std::string& text) {
  if (text.size() > 3) return false;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '-') ++i;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace cave
