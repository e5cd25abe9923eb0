// What the window shows after an undo or a redo, for each kind of change a step makes, and
// after an edit, Apply and a whole cave put in.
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
    // An undo or a redo scrolls to what it changed and says what it was.
    EXPECT_EQ(plan.scroll, !c.change.region.empty());
    EXPECT_TRUE(plan.note);
  }
}

TEST(StepRefresh, EditsApplyAndWholeCavesShowWhatTheyOweTheView) {
  const CellRegion cells{3, 4, 6, 9};
  struct Case {
    const char* name;
    ChangeCause cause;
    bool with_modes;
    Grid grid;
    bool grid_size, props, labels, modes;
  };
  const std::vector<Case> cases = {
      // The grid editor drew an edit's cells and its labels as it wrote them.
      {"an edit", ChangeCause::kEdit, false, Grid::kNone, false, false, false, false},
      // The panel holds what was typed, a size the cave did not take included.
      {"Apply", ChangeCause::kApply, false, Grid::kWhole, true, false, true, false},
      // Another cave: its size, its panel and its radio buttons, as the panel shows them.
      {"another cave", ChangeCause::kReplace, false, Grid::kWhole, true, true, false, false},
      {"a cave put back", ChangeCause::kPutBack, false, Grid::kWhole, true, false, false, false},
      {"a cave put back with the radio buttons", ChangeCause::kPutBack, true, Grid::kWhole, true,
       false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepChange change;
    change.cause = c.cause;
    change.region = cells;
    change.whole = c.cause != ChangeCause::kEdit;
    change.fields = true;
    if (c.with_modes) change.modes = PanelModes{1, 2};
    const StepRefresh plan = PlanStepRefresh(change);
    EXPECT_EQ(plan.grid, c.grid);
    EXPECT_EQ(plan.grid_size, c.grid_size);
    EXPECT_EQ(plan.props, c.props);
    EXPECT_EQ(plan.labels, c.labels);
    EXPECT_EQ(plan.modes, c.modes);
    // Only an undo or a redo scrolls and takes the note line.
    EXPECT_FALSE(plan.scroll);
    EXPECT_FALSE(plan.note);
  }
}

}  // namespace
}  // namespace cave
