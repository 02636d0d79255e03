// One frame of the victory screen with 45 scoreboard rows (layout worked out again and drawn into
// the offscreen renderer after the program's real start-up), beside a plain baseline timed in
// the same iterations: the same rounded rectangles and texts drawn straight from a plain array
// of the screen's boxes. "ratio" is ours over the baseline's. Each run has a game folder of its
// own.

#include <benchmark/benchmark.h>

#include <string>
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
#include "src/battle/matchup.h"
#include "src/battle/scoreboard.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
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

void BM_VictoryScreen45Rows(benchmark::State& state) {
  bench::start_game_once("victory_screen");
  scoreboard_data_reset();
  zuvov_clear();
  const std::vector<Value> types = bench::bench_dude_types(kRows);
  for (const Value& t : types) {
    dude_generate(t);
    scoreboard_stat_increment(t, "damage_dealt", 120, "attack");
    scoreboard_stat_increment(t, "kills", 4, "attack");
  }
  WEEK = 4;
  CURRENT_MATCHUP = struct_create({{"payout", 130}});
  victory_ui_spawn();
  const Value root = "victory_ui";
  tl_update(root);
  std::vector<Trellane*> frames;
  collect(*tl_frame(root), frames);
  const std::vector<PlainShape> plain = bench::plain_shapes_of(*tl_frame(root));
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_update(root);
    tl_draw(root);
    const auto t1 = Clock::now();
    bench::plain_shapes_draw(plain);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["rows"] = static_cast<double>(types.size());
  state.counters["frames"] = static_cast<double>(frames.size());
  report(state, ours, base);
  victory_ui_despawn();
}
BENCHMARK(BM_VictoryScreen45Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
