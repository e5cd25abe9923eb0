// The figures `make bench` answers: each measured benchmark beside the baseline it is held
// against in the same run, and the ratio each must keep.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace cave::bench {

struct Figure {
  std::string name;
  std::string measured;  // benchmark names, as registered
  std::string baseline;
  std::string counter;  // empty: the time per iteration; otherwise this counter's value
  double target = 0;    // the largest ratio that passes
  // For a figure given as an allowance over the baseline (megabytes more, not times more):
  // the target is then (baseline + allowance) / baseline.
  double allowance = 0;
  // For a figure given per unit of work (say, per pixel written): the counters of the
  // measured and of the baseline benchmark that each side's time is divided by.
  std::string measured_per;
  std::string baseline_per;
};

const std::vector<Figure>& Figures();

// The usual console output, and at the end one line per figure:
// FIGURE <name> ratio <r> target <t> <PASS|MISS>, from the medians of the repetitions.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Value {
    double time = 0;
    std::map<std::string, double> counters;
  };
  std::map<std::string, Value> medians_;  // by benchmark name
  std::map<std::string, Value> singles_;  // the last plain run, when there are no repetitions
  std::set<std::string> failed_;          // benchmarks that reported an error
};

}  // namespace cave::bench
