// The effects that show on one fighter: the stun stars, the taunt, mind-spike and force-field
// marks, the healing effect and the hit impact. Each runs its end step and draw as a frame does,
// on a small stand-in fighter carrying the fields the effects read.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_forcefield.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/effects/eff_mind_spike.h"
#include "src/combat/effects/eff_stunned.h"
#include "src/combat/effects/eff_taunt.h"
#include "src/combat/hit_effects.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/scalepop.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_mark_test_fighter : public Instance {
 public:
  Value team = 0, z = 0, height = 100, radius = 40, yscale_draw = 1, stun_timer = 1,
        stun_instance = noone, combatant_struct;
};

class FighterMarks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_register_sprites();
    using F = o_mark_test_fighter;
    object_register<F>(
        "o_mark_test_fighter",
        {.vars = {ENGINE_VAR(F, team), ENGINE_VAR(F, z), ENGINE_VAR(F, height),
                  ENGINE_VAR(F, radius), ENGINE_VAR(F, yscale_draw), ENGINE_VAR(F, stun_timer),
                  ENGINE_VAR(F, stun_instance), ENGINE_VAR(F, combatant_struct)}});
    eff_stunned_register();
    eff_taunt_register();
    eff_mind_spike_register();
    eff_forcefield_register();
    eff_healing_register();
    eff_impact_register();
  }
  void SetUp() override {
    engine_reset();
    instance_pools_clear();
    random_set_seed(11);
    SLOMO_SECONDS = 0.1;
    NUM_HIT_INSTANCES = 0;
    for (Value* r : {&MIND_SPIKE_SPRITES, &INSTANCE_TAUNT_EFFECTS, &INSTANCE_FORCEFIELDS,
                     &INSTANCE_HEALING_EFFECTS}) {
      *r = struct_create();
    }
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
    SLOMO_SECONDS = 1;
    NUM_HIT_INSTANCES = 0;
  }
  static o_mark_test_fighter* fighter(double x = 300, double y = 400, double team = 0) {
    auto* f = instance_get<o_mark_test_fighter>(
        instance_create_depth(x, y, -y, object_of<o_mark_test_fighter>()));
    f->team = team;
    f->combatant_struct = struct_create({{"hp", 10}});
    return f;
  }
  // One frame of the effect as the engine runs it: end step, then draw while still active.
  template <class T>
  static void frame(T* e, bool step = false) {
    if (!e->active()) return;
    if (step) e->on_step();
    if (!e->active()) return;
    e->on_end_step();
    if (e->active()) e->on_draw();
  }
  static eff_stunned* stun(o_mark_test_fighter* f) {
    return instance_get<eff_stunned>(eff_spawn_stun(f->x, f->y, f->id.value()));
  }
  static double star(const eff_stunned* e, int i, const char* field) {
    return real(array_get(e->stars, i).get(field));
  }
};

TEST_F(FighterMarks, StunStarsSitOnTheHeadSizedByTheBody) {
  // body radius -> orbit size parameter, base scale
  const std::vector<std::tuple<double, double, double>> cases = {
      {40, 70, 0.85}, {100, 100, 1}, {200, 150, 1.25}, {300, 200, 1.25}};
  for (const auto& [body, radius, scale] : cases) {
    o_mark_test_fighter* f = fighter();
    f->radius = body;
    f->z = 30;
    eff_stunned* e = stun(f);
    e->on_end_step();
    EXPECT_DOUBLE_EQ(real(e->radius), radius) << body;
    EXPECT_DOUBLE_EQ(real(e->scale), scale) << body;
    EXPECT_DOUBLE_EQ(e->x, 300);
    EXPECT_DOUBLE_EQ(e->y, 400 - 30 - 100);
    EXPECT_DOUBLE_EQ(e->depth, f->depth - 1);
    instance_destroy(f->id.value());
  }
}

TEST_F(FighterMarks, StunStarsCircleOnAFlatEllipseGrowingInAndTheNearerIsLarger) {
  o_mark_test_fighter* f = fighter();
  eff_stunned* e = stun(f);
  EXPECT_DOUBLE_EQ(star(e, 0, "angle"), 0);
  EXPECT_DOUBLE_EQ(star(e, 1, "angle"), 180);
  frame(e);  // 0.1 s: a third of a turn, still growing in
  const double r = 70 * 0.8, s = 0.85;
  for (int i = 0; i < 2; ++i) {
    const double a = i * 180 + 108;
    EXPECT_NEAR(star(e, i, "angle"), a, 1e-9);
    EXPECT_NEAR(star(e, i, "x"), e->x + r * std::cos(a * M_PI / 180), 1e-9);
    EXPECT_NEAR(star(e, i, "y"), e->y - 0.25 * r * std::sin(a * M_PI / 180), 1e-9);
    EXPECT_NEAR(star(e, i, "scale"), (0.7 - 0.1 * std::sin(a * M_PI / 180)) * s * (0.1 / 0.15),
                1e-9);
  }
  // The star in front (lower on the screen) is the larger one.
  EXPECT_GT(star(e, 1, "y"), star(e, 0, "y"));
  EXPECT_GT(star(e, 1, "scale"), star(e, 0, "scale"));
  frame(e);  // 0.2 s: fully grown
  EXPECT_NEAR(star(e, 0, "scale"), (0.7 - 0.1 * std::sin(216 * M_PI / 180)) * s, 1e-9);
  // Angles are never wrapped.
  for (int i = 0; i < 3; ++i) frame(e);
  EXPECT_NEAR(star(e, 0, "angle"), 540, 1e-9);
}

