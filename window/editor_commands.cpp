/*
 * Builds the editor's key table as Command rows, each handler calling into the form, the grid
 * panel or the tool windows held by reference. It writes the table once with placeholder rows,
 * then returns a copy in which each placeholder is split into one grid row per arrow key.
 * BindCommands binds the result, and the grid panel must outlive it, since the arrow handlers hold
 * it by reference.
 */
#include "window/editor_commands.h"

namespace cave {

std::vector<Command> MakeCommands(FormKeys& form, GridPanel& grid, ToolWindows& tools) {
  using enum KeyScope;
  // Turns a modifier-plus-key combination into the QKeySequence a row's key list holds.
  const auto key = [](QKeyCombination k) { return QKeySequence(k); };
  // Rows with an empty handler ({}) are placeholders: the three arrow-key rows of the grid,
  // expanded in the loop below. Rows without a fifth field keep auto_repeat on.
  std::vector<Command> commands = {
      {"Undo", {key(Qt::CTRL | Qt::Key_Z)}, kNotInTextField, [&form] { form.UndoKey(); }},
      {"Redo",
       {key(Qt::CTRL | Qt::Key_Y), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
       kNotInTextField,
       [&form] { form.RedoKey(); }},
      {"Mirror mode", {QKeySequence(Qt::Key_M)}, kNotInNameField, [&grid] { grid.MirrorKey(); }},
      {"Flip left-right",
       {QKeySequence(Qt::Key_X)},
       kNotInNameField,
       [&grid] { grid.FlipKey(true); }},
      {"Flip top-bottom",
       {QKeySequence(Qt::Key_Y)},
       kNotInNameField,
       [&grid] { grid.FlipKey(false); }},
      {"Add caves from a set",
       {key(Qt::CTRL | Qt::Key_I)},
       kNotInTextField,
       [&form] { form.AddFromSetKey(); },
       false},
      // No field takes these: they work from anywhere, a field included. A key held down
      // does it once, not once for each repeat.
      {"Copy of the cave",
       {key(Qt::CTRL | Qt::Key_D)},
       kAnywhere,
       [&form] { form.DuplicateKey(); },
       false},
      {"Save", {key(Qt::CTRL | Qt::Key_S)}, kAnywhere, [&form] { form.SaveKey(); }, false},
      {"Cave check", {QKeySequence(Qt::Key_F7)}, kAnywhere, [&tools] { tools.CheckKey(); }, false},
      {"Overview", {QKeySequence(Qt::Key_F8)}, kAnywhere, [&tools] { tools.OverviewKey(); }, false},
      {"Zoom in",
       {key(Qt::CTRL | Qt::Key_Equal), key(Qt::CTRL | Qt::Key_Plus)},
       kAnywhere,
       [&grid] { grid.ZoomBy(1, 0, 0); },
       false},
      {"Zoom out",
       {key(Qt::CTRL | Qt::Key_Minus)},
       kAnywhere,
       [&grid] { grid.ZoomBy(-1, 0, 0); },
       false},
      {"Standard zoom",
       {key(Qt::CTRL | Qt::Key_0)},
       kAnywhere,
       [&grid] { grid.ZoomReset(); },
       false},
      {"Fairness", {QKeySequence(Qt::Key_F9)}, kAnywhere, [&tools] { tools.FairnessKey(); }, false},
      {"Fill with chances",
       {key(Qt::CTRL | Qt::Key_R)},
       kNotInTextField,
       [&form] { form.FillKey(); },
       false},
      {"Fit the cave", {key(Qt::CTRL | Qt::Key_F)}, kAnywhere, [&grid] { grid.FitKey(); }, false},
      {"Shape of a left drag",
       {QKeySequence(Qt::Key_L)},
       kNotInNameField,
       [&grid] { grid.ShapeKey(); }},
      {"Cell cursor",
       {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Up),
        QKeySequence(Qt::Key_Down)},
       kInGrid,
       {}},
      {"Select with the cell cursor",
       {key(Qt::SHIFT | Qt::Key_Left), key(Qt::SHIFT | Qt::Key_Right), key(Qt::SHIFT | Qt::Key_Up),
        key(Qt::SHIFT | Qt::Key_Down)},
       kInGrid,
       {}},
      {"Move the selected block",
       {key(Qt::CTRL | Qt::Key_Left), key(Qt::CTRL | Qt::Key_Right), key(Qt::CTRL | Qt::Key_Up),
        key(Qt::CTRL | Qt::Key_Down)},
       kInGrid,
       {}},
      {"Click on the cursor's cell",
       {QKeySequence(Qt::Key_Space)},
       kInGrid,
       [&grid] { grid.GridKey(ToolKey::kSpace, {}); }},
      {"Begin or draw the shape at the cursor",
       {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
       kInGrid,
       [&grid] { grid.GridKey(ToolKey::kEnter, {}); },
       false},
      {"Cancel, or close a tool window",
       {QKeySequence(Qt::Key_Escape)},
       kNotInField,
       [&tools] { tools.EscapeKey(); },
       false},
  };
  // Each arrow of the grid's rows is a row of its own, its handler knowing its way.
  std::vector<Command> rows;
  // A row with a handler is moved across unchanged, so the result keeps the table's order.
  for (Command& command : commands) {
    if (command.handler) {
      rows.push_back(std::move(command));
      continue;
    }
    // Matches the placeholder rows' key order: Left, Right, Up, Down, so keys[i] and kArrows[i]
    // name the same arrow.
    constexpr ToolKey kArrows[] = {ToolKey::kLeft, ToolKey::kRight, ToolKey::kUp, ToolKey::kDown};
    // The first flag is set only for "Select with the cell cursor" and the second only for "Move
    // the selected block", so "Cell cursor" sends plain arrows.
    const KeyModifiers modifiers{command.name.starts_with("Select"),
                                 command.name.starts_with("Move")};
    // Each key becomes a row of its own that shares the placeholder's name and scope. For example,
    // Ctrl+Up at i = 2 becomes a row sending kUp with the move flag set, and it repeats while the
    // key is held.
    for (std::size_t i = 0; i < command.keys.size(); ++i) {
      rows.push_back(
          {command.name, {command.keys[i]}, command.scope, [&grid, arrow = kArrows[i], modifiers] {
             grid.GridKey(arrow, modifiers);
           }});
    }
  }
  // Holds 28 rows: the 20 rows that had handlers and 4 for each of the 3 arrow placeholders.
  return rows;
}

}  // namespace cave
