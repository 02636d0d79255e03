// One frame of each visitor popup of the trainer, the food dude and the Promoter while it stands
// open at the ranch (layout worked out again and drawn into the offscreen renderer after the
// program's real start-up): the trainer's offer with three training cells, the return of three
// trained types with their bobbing figures, the food dude's offer with its wobbling meal card,
// and the Promoter's offer. Beside each, a plain baseline timed in the same iterations: the same
// rounded rectangles and texts drawn straight from a plain array of the popup's boxes (and, for
// the return, the figures' discs and body sprites drawn straight). "ratio" is ours over the
// baseline's.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_clock.h"
#include "bench/frame_tree.h"
#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/food/food.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

// A new run at the ranch of the round, the popup of the visitor opened by its opener and its
// spawn animation over; then the popup's frame timed against the plain shapes.
// figures: the baseline also draws, straight, the disc and the body sprite that a returning
// type's figure draws, at the centre of each figure frame.
void popup_frame(benchmark::State& state, double round, void (*setup)(), void (*open)(),
                 const char* id, bool figures = false) {
  bench::start_game_once("visitor_popups");
  new_run_start("classic", 1);
  WEEK = round;
  RANCH_POPUP_SHOWING = false;
  game_run_until([] { return tl_exists("ranch_ui"); }, 300);
  // The act transition that opens the act is taken away, as the screen tests do.
  for (const char* cover : {"act_transition", "transition_fadeout"}) {
    if (tl_exists(cover)) tl_destroy(cover);
  }
  game_frames(5);
  for (const char* t : {"basic", "basic", "basic", "viking", "ninja"}) dude_generate(t);
  FLYERS_POSTED = array_of({"western", "pirate", "viking"});
  setup();
  open();
  game_frames(60);
  const Value root = id;
  if (!tl_exists(root)) {
    state.SkipWithError("the popup did not open");
    return;
  }
  tl_update(root);
  const std::vector<bench::PlainShape> plain = bench::plain_shapes_of(*tl_frame(root));
  struct Figure {
    double x, y, r;
    Value sprite;
  };
  std::vector<Figure> plain_figures;
  if (figures) {
    std::vector<Trellane*> frames;
    bench::collect(*tl_frame(root), frames);
    for (Trellane* f : frames) {
      if (!(f->name == Value("Dude Sprite"))) continue;
      const auto& e = *struct_cast<TrellaneBox>(f->edge);
      plain_figures.push_back({real(e.xcenter), real(e.ycenter), 0.35 * real(e.height),
                               dude_type_get(f->properties["dude_type_id"])["sprite"]});
    }
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tl_update(root);
    tl_draw(root);
    const auto t1 = Clock::now();
    bench::plain_shapes_draw(plain);
    for (const Figure& g : plain_figures) {
      draw_circle_colour(g.x, g.y, g.r, 74, 74, false);
      draw_sprite_ext(g.sprite, 0, g.x, g.y + 55, -1, 1, 3, c_white, 1);  // turned, as they sway
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.counters["shapes"] = static_cast<double>(plain.size());
  report(state, ours, base);
  tl_destroy(root);
}

void BM_TrainerOfferPopupFrame(benchmark::State& state) {
  popup_frame(
      state, 29,
      [] {
        DUDE_TRAINING_TYPES_AVAILABLE = array_of({"western", "pirate", "viking"});
      },
      dude_trainer_spawn, "dude_trainer_ui");
}
BENCHMARK(BM_TrainerOfferPopupFrame)->Unit(benchmark::kMicrosecond);

void BM_TrainedDudesReturnPopupFrame(benchmark::State& state) {
  popup_frame(
      state, 34,
      [] {
        ZUVOV_TRAINING = struct_create({{"western", 2}, {"pirate", 1}, {"viking", 3}});
      },
      dude_trainer_returning_zuvov_spawn, "dude_trainer_returning_zuvov_popup", true);
}
BENCHMARK(BM_TrainedDudesReturnPopupFrame)->Unit(benchmark::kMicrosecond);

void BM_FoodDudePopupFrame(benchmark::State& state) {
  popup_frame(
      state, 32, [] { food_consume(Value(struct_new<Food>("ft_taco", "hpmax")), "viking"); },
      food_dude_spawn, "food_dude_ui");
}
BENCHMARK(BM_FoodDudePopupFrame)->Unit(benchmark::kMicrosecond);

void BM_PromoterOfferPopupFrame(benchmark::State& state) {
  popup_frame(
      state, 22, [] {}, promoter_spawn, "promoter_ui");
}
BENCHMARK(BM_PromoterOfferPopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv, false, "plain C++"); }