TEST_F(FighterMarks, StunStarsShrinkInPlaceWhenTheStunEndsAndPark) {
  const std::vector<const char*> endings = {"stun over", "no health", "fighter gone"};
  for (const char* ending : endings) {
    o_mark_test_fighter* f = fighter();
    eff_stunned* e = stun(f);
    SLOMO_SECONDS = 0.04;
    frame(e);  // 0.04 s into the grow-in
    const double head_y = e->y;
    f->y += 200;
    if (std::string(ending) == "stun over") f->stun_timer = 0;
    if (std::string(ending) == "no health") f->combatant_struct.set("hp", 0);
    if (std::string(ending) == "fighter gone") instance_destroy(f->id.value());
    frame(e);  // 0.08 s: the finish begins, the stars stay where the head was
    EXPECT_TRUE(static_cast<bool>(e->finished)) << ending;
    EXPECT_NEAR(real(e->finish_time), 0.08, 1e-9);
    EXPECT_DOUBLE_EQ(e->y, head_y);
    frame(e);  // 0.12 s: still growing in (0.8) and already shrinking (0.6)
    const double a = 3 * 43.2 * M_PI / 180;
    EXPECT_NEAR(star(e, 0, "scale"), (0.7 - 0.1 * std::sin(a)) * 0.85 * 0.6 * 0.8, 1e-9);
    frame(e);  // 0.16 s
    EXPECT_TRUE(e->active());
    frame(e);  // 0.2 s: 0.1 s after the finish began
    EXPECT_FALSE(e->active()) << ending;
    instance_pools_resolve();
    EXPECT_EQ(instance_get_from_pool("stuns"), e->id.value());
    instance_pools_clear();
    if (instance_exists(f->id.value())) instance_destroy(f->id.value());
    SLOMO_SECONDS = 0.1;
  }
}

TEST_F(FighterMarks, AReusedStunKeepsItsStarsAndStartsAfresh) {
  o_mark_test_fighter* big = fighter();
  big->radius = 300;
  eff_stunned* e = stun(big);
  for (int i = 0; i < 3; ++i) frame(e);
  big->stun_timer = 0;
  frame(e);
  frame(e);
  ASSERT_FALSE(e->active());
  const double angle = star(e, 0, "angle");
  instance_pools_resolve();
  o_mark_test_fighter* small = fighter(50, 60);
  eff_stunned* again = stun(small);
  ASSERT_EQ(again, e);
  EXPECT_TRUE(small->stun_instance.same(e->id.value()));
  EXPECT_DOUBLE_EQ(real(e->timer), 0);
  EXPECT_FALSE(static_cast<bool>(e->finished));
  EXPECT_DOUBLE_EQ(star(e, 0, "angle"), angle);
  EXPECT_DOUBLE_EQ(real(e->scale), 1.25);  // the big fighter's until the first end step
  frame(again);
  EXPECT_DOUBLE_EQ(real(e->scale), 0.85);
  EXPECT_NEAR(star(e, 0, "angle"), angle + 108, 1e-9);
}

TEST_F(FighterMarks, TauntMarkBobsAboveTheHeadPopsAndRearms) {
  o_mark_test_fighter* f = fighter();
  f->z = 20;
  auto* mark = instance_get<eff_taunt>(eff_spawn_taunt(f->id.value(), 1.0, false));
  frame(mark);
  EXPECT_DOUBLE_EQ(mark->depth, f->depth - 2);
  EXPECT_NEAR(real(mark->timer), 0.1, 1e-9);
  // A second taunt restarts the same mark with the new look and length.
  mark->timer = 0.45;
  EXPECT_TRUE(eff_spawn_taunt(f->id.value(), 0.5, true).same(mark->id.value()));
  EXPECT_EQ(mark->sprite_index, assets_sprite_find("sp_taunter"));
  EXPECT_DOUBLE_EQ(real(mark->timer), 0);
  EXPECT_EQ(instance_number(eff_taunt_object()), 1);
  // The timer never passes its length; the next end step parks the mark and drops the record.
  for (int i = 0; i < 5; ++i) frame(mark);
  EXPECT_DOUBLE_EQ(real(mark->timer), 0.5);
  EXPECT_TRUE(mark->active());
  frame(mark);
  EXPECT_FALSE(mark->active());
  EXPECT_FALSE(struct_exists(INSTANCE_TAUNT_EFFECTS, string(f->id.value())));
  // The pop: half size, an elastic rise over the first half, full, then gone in the last 0.1 s.
  EXPECT_DOUBLE_EQ(scalepop(0, 0.5, 0.2), 0.5);
  EXPECT_DOUBLE_EQ(scalepop(0.6, 0.5, 0.2), 1);
  EXPECT_NEAR(scalepop(1, 0.5, 0.2), 0, 1e-12);
}

