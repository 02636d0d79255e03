// The per-frame cost of the ranch and battle panels that draw every frame, after the program's
// real start-up: the top bar of a boss round (two arena modifier icons, the wobbling skull, the
// round's name, the cash tracker) and a column of eight trinket tiles, each flashed before the
// draw (outline, flashing fill, fitted icon, counter). The baseline, timed in the same
// iterations, draws the same rounded rectangles, sprites and texts straight from plain arrays of
// the frames' boxes, the skull's wobble computed as the frame computes it. "ratio" is ours over
// the baseline's.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/arena_modifiers.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/cash_tracker.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/topright_gameplay_frame.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/screens/act_transition_skip.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr size_t kTrinkets = 8;

struct Panels {
  Value root;
  std::vector<std::string> trinkets;
};

// The ranch of a new run at round 20, eight trinkets bound, and the panels parsed as one column.
const Panels& panels() {
  static Panels p;
  if (!p.root.is_undefined()) return p;
  bench::start_game_once("battle_top_bar");
  new_run_start("classic", 1);
  WEEK = 20;
  RANCH_POPUP_SHOWING = false;
  game_run_until([] { return room() == room_ranch(); }, 5);
  skirmada::testing::act_transition_dismiss();
  for (size_t i = 0; i < array_length(TRINKET_IDS) && p.trinkets.size() < kTrinkets; ++i) {
    const Value id = TRINKET_IDS.at(static_cast<int64_t>(i));
    if (static_cast<bool>(trinket_get_info(id)["hidden"])) continue;
    trinket_acquire(id, "basic");
    p.trinkets.push_back(id.str());
  }
  ARENA_MODIFIERS_ACTIVE = array_of({ARENA_MODIFIER_IDS.at(0), ARENA_MODIFIER_IDS.at(1)});
  // The ranch's own top bar gives way to the one measured here (their frames share ids).
  tl_destroy("topright_gameplay_frame");
  game_frames(2);
  const Value tiles = array_create(0);
  for (const std::string& t : p.trinkets) array_push(tiles, trinket_gameplay_frame(Value(t)));
  p.root = tl_parse(struct_create(
      {{"size", array_of({-1, -1})},
       {"position", array_of({200, 200})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"cells",
        array_of(
            {struct_create({{"size", array_of({-1, -1})},
                            {"cells_gap", 20},
                            {"cells", array_of({arenamod_gameplay_frame(), boss_round_frame(),
                                                round_number_frame(), cash_tracker_frame()})}}),
             struct_create(
                 {{"size", array_of({-1, -1})}, {"cells_gap", 10}, {"cells", tiles}})})}}));
  game_frames(30);
  return p;
}

struct Box {
  double l, t, r, b;
};

Box box_of(const Value& id) {
  const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(id)->edge);
  return {real(e.left), real(e.top), real(e.right), real(e.bottom)};
}

// The boxes of every frame below the root, depth first.
void collect(const Value& id, std::vector<Box>& out) {
  for (const Value& c : array_items(tl_get_cells(id))) {
    out.push_back(box_of(c["id"]));
    collect(c["id"], out);
  }
}

void BM_TopBarAndTrinketTilesDraw(benchmark::State& state) {
  const Panels& p = panels();
  if (p.trinkets.size() != kTrinkets || !tl_exists(p.root)) {
    state.SkipWithError("the panels were not built");
    return;
  }
  std::vector<Box> boxes;
  collect(p.root, boxes);
  const Value skull = assets_sprite_find("sp_ui_boss_skull");
  const Value cash = asset_get_index("sp_cash");
  double ours = 0, base = 0, t = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const std::string& id : p.trinkets) gameplay_frame_flash(Value(id), 0.3, true);
    tl_draw(p.root);
    const auto t1 = Clock::now();
    t += 1.0 / 60;
    draw_set_font(FONT_HEADER);
    for (const Box& b : boxes) {
      draw_roundrect_colour_ext(b.l, b.t, b.r, b.b, 30, 30, 2203876, 2203876, false);
      draw_roundrect_colour_ext(b.l + 5, b.t + 5, b.r - 5, b.b - 5, 25, 25, 2883781, 2883781,
                                false);
      const double x = (b.l + b.r) / 2 + 4 * std::sin(3.7 * t);
      const double y = (b.t + b.b) / 2 + 4 * std::sin(4.95 * t + 20);
      const double angle = 10 * std::sin(4.5 * t) + 10 * std::sin(6.1 * t + 15);
      draw_sprite_ext(sprite_exists(skull) ? skull : cash, 0, x, y, 0.5, 0.5, angle, 16777215, 1);
      draw_text_transformed_colour(b.r, b.b, "Round 20", 0.45, 0.45, 0, 13887992, 13887992,
                                   13887992, 13887992, 1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["frames"] = static_cast<double>(boxes.size());
  report(state, ours, base);
}
BENCHMARK(BM_TopBarAndTrinketTilesDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
