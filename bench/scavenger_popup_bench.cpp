// The scavenger's popups, one frame each while open, after the program's real start-up, drawn
// into the offscreen renderer, each beside a plain baseline timed in the same iterations: the
// popup's layout worked out again and drawn, against the same rounded rectangles and texts drawn
// straight from a plain array of the boxes.
// - his visit with two offer cards;
// - his return with two lent relics and two bonus relics.
// "ratio" is ours over the baseline's. Each run has a game folder of its own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/frame_tree.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/scavenger.h"
#include "src/run/new_run_start.h"
#include "src/run/scavenger_offers.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::collect;
using bench::PlainShape;
using bench::report;
using bench::seconds;

Value offer(const char* lent, const char* gained) {
  const Value o = Value(struct_new<ScavengerOffer>());
  struct_set(o, "relics_to_borrow", array_of({lent}));
  struct_set(o, "relic_to_gain", gained);
  return o;
}

// The program started once, headless, into the ranch of a new run owning two relics.
void start_ranch() {
  static bool started = false;
  if (started) return;
  started = true;
  bench::start_game_once("scavenger");
  new_run_start("classic", 1);
  BEST_RUN = 20;
  relic_acquire("healthcare");
  relic_acquire("motivational_poster");
  WEEK = 26;
  RANCH_POPUP_SHOWING = false;
  game_run_until([] { return tl_exists("ranch_main_area"); }, 120);
  game_frames(30);
}

// One frame of the popup opened by the opener, over and over.
void popup_frame(benchmark::State& state, const char* popup) {
  std::vector<Trellane*> frames;
  collect(*tl_frame(Value(popup)), frames);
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
    tl_update(Value(popup));
    tl_draw(Value(popup));
    const auto t1 = Clock::now();
    draw_set_font(FONT_HEADER);
    for (const PlainShape& s : plain) {
      if (s.text) {
        draw_text_transformed_colour(s.l, s.t, "And you'll get...", 1, 1, 0, s.colour, s.colour,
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
  tl_destroy(Value(popup));
}

void BM_ScavengerPopupFrame(benchmark::State& state) {
  start_ranch();
  WEEK = 26;
  SCAVENGER_OFFERS =
      array_of({offer("healthcare", "winged_shoes"), offer("motivational_poster", "bonfire")});
  scavenger_spawn();
  game_frames(60);  // past the spawn animation
  popup_frame(state, "scavenger_ui");
}
BENCHMARK(BM_ScavengerPopupFrame)->Unit(benchmark::kMicrosecond);

void BM_ScavengerReturnPopupFrame(benchmark::State& state) {
  start_ranch();
  WEEK = 37;
  SCAVENGER_OFFERS_ACCEPTED =
      array_of({offer("healthcare", "winged_shoes"), offer("motivational_poster", "bonfire")});
  scavenger_returning_popup_spawn();
  game_frames(60);
  popup_frame(state, "scavenger_returning_popup");
}
BENCHMARK(BM_ScavengerReturnPopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
