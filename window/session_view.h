// What the cave set's logic asks of the window: the grid, the gauge, the status labels,
// the property panel's radio buttons and fields, and the cave list as it should look.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"

namespace cave {

class SessionView : public GridPort, public ProgressPort {
 public:
  virtual void SetStatusTexts(const std::string& list_text, const std::string& hdd_text,
                              const std::string& size_text) = 0;
  // The checked button of each radio group; none when no button of the group is checked.
  virtual std::optional<std::uint8_t> CheckedCounterMode() const = 0;
  virtual std::optional<std::uint8_t> CheckedCaveKind() const = 0;
  virtual void SetCheckedModes(std::uint8_t counter_mode, std::uint8_t cave_kind) = 0;
  // Shows the current cave in the property panel, its labels and the tool preview.
  virtual void ShowProps() = 0;
  // Rewrites only the eight position and count labels.
  virtual void ShowPosAndCounts() = 0;
  // Shows the cave list: these entries, this one selected.
  virtual void ShowList(const std::vector<std::string>& entries, int selected) = 0;
};

}  // namespace cave
