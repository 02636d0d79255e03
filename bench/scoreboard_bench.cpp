// The round scoreboard's costs, each beside a plain baseline timed in the same iterations:
// - booking one hit (a dude type's statistic credited to a source, as every blow of a fight
//   does), against adding the amount to a plain hash map under the same keys;
// - one frame of a 45-row table (layout worked out again and drawn into the offscreen renderer
//   after the program's real start-up), against the same rounded rectangles and texts drawn
//   straight from a plain array of the boxes.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_dude_types.h"
#include "bench/frame_tree.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "src/battle/scoreboard.h"
#include "src/graphics/resolution.h"
#include "src/screens/scoreboard_table.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::collect;
using bench::PlainShape;
using bench::report;
using bench::seconds;

constexpr int kRows = 45;

std::vector<Value> dude_types() { return bench::bench_dude_types(kRows); }

void BM_ScoreboardHit(benchmark::State& state) {
  bench::start_game_once("scoreboard");
  scoreboard_data_reset();
  const std::vector<Value> types = dude_types();
  const std::vector<Value> stats = {Value("damage_dealt"), Value("damage_taken"), Value("kills")};
  const std::vector<Value> sources = {Value("attack"), Value("ability"), Value()};
  std::unordered_map<std::string, double> plain;
  std::vector<std::string> keys;
  for (const Value& t : types) {
    for (const Value& s : stats) {
      for (const Value& src : sources) {
        keys.push_back(engine::string(t) + "/" + engine::string(s) + "/" +
                       (src.is_undefined() ? "" : engine::string(src)));
      }
    }
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const Value& t : types) {
      for (const Value& s : stats) {
        for (const Value& src : sources) scoreboard_stat_increment(t, s, 3, src);
      }
    }
    auto t1 = Clock::now();
    for (const std::string& k : keys) plain[k] += 3;
    auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(plain.size());
  state.counters["hits"] = static_cast<double>(keys.size());
  report(state, ours, base);
}
BENCHMARK(BM_ScoreboardHit)->Unit(benchmark::kMicrosecond);

void BM_ScoreboardTable45Rows(benchmark::State& state) {
  bench::start_game_once("scoreboard");
  scoreboard_data_reset();
  zuvov_clear();
  const std::vector<Value> types = dude_types();
  for (const Value& t : types) {
    dude_generate(t);
    scoreboard_stat_increment(t, "damage_dealt", 120, "attack");
    scoreboard_stat_increment(t, "kills", 4, "attack");
    scoreboard_stat_increment(t, "damage_taken", 75, "attack");
  }
  const Value table = tl_parse(struct_create({{"id", "bench_scoreboard"},
                                              {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                                              {"size", array_of({-1, -1})},
                                              {"cells", array_of({zuvov_scoreboard_frame()})}}));
  tl_update(table);
  std::vector<Trellane*> frames;
  collect(*tl_frame(table), frames);
  const std::vector<PlainShape> plain = bench::plain_shapes_of(*tl_frame(table));
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_update(table);
    tl_draw(table);
    const auto t1 = Clock::now();
    bench::plain_shapes_draw(plain);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["rows"] = static_cast<double>(types.size());
  state.counters["frames"] = static_cast<double>(frames.size());
  report(state, ours, base);
  tl_destroy(table);
}
BENCHMARK(BM_ScoreboardTable45Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
