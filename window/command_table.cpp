#include "window/command_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>

#include "window/field_edit.h"

namespace cave {

namespace {

// Whether the keyboard is in a field that keeps this command's key for itself.
bool FieldKeeps(KeyScope scope) {
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (field == nullptr) return false;
  if (scope == KeyScope::kNotInTextField || scope == KeyScope::kNotInField) return true;
  if (scope != KeyScope::kNotInNameField) return false;
  // A number field takes no letters: the editor's letter keys act from it.
  auto* edit = qobject_cast<FieldEdit*>(field);
  return edit == nullptr || !edit->NumbersOnly();
}

void Bind(QWidget* on, Qt::ShortcutContext context, const Command& command) {
  for (const QKeySequence& key : command.keys) {
    auto* shortcut = new QShortcut(key, on);
    shortcut->setContext(context);
    shortcut->setAutoRepeat(command.auto_repeat);
    QObject::connect(shortcut, &QShortcut::activated, on,
                     [scope = command.scope, handler = command.handler] {
                       if (!FieldKeeps(scope)) handler();
                     });
  }
}

}  // namespace

void BindCommands(QWidget* window, QWidget* grid, const std::vector<Command>& commands) {
  for (const Command& command : commands) {
    if (command.scope == KeyScope::kInGrid) {
      Bind(grid, Qt::WidgetWithChildrenShortcut, command);
    } else {
      // From the tool windows too; never from behind a box.
      Bind(window, Qt::ApplicationShortcut, command);
    }
  }
}

std::string KeyName(const QKeySequence& key) {
  std::string name = key.toString(QKeySequence::PortableText).toStdString();
  if (name == "Esc") return "Escape";
  return name;
}

}  // namespace cave
