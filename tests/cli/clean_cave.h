// A small cave in which cavetool check finds nothing, for tests to spoil one slip at a time.
#pragma once

#include "core/cave.h"

namespace cave::testing {

// 6 x 5 cells: an iron ring; both players' starts and exits where their positions say; two
// gems for the two each player must collect; switch-controlled wall 1 at (3, 2) with its
// switch at (4, 2); a time of 100. Its counts are up to date.
TACave CleanCave();

}  // namespace cave::testing
