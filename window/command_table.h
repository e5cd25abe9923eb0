// The editor's keys, each one row of one table: its name, its keys, where it acts and what
// it does. Nothing binds a key anywhere else; README's key table is checked against it.
#pragma once

#include <QKeySequence>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace cave {

// Where a command's keys act.
enum class KeyScope {
  kAnywhere,        // the main window and its tool windows, a field included
  kNotInNameField,  // as anywhere, but the name field keeps its letters
  kNotInTextField,  // as anywhere, but a field keeps the key (its own undo, say)
  kNotInField,      // the main window and its tool windows, but not a field (which keeps
                    // its own Escape)
  kInGrid,          // the grid, while the keyboard is in it (the list keeps its arrows)
};

struct Command {
  std::string name;
  std::vector<QKeySequence> keys;
  KeyScope scope = KeyScope::kAnywhere;
  std::function<void()> handler;
  // A key held down repeats the command; off for commands that add caves or open windows.
  bool auto_repeat = true;
};

// Binds every row on the main window, for it and its tool windows; the grid's rows on the
// grid alone.
void BindCommands(QWidget* window, QWidget* grid, const std::vector<Command>& commands);

// A key as README names it: "Ctrl+Z", "Ctrl+Shift+Z", "M", "F7", "Escape".
std::string KeyName(const QKeySequence& key);

}  // namespace cave
