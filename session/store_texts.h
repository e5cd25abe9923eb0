// What the window says of the store's work: the three status labels under the gauge and the
// question asked of a damaged slot record.
#pragma once

#include <string>

#include "core/ports.h"

namespace cave {

inline constexpr const char* kDamagedQuestion = "File is damaged. Create default one?";

struct StatusTexts {
  std::string list;  // "Cave NO. in List: 3"
  std::string hdd;   // "Cave NO. on HDD: 7"
  std::string size;  // "Cave Size in Bytes: 1842"
};

StatusTexts StoreStatusTexts(const StoreStatus& status);

}  // namespace cave
