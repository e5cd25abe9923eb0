#include "editor/step_change.h"

namespace cave {

namespace {

// Whether the fields differ in more than the counts and the players' positions, which go
// with the cells, and the counter mode and kind, which the radio buttons show as modes.
bool MoreThanCountsDiffer(const CaveFields& a, CaveFields b) {
  b.counts = a.counts;
  b.positions = a.positions;
  b.CounterMode = a.CounterMode;
  b.CaveKind = a.CaveKind;
  return !(a == b);
}

}  // namespace

StepChange ChangeBetween(const CaveFields& was, const CaveFields& now, const CellRegion& region) {
  StepChange change;
  change.region = region;
  change.resized = was.MaxX != now.MaxX || was.MaxY != now.MaxY;
  change.fields = MoreThanCountsDiffer(was, now);
  change.name = was.Name != now.Name;
  return change;
}

StepChange EditChange(const CellPatch& patch) {
  StepChange change = ChangeBetween(patch.before, patch.after, patch.region);
  change.cause = ChangeCause::kEdit;
  return change;
}

}  // namespace cave
