// The ranch roster sidebar's costs with 45 dude types on the roster, after the program's real
// start-up in the ranch of a new run, drawn into the offscreen renderer; each beside a plain
// baseline timed in the same iterations:
// - building the roster list's cells (the 45 cards with their tallies, chips, stat panels and
//   bonus lines, and the 46 gutters) and adding them to "dude_list", against building as many
//   plain C++ records of a name, a size and a colour;
// - one frame of the sidebar while a card is dragged: the list's drop-target highlight, the
//   layout of the sidebar worked out again and drawn, against the same rounded rectangles and
//   texts drawn straight from a plain array of the boxes.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/frame_tree.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/screens/dude_roster_drag.h"
#include "src/screens/roster_sidebar.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::collect;
using bench::PlainShape;
using bench::report;
using bench::seconds;

constexpr int kTypes = 45;

// The program started once, headless, into the ranch of a new run whose roster holds one dude
// of each of 45 dude types: the registered ones that are neither temporary nor hidden, and
// copies of the first of them for the rest.
void start_ranch() {
  static bool started = false;
  if (started) return;
  started = true;
  bench::start_game_once("roster_sidebar");
  new_run_start("classic", 1);
  WEEK = 3;
  RANCH_POPUP_SHOWING = false;
  game_run_until([] { return room() == room_ranch() && tl_exists("dude_list"); }, 120);
  std::vector<Value> types;
  for (const Value& id : std::vector<Value>(array_items(DUDE_TYPE_IDS))) {
    const Value t = dude_type_get(id);
    if (static_cast<bool>(t["temporary"]) || static_cast<bool>(t["hidden"])) continue;
    if (static_cast<int>(types.size()) < kTypes) types.push_back(id);
  }
  const Value model = dude_type_get(types.front());
  for (int i = static_cast<int>(types.size()); i < kTypes; ++i) {
    const Value id = Value("bench_type_" + std::to_string(i));
    struct_new<DudeType>(id, Value("Bench Dude"),
                         struct_create({{"sprite", model["sprite"]},
                                        {"icon", model["icon"]},
                                        {"color", model["color"]},
                                        {"tags", model["tags"]}}));
    types.push_back(id);
  }
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) dude_delete(id);
  ROSTER_ORDER = array_create(0);
  for (const Value& t : types) dude_generate(t);
  zuvov_recalculate_stats();
  ranch_roster_repopulate_zuvov();
  game_frames(5);
}

struct PlainRecord {
  std::string name;
  double width, height, colour;
};

void BM_RosterListBuild45(benchmark::State& state) {
  start_ranch();
  std::vector<Trellane*> frames;
  collect(*tl_frame("dude_list"), frames);
  const size_t n = frames.size();
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_destroy_cells("dude_list");
    tl_add_cells("dude_list", dude_roster_cells());
    const auto t1 = Clock::now();
    std::vector<std::map<std::string, PlainRecord>> plain(n);
    for (size_t i = 0; i < n; ++i) {
      plain[i]["edge"] = {"frame " + std::to_string(i), 100.0 + i, 50.0, 13887992};
      plain[i]["text"] = {"Dude name " + std::to_string(i), 0, 0, 2203876};
    }
    benchmark::DoNotOptimize(plain.data());
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["frames"] = static_cast<double>(n);
  state.counters["cards"] = static_cast<double>(array_length(ROSTER_ORDER));
  report(state, ours, base);
}
BENCHMARK(BM_RosterListBuild45)->Unit(benchmark::kMicrosecond);

void BM_RosterSidebarDragFrame45(benchmark::State& state) {
  start_ranch();
  tl_update("ranch_left_sidebar");
  // A card in the middle of the list is being dragged.
  TrellaneCursor* cursor = tl_cursor();
  cursor->drag_and_drop_variables =
      struct_create({{"dude_type_id", ROSTER_ORDER.at(kTypes / 2)}, {"order", kTypes / 2}});
  cursor->x = 400;
  cursor->y = 1500;
  std::vector<Trellane*> frames;
  collect(*tl_frame("ranch_left_sidebar"), frames);
  std::vector<PlainShape> plain;
  for (Trellane* f : frames) {
    if (!(f->num_renderers > Value(0))) continue;
    const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
    plain.push_back({real(e.left), real(e.top), real(e.right), real(e.bottom), 4276545, false});
    for (const Value& r : array_items(f->renderers)) {
      if (r["type"] == Value("text")) {
        plain.push_back({real(e.xcenter), real(e.ycenter), 0, 0, 13887992, true});
      }
    }
  }
  const Value list = tl_get_frame("dude_list");
  double ours = 0, base = 0, step = 0, update = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    dude_roster_list_step(list, Args());
    const auto ta = Clock::now();
    tl_update("ranch_left_sidebar");
    const auto tb = Clock::now();
    tl_draw("ranch_left_sidebar");
    const auto t1 = Clock::now();
    step += seconds(t0, ta);
    update += seconds(ta, tb);
    draw_set_font(FONT_HEADER);
    for (const PlainShape& s : plain) {
      if (s.text) {
        draw_text_transformed_colour(s.l, s.t, "Viking Dude", 1, 1, 0, s.colour, s.colour, s.colour,
                                     s.colour, 1);
      } else {
        draw_roundrect_colour_ext(s.l, s.t, s.r, s.b, 30, 30, s.colour, s.colour, false);
      }
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  cursor->drag_and_drop_variables = Value();
  state.counters["frames"] = static_cast<double>(frames.size());
  // Our frame's time by its parts: the list's step, the layout and the drawing.
  const double n = static_cast<double>(state.iterations());
  state.counters["step_us"] = step * 1e6 / n;
  state.counters["update_us"] = update * 1e6 / n;
  state.counters["draw_us"] = (ours - step - update) * 1e6 / n;
  report(state, ours, base);
}
BENCHMARK(BM_RosterSidebarDragFrame45)->Unit(benchmark::kMicrosecond);

}  // namespace
