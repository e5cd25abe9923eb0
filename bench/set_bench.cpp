// Saving and loading a full set through the window's own buttons: 254 caves, every other
// one a 256 x 255 cave of random tiles (the largest a set holds), the rest default caves.
// Beside each, the same bytes copied with plain file I/O.
#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "bench/plain_io.h"
#include "core/file_io.h"
#include "exchange/cave_set_file.h"

namespace cave::bench {
namespace {

// Builds kMaxCaves records in slot order. Even slots get a random cave seeded with 100 plus the
// slot, so every run builds the same set; odd slots get the default cave. The GridPort only takes
// the size CreateDefaultCave reports.
std::vector<Bytes> FullSetRecords() {
  std::vector<Bytes> records;
  ProgressPort quiet;
  GridPort no_grid;
  for (int i = 0; i < kMaxCaves; ++i) {
    TACave c;
    if (i % 2 == 0) {
      c = RandomCave(100 + static_cast<unsigned>(i), 255, 254);
    } else {
      CreateDefaultCave(c, no_grid);
    }
    Bytes record;
    WriteCaveRecord(c, record, quiet);
    records.push_back(std::move(record));
  }
  return records;
}

// A window whose set holds the full set, loaded from its file.
struct FullSetWindow {
  // Members are built in declaration order, so the window and its folder exist before the body
  // runs. The body writes the set file, points both dialogs at fixed paths and clicks Load; Settle
  // then lets the window finish what the load queued.
  FullSetWindow() : records(FullSetRecords()) {
    set_path = window.folder.base() + "Output/full.cav";
    WriteWholeFile(set_path, *BuildCaveSet(records).bytes);
    window.dialogs.open_path = set_path;
    window.dialogs.save_path = window.folder.base() + "Output/saved.cav";
    window.form.SetPanel().LoadBTNClick();
    BenchWindow::Settle();
  }
  // The set counts as loaded when the list shows exactly kMaxCaves caves and no dialog reported a
  // failure. Otherwise the benchmark is skipped with the failure text, which is empty when only
  // the count is wrong.
  bool Ready(benchmark::State& state) const {
    if (window.started && window.dialogs.failure.empty() &&
        window.form.Controls().CaveList->count() == kMaxCaves)
      return true;
    state.SkipWithError(("the set did not load: " + window.dialogs.failure).c_str());
    return false;
  }

  BenchWindow window;
  std::vector<Bytes> records;
  std::string set_path;
};

void Save(benchmark::State& state) {
  FullSetWindow set;
  if (!set.Ready(state)) return;
  for (auto _ : state) set.window.form.SetPanel().SaveBTNClick();
  // The failure text is read only after the loop, so a failing save still has its time counted
  // before the run is skipped.
  if (!set.window.dialogs.failure.empty()) state.SkipWithError(set.window.dialogs.failure.c_str());
}
BENCHMARK(Save)->Name("set/save")->UseRealTime()->Unit(benchmark::kMillisecond);

void SavePlainCopy(benchmark::State& state) {
  FullSetWindow set;
  if (!set.Ready(state)) return;
  std::vector<std::string> inputs;
  for (int i = 0; i < kMaxCaves; ++i)
    inputs.push_back(SlotFilePath(set.window.folder.base(), static_cast<std::uint8_t>(i)));
  const std::string output = set.window.folder.base() + "Output/copied.cav";
  const std::string backup = set.window.folder.base() + "Output/copied-backup.cav";
  Bytes buffer(kWorkBufferSize);
  // One copy is made before timing, so the first timed backup has an output to copy from.
  PlainConcatenate(inputs, output, buffer);
  for (auto _ : state) {
    // Save first keeps the file it replaces, then writes the new one.
    PlainConcatenate({output}, backup, buffer);
    PlainConcatenate(inputs, output, buffer);
  }
}
BENCHMARK(SavePlainCopy)->Name("set/save_plain_copy")->UseRealTime()->Unit(benchmark::kMillisecond);

void LoadToFirstCave(benchmark::State& state) {
  FullSetWindow set;
  if (!set.Ready(state)) return;
  for (auto _ : state) set.window.form.SetPanel().LoadBTNClick();
  if (!set.window.dialogs.failure.empty()) state.SkipWithError(set.window.dialogs.failure.c_str());
}
BENCHMARK(LoadToFirstCave)
    ->Name("set/load_to_first_cave")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void LoadPlainCopy(benchmark::State& state) {
  FullSetWindow set;
  if (!set.Ready(state)) return;
  std::vector<std::string> outputs;
  for (int i = 0; i < kMaxCaves; ++i)
    outputs.push_back(SlotFilePath(set.window.folder.base(), static_cast<std::uint8_t>(i)));
  Bytes buffer;
  for (auto _ : state) {
    PlainRead(set.set_path, buffer);
    // The offsets assume the set file puts five bytes before the first record and two before each
    // record. With a first record of 1000 bytes, it is read from byte 7 to byte 1006, and the next
    // record starts at 1009.
    std::size_t offset = 5;
    for (std::size_t i = 0; i < set.records.size(); ++i) {
      offset += 2;
      PlainWrite(outputs[i], ByteView(buffer).subspan(offset, set.records[i].size()));
      offset += set.records[i].size();
    }
  }
}
BENCHMARK(LoadPlainCopy)->Name("set/load_plain_copy")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cave::bench
