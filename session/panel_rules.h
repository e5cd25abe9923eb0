// How the property panel reads what the user typed, and the texts it shows for a cave.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/cave.h"

namespace cave {

// What a field that is no number reads as.
inline constexpr std::int32_t kNotANumber = 999;

// The whole text as a decimal whole number, optionally signed, blanks allowed in front;
// any other text, the empty text included, reads as 999.
std::int32_t ReadFieldNumber(const std::string& text);

// A numeric field was left: the value it gives the cave. A record holds no value below
// 0, so a negative number becomes 0.
std::int32_t NumericFieldValue(const std::string& text);

// The width or height field was left: its new text when it reads below 10, else nothing.
std::optional<std::string> SizeFieldCorrection(const std::string& text);

// The name a left name field gives the cave: "-" for an empty field.
std::string NameFieldValue(const std::string& text);

// Whether a number field takes this text as typed or pasted: what can form a number, that is
// blanks in front, then at most one minus, then digits, at most 3 characters in all. Letters
// are left to the editor's keys.
bool NumberFieldTakes(const std::string& text);

// Whether a stored name can keep this character (a Latin-1 code other than 255).
bool IsStorableNameCharacter(char32_t c);

// Apply: the name, then each size that reads below 256; the border is walled afterwards by
// the caller. Returns the sizes taken.
struct ApplyResult {
  bool width_taken = false;
  bool height_taken = false;
};
ApplyResult ApplySizeAndName(TACave& cave, const std::string& name, const std::string& width,
                             const std::string& height);

// The eight position and count labels, in the order Label3, Label4, Label6, Label5,
// Label19, Label20, Label21, Label22.
std::array<std::string, 8> PosAndCountTexts(const TACave& cave);

}  // namespace cave
