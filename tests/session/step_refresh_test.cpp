// What the window shows after an undo or a redo, for each kind of change a step makes.
#include "session/step_refresh.h"

#include <gtest/gtest.h>

#include <vector>

namespace cave {
namespace {

using Grid = StepRefresh::Grid;

TEST(StepRefresh, EachChangeIsShownAndNoMore) {
  const CellRegion cells{3, 4, 6, 9};
  struct Case {
    const char* name;
    StepChange change;
    Grid grid;
    bool grid_size, props, labels;
  };
  auto with = [&](auto set) {
    StepChange c;
    set(c);
    return c;
  };
  const std::vector<Case> cases = {
      {"cells alone: their region and the counts", with([&](StepChange& c) { c.region = cells; }),
       Grid::kRegion, false, false, true},
      {"cells whose step puts back a field: the panel too", with([&](StepChange& c) {
         c.region = cells;
         c.fields = true;
       }),
       Grid::kRegion, false, true, false},
      {"the name: the panel and the list entry", with([](StepChange& c) { c.name = true; }),
       Grid::kNone, false, true, false},
      {"a number field", with([](StepChange& c) { c.fields = true; }), Grid::kNone, false, true,
       false},
      {"the radio buttons", with([](StepChange& c) {
         c.modes = PanelModes{1, 2};
       }),
       Grid::kNone, false, true, false},
      {"a whole cave of the same size", with([&](StepChange& c) {
         c.whole = true;
         c.region = cells;
       }),
       Grid::kWhole, false, true, false},
      {"a new size", with([](StepChange& c) {
         c.whole = true;
         c.resized = true;
         c.fields = true;
       }),
       Grid::kWhole, true, true, false},
      {"nothing changed", StepChange{}, Grid::kNone, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StepRefresh plan = PlanStepRefresh(c.change);
    EXPECT_EQ(plan.grid, c.grid);
    EXPECT_EQ(plan.grid_size, c.grid_size);
    EXPECT_EQ(plan.props, c.props);
    EXPECT_EQ(plan.labels, c.labels);
    // Showing the panel sets the radio buttons from the cave: they are always set again.
    EXPECT_EQ(plan.modes, c.props);
  }
}

}  // namespace
}  // namespace cave
