/*
 * Holds the table of figures and turns the benchmark runs into their verdicts. ReportRuns, called
 * as runs come in, keeps each benchmark's real time and counters, with medians and plain runs kept
 * apart, and notes the benchmarks that failed. Finalize, called once at the end, looks up each
 * figure's two sides, preferring a median. It prints a table of both values, then one FIGURE line
 * per figure with its ratio and target, and lists the figures that had no run.
 */
#include "bench/figures.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace cave::bench {

const std::vector<Figure>& Figures() {
  // Built once, on the first call; the fields follow Figure's order: name, measured, baseline,
  // counter, target, allowance, measured_per, baseline_per.
  static const std::vector<Figure> figures = {
      {"switch-caves", "store/switch_caves", "store/switch_caves_plain_io", "", 1.5, 0, "", ""},
      {"set-save", "set/save", "set/save_plain_copy", "", 1.5, 0, "", ""},
      {"set-load", "set/load_to_first_cave", "set/load_plain_copy", "", 1.5, 0, "", ""},
      {"repaint-default", "grid/repaint_default", "grid/draw_one_pixmap", "", 3, 0, "", ""},
      {"repaint-random", "grid/repaint_random", "grid/draw_one_pixmap", "", 3, 0, "", ""},
      {"zoom-out-repaint", "grid/zoom_out_repaint", "grid/repaint_random", "", 1.5, 0, "", ""},
      {"paint-step", "grid/paint_step", "grid/repaint_default", "", 0.05, 0, "", ""},
      {"flood-fill", "grid/flood_fill", "grid/repaint_default", "", 1.6, 0, "", ""},
      {"random-fill", "grid/random_fill", "grid/repaint_default", "", 2, 0, "", ""},
      {"undo-stroke", "grid/undo_stroke", "grid/repaint_default", "", 1.5, 0, "", ""},
      // The overview writes about twice the pixels of a repaint: held to it per pixel written.
      {"overview-full", "overview/full", "grid/repaint_default", "", 1, 0, "overview_pixels",
       "grid_pixels"},
      {"fairness-full", "fairness/full", "grid/repaint_default", "", 1, 0, "", ""},
      {"repaint-overlay", "grid/repaint_overlay", "grid/repaint_no_overlay", "", 1.2, 0, "", ""},
      {"move-drag-step", "grid/move_drag_step", "grid/repaint_random", "", 0.25, 0, "", ""},
      {"line-preview-step", "grid/line_preview_step", "grid/zoom_out_repaint", "", 0.25, 0, "", ""},
      {"startup-time", "process/startup_editor", "process/startup_bare_window", "", 1.5, 0, "", ""},
      {"startup-memory", "process/startup_editor", "process/startup_bare_window", "peak_rss_mb", 0,
       20, "", ""},
      {"record-codec", "record/encode_decode_largest", "record/memcpy_largest", "", 20, 0, "", ""},
      {"render-time", "process/render_cavetool", "process/render_tmxrasterizer", "", 0.5, 0, "",
       ""},
      {"render-memory", "process/render_cavetool", "process/render_tmxrasterizer", "peak_rss_mb",
       0.5, 0, "", ""},
  };
  return figures;
}

namespace {

// The registered name without the aggregate's suffix, so a benchmark's plain runs and its median
// share one key.
std::string BaseName(const benchmark::BenchmarkReporter::Run& run) {
  return run.run_name.function_name;
}

}  // namespace

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
  // The base class prints the usual console lines first.
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) {
      // An errored run stores no value; Finalize reads this mark to report the figure as missed.
      failed_.insert(BaseName(run));
      continue;
    }
    Value value;
    value.time = run.GetAdjustedRealTime();
    for (const auto& [name, counter] : run.counters) value.counters[name] = counter.value;
    if (run.run_type == Run::RT_Aggregate) {
      // Of the aggregates only the median is kept; the mean and the others are dropped.
      if (run.aggregate_name == "median") medians_[BaseName(run)] = value;
    } else {
      // A later plain run replaces an earlier one, so without repetitions the last run counts.
      singles_[BaseName(run)] = value;
    }
  }
}

