#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Prints the table as usual, without colour, and keeps each benchmark's time per iteration, so main
// can print the `ratio <name> <ours/anchor>` lines after it. The colour console ends every row with a
// reset code that would land at the start of the next line, the first ratio line's.
// With --benchmark_repetitions the kept time is the median of the repetitions (the `_median`
// aggregate), under the benchmark's plain name; without, the one run's time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median") continue;
        times[name] = run.GetAdjustedRealTime();
        medians.insert(name);
      } else if (!medians.contains(name)) {
        times[name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> times;

 private:
  std::set<std::string> medians;
};
