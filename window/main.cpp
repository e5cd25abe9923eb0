// The editor's entry: checks for a display, takes the program folder and the folder of its
// working files, creates the window, runs its start-up and then the event loop.
#include <pwd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "session/command_line.h"
#include "session/data_folder.h"
#include "window/editor_form.h"
#include "window/grid_view.h"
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

// HOME, or the user's home folder from the password database when HOME is unset.
const char* HomeFolder() {
  if (const char* home = std::getenv("HOME")) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr ? user->pw_dir : nullptr;
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

int Run(int argc, char** argv) {
  // Help needs no display. Qt's own options are not known yet: only help is read here.
  if (cave::ReadEditorCommandLine(Arguments(argc, argv)).help) {
    std::fputs(cave::kEditorUsage, stdout);
    return 0;
  }
  if (!DisplayReachable()) {
    std::fprintf(stderr,
                 "cave-editor: no display to show the window on (DISPLAY is not set or "
                 "cannot be reached)\n");
    return 1;
  }
  // Qt takes its own options (-reverse, -style, …) out of argv wherever they stand; what
  // follows "--" is names only, so Qt never sees it.
  const std::vector<std::string> all = Arguments(argc, argv);
  const auto names = std::find(all.begin(), all.end(), "--");
  int qt_argc = std::min(static_cast<int>(names - all.begin()) + 1, argc);
  QApplication app(qt_argc, argv);
  std::vector<std::string> args = Arguments(qt_argc, argv);
  args.insert(args.end(), names, all.end());
  const cave::EditorCommandLine command_line = cave::ReadEditorCommandLine(args);
  if (!command_line.error.empty()) {
    std::fprintf(stderr, "cave-editor: %s\n%s", command_line.error.c_str(), cave::kEditorUsage);
    return 2;
  }
  if (command_line.help) {
    std::fputs(cave::kEditorUsage, stdout);
    return 0;
  }
  QApplication::setApplicationName("cave-editor");
  QApplication::setApplicationDisplayName(cave::kApplicationTitle);
  QApplication::setFont(cave::ControlFont());
  const std::string base_dir = QCoreApplication::applicationDirPath().toStdString() + "/";

  cave::QtDialogs dialogs;
  cave::FilePort& files = cave::SystemFiles();
  // Temporary/ and Output/ stay beside the program while its folder is the user's.
  const std::optional<std::string> data_dir = cave::DataFolder(
      base_dir, files.MayCreateIn(base_dir), std::getenv("XDG_DATA_HOME"), HomeFolder());
  if (!data_dir) {
    const std::string message =
        "No folder for the editor's files: neither XDG_DATA_HOME nor HOME names an absolute "
        "folder.";
    std::fprintf(stderr, "cave-editor: %s\n", message.c_str());
    dialogs.ShowError(message);
    return 1;
  }
  if (*data_dir != base_dir) {
    if (const auto failed = cave::MakeDataFolders(files, *data_dir)) {
      const std::string message = "Cannot create folder " + failed->path;
      std::fprintf(stderr, "cave-editor: %s: %s\n", message.c_str(), failed->reason.c_str());
      dialogs.ShowError(message + ": " + cave::WithFullStop(failed->reason));
      return 1;
    }
  }
  const cave::InstanceLock lock = cave::LockProgramFolder(*data_dir);
  if (lock.state == cave::InstanceLockState::kTakenByAnother) {
    const std::string message = cave::AlreadyRunningMessage(*data_dir);
    std::fprintf(stderr, "cave-editor: %s\n", message.c_str());
    dialogs.ShowMessage(message);
    return 1;
  }

  cave::TEditorForm form(dialogs, base_dir, nullptr, nullptr, *data_dir);
  dialogs.SetParent(&form);
  // A start-up step that failed has been reported; every later step would work on state
  // that was never set up.
  if (!form.FormCreate()) return 1;
  dialogs.SetTileColours(&form.TileColours());
  dialogs.SetTileImages(&form.Controls().Editor->Images());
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
