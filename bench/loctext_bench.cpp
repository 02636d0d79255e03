// The text table's lookups in a table of 5,000 keys, a hit in the current language and a
// fallback to English, and a template fill of three tokens. Each is timed (manual time) against
// a plain C++ doing the same work in the same run: std::unordered_map lookups returning a copy of
// the text, and a scan that formats the three numbers with snprintf. The counter ratio_to_plain
// is the table's time over the plain one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_fill.h"

using namespace engine;
using namespace skirmada;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kKeys = 5000;

struct Table {
  std::vector<std::string> keys;  // in a shuffled order of lookup
  std::unordered_map<std::string, std::string> english, german;
};

// 5,000 registered keys with texts of a typical length; German translates every other one.
const Table& table() {
  static const Table t = [] {
    Table t;
    const Value german = array_get(LOCTEXT->text, 1);
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "bench_ui_text_" + std::to_string(i);
      const std::string text = "The text number " + std::to_string(i) + " of the interface";
      loctext_setup(key, text);
      t.english[key] = text;
      if (i % 2 == 0) {
        const std::string de = "Der Text Nummer " + std::to_string(i) + " der Oberfläche";
        struct_set(german, key, Value(de));
        t.german[key] = de;
      }
      t.keys.push_back(key);
    }
    std::shuffle(t.keys.begin(), t.keys.end(), std::mt19937(7));
    return t;
  }();
  return t;
}

std::string plain_lookup(const Table& t, const std::string& key, bool german) {
  if (german) {
    auto it = t.german.find(key);
    if (it != t.german.end()) return it->second;
  }
  auto it = t.english.find(key);
  return it != t.english.end() ? it->second : key;
}

// Runs `count` calls of ours and then of plain per iteration, timing ours (manual time), and
// reports the plain time per call and the ratio.
template <class Ours, class Plain>
void against_plain(benchmark::State& state, int64_t count, Ours ours, Plain plain) {
  double ours_seconds = 0, plain_seconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int64_t i = 0; i < count; ++i) ours(i);
    const auto t1 = Clock::now();
    for (int64_t i = 0; i < count; ++i) plain(i);
    const auto t2 = Clock::now();
    const double ours_time = std::chrono::duration<double>(t1 - t0).count();
    ours_seconds += ours_time;
    plain_seconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(ours_time);
  }
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(count);
  state.counters["plain_ns"] = plain_seconds / n * 1e9;
  state.counters["ratio_to_plain"] = plain_seconds > 0 ? ours_seconds / plain_seconds : 0;
  state.SetItemsProcessed(state.iterations() * count);
}

// Every key of `keys` looked up once, in the language; the table against the plain maps.
void lookups(benchmark::State& state, const std::vector<std::string>& keys, double language) {
  const Table& t = table();
  LOCTEXT->current_language = language;
  int64_t bytes = 0;
  against_plain(
      state, static_cast<int64_t>(keys.size()),
      [&](int64_t i) {
        std::string s = loctext(keys[static_cast<size_t>(i)]);
        bytes += static_cast<int64_t>(s.size());
        benchmark::DoNotOptimize(s);
      },
      [&](int64_t i) {
        std::string s = plain_lookup(t, keys[static_cast<size_t>(i)], language == 1);
        bytes -= static_cast<int64_t>(s.size());
        benchmark::DoNotOptimize(s);
      });
  if (bytes != 0) state.SkipWithError("the table and the plain maps gave different texts");
  LOCTEXT->current_language = 0;
}

void BM_LoctextHit(benchmark::State& state) { lookups(state, table().keys, 0); }
BENCHMARK(BM_LoctextHit)->UseManualTime();

// German current, keys German lacks: each lookup falls back to English.
void BM_LoctextFallback(benchmark::State& state) {
  std::vector<std::string> missing;
  for (const std::string& k : table().keys) {
    if (!table().german.count(k)) missing.push_back(k);
  }
  lookups(state, missing, 1);
}
BENCHMARK(BM_LoctextFallback)->UseManualTime();

// The plain fill: the same three tokens formatted with snprintf from a plain map.
std::string plain_fill(const std::string& text, const std::unordered_map<std::string, double>& v) {
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t open = text.find('{', from);
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) break;
    out.append(text, from, open - from);
    const std::string token = text.substr(open + 1, close - open - 1);
    const size_t bar = token.find('|', 10);
    const std::string name = token.substr(10, bar == std::string::npos ? bar : bar - 10);
    const std::string format = bar == std::string::npos ? "" : token.substr(bar + 1);
    char buf[32];
    const double x = v.at(name);
    if (format == "percent") {
      std::snprintf(buf, sizeof buf, "%g%%", x * 100);
    } else if (format == "cash") {
      std::snprintf(buf, sizeof buf, "$%.0f", x);
    } else {
      std::snprintf(buf, sizeof buf, "%g", x);
    }
    out += buf;
    from = close + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

void BM_SkdLoctextFillThreeTokens(benchmark::State& state) {
  table();
  const std::string text =
      "Gain {variables|crit|percent} crit chance and {variables|cash_gain|cash} every "
      "{variables|interval} seconds.";
  loctext_setup("bench_relic_description", text);
  const Value vars = struct_create({{"crit", 0.15}, {"cash_gain", 25}, {"interval", 4}});
  const std::unordered_map<std::string, double> plain_vars = {
      {"crit", 0.15}, {"cash_gain", 25}, {"interval", 4}};
  against_plain(
      state, 1000,
      [&](int64_t) {
        std::string s = skd_loctext_fill("bench_relic_description", vars);
        benchmark::DoNotOptimize(s);
      },
      [&](int64_t) {
        std::string s = plain_fill(text, plain_vars);
        benchmark::DoNotOptimize(s);
      });
  if (skd_loctext_fill("bench_relic_description", vars) != plain_fill(text, plain_vars)) {
    state.SkipWithError("the fills differ");
  }
}
BENCHMARK(BM_SkdLoctextFillThreeTokens)->UseManualTime();

}  // namespace
