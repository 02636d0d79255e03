// The item cache: merging 1,000 service items into one crate's records (a deep copy, the
// service's keys dropped, the comparison with the cached record, the fetch time) and saving the
// crate's metadata file (its JSON text and the secured file's hash). The baseline, timed in the
// same iterations, does the same copies, removals, comparisons, JSON text and MD5 over plain C++
// maps. "ratio" is ours over the baseline's. The run has a game folder of its own.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "src/online/tandry_storage.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr int kItems = 1000;

// One service answer's item, as the service sends it.
Value service_item(int i, int round) {
  const std::string id = "item" + std::to_string(i);
  return struct_create(
      {{"itemId", id},
       {"userId", "u" + std::to_string(i % 7)},
       {"name", "save" + std::to_string(i)},
       {"etag", "e" + std::to_string(round)},
       {"file_hash", "h" + std::to_string(i)},
       {"tags", array_of({"run", i % 2 ? "odd" : "even"})},
       {"map", struct_create({{"minutes_played", i + round}, {"version", "1.0.5"}})},
       {"createdAt", "2025-03-01T12:00:00Z"},
       {"updatedAt", "2025-03-01T12:30:00Z"},
       {"_id", "x" + id},
       {"crateId", "bench"},
       {"bytes", 1024 + i},
       {"__v", 0}});
}

using PlainRecord = std::map<std::string, std::string>;

PlainRecord plain_item(int i, int round) {
  const std::string id = "item" + std::to_string(i);
  return {{"itemId", id},
          {"userId", "u" + std::to_string(i % 7)},
          {"name", "save" + std::to_string(i)},
          {"etag", "e" + std::to_string(round)},
          {"file_hash", "h" + std::to_string(i)},
          {"tags", std::string("[\"run\",\"") + (i % 2 ? "odd" : "even") + "\"]"},
          {"map", "{\"minutes_played\":" + std::to_string(i + round) + ",\"version\":\"1.0.5\"}"},
          {"createdAt", "2025-03-01T12:00:00Z"},
          {"updatedAt", "2025-03-01T12:30:00Z"},
          {"_id", "x" + id},
          {"crateId", "bench"},
          {"bytes", std::to_string(1024 + i)},
          {"__v", "0"}};
}

void BM_CacheThousandItemsAndSaveTheCrateFile(benchmark::State& state) {
  bench::start_game_once("tandry_storage");
  std::vector<Value> answers[2];
  std::vector<PlainRecord> plain_answers[2];
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kItems; ++i) {
      answers[round].push_back(service_item(i, round));
      plain_answers[round].push_back(plain_item(i, round));
    }
  }
  std::unordered_map<std::string, PlainRecord> plain_cache;
  std::unordered_map<std::string, std::string> plain_names;
  double ours = 0, base = 0, changed = 0;
  size_t sink = 0;
  int round = 0;
  for (auto _ : state) {
    round ^= 1;  // every round changes each record's etag and map
    const auto t0 = Clock::now();
    for (int i = 0; i < kItems; ++i) {
      const Value& a = answers[round][static_cast<size_t>(i)];
      changed += tandry_storage_cache_item_metadata("bench", a["itemId"], a, false);
    }
    tandry_storage_save_metadata_cache("bench");
    const auto t1 = Clock::now();
    for (const PlainRecord& a : plain_answers[round]) {
      PlainRecord fresh = a;
      for (const char* key : {"_id", "crateId", "bytes", "createdAgo", "updatedAgo", "mimetype",
                              "content-type", "__v"}) {
        fresh.erase(key);
      }
      PlainRecord& old = plain_cache[fresh["itemId"]];
      old.erase("fetch_time");
      changed += old != fresh;
      plain_names[fresh["name"]] = fresh["itemId"];
      fresh["fetch_time"] = "45717.5";
      old = std::move(fresh);
    }
    std::string text = "{\"item_metadata\":{";
    for (const auto& [id, record] : plain_cache) {
      text += "\"" + id + "\":{";
      for (const auto& [k, v] : record) {
        const bool raw = k == "tags" || k == "map" || k == "fetch_time";
        text += "\"" + k + "\":" + (raw ? v : "\"" + v + "\"") + ",";
      }
      text.back() = '}';
      text += ",";
    }
    text.back() = '}';
    text += "}";
    sink += md5_string_utf8(text).size();
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(sink);
  state.counters["records"] =
      struct_names_count(tandry_storage_get_crate_metadata("bench")["item_metadata"]);
  report(state, ours, base);
}
BENCHMARK(BM_CacheThousandItemsAndSaveTheCrateFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
