// Whole programs, timed from start to end with their peak memory: the editor's start-up to
// its first painted frame beside a bare Qt window's, and cavetool render beside Tiled's
// tmxrasterizer drawing the same cells from the same pictures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "bench/bench_support.h"
#include "bench/tmx_scene.h"
#include "core/cave_record.h"
#include "core/file_io.h"

namespace cave::bench {
namespace {

// Runs the program once per iteration; the time is the process's, and peak_rss_mb the
// mean of its peak resident sets.
void TimeProcess(
    benchmark::State& state, const std::vector<std::string>& argv,
    const std::function<void()>& before_each = [] {}) {
  double rss_total = 0;
  for (auto _ : state) {
    const ProcessRun run = RunProcess(argv, before_each);
    if (run.status != 0) {
      state.SkipWithError((argv[0] + " failed with status " + std::to_string(run.status)).c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    rss_total += run.peak_rss_mb;
  }
  state.counters["peak_rss_mb"] = rss_total / static_cast<double>(state.iterations());
}

void StartupEditor(benchmark::State& state) {
  ProgramFolder folder;
  // The probe ends at its first frame without releasing the folder's lock. An editor that
  // was closed leaves none, so each start begins as a start after a clean exit does.
  const std::filesystem::path lock = folder.path() / "Temporary" / "cave-editor.lock";
  TimeProcess(state, {(BinDir() / "cave-startup-probe").string(), folder.base()},
              [&] { std::filesystem::remove(lock); });
}
BENCHMARK(StartupEditor)
    ->Name("process/startup_editor")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void StartupBareWindow(benchmark::State& state) {
  TimeProcess(state, {(BinDir() / "bare-window-probe").string()});
}
BENCHMARK(StartupBareWindow)
    ->Name("process/startup_bare_window")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

constexpr unsigned kRenderSeed = 41;

void RenderCavetool(benchmark::State& state) {
  ProgramFolder folder;
  const std::string record_path = (folder.path() / "cave.rec").string();
  Bytes record;
  ProgressPort quiet;
  WriteCaveRecord(RandomCave(kRenderSeed), record, quiet);
  WriteWholeFile(record_path, record);
  TimeProcess(state, {(BinDir() / "cavetool").string(), "render", record_path, "-o",
                      (folder.path() / "cave.png").string(), "--gfx", (BinDir() / "gfx").string()});
}
BENCHMARK(RenderCavetool)
    ->Name("process/render_cavetool")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void RenderTmxrasterizer(benchmark::State& state) {
  const std::filesystem::path program = "/usr/bin/tmxrasterizer";
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("tmxrasterizer is missing: scripts/install-bench-deps installs it");
    return;
  }
  ProgramFolder folder;
  const auto map = WriteTmxScene(RandomCave(kRenderSeed), BinDir() / "gfx", folder.path());
  if (!map) {
    state.SkipWithError("cannot write the Tiled map");
    return;
  }
  TimeProcess(state, {program.string(), map->string(), (folder.path() / "cave.png").string()});
}
BENCHMARK(RenderTmxrasterizer)
    ->Name("process/render_tmxrasterizer")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cave::bench
