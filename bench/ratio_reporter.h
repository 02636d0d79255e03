#pragma once
// A console reporter that prints, after the usual table, each benchmark's time over that of the
// benchmark of the same name with "_Baseline" appended, measured in the same run; and the main
// function of a benchmark program that reports so.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // cpu_time: compare CPU times (steadier on a shared machine) instead of wall-clock times;
  // label: what the baseline is, printed after each ratio.
  RatioReporter(bool cpu_time, std::string label) : cpu_time_(cpu_time), label_(std::move(label)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      times_[r.benchmark_name()] = cpu_time_ ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, t] : times_) {
      auto base = times_.find(name + "_Baseline");
      if (base == times_.end() || base->second <= 0) continue;
      std::printf("%-40s %8.2fx %s\n", name.c_str(), t / base->second, label_.c_str());
    }
  }

 private:
  bool cpu_time_;
  std::string label_;
  std::map<std::string, double> times_;
};

inline int run_with_ratios(int argc, char** argv, bool cpu_time, const std::string& label) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(cpu_time, label);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
