// The ranch screen's and the UI kit's per-frame costs, each beside a plain baseline timed in the
// same iterations, drawn into the offscreen renderer after the program's real start-up:
// - one frame of the ranch screen at a merchant round with five toasts: the layout of the screen
//   and the toast column worked out again and both drawn, against the same rounded rectangles,
//   rectangles and texts drawn straight from plain arrays of the boxes;
// - 200 bordered panels (the kit's background with a border): their draw, against 400 rounded
//   rectangles drawn from a plain array of boxes.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/frame_tree.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::collect;
using bench::PlainShape;
using bench::report;
using bench::seconds;

OffscreenPlatform& platform() {
  static OffscreenPlatform p;
  return p;
}

// The program started once, headless, into the ranch of a new run at round 5 with the merchant
// open.
void start_ranch() {
  static bool started = false;
  if (started) return;
  started = true;
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("skirmada_ranch_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("SKIRMADA_HOME", home.c_str(), 1);
  skirmada::testing::fresh_launch();
  platform().open(1280, 720);
  game_set_platform(&platform());
  game_start();
  game_run_until([] { return room() == room_user_transition(); }, 10);
  new_run_start("classic", 1);
  WEEK = 5;
  RANCH_POPUP_SHOWING = true;
  game_run_until([] { return tl_exists("ranch_shop_ui"); }, 120);
}

void toasts_refresh() {
  for (int i = 0; i < 5; ++i) skd_infostream_spawn("Toast number " + std::to_string(i), 13887992);
}

void BM_RanchScreenFrame(benchmark::State& state) {
  start_ranch();
  toasts_refresh();
  game_frames(40);  // the toasts' pop-in is over
  std::vector<Trellane*> frames;
  collect(*tl_frame("ranch_ui"), frames);
  collect(*tl_frame("infostream_container"), frames);
  // The baseline: a rounded rectangle per frame with renderers, a text for each text renderer.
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
  double ours = 0, base = 0;
  int n = 0;
  for (auto _ : state) {
    if (++n % 100 == 0) toasts_refresh();  // they would expire after three seconds
    const auto t0 = Clock::now();
    tl_update("ranch_ui");
    tl_update("infostream_container");
    tl_draw("ranch_ui");
    tl_draw("infostream_container");
    const auto t1 = Clock::now();
    draw_set_font(FONT_HEADER);
    for (const PlainShape& s : plain) {
      if (s.text) {
        draw_text_transformed_colour(s.l, s.t, "Toast number 1", 1, 1, 0, s.colour, s.colour,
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
BENCHMARK(BM_RanchScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_BorderedPanels200(benchmark::State& state) {
  start_ranch();
  const Value cells = array_create(0);
  for (int i = 0; i < 200; ++i) {
    array_push(cells, struct_create({{"size", array_of({180, 90})},
                                     {"renderers", array_of({background_renderer(
                                                       2883781, 2203876, undefined, true)})}}));
  }
  const Value grid = tl_parse(struct_create({{"id", "bench_panels"},
                                             {"size", array_of({3800, 2100})},
                                             {"position", array_of({1920, 1080})},
                                             {"cells_type", "column"},
                                             {"cells", array_of({})}}));
  // Twenty rows of ten.
  for (int row = 0; row < 20; ++row) {
    const Value row_cells = array_create(0);
    for (int i = 0; i < 10; ++i) array_push(row_cells, cells.at(row * 10 + i));
    tl_add_cell(grid, struct_create(
                          {{"size", array_of({-1, -1})}, {"cells_gap", 10}, {"cells", row_cells}}));
  }
  tl_update(grid);
  std::vector<Trellane*> frames;
  collect(*tl_frame(grid), frames);
  std::vector<PlainShape> plain;
  for (Trellane* f : frames) {
    if (!(f->num_renderers > Value(0))) continue;
    const TrellaneBox& e = *struct_cast<TrellaneBox>(f->edge);
    plain.push_back({real(e.left), real(e.top), real(e.right), real(e.bottom), 2203876, false});
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_draw(grid);
    const auto t1 = Clock::now();
    for (const PlainShape& s : plain) {
      draw_roundrect_colour_ext(s.l, s.t, s.r, s.b, 30, 30, s.colour, s.colour, false);
      draw_roundrect_colour_ext(s.l + 5, s.t + 5, s.r - 5, s.b - 5, 25, 25, 2883781, 2883781,
                                false);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["panels"] = static_cast<double>(plain.size());
  report(state, ours, base);
  tl_destroy(grid);
}
BENCHMARK(BM_BorderedPanels200)->Unit(benchmark::kMicrosecond);

}  // namespace
