#include "session/step_refresh.h"

namespace cave {

StepRefresh PlanStepRefresh(const StepChange& change) {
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
  return plan;
}

}  // namespace cave
