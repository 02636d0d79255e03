// What developer output costs while it is switched off: echo and tracelet must cost about one
// read of a global, since they sit in per-frame code.
#include <benchmark/benchmark.h>

#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"

using namespace engine;
using namespace skirmada;

namespace {

// The yardstick: reading one global flag.
void BM_ReadGlobalFlag(benchmark::State& state) {
  ECHO_ENABLED = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(can_echo());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReadGlobalFlag);

void BM_EchoDisabled(benchmark::State& state) {
  ECHO_ENABLED = false;
  Value record = struct_create({{"hp", 10}, {"name", "bob"}});
  for (auto _ : state) {
    echo("Downloaded item", record, 12.5);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EchoDisabled);

void BM_TraceletDisabled(benchmark::State& state) {
  tracelet_init();
  tracelet_set_enabled(false);
  Value record = struct_create({{"status", 200}});
  for (auto _ : state) {
    benchmark::DoNotOptimize(tracelet("http", "response", record));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TraceletDisabled);

// For scale: one line printed, to a sink that drops it.
void BM_EchoEnabled(benchmark::State& state) {
  set_debug_message_sink([](const std::string&) {});
  ECHO_ENABLED = true;
  Value record = struct_create({{"hp", 10}, {"name", "bob"}});
  for (auto _ : state) echo("Downloaded item", record, 1.5);
  ECHO_ENABLED = false;
  set_debug_message_sink({});
}
BENCHMARK(BM_EchoEnabled);

}  // namespace
