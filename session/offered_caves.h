// The caves of a set file that "Add caves from a set…" offers: every one of them read first,
// so that a set with a damaged cave is refused whole.
#pragma once

#include <string>
#include <vector>

#include "core/file_port.h"
#include "session/dialogs.h"

namespace cave {

inline constexpr const char* kCavesNotAdded = "The caves were not added: ";

struct OfferedCaves {
  std::vector<CaveChoice> choices;  // in the set's order, each with its record
  std::string refusal;              // why none is offered, ending in a full stop; empty if some are
};

OfferedCaves ReadOfferedCaves(const std::string& path, FilePort& files);

}  // namespace cave
