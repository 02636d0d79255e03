#pragma once
// The wall clock the benchmarks time their rounds and baselines with.

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

inline double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Puts a round's own time and its baseline's, both summed over the iterations, into the
// counters: the baseline per iteration in microseconds and the ratio of the two.
inline void report(benchmark::State& state, double ours, double base) {
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_us"] = base * 1e6 / n;
  state.counters["ratio"] = ours / base;
}

}  // namespace bench
