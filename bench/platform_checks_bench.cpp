// What the desktop check costs, asked by input code every frame: with the test mode off (the
// real system: four OS-type comparisons at most) and on (a look-up in the mode table for each
// type it tests), against a plain comparison of the OS type with a constant.
#include <benchmark/benchmark.h>

#include "engine/io/environment.h"
#include "ratio_reporter.h"
#include "src/platform/platform_checks.h"

using namespace engine;
using namespace skirmada;

namespace {

// The yardstick: the OS type read and compared, as code that knows its platform would.
void plain_comparison(benchmark::State& state) {
  volatile double os = os_linux;
  for (auto _ : state) {
    const double t = os;
    benchmark::DoNotOptimize(t == os_windows || t == os_macosx || t == os_linux || t == os_uwp);
  }
}

void BM_OnDesktop(benchmark::State& state) {
  init_platform_checks();
  for (auto _ : state) benchmark::DoNotOptimize(on_desktop());
}

// Mode 3 (Linux): Windows and macOS are looked up and fail before Linux holds.
void BM_OnDesktopInTestMode(benchmark::State& state) {
  init_platform_checks();
  PLATFORM_TEST_MODE = 3;
  for (auto _ : state) benchmark::DoNotOptimize(on_desktop());
  PLATFORM_TEST_MODE = 0;
}

BENCHMARK(BM_OnDesktop);
BENCHMARK(plain_comparison)->Name("BM_OnDesktop_Baseline");
BENCHMARK(BM_OnDesktopInTestMode);
BENCHMARK(plain_comparison)->Name("BM_OnDesktopInTestMode_Baseline");

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "a plain comparison of the OS type");
}
