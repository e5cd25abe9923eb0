#include "session/step_refresh.h"

namespace cave {

namespace {

// An undo or a redo shows what the step changed and where.
StepRefresh PlanStep(const StepChange& change) {
  StepRefresh plan;
  plan.grid_size = change.resized;
  if (change.whole || change.resized) {
    plan.grid = StepRefresh::Grid::kWhole;
  } else if (!change.region.empty()) {
    plan.grid = StepRefresh::Grid::kRegion;
  }
  // The panel shows the cave's own fields; showing it sets the radio buttons from the cave,
  // so they are set again after it: to the step's choice, or as the user left them.
  plan.props =
      change.whole || change.resized || change.fields || change.name || change.modes.has_value();
  plan.modes = plan.props;
  plan.labels = !plan.props;
  plan.scroll = !change.region.empty();
  plan.note = true;
  return plan;
}

}  // namespace

StepRefresh PlanStepRefresh(const StepChange& change) {
  StepRefresh plan;
  switch (change.cause) {
    case ChangeCause::kStep:
      return PlanStep(change);
    case ChangeCause::kEdit:
      // The grid editor drew the cells as it wrote them and the labels with them.
      break;
    case ChangeCause::kApply:
      // The panel holds what the user typed, a size the cave did not take included.
      plan.grid_size = true;
      plan.grid = StepRefresh::Grid::kWhole;
      plan.labels = true;
      break;
    case ChangeCause::kReplace:
      // Another cave: the panel shows its fields and its radio buttons.
      plan.grid_size = true;
      plan.grid = StepRefresh::Grid::kWhole;
      plan.props = true;
      break;
    case ChangeCause::kPutBack:
      // The radio buttons go back with the cave when the operation had changed them.
      plan.grid_size = true;
      plan.grid = StepRefresh::Grid::kWhole;
      plan.modes = change.modes.has_value();
      break;
  }
  return plan;
}

}  // namespace cave
