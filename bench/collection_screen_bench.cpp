// One frame of the collection screen and of the stats visualizer, drawn into the offscreen
// renderer after the program's real start-up. The collection: every section of the left pane
// with every collectible's cell (a third of them discovered, some starred), the detail pane of a
// relic. The visualizer: a bar, an icon and the grid for every shown dude type. Each baseline,
// timed in the same iterations, draws the same rounded rectangles and sprites straight from
// plain arrays of the frames' boxes. "ratio" is ours over the baseline's. Each run has a game
// folder of its own.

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
#include "src/graphics/sprite_drawing.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collection/collection_detail_pane.h"
#include "src/meta/collection/collection_screen.h"
#include "src/meta/collection/stats_visualizer.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

struct Box {
  double l, t, r, b;
};

Box box_of(const Trellane* f) {
  const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
  return {real(e.left), real(e.top), real(e.right), real(e.bottom)};
}

// The boxes of every registered frame whose name or id starts so.
std::vector<Box> boxes(const std::string& prefix, const char* field) {
  std::vector<Box> out;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (engine::string(f[field]).rfind(prefix, 0) == 0) out.push_back(box_of(tl_frame(Value(id))));
  }
  return out;
}

void BM_CollectionScreenFrame(benchmark::State& state) {
  bench::start_game_once("collection_screen");
  int i = 0;
  for (const Value& id : array_items(COLLECTIBLE_IDS)) {
    if (i++ % 3 != 0) continue;
    const Value r = collectible_get(id, 1);
    r.set("silver_star", i % 2 == 0);
  }
  collections_ui_spawn();
  collection_ui_spawn_tooltip(RELIC_IDS.at(0));
  tl_update(Value("collections_ui"));
  const std::vector<Box> cells = boxes("collection_", "id");
  const std::vector<Box> sections = boxes("collection_group_", "id");
  const Value icon = relic_get_icon(RELIC_IDS.at(0));
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_draw(Value("collections_ui"));
    const auto t1 = Clock::now();
    draw_rectangle_colour(0, 0, 3840, 2160, 4276545, 4276545, 4276545, 4276545, false);
    for (const Box& b : sections) {
      draw_roundrect_colour_ext(b.l, b.t, b.r, b.b, 30, 30, 2565927, 2565927, false);
    }
    for (const Box& b : cells) {
      draw_roundrect_colour_ext(b.l, b.t, b.r, b.b, 30, 30, 263172, 263172, false);
      draw_roundrect_colour_ext(b.l + 6, b.t + 6, b.r - 6, b.b - 6, 24, 24, 4276545, 4276545,
                                false);
      draw_sprite_pixels(icon, 0, (b.l + b.r) / 2, (b.t + b.b) / 2, (b.r - b.l) * 0.8, 0, c_white,
                         1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  report(state, ours, base);
  state.counters["cells"] = static_cast<double>(cells.size());
  collections_ui_despawn();
}
BENCHMARK(BM_CollectionScreenFrame)->Unit(benchmark::kMillisecond);

void BM_StatsVisualizerFrame(benchmark::State& state) {
  bench::start_game_once("collection_screen");
  double v = 1;
  for (const Value& id : array_items(COLLECTIBLE_IDS)) {
    collectible_get(id, 1).set("rounds_played", v);
    v += 7;
  }
  stats_visualizer_spawn();
  tl_update(Value("stats_visualizer"));
  const std::vector<Box> bars = boxes("Bar", "name");
  const std::vector<Box> icons = boxes("Icon", "name");
  const Box graph = boxes("Graph Body Housing", "name").front();
  const Value icon = dude_type_get_icon(DUDE_TYPE_IDS.at(1));
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_draw(Value("stats_visualizer"));
    const auto t1 = Clock::now();
    draw_roundrect_colour_ext(300, 200, 3540, 1960, 30, 30, 2883781, 2883781, false);
    for (int line = 0; line <= 10; ++line) {
      const double y = graph.b - (graph.b - graph.t) * line / 10;
      draw_line_width_colour(graph.l, y, graph.r, y, 4, 458873, 458873);
    }
    for (const Box& b : bars) {
      draw_roundrect_colour_ext(b.l, b.t, b.r, b.b, 30, 30, 2203876, 2203876, false);
    }
    for (const Box& b : icons) {
      draw_sprite_pixels(icon, 0, (b.l + b.r) / 2, (b.t + b.b) / 2, b.r - b.l, 0, c_white, 1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  report(state, ours, base);
  popup_tooltip_destroy_top();
}
BENCHMARK(BM_StatsVisualizerFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
