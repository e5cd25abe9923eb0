/*
 * Checks the text StepNote gives when a step is undone (forward false, "Undone:") or redone
 * (forward true, "Redone:"). Cell steps are named by their label and cell count, field steps by
 * the field and the value it was set to, modes steps by the mode that changed, and whole steps by
 * their label.
 */
#include "editor/step_note.h"

#include <gtest/gtest.h>

namespace cave {
namespace {

// Wraps the labelled cell changes as a cell step. The last number of each change is the count of
// cells it covers.
EditStep Cells(std::string_view what, std::vector<CellChange> cells) {
  CellPatch patch;
  patch.what = what;
  patch.cells = std::move(cells);
  return CellStep(std::move(patch));
}

TEST(StepNote, NamesTheStepByWhatMadeItOrWhatItSet) {
  TACave before;
  TACave after = before;
  after.MaxX = 39;
  CaveFields time_before = FieldsOf(before);
  CaveFields time_after = time_before;
  // Field index 2 is the one the note calls "Time".
  time_after.values[2] = 222;
  CaveFields name_after = time_before;
  name_after.Name = "Twins";
  struct Case {
    EditStep step;
    bool forward;
    std::string expected;
  };
  // A field step shows the value it set even when undone, as with "Twins". Modes {0,0} to {1,0} is
  // named the counter mode, {0,0} to {0,2} the cave type. A cell count of 1 takes "cell", not
  // "cells".
  const Case cases[] = {
      // Runs count every cell they hold.
      {Cells("flood fill", {{0, 0, 7, 600}, {300, 0, 7, 80}}), false,
       "Undone: flood fill, 680 cells"},
      {Cells("click", {{5, 0, 7, 1}}), true, "Redone: click, 1 cell"},
      {Cells("stroke", {{5, 0, 7, 1}, {9, 0, 7, 2}}), false, "Undone: stroke, 3 cells"},
      {Cells("paste", {{5, 0, 7, 4}}), false, "Undone: paste, 4 cells"},
      {FieldStep(2, time_before, time_after), true, "Redone: Time 222"},
      {FieldStep(0, time_before, time_before), false, "Undone: Player 1 Req. Dias 0"},
      {FieldStep(kNameFieldKey, time_before, name_after), false, "Undone: Cave name Twins"},
      {ModesStep({0, 0}, {1, 0}, before), false, "Undone: counter mode"},
      {ModesStep({0, 0}, {0, 2}, before), true, "Redone: cave type"},
      {WholeStep(before, after, "Apply"), false, "Undone: Apply"},
      {WholeStep(before, after, "Reload"), true, "Redone: Reload"},
  };
  for (const Case& c : cases) EXPECT_EQ(StepNote(c.step, c.forward), c.expected);
}

}  // namespace
}  // namespace cave
