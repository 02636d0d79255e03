// Loading keyed containers, each against a plain C++ reading of the same bytes in the same run:
// rows into a hash map keyed by the key's text, the locations sorted once for the entries' ends,
// the data section copied, and the MD5 check when a check row is there. The benchmark's time is
// the container's load; the counters give the plain reading's time and the ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "src/core/buffers/keybuffer.h"

using namespace engine;
using namespace skirmada;

namespace {

using Clock = std::chrono::steady_clock;

uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The plain reading: what the loader computes, without engine values.
bool plain_load(const std::vector<uint8_t>& b) {
  if (b.size() < 4) return false;
  const size_t room = (b.size() - 4) / 8;
  size_t rows = u32_at(b, 0);
  bool valid = rows <= room;
  rows = std::min(rows, room);
  std::unordered_map<std::string, uint32_t> locations;
  locations.reserve(rows);
  for (size_t i = 0; i < rows; ++i) {
    const uint32_t location = u32_at(b, 8 + 8 * i);
    locations[std::to_string(u32_at(b, 4 + 8 * i))] = location;
    if (location > b.size()) valid = false;
  }
  std::vector<uint32_t> sorted;
  sorted.reserve(locations.size());
  for (const auto& [name, location] : locations) sorted.push_back(location);
  std::sort(sorted.begin(), sorted.end());
  std::unordered_map<std::string, double> bounds;
  bounds.reserve(locations.size());
  for (const auto& [name, location] : locations) {
    const auto next = std::upper_bound(sorted.begin(), sorted.end(), location);
    bounds[name] =
        next == sorted.end() ? static_cast<double>(b.size()) : std::min<double>(b.size(), *next);
  }
  const size_t start = 4 + 8 * rows;
  std::vector<uint8_t> data(b.begin() + static_cast<std::ptrdiff_t>(start), b.end());
  const auto check = locations.find(std::to_string(static_cast<uint32_t>(2147483640)));
  if (valid && check != locations.end()) {
    const size_t at = check->second;
    valid = at + 37 <= data.size() &&
            md5_bytes(Bytes(data.data(), at)) ==
                std::string(reinterpret_cast<const char*>(data.data()) + at + 4, 32);
  }
  benchmark::DoNotOptimize(bounds);
  return valid;
}

// Times the container's load (manual time) and the plain reading of the same bytes.
void load_against_plain(benchmark::State& state, const std::vector<uint8_t>& bytes,
                        bool expect_valid) {
  const double input = buffer_create_from_bytes(bytes);
  double load_seconds = 0;
  double plain_seconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const Value loaded = keybuffer_load_from_buffer(input);
    const bool valid = keybuffer_is_valid(loaded);
    keybuffer_cleanup(loaded);
    const auto t1 = Clock::now();
    const bool plain_valid = plain_load(bytes);
    const auto t2 = Clock::now();
    if (valid != expect_valid || plain_valid != expect_valid) {
      state.SkipWithError("unexpected validity");
      break;
    }
    const double load = std::chrono::duration<double>(t1 - t0).count();
    load_seconds += load;
    plain_seconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(load);
  }
  buffer_delete(input);
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["plain_ms"] = plain_seconds / n * 1000;
  state.counters["ratio_to_plain"] = plain_seconds > 0 ? load_seconds / plain_seconds : 0;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// A saved container of `keys` keys holding one u32 each.
std::vector<uint8_t> saved_container(int keys) {
  const Value kb = Value(struct_new<Keybuffer>());
  for (int k = 0; k < keys; ++k) keybuffer_write_key_single(kb, k, buffer_u32, k);
  const double saved = keybuffer_save_to_buffer(kb);
  std::vector<uint8_t> bytes = *buffer_data(saved);
  buffer_delete(saved);
  return bytes;
}

// `ff ff ff ff` and then random bytes: a damaged row count over a table of noise.
std::vector<uint8_t> damaged_count(size_t size) {
  std::vector<uint8_t> bytes(size);
  std::mt19937 bits(7);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(bits());
  std::fill(bytes.begin(), bytes.begin() + 4, 0xFF);
  return bytes;
}

void BM_KeybufferLoad100000Keys(benchmark::State& state) {
  static const std::vector<uint8_t> bytes = saved_container(100000);
  load_against_plain(state, bytes, true);
}
BENCHMARK(BM_KeybufferLoad100000Keys)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KeybufferLoadDamagedRowCount(benchmark::State& state) {
  const std::vector<uint8_t> bytes = damaged_count(static_cast<size_t>(state.range(0)));
  load_against_plain(state, bytes, false);
}
BENCHMARK(BM_KeybufferLoadDamagedRowCount)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
