#pragma once
// A console reporter that prints, after the usual table, each benchmark's time over that of its
// baseline, the benchmark of the same name with "_Baseline" appended, measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, t] : times_) {
      auto base = times_.find(name + "_Baseline");
      if (base == times_.end() || base->second <= 0) continue;
      std::printf("%-40s %8.2fx plain C++\n", name.c_str(), t / base->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace bench
