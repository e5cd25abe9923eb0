// The least a Qt Widgets program can show: one empty window, shown as the editor shows its
// own and ended at its first paint (or, with --keep-open, left open until it is closed). The
// baseline of the editor's start-up.
#include <QApplication>
#include <QWidget>
#include <cstring>
#include <memory>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare window");
  std::unique_ptr<cave::bench::QuitAfterFirstPaint> first_paint;
  if (!(argc > 1 && std::strcmp(argv[argc - 1], "--keep-open") == 0)) {
    first_paint = std::make_unique<cave::bench::QuitAfterFirstPaint>();
    window.installEventFilter(first_paint.get());
  }
  window.showMaximized();
  return QApplication::exec();
}
