// Switching caves: the current cave stored into its temporary file and the next one loaded
// from its own, beside the same bytes written and read with plain file I/O.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "bench/plain_io.h"
#include "core/cave_store.h"
#include "core/file_io.h"

namespace cave::bench {
namespace {

void SwitchCaves(benchmark::State& state) {
  ProgramFolder folder;
  StorePort window;
  CaveStore store(folder.base(), window);
  store.Slots().ResetSlots();
  store.Slots().AllocateSlot(1);
  TACave next = RandomCave(21);
  store.EncodeLevel(next, 0);
  // After the first step the cave being left is the one just loaded: as large and as random.
  TACave current = RandomCave(22);
  for (auto _ : state) {
    store.EncodeLevel(current, 1);
    store.DecodeLevel(current, 0);
    benchmark::DoNotOptimize(current.Cells.data());
  }
}
BENCHMARK(SwitchCaves)->Name("store/switch_caves")->UseRealTime();

void SwitchCavesPlainIo(benchmark::State& state) {
  ProgramFolder folder;
  ProgressPort quiet;
  Bytes next;
  WriteCaveRecord(RandomCave(21), next, quiet);
  Bytes leaving;
  WriteCaveRecord(RandomCave(22), leaving, quiet);
  const std::string next_path = SlotFilePath(folder.base(), 0);
  const std::string leaving_path = SlotFilePath(folder.base(), 1);
  WriteWholeFile(next_path, next);
  Bytes buffer(kWorkBufferSize);
  for (auto _ : state) {
    PlainWrite(leaving_path, leaving);
    benchmark::DoNotOptimize(PlainRead(next_path, buffer));
  }
}
BENCHMARK(SwitchCavesPlainIo)->Name("store/switch_caves_plain_io")->UseRealTime();

}  // namespace
}  // namespace cave::bench
