/*
 * Starts the editor window in its throw-away folder, shows it maximized, then lets three rounds of
 * pending events run.
 */
#include "bench/bench_window.h"

#include <QApplication>

namespace cave::bench {

BenchWindow::BenchWindow() : form(dialogs, folder.base(), &buttons) {
  started = form.FormCreate();
  form.showMaximized();
  Settle();
}

void BenchWindow::Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace cave::bench
