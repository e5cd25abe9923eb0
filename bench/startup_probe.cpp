// The editor's start-up as cave-editor runs it, ended at the first paint of the grid, so a
// benchmark can time the whole process and read its peak memory. Takes the program folder
// (with a trailing separator) as its one argument.
#include <QApplication>
#include <cstdio>

#include "bench/first_paint.h"
#include "window/editor_form.h"
#include "window/form_layout.h"
#include "window/instance_lock.h"
#include "window/qt_dialogs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cave-startup-probe PROGRAM_FOLDER/\n");
    return 2;
  }
  const std::string base_dir = argv[1];
  QApplication app(argc, argv);
  QApplication::setApplicationName("cave-editor");
  QApplication::setApplicationDisplayName(cave::kApplicationTitle);
  QApplication::setFont(cave::ControlFont());
  cave::QtDialogs dialogs;
  const cave::InstanceLock lock = cave::LockProgramFolder(base_dir);
  if (lock.state == cave::InstanceLockState::kTakenByAnother) return 1;
  cave::TEditorForm form(dialogs, base_dir);
  dialogs.SetParent(&form);
  if (!form.FormCreate()) return 1;
  cave::bench::QuitAfterFirstPaint first_paint;
  form.Controls().Editor->viewport()->installEventFilter(&first_paint);
  form.showMaximized();
  return QApplication::exec();
}
