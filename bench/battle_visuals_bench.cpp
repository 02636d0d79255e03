// The battle visuals drawn every frame, each beside a plain baseline timed in the same
// iterations: 200 popup texts' Draw GUI (rise, age, pop scale, conversion to the screen, fitted
// text) against the same 200 texts drawn straight with the engine's scaled text call; 200 body
// sprites' Draw over their fighters against the same 200 sprites drawn straight. "ratio" is ours
// over the baseline's.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_clock.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/eff_popuptext.h"
#include "src/graphics/o_body_sprite.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/registration_table.h"
#include "src/text/ql_fonts.h"

using namespace engine;
using namespace skirmada;

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

void start() {
  engine_reset();
  render_open_offscreen(960, 540);
  registration_table_run();
  game_start(room_register("rm_bench_battle_visuals", 4000, 4000));
  SLOMO_SECONDS = 0;  // nothing ages: the same work every iteration
}

void BM_PopupTextDraw200(benchmark::State& state) {
  start();
  POPUP_TEXT_ENABLED = true;
  std::vector<eff_popuptext*> popups;
  for (int k = 0; k < 200; ++k) {
    spawn_popup_text(std::to_string(10 + k), 200 + 15 * (k % 20), 100 + 30 * (k / 20), 0, 255, 10);
  }
  with<eff_popuptext>(eff_popuptext_object(), [&](eff_popuptext& p) {
    p.timer = 1;  // past the pop: full size
    popups.push_back(&p);
  });
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (eff_popuptext* p : popups) p->on_draw_gui();
    const auto t1 = Clock::now();
    font_set(FONT_OUTLINE, 1, 1);
    for (eff_popuptext* p : popups) {
      draw_text_transformed_colour(p->x / 4, p->y / 4, string(p->text), 0.5, 0.5, 0, 255, 255, 255,
                                   255, 1);
    }
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.SetItemsProcessed(state.iterations() * 200);
  report(state, ours, base);
  POPUP_TEXT_ENABLED = false;
  render_close();
  engine_reset();
}
BENCHMARK(BM_PopupTextDraw200);

// A stand-in fighter with the fields a body sprite reads.
class o_bench_target : public Instance {
 public:
  Value z = 0, height = 120;
};

void BM_BodySpriteDraw200(benchmark::State& state) {
  engine_reset();
  render_open_offscreen(960, 540);
  registration_table_run();
  const Value target_obj = object_register<o_bench_target>(
      "o_bench_target",
      {.vars = {ENGINE_VAR(o_bench_target, z), ENGINE_VAR(o_bench_target, height)}});
  game_start(room_register("rm_bench_body_sprites", 4000, 4000));
  SLOMO_SECONDS = 0;
  const Value sprite = assets_sprite_find("sp_block");
  std::vector<o_body_sprite*> bodies;
  std::vector<Instance*> targets;
  for (int k = 0; k < 200; ++k) {
    const Value t = instance_create_depth(40 + 4 * k, 300, 0, target_obj);
    const Value b = instance_create(o_body_sprite_object());
    auto* body = instance_get<o_body_sprite>(b);
    body->instance_target = t;
    body->sprite_index = sprite;
    body->maxtime = 0;
    body->timer = 1;
    bodies.push_back(body);
    targets.push_back(instance_get(t));
  }
  double ours = 0, base = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (o_body_sprite* b : bodies) b->on_draw();
    const auto t1 = Clock::now();
    for (Instance* t : targets) draw_sprite_ext(sprite, 0, t->x, t->y - 60, 1, 1, 0, 16777215, 1);
    const auto t2 = Clock::now();
    ours += seconds(t0, t1);
    base += seconds(t1, t2);
  }
  state.SetItemsProcessed(state.iterations() * 200);
  report(state, ours, base);
  render_close();
  engine_reset();
}
BENCHMARK(BM_BodySpriteDraw200);

}  // namespace
