// The best-runs screen with a full board of 30 runs of 40 items each, every slug opened, after
// the program's real start-up at 1920 x 1080: one round builds the screen (the tree of the body
// and its slugs), opens every slug (its items panel filled: the money row and four rows of
// icons), works out the layout and draws it into the offscreen renderer; the baseline draws the
// same rounded rectangles, sprites and texts straight from a plain array of the boxes. "ratio"
// is ours over the baseline's. The run has a game folder of its own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/frame_tree.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/screens/best_runs_ui.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/best_runs_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::collect;
using bench::PlainShape;
using bench::report;
using bench::seconds;

constexpr int kRuns = 30;
constexpr int kItems = 40;

// The board: kRuns runs of tier 1 with kItems relics each, on two builds.
void fill_board() {
  BEST_RUNS = struct_create();
  for (int i = 0; i < kRuns; ++i) {
    const Value items = array_create(0);
    for (int k = 0; k < kItems; ++k) {
      array_push(items, RELIC_IDS.at((i + k) % static_cast<int64_t>(array_length(RELIC_IDS))));
    }
    const std::string id = "BENCH" + std::to_string(i);
    struct_set(BEST_RUNS, id,
               skirmada::testing::best_run_record(
                   {.id = id, .round = 10.0 + i, .minor = i < 10 ? 1.0 : 0.0, .items = items}));
  }
  best_runs_ordered_refresh();
}

// The screen built with every slug open.
void build_open_screen() {
  best_runs_ui_spawn();
  for (const Value& cell : array_items(tl_get_cells("best_runs_body"))) {
    const Value slug = cell.is_struct_value() ? cell : tl_get_frame(cell);
    if (static_cast<bool>(slug["interactive"])) method_call(slug["on_click"], Args());
  }
}

void BM_BestRunsScreen30OpenSlugs(benchmark::State& state) {
  bench::start_game_once("best_runs");
  skirmada::testing::exact_screen(1920, 1080);
  if (room() != room_get_index("rm_best_runs")) {
    room_goto(room_get_index("rm_best_runs"));
    game_run_until([] { return room() == room_get_index("rm_best_runs"); }, 10);
  }
  fill_board();
  // The room's own screen goes; a frame lets the framework let go of its ids.
  best_runs_ui_despawn();
  game_frame();
  build_open_screen();
  game_frames(2);
  std::vector<Trellane*> frames;
  collect(*tl_frame("best_runs"), frames);
  std::vector<PlainShape> plain;
  std::vector<Value> sprites;
  for (Trellane* f : frames) {
    if (!static_cast<bool>(f->active) || !(f->num_renderers > Value(0))) continue;
    const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
    for (const Value& r : array_items(f->renderers)) {
      const bool text = r["type"] == Value("text");
      plain.push_back({real(e.left), real(e.top), real(e.right), real(e.bottom),
                       text ? 13887992.0 : 4276545.0, text});
      sprites.push_back(r["type"] == Value("sprite") ? r["cached_sprite"] : Value());
    }
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    best_runs_ui_despawn();
    game_frame();
    const auto t0 = Clock::now();
    build_open_screen();
    tl_update("best_runs");
    tl_draw("best_runs");
    const auto t1 = Clock::now();
    draw_set_font(FONT_HEADER);
    for (size_t i = 0; i < plain.size(); ++i) {
      const PlainShape& s = plain[i];
      if (s.text) {
        draw_text_transformed_colour(s.l, s.t, "20", 1, 1, 0, s.colour, s.colour, s.colour,
                                     s.colour, 1);
      } else if (!sprites[i].is_undefined()) {
        draw_sprite_stretched(sprites[i], 0, s.l, s.t, s.r - s.l, s.b - s.t);
      } else {
        draw_roundrect_colour_ext(s.l, s.t, s.r, s.b, 30, 30, s.colour, s.colour, false);
      }
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  int open = 0;
  for (int i = 0; i < kRuns; ++i) open += tl_is_active("BENCH" + std::to_string(i) + "_items");
  state.counters["open_slugs"] = open;

  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["shapes"] = static_cast<double>(plain.size());
  report(state, ours, base);
}
BENCHMARK(BM_BestRunsScreen30OpenSlugs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
