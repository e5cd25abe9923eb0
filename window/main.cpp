// The editor's entry: checks for a display, takes the program folder, creates the window,
// runs its start-up and then the event loop.
#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "window/editor_form.h"
#include "window/instance_lock.h"
#include "window/qt_dialogs.h"

namespace {

// Qt ends the program itself when it finds no display; say so plainly instead.
bool DisplayReachable() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && std::string(platform).rfind("xcb", 0) != 0)
    return true;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

constexpr const char* kUsage =
    "usage: cave-editor [FILE]\n"
    "Starts the cave editor. FILE, when given, is opened once the editor has started: a cave\n"
    "set is loaded as Load does, a cave of the game's first version imported as \"Import\n"
    "from QNv1\" does.\n";

struct CommandLine {
  std::optional<std::string> file;
  std::optional<int> exit_status;  // set when the program ends at once
};

// The arguments Qt has left: at most one file, "--" before a name that begins with "-". Help
// was answered before Qt started.
CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  bool names_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!names_only && arg == "--") {
      names_only = true;
    } else if (!names_only && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "cave-editor: unknown option %s\n%s", arg.c_str(), kUsage);
      line.exit_status = 2;
      return line;
    } else if (line.file) {
      std::fprintf(stderr, "cave-editor: give at most one file\n%s", kUsage);
      line.exit_status = 2;
      return line;
    } else {
      line.file = arg;
    }
  }
  return line;
}

int Run(int argc, char** argv) {
  // Help needs no display.
  for (int i = 1; i < argc && std::string(argv[i]) != "--"; ++i) {
    if (std::string(argv[i]) == "-h" || std::string(argv[i]) == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (!DisplayReachable()) {
    std::fprintf(stderr,
                 "cave-editor: no display to show the window on (DISPLAY is not set or "
                 "cannot be reached)\n");
    return 1;
  }
  QApplication app(argc, argv);
  // Qt has taken its own options out of argv.
  const CommandLine command_line = ReadCommandLine(argc, argv);
  if (command_line.exit_status) return *command_line.exit_status;
  QApplication::setApplicationName("cave-editor");
  QApplication::setApplicationDisplayName(cave::kApplicationTitle);
  QApplication::setFont(cave::ControlFont());
  const std::string base_dir = QCoreApplication::applicationDirPath().toStdString() + "/";

  cave::QtDialogs dialogs;
  const cave::InstanceLock lock = cave::LockProgramFolder(base_dir);
  if (lock.state == cave::InstanceLockState::kTakenByAnother) {
    std::fprintf(stderr, "cave-editor: %s\n", cave::kAlreadyRunningMessage);
    dialogs.ShowMessage(cave::kAlreadyRunningMessage);
    return 1;
  }

  cave::TEditorForm form(dialogs, base_dir);
  dialogs.SetParent(&form);
  // A start-up step that failed has been reported; every later step would work on state
  // that was never set up.
  if (!form.FormCreate()) return 1;
  form.showMaximized();
  form.OfferRecovery();
  if (command_line.file) form.OpenFile(*command_line.file);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cave-editor: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "cave-editor: unexpected failure\n");
  }
  return 1;
}