void FigureReporter::Finalize() {
  ConsoleReporter::Finalize();
  auto find = [&](const std::string& name) -> const Value* {
    // A median, when repetitions made one, wins over the plain run.
    if (auto it = medians_.find(name); it != medians_.end()) return &it->second;
    if (auto it = singles_.find(name); it != singles_.end()) return &it->second;
    return nullptr;
  };
  auto counter_of = [](const Value& v, const std::string& counter) {
    auto it = v.counters.find(counter);
    // A counter the run did not report reads as 0.
    return it == v.counters.end() ? 0.0 : it->second;
  };
  auto pick = [&](const Value& v, const std::string& counter) {
    return counter.empty() ? v.time : counter_of(v, counter);
  };
  // The time per unit of work; no units counted gives no figure (nan).
  auto per = [&](const Value& v, const std::string& counter, const std::string& unit) {
    if (unit.empty()) return pick(v, counter);
    const double units = counter_of(v, unit);
    return units > 0 ? pick(v, counter) / units : std::nan("");
  };
  std::printf("\n%-16s %16s %16s  %s\n", "figure", "measured", "baseline", "unit");
  for (const Figure& f : Figures()) {
    const Value* m = find(f.measured);
    const Value* b = find(f.baseline);
    if (m == nullptr || b == nullptr) continue;
    const std::string unit = f.counter.empty() ? "time per iteration" : f.counter;
    // For overview-full, which has no counter and both per-counters set, the unit column reads
    // "time per iteration per overview_pixels / per grid_pixels".
    std::printf("%-16s %16.3f %16.3f  %s\n", f.name.c_str(), per(*m, f.counter, f.measured_per),
                per(*b, f.counter, f.baseline_per),
                f.measured_per.empty()
                    ? unit.c_str()
                    : (unit + " per " + f.measured_per + " / per " + f.baseline_per).c_str());
  }
  std::printf("\n");
  // A run limited by a filter leaves some figures without one side or the other.
  std::string not_measured;
  for (const Figure& f : Figures()) {
    const Value* m = find(f.measured);
    const Value* b = find(f.baseline);
    // A failure is checked before either side is read, so a side that is missing while the other
    // failed is never dereferenced.
    const bool failed = failed_.count(f.measured) > 0 || failed_.count(f.baseline) > 0;
    if (!failed && (m == nullptr || b == nullptr)) {
      not_measured += " " + f.name;
      continue;
    }
    // A side that failed, or a baseline of nothing, gives no ratio: the figure is missed.
    const double base = failed ? 0 : per(*b, f.counter, f.baseline_per);
    const double measured = failed ? 0 : per(*m, f.counter, f.measured_per);
    // The test !(base > 0) also catches a nan baseline, which base <= 0 would let through.
    if (failed || !(base > 0) || std::isnan(measured)) {
      // An allowance in megabytes gives no ratio target without a baseline.
      const double target = f.allowance > 0 ? std::nan("") : f.target;
      std::printf("FIGURE %s ratio nan target %.3f MISS\n", f.name.c_str(), target);
      continue;
    }
    const double ratio = measured / base;
    // For startup-memory, with an allowance of 20: a baseline of 80 MB gives a target of 100 / 80
    // = 1.25, so the editor passes up to 100 MB.
    const double target = f.allowance > 0 ? (base + f.allowance) / base : f.target;
    std::printf("FIGURE %s ratio %.3f target %.3f %s\n", f.name.c_str(), ratio, target,
                ratio <= target ? "PASS" : "MISS");
  }
  // Each name was added with a leading space, so the list follows the colon directly.
  if (!not_measured.empty()) std::printf("Not measured in this run:%s\n", not_measured.c_str());
  std::fflush(stdout);
}

}  // namespace cave::bench