TEST_F(FighterMarks, MarksOnAFighterThatIsGoneEndAtTheirFirstTest) {
  o_mark_test_fighter* f = fighter();
  const Value gone = f->id.value();
  instance_destroy(gone);
  auto* taunt = instance_get<eff_taunt>(eff_spawn_taunt(gone, 2, true));
  eff_spawn_forcefield(gone);
  auto* field = instance_get<eff_forcefield>(struct_get(INSTANCE_FORCEFIELDS, string(gone)));
  ASSERT_NE(field, nullptr);
  frame(taunt);
  frame(field);
  EXPECT_FALSE(taunt->active());
  EXPECT_FALSE(field->active());
  EXPECT_EQ(struct_names_count(INSTANCE_TAUNT_EFFECTS), 0);
  EXPECT_EQ(struct_names_count(INSTANCE_FORCEFIELDS), 0);
  // A mind spike for a missing fighter makes nothing at all.
  eff_spawn_mind_spike(gone);
  EXPECT_EQ(instance_number(eff_mind_spike_object()), 0);
}

TEST_F(FighterMarks, MindSpikeSitsBehindADudeAndInFrontOfAnEnemy) {
  // team -> depth offset, length
  for (const auto& [team, offset, length] :
       std::vector<std::tuple<double, double, double>>{{0, 1, 0.25}, {1, -1, 0.4}}) {
    o_mark_test_fighter* f = fighter(300, 400, team);
    f->yscale_draw = 0.5;
    eff_spawn_mind_spike(f->id.value());
    auto* spike = instance_get<eff_mind_spike>(struct_get(MIND_SPIKE_SPRITES, string(f->id)));
    ASSERT_NE(spike, nullptr);
    EXPECT_DOUBLE_EQ(real(spike->maxtime), length);
    frame(spike, true);
    EXPECT_DOUBLE_EQ(spike->depth, f->depth + offset) << team;
    int frames = 1;
    while (spike->active() && frames < 20) {
      frame(spike, true);
      ++frames;
    }
    // Its timer is tested in its step before the draw advances it.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(length / 0.1 - 1e-9)) + 1) << team;
    EXPECT_FALSE(struct_exists(MIND_SPIKE_SPRITES, string(f->id)));
  }
}

TEST_F(FighterMarks, AForceFieldRaisedAgainWhileShowingIsLeftRunning) {
  o_mark_test_fighter* f = fighter();
  eff_spawn_forcefield(f->id.value());
  auto* field = instance_get<eff_forcefield>(struct_get(INSTANCE_FORCEFIELDS, string(f->id)));
  ASSERT_NE(field, nullptr);
  frame(field);
  frame(field);
  EXPECT_DOUBLE_EQ(field->depth, f->depth - 1);
  eff_spawn_forcefield(f->id.value());  // about to end: still not restarted
  EXPECT_NEAR(real(field->timer), 0.2, 1e-9);
  EXPECT_EQ(instance_number(eff_forcefield_object()), 1);
  frame(field);  // the draw reaches 0.3
  EXPECT_TRUE(field->active());
  frame(field);
  EXPECT_FALSE(field->active());
  EXPECT_FALSE(struct_exists(INSTANCE_FORCEFIELDS, string(f->id)));
  // Raised again later: the parked flash comes back from its pool at the start.
  instance_pools_resolve();
  eff_spawn_forcefield(f->id.value());
  EXPECT_TRUE(field->active());
  EXPECT_DOUBLE_EQ(real(field->timer), 0);
  EXPECT_DOUBLE_EQ(real(field->maxtime), 0.3);
}

