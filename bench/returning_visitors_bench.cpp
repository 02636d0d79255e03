// The returning visitors' open popups, frame by frame, after the program's real start-up at the
// ranch, each beside a plain baseline timed in the same iterations:
// - the smuggler's offer (its relic grid, and the fee box whose text and done mark are asked
//   every draw): the popup's layout worked out again and drawn, against the same rounded
//   rectangles and texts drawn straight from a plain array of its boxes;
// - the business dude's return popup with the calculator's share, the same way.
// "ratio" is ours over the baseline's.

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
#include "src/ranch/business_dude.h"
#include "src/ranch/flyers.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/smuggler_dude.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::collect;
using bench::PlainShape;
using bench::report;
using bench::seconds;

// A new run's ranch at the round with the visitors due, run until the popup stands.
void ranch_with(double round, const char* popup) {
  bench::start_game_once("returning_visitors");
  new_run_start("classic", 1);
  WEEK = round;
  RANCH_POPUP_SHOWING = true;
  FLYERS_POSTED = array_create(0);
  if (std::string(popup) == "business_dude_profit_ui") {
    BUSINESS_DUDE_INVESTMENT = 250;
    struct_set(RELICS_OWNED, "r_financial_calculator", true);
    dude_generate("finance");
  }
  game_run_until([popup] { return tl_exists(popup); }, 120);
  game_frames(60);  // the pop-in is over
}

void popup_frame(benchmark::State& state, const char* popup) {
  std::vector<Trellane*> frames;
  collect(*tl_frame(popup), frames);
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
    tl_update(popup);
    tl_draw(popup);
    const auto t1 = Clock::now();
    draw_set_font(FONT_HEADER);
    for (const PlainShape& s : plain) {
      if (s.text) {
        draw_text_transformed_colour(s.l, s.t, "I can get ya Relics from...", 1, 1, 0, s.colour,
                                     s.colour, s.colour, s.colour, 1);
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

void BM_SmugglerOfferFrame(benchmark::State& state) {
  ranch_with(42, "smuggler_ui");
  popup_frame(state, "smuggler_ui");
}
BENCHMARK(BM_SmugglerOfferFrame)->Unit(benchmark::kMicrosecond);

void BM_BusinessReturnFrame(benchmark::State& state) {
  ranch_with(53, "business_dude_profit_ui");
  popup_frame(state, "business_dude_profit_ui");
}
BENCHMARK(BM_BusinessReturnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
