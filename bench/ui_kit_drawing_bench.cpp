// The UI kit's per-frame drawing, each beside a plain baseline timed in the same iterations: the
// rounded progress bar of a laid-out frame against its three rounded rectangles drawn straight
// with the same numbers; one object-based toast's draw (pop-in done) against the font, the text
// measurement, the two shadow rectangles and the text drawn straight. "ratio" is the kit's time
// over the baseline's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/bench_clock.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/draw_text_functions.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/ql_infostream.h"
#include "src/ui_kit/ui_kit.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

OffscreenPlatform& platform() {
  static OffscreenPlatform p;
  return p;
}

void fresh_program() {
  skirmada::testing::fresh_launch();
  trellaneframes_unit_start();
  platform().open(1280, 720);
  game_set_platform(&platform());
  display_set_gui_size(1280, 720);
  asset_lookup_init();
  init_qlory_fonts();
  tracelet_init();
  game_start(room_register("rm_bench_ui_kit", 1280, 720));
  UI_CORNERS = 30;
}

o_trellaneframes& driver() {
  return *instance_get<o_trellaneframes>(instance_find(o_trellaneframes_object(), 0));
}

// A 600 x 60 bar at 40 % of its maximum.
void BM_ProgressBar(benchmark::State& state) {
  fresh_program();
  const Value id = tl_parse(struct_create(
      {{"id", "bar"}, {"size", array_of({600, 60})}, {"position", array_of({640, 360})}}));
  trellaneframes_init();
  driver().on_draw_gui();
  const Value frame = tl_get_frame(id);
  const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(id)->edge);
  const double l = real(e.left), t = real(e.top), r = real(e.right), b = real(e.bottom);
  const double c = 255, track = 74, rad = 30;
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    skd_progress_bar_draw(frame, c, 4, 10);
    const auto t1 = Clock::now();
    draw_roundrect_colour_ext(l, t, r, b, rad, rad, c, c, false);
    draw_roundrect_colour_ext(l + 4, t + 4, r - 4, b - 4, rad - 4, rad - 4, track, track, false);
    const double x = l + 8 + (r - 8 - (l + 8)) * 0.4;
    draw_roundrect_colour_ext(l + 8, t + 8, x, b - 8, rad - 8, rad - 8, c, c, false);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  report(state, ours, base);
}
BENCHMARK(BM_ProgressBar)->Unit(benchmark::kMicrosecond);

void BM_ObjectToast(benchmark::State& state) {
  fresh_program();
  TRELLANEFRAMES->seconds_delta = 0.7;  // the pop-in done at the first draw
  spawn_ql_infostream("Your settings have been reset.");
  o_ql_infostream* toast = nullptr;
  with<o_ql_infostream>(o_ql_infostream_object(), [&toast](o_ql_infostream& t) { toast = &t; });
  engine::detail::run_as(toast, [toast] { toast->on_draw_gui(); });
  TRELLANEFRAMES->seconds_delta = 0;  // it lives on through the iterations
  const std::string text = string(toast->text);
  const double y = real(toast->ydraw), h = real(toast->height);
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::detail::run_as(toast, [toast] { toast->on_draw_gui(); });
    const auto t1 = Clock::now();
    font_set(FONT_REGULAR, 0, 1);
    const double w = string_width(text) * 0.8;
    blend_subtract();
    const double shade = color_change(12632256, 1);
    draw_rectangle_colour(0, y - h / 2, w + 20, y + h / 2, shade, shade, shade, shade, false);
    draw_rectangle_colour(w + 21, y - h / 2, w + 120, y + h / 2, shade, 0, 0, shade, false);
    blend_normal();
    drawtext(10, y, text, 0.8, 0, 16777215, 1);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  report(state, ours, base);
}
BENCHMARK(BM_ObjectToast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
