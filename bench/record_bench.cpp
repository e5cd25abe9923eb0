// Speed of the record codec and the set file on the largest caves a designer can make.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "bench/bench_support.h"
#include "core/cave_record.h"
#include "exchange/cave_set_file.h"

namespace cave::bench {
namespace {

// A cave with stretches of one tile, as a designer paints them.
TACave BusyCave(unsigned seed) {
  TACave c;
  c.MaxX = 255;
  c.MaxY = 255;
  std::mt19937 rng(seed);
  TileCode tile = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if (rng() % 6 == 0) tile = static_cast<TileCode>(rng() % kTileCount);
      c.Cell(x, y) = tile;
    }
  }
  return c;
}

void WriteLargestCave(benchmark::State& state) {
  const TACave c = BusyCave(1);
  ProgressPort quiet;
  Bytes out;
  for (auto _ : state) {
    WriteCaveRecord(c, out, quiet);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(WriteLargestCave)->Name("record/write_busy_cave")->UseRealTime();

void ReadLargestCave(benchmark::State& state) {
  const TACave c = BusyCave(2);
  ProgressPort quiet;
  Bytes record;
  WriteCaveRecord(c, record, quiet);
  TACave back;
  for (auto _ : state) {
    ReadCaveRecord(record, back, quiet);
    benchmark::DoNotOptimize(back.Cells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(ReadLargestCave)->Name("record/read_busy_cave")->UseRealTime();

void ParseFullSet(benchmark::State& state) {
  ProgressPort quiet;
  std::vector<Bytes> records;
  for (unsigned i = 0; i < 254; ++i) {
    TACave c = BusyCave(i);
    c.MaxY = 200;
    Bytes r;
    WriteCaveRecord(c, r, quiet);
    records.push_back(std::move(r));
  }
  const Bytes file = *BuildCaveSet(records).bytes;
  for (auto _ : state) {
    auto parsed = ParseCaveSet(file);
    benchmark::DoNotOptimize(parsed.records.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(ParseFullSet)->Name("set/parse_busy_set")->UseRealTime();

// The largest record there is: every one of the 65536 cells a tile of its own, so almost
// no run shortens it. Written from one cave, read back into another.
void EncodeDecodeLargest(benchmark::State& state) {
  const TACave c = RandomCave(11);
  ProgressPort quiet;
  Bytes record;
  record.reserve(kMaxRecordSize);
  TACave back;
  for (auto _ : state) {
    WriteCaveRecord(c, record, quiet);
    ReadCaveRecord(record, back, quiet);
    benchmark::DoNotOptimize(back.Cells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(EncodeDecodeLargest)->Name("record/encode_decode_largest")->UseRealTime();

// The same bytes moved without looking at them: once into a buffer and once out of it.
void MemcpyLargest(benchmark::State& state) {
  const TACave c = RandomCave(11);
  ProgressPort quiet;
  Bytes record;
  WriteCaveRecord(c, record, quiet);
  Bytes buffer(record.size());
  Bytes back(record.size());
  for (auto _ : state) {
    std::memcpy(buffer.data(), record.data(), record.size());
    benchmark::ClobberMemory();
    std::memcpy(back.data(), buffer.data(), buffer.size());
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(MemcpyLargest)->Name("record/memcpy_largest")->UseRealTime();

}  // namespace
}  // namespace cave::bench
