// The least a Qt Widgets program can show: one empty window, shown as the editor shows its
// own and ended at its first paint. The baseline of the editor's start-up.
#include <QApplication>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare window");
  cave::bench::QuitAfterFirstPaint first_paint;
  window.installEventFilter(&first_paint);
  window.showMaximized();
  return QApplication::exec();
}
