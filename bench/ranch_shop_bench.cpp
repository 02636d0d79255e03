// The merchant's costs, each beside a plain baseline timed in the same iterations, after the
// program's real start-up, drawn into the offscreen renderer:
// - building a shop round's stock as a restock over the full relic registry, against plain C++
//   doing the same picks (copy the relic ids, drop the owned ones and the old stock's, draw two
//   with their coupon rolls, then a consumable) from std::vector<std::string>;
// - one frame of the open popup with four stock cells and the first entry's tooltip: its
//   layout worked out again and drawn, against the same rounded rectangles and texts drawn
//   straight from a plain array of the boxes.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/frame_tree.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::collect;
using bench::PlainShape;
using bench::report;
using bench::seconds;

// The program started once, headless, into the ranch of a new run at round 10 with the merchant
// open on a stock of four.
void start_shop() {
  static bool started = false;
  if (started) return;
  started = true;
  bench::start_game_once("shop");
  new_run_start("classic", 1);
  BEST_RUN = 20;
  WEEK = 10;
  ranch_shop_populate();
  RANCH_POPUP_SHOWING = true;
  game_run_until([] { return tl_exists("ranch_shop_ui"); }, 120);
  game_frames(60);  // the spawn animation is over
}

void BM_RanchShopPopulate(benchmark::State& state) {
  start_shop();
  std::vector<std::string> relic_ids, consumable_ids;
  for (const Value& id : array_items(RELIC_IDS)) relic_ids.push_back(string(id));
  for (const Value& id : array_items(CONSUMABLE_IDS)) consumable_ids.push_back(string(id));
  std::vector<std::string> owned, stock;
  std::mt19937 rng(7);
  double ours = 0, base = 0;
  size_t kept = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ranch_shop_populate(true);
    const auto t1 = Clock::now();
    std::vector<std::string> old = stock;
    stock.clear();
    stock.push_back("dude_juice");
    std::vector<std::string> pool;
    for (const std::string& id : relic_ids) {
      if (std::find(owned.begin(), owned.end(), id) == owned.end() &&
          std::find(old.begin(), old.end(), id) == old.end()) {
        pool.push_back(id);
      }
    }
    std::vector<std::string> coupons;
    for (int i = 0; i < 2 && !pool.empty(); ++i) {
      const size_t at = std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng);
      stock.push_back(pool[at]);
      if (std::uniform_real_distribution<double>(0, 1)(rng) < 0.25) coupons.push_back(pool[at]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<std::string> consumables;
    for (const std::string& id : consumable_ids) {
      if (id != "dude_juice") consumables.push_back(id);
    }
    stock.push_back(
        consumables[std::uniform_int_distribution<size_t>(0, consumables.size() - 1)(rng)]);
    const auto t2 = Clock::now();
    kept += stock.size() + coupons.size();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  benchmark::DoNotOptimize(kept);
  state.counters["relics"] = static_cast<double>(relic_ids.size());
  report(state, ours, base);
}
BENCHMARK(BM_RanchShopPopulate)->Unit(benchmark::kMicrosecond);

void BM_RanchShopPopupFrame(benchmark::State& state) {
  start_shop();
  std::vector<Trellane*> frames;
  collect(*tl_frame("ranch_shop_ui"), frames);
  std::vector<PlainShape> plain;
  for (Trellane* f : frames) {
    if (!(f->num_renderers > Value(0))) continue;
    const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
    plain.push_back({real(e.left), real(e.top), real(e.right), real(e.bottom), 2883781, false});
    for (const Value& r : array_items(f->renderers)) {
      if (r["type"] == Value("text")) {
        plain.push_back({real(e.xcenter), real(e.ycenter), 0, 0, 13887992, true});
      }
    }
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_update("ranch_shop_ui");
    tl_draw("ranch_shop_ui");
    const auto t1 = Clock::now();
    draw_set_font(FONT_HEADER);
    for (const PlainShape& s : plain) {
      if (s.text) {
        draw_text_transformed_colour(s.l, s.t, "Strange Spores", 1, 1, 0, s.colour, s.colour,
                                     s.colour, s.colour, 1);
      } else {
        draw_roundrect_colour_ext(s.l, s.t, s.r, s.b, 30, 30, s.colour, s.colour, false);
      }
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  report(state, ours, base);
}
BENCHMARK(BM_RanchShopPopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
