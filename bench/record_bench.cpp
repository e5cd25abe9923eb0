// Speed of the record codec and the set file on the largest caves a designer can make.
#include <benchmark/benchmark.h>

#include <random>

#include "core/cave_record.h"
#include "exchange/cave_set_file.h"

namespace {

cave::TACave BusyCave(unsigned seed) {
  cave::TACave c;
  c.MaxX = 255;
  c.MaxY = 255;
  std::mt19937 rng(seed);
  cave::TileCode tile = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if (rng() % 6 == 0) tile = static_cast<cave::TileCode>(rng() % cave::kTileCount);
      c.Cell(x, y) = tile;
    }
  }
  return c;
}

void BM_WriteLargestCave(benchmark::State& state) {
  const cave::TACave c = BusyCave(1);
  cave::ProgressPort quiet;
  cave::Bytes out;
  for (auto _ : state) {
    cave::WriteCaveRecord(c, out, quiet);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_WriteLargestCave);

void BM_ReadLargestCave(benchmark::State& state) {
  const cave::TACave c = BusyCave(2);
  cave::ProgressPort quiet;
  cave::Bytes record;
  cave::WriteCaveRecord(c, record, quiet);
  cave::TACave back;
  for (auto _ : state) {
    cave::ReadCaveRecord(record, back, quiet);
    benchmark::DoNotOptimize(back.Cells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_ReadLargestCave);

void BM_ParseFullSet(benchmark::State& state) {
  cave::ProgressPort quiet;
  std::vector<cave::Bytes> records;
  for (unsigned i = 0; i < 254; ++i) {
    cave::TACave c = BusyCave(i);
    c.MaxY = 200;
    cave::Bytes r;
    cave::WriteCaveRecord(c, r, quiet);
    records.push_back(std::move(r));
  }
  const cave::Bytes file = *cave::BuildCaveSet(records).bytes;
  for (auto _ : state) {
    auto parsed = cave::ParseCaveSet(file);
    benchmark::DoNotOptimize(parsed.records.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ParseFullSet);

}  // namespace

BENCHMARK_MAIN();