TEST_F(FighterMarks, HealingVisualsAreDrawnOnceAndKeptAcrossReuse) {
  o_mark_test_fighter* f = fighter();
  eff_spawn_healing(f->id.value());
  const Value list = struct_get(INSTANCE_HEALING_EFFECTS, string(f->id));
  auto* h = instance_get<eff_healing>(array_get(list, 0));
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(array_length(h->healing_visuals), 3);
  const Value centre = array_get(h->healing_visuals, 0);
  EXPECT_DOUBLE_EQ(real(centre.get("scale")), 0.8);
  EXPECT_NEAR(real(centre.get("lifetime")), 0.63, 1e-12);
  EXPECT_DOUBLE_EQ(real(centre.get("x_offset")), 0);
  std::vector<double> kept;
  for (int i = 0; i < 3; ++i) {
    const Value v = array_get(h->healing_visuals, i);
    if (i > 0) {
      EXPECT_DOUBLE_EQ(real(v.get("x_offset")), i == 1 ? -40 : 40);
      EXPECT_GE(real(v.get("scale")), 0.5);
      EXPECT_LE(real(v.get("scale")), 0.6);
      EXPECT_GE(real(v.get("lifetime")), 0.42 - 1e-12);
      EXPECT_LE(real(v.get("lifetime")), 0.56 + 1e-12);
    }
    EXPECT_GE(real(v.get("y_offset_start")), -20);
    EXPECT_LE(real(v.get("y_offset_start")), 20);
    EXPECT_GE(real(v.get("y_offset_target")), -230);
    EXPECT_LE(real(v.get("y_offset_target")), -150);
    for (const char* k : {"scale", "lifetime", "y_offset_start", "y_offset_target"}) {
      kept.push_back(real(v.get(k)));
    }
  }
  // The side visuals end first; the effect runs until the centre one has ended.
  for (int i = 0; i < 6; ++i) frame(h);
  EXPECT_FALSE(static_cast<bool>(h->all_timers_completed));
  frame(h);  // 0.7 s of draws: the centre visual has ended too
  EXPECT_TRUE(static_cast<bool>(h->all_timers_completed));
  EXPECT_TRUE(h->active());
  frame(h);
  EXPECT_FALSE(h->active());
  EXPECT_FALSE(static_cast<bool>(h->all_timers_completed));
  // The fighter's key stays, with an empty list.
  ASSERT_TRUE(struct_exists(INSTANCE_HEALING_EFFECTS, string(f->id)));
  EXPECT_EQ(array_length(struct_get(INSTANCE_HEALING_EFFECTS, string(f->id))), 0);
  // Back from the pool: the same sizes, lifetimes and offsets, the timers restarted.
  instance_pools_resolve();
  eff_spawn_healing(f->id.value(), 255);
  EXPECT_TRUE(h->active());
  std::vector<double> again;
  for (int i = 0; i < 3; ++i) {
    const Value v = array_get(h->healing_visuals, i);
    EXPECT_DOUBLE_EQ(real(v.get("timer")), 0);
    for (const char* k : {"scale", "lifetime", "y_offset_start", "y_offset_target"}) {
      again.push_back(real(v.get(k)));
    }
  }
  EXPECT_EQ(again, kept);
  EXPECT_EQ(h->color, Value(255));
}

TEST_F(FighterMarks, HealingOnAFighterThatLeavesGoesBackToItsPool) {
  o_mark_test_fighter* f = fighter();
  eff_spawn_healing(f->id.value());
  auto* h =
      instance_get<eff_healing>(array_get(struct_get(INSTANCE_HEALING_EFFECTS, string(f->id)), 0));
  frame(h);
  const std::string key = string(f->id);
  instance_destroy(f->id.value());
  frame(h);
  EXPECT_FALSE(h->active());
  EXPECT_EQ(array_length(struct_get(INSTANCE_HEALING_EFFECTS, key)), 0);
}

TEST_F(FighterMarks, ImpactsHoldWhilePausedAndKeepTheirLastDepth) {
  o_mark_test_fighter* f = fighter();
  eff_spawn_hit(f->x, f->y, 30, 1, f->id.value());
  auto* hit = instance_get<eff_impact>(instance_find(eff_impact_object(), 0));
  ASSERT_NE(hit, nullptr);
  EXPECT_DOUBLE_EQ(hit->depth, f->depth - 1);
  frame(hit);
  SLOMO_SECONDS = 0;
  for (int i = 0; i < 30; ++i) frame(hit);
  EXPECT_NEAR(hit->timer, 0.1, 1e-12);
  EXPECT_TRUE(hit->active());
  // The fighter walks off and then goes: the impact stays on the ground at its last depth.
  SLOMO_SECONDS = 0.1;
  f->x += 500;
  f->depth -= 40;
  frame(hit);
  EXPECT_DOUBLE_EQ(hit->depth, f->depth - 1);
  const double last = hit->depth;
  instance_destroy(f->id.value());
  frame(hit);  // the draw reaches 0.25 s
  EXPECT_DOUBLE_EQ(hit->depth, last);
  EXPECT_DOUBLE_EQ(hit->x, 300);
  frame(hit);
  EXPECT_FALSE(hit->active());
  EXPECT_DOUBLE_EQ(real(NUM_HIT_INSTANCES), 0);
}

}  // namespace
