// The item sidebar's per-frame cost in the ranch after the program's real start-up, with 40
// relics owned: each iteration every relic's effect increments its counter (a flash and a new
// text on its frame, found by its tag) and the sidebar is drawn (gold border, flashing panel,
// icon, counter). The baseline, timed in the same iterations, writes the same numbers and texts
// into plain C++ records and draws the same rounded rectangles, sprites and texts straight from
// plain arrays of the frames' boxes. "ratio" is ours over the baseline's.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "tests/screens/act_transition_skip.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr size_t kRelics = 40;

// The ranch of a new run with the first 40 relics of the registry owned and the sidebar built.
std::vector<std::string> ranch_with_relics() {
  static std::vector<std::string> owned;
  if (!owned.empty()) return owned;
  bench::start_game_once("item_sidebar");
  new_run_start("classic", 1);
  WEEK = 5;
  RANCH_POPUP_SHOWING = false;
  game_run_until([] { return room() == room_ranch(); }, 5);
  skirmada::testing::act_transition_dismiss();
  for (size_t i = 0; i < array_length(RELIC_IDS) && owned.size() < kRelics; ++i) {
    const Value id = RELIC_IDS.at(i);
    if (static_cast<bool>(relic_get(id)["hidden"])) continue;
    relic_acquire(id);
    owned.push_back(id.str());
  }
  room_goto(room_user_transition());
  game_run_until([] { return room() == room_user_transition(); }, 5);
  room_goto(room_ranch());
  game_run_until([] { return room() == room_ranch(); }, 5);
  game_frames(90);
  return owned;
}

struct PlainFrame {
  double l, t, r, b;
  Value sprite;
  double flash_timer = 0, counter = 0;
  std::string counter_text;
};

void BM_ItemSidebarCountersAndDraw(benchmark::State& state) {
  const std::vector<std::string> relics = ranch_with_relics();
  if (!tl_exists("gameplay_right_sidebar") || relics.size() != kRelics) {
    state.SkipWithError("the sidebar was not built");
    return;
  }
  std::vector<PlainFrame> plain;
  for (const std::string& id : relics) {
    const Value ids = tl_tag_search(gameplay_frame_get_id(Value(id), false));
    if (array_length(ids) != 1) continue;
    const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(ids.at(0))->edge);
    plain.push_back({real(e.left), real(e.top), real(e.right), real(e.bottom),
                     relic_get_icon(Value(id)), 0, 0, ""});
  }
  if (plain.size() != kRelics) {
    state.SkipWithError("a relic has no frame");
    return;
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const std::string& id : relics) gameplay_frame_increment_counter(Value(id));
    tl_draw("gameplay_right_sidebar");
    const auto t1 = Clock::now();
    for (PlainFrame& f : plain) {
      f.flash_timer = 0.3;
      f.counter += 1;
      f.counter_text = std::to_string(static_cast<long long>(f.counter));
    }
    draw_set_font(FONT_OUTLINE);
    draw_set_halign(fa_right);
    draw_set_valign(fa_bottom);
    for (PlainFrame& f : plain) {
      const double colour = merge_colour(2883781, 13887992, 1);
      f.flash_timer -= 1.0 / 60;
      draw_roundrect_colour_ext(f.l, f.t, f.r, f.b, 30, 30, 2203876, 2203876, false);
      draw_roundrect_colour_ext(f.l + 5, f.t + 5, f.r - 5, f.b - 5, 25, 25, colour, colour, false);
      if (sprite_exists(f.sprite)) {
        draw_sprite_ext(f.sprite, 0, (f.l + f.r) / 2, (f.t + f.b) / 2, 0.5, 0.5, 0, 16777215, 1);
      }
      draw_text_transformed_colour(f.r, f.b + 5, f.counter_text, 0.45, 0.45, 0, 13887992, 13887992,
                                   13887992, 13887992, 1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["relics"] = static_cast<double>(plain.size());
  report(state, ours, base);
}
BENCHMARK(BM_ItemSidebarCountersAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
