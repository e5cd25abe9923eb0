// The benchmark program: the Qt application the GUI benchmarks need, on the offscreen
// platform unless told otherwise, and the figure lines after the usual report.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/figures.h"

namespace {

// The offscreen platform says for every window shown that it cannot pass size hints on;
// that says nothing about the figures.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains("propagateSizeHints")) return;
  std::fprintf(stderr, "%s%s\n", type == QtDebugMsg ? "" : "Qt: ", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  // Child processes (the start-up probes, cavetool, tmxrasterizer) inherit these too.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qInstallMessageHandler(QuietMessages);
  QApplication app(argc, argv);
  cave::bench::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
