// One frame of the collection widgets, drawn into the offscreen renderer after the program's
// real start-up: three progress bars (discovered, silver and gold) with 14 reward markers each,
// every marker with its icon, and a relic's picture panel. The baseline, timed in the same
// iterations, draws the same rounded rectangles, lines, sprites and disc straight from plain
// arrays. "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/graphics/resolution.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/meta/collection/collection_picture_panel.h"
#include "src/meta/collection/collection_progress_bar.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr int kMarkers = 14;
const char* const kStates[] = {"discovered", "silver_star", "gold_star"};

void BM_CollectionWidgetsFrame(benchmark::State& state) {
  bench::start_game_once("collection");
  const Value icon = sprite_register("sp_bench_reward_icon", 48, 48, 24, 24);
  const Value rewards = array_create(0);
  for (const char* s : kStates) {
    for (int i = 1; i <= kMarkers; ++i) {
      array_push(rewards, struct_create({{"collectible_state", s},
                                         {"benchmark", i * 10},
                                         {"type", i % 5 == 0 ? "cash" : "relic"},
                                         {"value", i * 25},
                                         {"mini_icon", icon}}));
    }
  }
  const Value saved = UNLOCKABLE_ITEMS;
  UNLOCKABLE_ITEMS = array_of({array_create(0), rewards});
  const std::string relic = struct_get_names_list(RELICS).empty()
                                ? std::string("none")
                                : struct_get_names_list(RELICS).front();
  const Value bars = array_create(0);
  int n = 0;
  for (const char* s : kStates) {
    array_push(bars, collections_ui_progress_bar("bench_bar_" + std::to_string(n++), s, 1, "Label",
                                                 75, 150, 2203876));
  }
  const Value root = tl_parse(struct_create(
      {{"id", "bench_collection"},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"size", array_of({3000, -1})},
       {"cells_type", "column"},
       {"cells_gap", 30},
       {"cells", array_of({bars.at(0), bars.at(1), bars.at(2),
                           struct_create({{"size", array_of({1, 900})},
                                          {"cells", array_of({collection_ui_tooltip_visual_frame(
                                                        Value(relic))})}})})}}));
  tl_update(root);
  // The baseline: per bar its border, track and fill, a line and an icon per marker; the panel,
  // its disc and its icon.
  struct Box {
    double l, t, r, b;
  };
  std::vector<Box> bar_boxes;
  for (int i = 0; i < 3; ++i) {
    const Trellane* outer = tl_frame("bench_bar_" + std::to_string(i));
    const TrellaneBox& e =
        *struct_cast<TrellaneBox>(struct_cast<Trellane>(outer->cells.at(1))->edge);
    bar_boxes.push_back({real(e.left), real(e.top), real(e.right), real(e.bottom)});
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_draw(root);
    const auto t1 = Clock::now();
    for (const Box& b : bar_boxes) {
      draw_roundrect_colour_ext(b.l, b.t, b.r, b.b, 30, 30, 2203876, 2203876, false);
      draw_roundrect_colour_ext(b.l + 4, b.t + 4, b.r - 4, b.b - 4, 26, 26, 263172, 263172, false);
      draw_roundrect_colour_ext(b.l + 8, b.t + 8, (b.l + b.r) / 2, b.b - 8, 22, 22, 2203876,
                                2203876, false);
      for (int i = 0; i < kMarkers; ++i) {
        const double x = b.l + 8 + (b.r - b.l - 16) * i / kMarkers;
        draw_line_width_colour(x, b.t, x, b.b, 4, 2203876, 2203876);
        draw_sprite_ext(icon, 0, x - 28, (b.t + b.b) / 2, 1, 1, 0, 0xFFFFFF, 1);
      }
    }
    draw_roundrect_colour_ext(420, 400, 3420, 1300, 30, 30, 1513239, 1513239, false);
    draw_circle_colour(1920, 850, 315, 263172, 263172, false);
    draw_sprite_ext(icon, 0, 1920, 850, 8, 8, 3, 0xFFFFFF, 1);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  report(state, ours, base);
  tl_destroy(root);
  UNLOCKABLE_ITEMS = saved;
}
BENCHMARK(BM_CollectionWidgetsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
