// The list's press from press to release, as sequences of inputs: each row is what arrives,
// and what the press makes of it.
#include "session/list_press.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cave {
namespace {

constexpr MouseButton L = MouseButton::kLeft;
constexpr MouseButton R = MouseButton::kRight;

// One input and what it must give: for a press whether it begins, for a move the position
// the dragged entry moves from (-1 for none), for a release whether it ends the press.
struct Input {
  enum Kind { kPress, kMove, kRelease, kCancel } kind;
  MouseButton button = L;
  int position = 0;       // the entry pressed or under the pointer
  bool left_held = true;  // for a move: the left button as the window system reports it
  int expect = 0;         // 1 / 0 for a press or release, the from-position or -1 for a move
};

struct Sequence {
  const char* name;
  std::vector<Input> inputs;
  bool held_after;
};

TEST(ListPress, SequencesOfPressesMovesAndReleases) {
  using I = Input;
  const std::vector<Sequence> sequences = {
      {"a click", {{I::kPress, L, 2, true, 1}, {I::kRelease, L, 2, true, 1}}, false},
      {"a drag down two entries, then back one",
       {{I::kPress, L, 1, true, 1},
        {I::kMove, L, 2, true, 1},
        {I::kMove, L, 3, true, 2},
        {I::kMove, L, 3, true, -1},
        {I::kMove, L, 2, true, 3},
        {I::kRelease, L, 2, true, 1}},
       false},
      {"a second button while the left is held is ignored, and so is its release",
       {{I::kPress, L, 0, true, 1},
        {I::kPress, R, 3, true, 0},
        {I::kRelease, R, 3, true, 0},
        {I::kMove, L, 1, true, 0},
        {I::kRelease, L, 1, true, 1}},
       false},
      {"a right press never drags",
       {{I::kPress, R, 0, true, 1}, {I::kMove, L, 2, true, -1}, {I::kRelease, R, 2, true, 1}},
       false},
      {"a move after the button came up ends the drag for good",
       {{I::kPress, L, 0, false, 1},
        {I::kMove, L, 1, false, -1},
        {I::kMove, L, 2, true, -1},
        {I::kRelease, L, 2, true, 1}},
       false},
      {"a release of another button leaves the press held",
       {{I::kPress, L, 0, true, 1}, {I::kRelease, MouseButton::kMiddle, 0, true, 0}},
       true},
      {"a failed store cancels the press; the next press begins",
       {{I::kPress, L, 0, true, 1},
        {I::kCancel},
        {I::kMove, L, 1, true, -1},
        {I::kPress, L, 1, true, 1},
        {I::kRelease, L, 1, true, 1}},
       false},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.name);
    ListPress press;
    int step = 0;
    for (const Input& in : s.inputs) {
      SCOPED_TRACE("input " + std::to_string(step++));
      switch (in.kind) {
        case Input::kPress:
          EXPECT_EQ(press.Begin(in.button, in.position, 0), in.expect == 1);
          if (in.expect == 1) press.StartDrag();
          break;
        case Input::kMove: {
          const std::optional<int> from = press.DragTo(in.left_held, in.position);
          EXPECT_EQ(from.value_or(-1), in.expect);
          break;
        }
        case Input::kRelease:
          EXPECT_EQ(press.End(in.button), in.expect == 1);
          break;
        case Input::kCancel:
          press.Cancel();
          break;
      }
    }
    EXPECT_EQ(press.Held(), s.held_after);
  }
}

TEST(ListPress, AnEditWhileThePressIsHeldIsSeen) {
  ListPress press;
  ASSERT_TRUE(press.Begin(L, 0, 7));
  EXPECT_FALSE(press.ChangedSince(7));
  EXPECT_TRUE(press.ChangedSince(8));
  EXPECT_TRUE(press.LeftHeld());
}

}  // namespace
}  // namespace cave
