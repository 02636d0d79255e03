// The Vevizodaz from the real start-up: its two types and scoreboard sources, the body its head
// builds, the chain rules of the segments, the damage its trait moves onto the body, the head's
// re-grab and encircle cycle, the segments' mortars and shocks, the mortar shell, and its boss
// round fought to its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/bosses.h"
#include "src/battle/bosses/vevizodaz.h"
#include "src/battle/bosses/vevizodaz_mortar.h"
#include "src/battle/damage_collision.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/o_shadows.h"
#include "src/run/tiers.h"
#include "src/startup/view_globals.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

o_combatant* the_head() {
  o_combatant* found = nullptr;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (e.type == Value("vevizodaz")) found = &e;
  });
  return found;
}

std::vector<o_combatant*> body_of(const o_combatant& head) {
  std::vector<o_combatant*> out;
  const Value segments = head.get("segments");
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(segments)); ++i) {
    out.push_back(combatant_instance(segments.at(i)));
  }
  return out;
}

std::vector<o_combatant*> dudes() {
  std::vector<o_combatant*> out;
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) { out.push_back(&d); });
  return out;
}

double num(const Instance& f, const char* name) { return real(f.get(name)); }
int64_t state(const Instance& f) { return static_cast<int64_t>(num(f, "state")); }
StateManager& states(const o_combatant& h) { return *struct_cast<StateManager>(h.get("states")); }

void step_hook(o_combatant& f, double seconds) {
  SLOMO_SECONDS = seconds;
  SPD = 1;
  f.on_step();
}

// Attaches every segment behind its link, as after a completed re-collection.
void attach_all(const o_combatant& head) {
  for (o_combatant* s : body_of(head)) {
    s->set("state", Value::int64(VEVIZODAZ_SEGMENT_FOLLOW));
    const Instance* link = instance_get(s->get("following"));
    s->x = link->x + num(*s, "follow_distance");
    s->y = link->y;
  }
}

// Every segment's attacks off, so that a test sets off the one it watches.
void attacks_idle(const o_combatant& head) {
  for (o_combatant* s : body_of(head)) {
    s->set("mortar_timer", 1000);
    s->set("shock_timer", 1000);
  }
}

// A split segment at the origin about to glide 1000 to the right.
void glide_from_the_origin(o_combatant& s) {
  s.x = 0, s.y = 0;
  s.set("split_xstart", 0);
  s.set("split_ystart", 0);
  s.set("split_xtarget", 1000);
  s.set("split_ytarget", 0);
  s.set("split_timer", 0);
}

class Vevizodaz : public skirmada::testing::OffscreenBattleTest {
 protected:
  // The real start-up, a roster of `count` dudes and the Vevizodaz alone; runs until the head
  // stands in the battle room (and into combat when `to_combat`).
  o_combatant* battle(int count, bool to_combat = true, double seed = 3) {
    skirmada::testing::round_one_launch(seed);
    zuvov_clear();
    for (int i = 0; i < count; ++i) dude_generate("basic");
    animals_clear();
    animal_generate("vevizodaz");
    room_goto(room_battle());
    EXPECT_TRUE(game_run_until([] { return the_head() != nullptr; }, 10));
    if (to_combat) {
      EXPECT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
    }
    return the_head();
  }
};

TEST_F(Vevizodaz, RegistersBothTypesTheirTextsAndThreeSources) {
  skirmada::testing::round_one_launch(1);
  EXPECT_TRUE(VEVIZODAZ_STATE.is_undefined());
  const Value head = animal_type_get("vevizodaz");
  const Value segment = animal_type_get("vevizodaz_segment");
  ASSERT_TRUE(head.is_struct_value());
  ASSERT_TRUE(segment.is_struct_value());
  EXPECT_EQ(loctext("enemy_vevizodaz_name"), "The Vevizodaz");
  EXPECT_EQ(loctext("enemy_vevizodaz_segment_name"), "Vevizodaz Segment");
  EXPECT_EQ(head["radius"], Value(604 - 270));
  EXPECT_EQ(segment["radius"], Value(604 - 291));
  EXPECT_EQ(head["traits"].at(0), Value("t_vevizodaz"));
  EXPECT_FALSE(static_cast<bool>(segment["selectable"]));
  struct Stat {
    const Value* type;
    const char* name;
    double value;
  };
  for (const Stat& s :
       {Stat{&head, "hpmax", 2000}, Stat{&head, "dps", 30}, Stat{&head, "cleave", 5},
        Stat{&head, "speed", 2.25}, Stat{&segment, "hpmax", 1100}, Stat{&segment, "dps", 8},
        Stat{&segment, "speed", 2}}) {
    EXPECT_EQ((*s.type)["stats"][s.name], Value(s.value)) << s.name;
  }
  for (const char* hook : {"on_setup", "on_step"}) EXPECT_FALSE(head[hook].is_undefined());
  EXPECT_FALSE(segment["on_take_damage"].is_undefined());
  struct Source {
    const Value* global;
    const char *id, *key, *english;
  };
  for (const Source& c : {Source{&VEVIZODAZ_MORTAR_SCOREBOARD_SOURCE, "vevizodaz_mortar",
                                 "vevizodaz_sb_mortar", "Vevizodaz Mortar"},
                          Source{&VEVIZODAZ_SHOCK_SCOREBOARD_SOURCE, "vevizodaz_shock",
                                 "vevizodaz_sb_shock", "Vevizodaz Shock"},
                          Source{&VEVIZODAZ_CHARGE_SCOREBOARD_SOURCE, "vevizodaz_charge",
                                 "vevizodaz_sb_charge", "Vevizodaz Charge"}}) {
    ASSERT_TRUE(c.global->is_struct_value()) << c.id;
    EXPECT_EQ((*c.global)["id"], Value(c.id));
    EXPECT_EQ((*c.global)["name"], Value(c.key));
    EXPECT_EQ(loctext(c.key), c.english);
    // The scoreboard fits each icon into a square cell: a long effect sprite shows as a sliver.
    const Value icon = (*c.global)["icon"];
    ASSERT_TRUE(sprite_exists(icon)) << c.id;
    const double w = sprite_get_width(icon), h = sprite_get_height(icon);
    EXPECT_LE(std::max(w, h), 2 * std::min(w, h))
        << c.id << ": " << sprite_get_name(icon) << " is " << w << " x " << h;
  }
  EXPECT_EQ(VEVIZODAZ_CHARGE_SCOREBOARD_SOURCE["icon"], head["icon"]);
  EXPECT_NE(VEVIZODAZ_MORTAR_SCOREBOARD_SOURCE["icon"], head["icon"]);
  EXPECT_NE(trait_get_description("t_vevizodaz").find("99%"), std::string::npos);
}

TEST_F(Vevizodaz, SetUpLaysTwentyDetachedSegmentsOnTheOuterRingInOneChain) {
  o_combatant* h = battle(1, false);
  ASSERT_NE(h, nullptr);
  EXPECT_DOUBLE_EQ(h->x, 0);
  EXPECT_DOUBLE_EQ(h->y, 0);
  EXPECT_TRUE(h->stun_immune);
  EXPECT_TRUE(h->throw_immune);
  EXPECT_EQ(states(*h).state, Value(0));
  EXPECT_EQ(h->get("segment_reattachment_timer"), Value(2));
  const std::vector<o_combatant*> body = body_of(*h);
  ASSERT_EQ(body.size(), 20u);
  EXPECT_EQ(array_length(struct_get_names(ANIMALS)), 21);
  const double ratio = real(ARENA_RATIO), reach = 0.75 * real(ARENA_WIDTH);
  std::set<long> angles;
  Value link = h->id.value();
  for (o_combatant* s : body) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, Value("vevizodaz_segment"));
    EXPECT_EQ(state(*s), VEVIZODAZ_SEGMENT_SPLIT);
    EXPECT_EQ(s->get("split_xtarget"), s->get("split_xstart"));
    EXPECT_EQ(s->get("following"), link);
    EXPECT_DOUBLE_EQ(num(*s, "follow_distance"), 1.4 * h->radius);
    // Where it was spawned (the segments may be nudged apart before the fight).
    const double x = num(*s, "split_xstart"), y = num(*s, "split_ystart") / ratio;
    EXPECT_NEAR(point_distance(0, 0, x, y), reach, 1e-3);
    angles.insert(std::lround(point_direction(0, 0, x, y)) % 360);
    link = s->id.value();
  }
  ASSERT_EQ(angles.size(), 20u);
  for (long a : angles) EXPECT_EQ(a % 18, 0) << a;
}

TEST_F(Vevizodaz, ADeadLinkIsCutOutAndItsFollowerClosesTheGap) {
  o_combatant* h = battle(1);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  std::vector<o_combatant*> body = body_of(*h);
  attach_all(*h);
  o_combatant *first = body[0], *second = body[1], *third = body[2];
  // The third lies detached: killing the second hands it the first as its link, nothing more.
  third->set("state", Value::int64(VEVIZODAZ_SEGMENT_SPLIT));
  const double tx = third->x, ty = third->y;
  // A blow that does not kill never touches the chain.
  take_damage(first->id.value(), dudes()[0]->id.value(), 10);
  EXPECT_EQ(array_length(h->get("segments")), 20);
  combatant_hp_change(second->combatant_struct, -(second->record_hp() - 40));
  take_damage(second->id.value(), dudes()[0]->id.value(), 50);
  EXPECT_EQ(array_length(h->get("segments")), 19);
  EXPECT_EQ(third->get("following"), first->id.value());
  EXPECT_EQ(state(*third), VEVIZODAZ_SEGMENT_SPLIT);
  EXPECT_DOUBLE_EQ(third->x, tx);
  EXPECT_DOUBLE_EQ(third->y, ty);

  // Killing the first while the next is in follow: it follows the head and eases in 0.2 s.
  o_combatant* fourth = body[3];
  combatant_hp_change(first->combatant_struct, -(first->record_hp() - 40));
  third->set("state", Value::int64(VEVIZODAZ_SEGMENT_FOLLOW));
  third->set("following", first->id.value());
  take_damage(first->id.value(), dudes()[0]->id.value(), 50);
  EXPECT_EQ(third->get("following"), h->id.value());
  EXPECT_EQ(state(*third), VEVIZODAZ_SEGMENT_GAP_CLOSE);
  const double sx = third->x, sy = third->y;
  step_hook(*third, 0.1);
  const double d = num(*third, "follow_distance");
  const double gap_after = point_distance(third->x, third->y, h->x, h->y);
  EXPECT_GT(point_distance(sx, sy, third->x, third->y), 0);
  EXPECT_EQ(state(*third), VEVIZODAZ_SEGMENT_GAP_CLOSE);
  step_hook(*third, 0.1);
  EXPECT_EQ(state(*third), VEVIZODAZ_SEGMENT_FOLLOW);
  EXPECT_NEAR(point_distance(0, 0, third->x - h->x, (third->y - h->y) / real(ARENA_RATIO)), d,
              1e-3);
  EXPECT_LT(point_distance(third->x, third->y, h->x, h->y), gap_after + 1e-9);
  // Its own follower is dragged along behind it at its spacing.
  step_hook(*fourth, 1.0 / 60);
  EXPECT_NEAR(
      point_distance(0, 0, fourth->x - third->x, (fourth->y - third->y) / real(ARENA_RATIO)),
      num(*fourth, "follow_distance"), 1e-3);
}

// A segment's hit points are a round's share of a large maximum: the last hit on one left with
// less than one of them, whose share of the maximum the engine's tolerance takes for 0, is a
// killing blow all the same: the kill is told and the chain is cut.
TEST_F(Vevizodaz, TheLastHitOnASegmentBelowOneHitPointIsAKillingBlow) {
  o_combatant* h = battle(1);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  attach_all(*h);
  std::vector<o_combatant*> body = body_of(*h);
  o_combatant *first = body[0], *second = body[1];
  const double hpmax = first->record()->stats["hpmax"].number();
  ASSERT_GT(hpmax, 1e5 * 0.5);  // 0.5 hit points are then within the tolerance of 0
  combatant_hp_change(first->combatant_struct, -(first->record_hp() - 0.5));
  ASSERT_NEAR(first->record_hp(), 0.5, 1e-6);
  Value kills = array_create(0);
  skirmada::testing::bus_listen("on_enemy_killed", method(undefined, [kills](const Value&, Args a) {
                                  array_push(kills, a.empty() ? undefined : a[0]["target"]);
                                  return undefined;
                                }));
  take_damage(first->id.value(), dudes()[0]->id.value(), 1);
  EXPECT_LE(first->record_hp(), 0);
  ASSERT_EQ(array_length(kills), 1);
  EXPECT_EQ(kills.at(0), first->id.value());
  EXPECT_EQ(ds_list_find_index(LIVING_ENEMY_INSTANCES, first->id.value()), -1);
  EXPECT_EQ(array_length(h->get("segments")), 19);
  EXPECT_EQ(second->get("following"), h->id.value());
  EXPECT_EQ(state(*second), VEVIZODAZ_SEGMENT_GAP_CLOSE);
}

TEST_F(Vevizodaz, ASegmentWithoutItsLinkStandsButStillShocks) {
  o_combatant* h = battle(2);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  attach_all(*h);
  o_combatant* s = body_of(*h)[5];
  s->set("following", -12345);
  s->set("state", Value::int64(VEVIZODAZ_SEGMENT_GAP_CLOSE));
  s->set("gap_close_timer", 0.05);
  s->set("shock_timer", 0.01);
  const double x = s->x, y = s->y;
  const std::vector<o_combatant*> d = dudes();
  const double hp0 = d[0]->record_hp() + d[1]->record_hp();
  step_hook(*s, 0.05);
  EXPECT_DOUBLE_EQ(s->x, x);
  EXPECT_DOUBLE_EQ(s->y, y);
  EXPECT_DOUBLE_EQ(num(*s, "gap_close_timer"), 0.05);
  EXPECT_GE(num(*s, "shock_timer"), 0.48);
  EXPECT_LE(num(*s, "shock_timer"), 0.72);
  EXPECT_LT(d[0]->record_hp() + d[1]->record_hp(), hp0);
}

TEST_F(Vevizodaz, TheSplitGlideEasesOutAndStopsShortOfItsTarget) {
  o_combatant* h = battle(1);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  o_combatant* s = body_of(*h)[0];
  glide_from_the_origin(*s);
  step_hook(*s, 0.25);  // half the glide: 1 - 0.5^3 of the way
  EXPECT_NEAR(s->x, 875, 1e-6);
  step_hook(*s, 0.24);
  const double near_end = s->x;
  EXPECT_LT(near_end, 1000);
  step_hook(*s, 0.02);  // past the glide's time: it is left where it was
  EXPECT_DOUBLE_EQ(s->x, near_end);
  EXPECT_EQ(state(*s), VEVIZODAZ_SEGMENT_SPLIT);
}

// At 60 frames a second the glide's and the gap close's timers reach their ends only within the
// tolerance: the 30th step of the glide is past its 0.5 s and leaves the segment short of the
// target, and the 12th step of the gap close completes its 0.2 s.
TEST_F(Vevizodaz, TheGlideAndTheGapCloseEndOnTheStepTheirTimersReachTheirEnds) {
  o_combatant* h = battle(1);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  o_combatant* s = body_of(*h)[0];
  glide_from_the_origin(*s);
  for (int k = 0; k < 29; ++k) step_hook(*s, 1.0 / 60);
  const double after_29 = s->x;
  EXPECT_LT(after_29, 1000);
  EXPECT_GT(after_29, 999);
  step_hook(*s, 1.0 / 60);
  EXPECT_EQ(s->x, after_29);
  EXPECT_EQ(state(*s), VEVIZODAZ_SEGMENT_SPLIT);

  attach_all(*h);
  o_combatant* second = body_of(*h)[1];
  second->x -= 300;
  second->set("state", Value::int64(VEVIZODAZ_SEGMENT_GAP_CLOSE));
  second->set("gap_close_xstart", second->x);
  second->set("gap_close_ystart", second->y);
  second->set("gap_close_timer", 0);
  for (int k = 1; k <= 12; ++k) {
    step_hook(*second, 1.0 / 60);
    const int64_t expected = k < 12 ? VEVIZODAZ_SEGMENT_GAP_CLOSE : VEVIZODAZ_SEGMENT_FOLLOW;
    ASSERT_EQ(state(*second), expected) << "step " << k;
  }
  EXPECT_EQ(num(*second, "gap_close_timer"), 0);
  EXPECT_NEAR(point_distance(0, 0, second->x - s->x, (second->y - s->y) / real(ARENA_RATIO)),
              num(*second, "follow_distance"), 1e-3);
}

// The transfer of the trait, as the bus calls it with a hit's record.
void transfer(const o_combatant& head, double amount, bool killing = false) {
  const Value hook = trait_get("t_vevizodaz")["effects"]["on_take_damage_owner"];
  const Value record =
      struct_create({{"target", head.id.value()}, {"amount", amount}, {"killing_blow", killing}});
  const Value args[] = {record};
  method_call(hook, Args(args, 1));
}

TEST_F(Vevizodaz, HitsOnTheHeadMoveOntoTheLastSegmentThatCanBearThem) {
  o_combatant* h = battle(1);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  const std::vector<o_combatant*> body = body_of(*h);
  o_combatant *tail = body[19], *before_tail = body[18];
  const auto set_hp = [](o_combatant* f, double hp) {
    combatant_hp_change(f->combatant_struct, hp - f->record_hp());
  };
  struct Case {
    const char* name;
    double tail_hp, before_hp, hit;
    bool killing;
    double tail_after, before_after, head_gain;
  };
  const Case cases[] = {
      {"tail bears it", 1100, 1100, 100, false, 1001, 1100, 99},
      {"tail too weak, passed over", 100, 1100, 100, false, 100, 1001, 99},
      {"tail keeps 4 hit points", 102, 1100, 100, false, 4, 1100, 98},
      {"nothing to move", 1100, 1100, 0, false, 1100, 1100, 0},
      {"a killing blow is kept whole", 1100, 1100, 100, true, 1100, 1100, 0},
  };
  for (const Case& c : cases) {
    set_hp(tail, c.tail_hp);
    set_hp(before_tail, c.before_hp);
    set_hp(h, 1000);
    transfer(*h, c.hit, c.killing);
    EXPECT_DOUBLE_EQ(tail->record_hp(), c.tail_after) << c.name;
    EXPECT_DOUBLE_EQ(before_tail->record_hp(), c.before_after) << c.name;
    EXPECT_DOUBLE_EQ(h->record_hp(), 1000 + c.head_gain) << c.name;
  }
  // A tail that a transfer left within the tolerance of 4 hit points has nothing more to give:
  // it is passed over, and the segment before it bears the hit.
  set_hp(tail, 4 + 1e-9);
  set_hp(before_tail, 1100);
  set_hp(h, 1000);
  transfer(*h, 2);
  EXPECT_NEAR(tail->record_hp(), 4, 1e-6);
  EXPECT_NEAR(before_tail->record_hp(), 1100 - 1.98, 1e-9);
  EXPECT_NEAR(h->record_hp(), 1001.98, 1e-9);
  // A listed segment that is gone is skipped.
  set_hp(tail, 1100);
  array_push(h->get("segments"), -12345);
  set_hp(h, 1000);
  transfer(*h, 100);
  EXPECT_DOUBLE_EQ(tail->record_hp(), 1001);
  EXPECT_DOUBLE_EQ(h->record_hp(), 1099);
  array_delete(h->get("segments"), 20, 1);

  // A real hit through the damage pipeline: the head loses a hundredth of it.
  set_hp(h, 1000);
  const double body_hp = tail->record_hp();
  take_damage(h->id.value(), dudes()[0]->id.value(), 200);
  EXPECT_GT(h->record_hp(), 990);
  EXPECT_LT(h->record_hp(), 1000);
  EXPECT_NEAR(body_hp - tail->record_hp(), 99 * (1000 - h->record_hp()), 1e-6);

  // With no body left the head keeps the whole hit.
  h->set("segments", array_create(0));
  set_hp(h, 1000);
  transfer(*h, 100);
  EXPECT_DOUBLE_EQ(h->record_hp(), 1000);
}

TEST_F(Vevizodaz, TheHeadRegrabsInChainOrderThenEncirclesAndSplitsTheBodyOntoTheRing) {
  o_combatant* h = battle(1);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  const std::vector<o_combatant*> body = body_of(*h);
  // Two seconds in, the first dash goes to the segment first in chain order.
  EXPECT_EQ(h->get("segment_reattachment_maxtime"), Value(4));
  h->set("segment_reattachment_timer", 2);
  step_hook(*h, 1.99);
  EXPECT_EQ(h->dash_target, Value(noone));
  step_hook(*h, 0.02);
  EXPECT_EQ(h->dash_target, body[0]->id.value());
  EXPECT_EQ(h->get("segment_instance_reattaching"), body[0]->id.value());
  EXPECT_TRUE(static_cast<bool>(struct_cast<DamageCollision>(h->get("collision_tracker"))->active));
  // The dash ends: that segment eases into place, the next grab follows at once.
  h->set("num_segments_to_grab", 2);
  h->dash_target = noone;
  vevizodaz_call(*h, "segment_reattach_end");
  EXPECT_EQ(state(*body[0]), VEVIZODAZ_SEGMENT_GAP_CLOSE);
  EXPECT_EQ(h->get("segment_reattachment_timer"), Value(0));
  // The end of a burst: a pause of 4 seconds varied by a fifth.
  h->set("num_segments_to_grab", 0);
  vevizodaz_call(*h, "segment_reattach_end");
  EXPECT_GE(num(*h, "segment_reattachment_timer"), 3.2);
  EXPECT_LE(num(*h, "segment_reattachment_timer"), 4.8);
  EXPECT_GE(num(*h, "num_segments_to_grab"), 3);
  EXPECT_LE(num(*h, "num_segments_to_grab"), 5);

  // The last detached segment reached: encircle at once, every enemy sped up.
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    body[i]->set("state", Value::int64(VEVIZODAZ_SEGMENT_FOLLOW));
  }
  h->set("segment_instance_reattaching", body[19]->id.value());
  vevizodaz_call(*h, "segment_reattach_end");
  EXPECT_EQ(states(*h).state, Value(VEVIZODAZ_ENCIRCLE));
  EXPECT_EQ(state(*body[19]), VEVIZODAZ_SEGMENT_GAP_CLOSE);
  const double run = real(states(*h).maxtimes.at(1));
  EXPECT_GE(run, 4);
  EXPECT_LT(run, 6);
  EXPECT_GT(global_buff_get_stacks("enemy", "vevizodaz_speed"), 0);
  // It runs along the rim: at the right edge, up the screen for +1, down for -1.
  for (double direction : {1.0, -1.0}) {
    h->x = 0.5 * real(ARENA_WIDTH);
    h->y = 0;
    h->set("encircle_direction", direction);
    step_hook(*h, 1.0 / 60);
    EXPECT_TRUE(h->trait_behavior_override);
    EXPECT_EQ(VEVIZODAZ_STATE, Value(VEVIZODAZ_ENCIRCLE));
    EXPECT_LT(h->y * direction, 0) << direction;
  }

  // Seven segments left when the run ends: seven points 360/7 apart, the first at 0 degrees.
  for (size_t i = 7; i < body.size(); ++i) {
    combatant_hp_change(body[i]->combatant_struct, -body[i]->record_hp());
  }
  states(*h).timer = run;
  step_hook(*h, 1.0 / 60);
  EXPECT_EQ(states(*h).state, Value(VEVIZODAZ_REATTACH));
  EXPECT_EQ(VEVIZODAZ_STATE, Value(VEVIZODAZ_REATTACH));
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("enemy", "vevizodaz_speed"), 0);
  ASSERT_EQ(array_length(h->get("segments")), 7);
  EXPECT_NEAR(num(*h, "segment_reattachment_timer"), 4 - 1.0 / 60, 1e-9);
  const double ratio = real(ARENA_RATIO), reach = 0.75 * real(ARENA_WIDTH);
  std::set<long> points;
  for (o_combatant* s : body_of(*h)) {
    EXPECT_EQ(state(*s), VEVIZODAZ_SEGMENT_SPLIT);
    const double a =
        point_direction(0, 0, num(*s, "split_xtarget"), num(*s, "split_ytarget") / ratio);
    EXPECT_NEAR(point_distance(0, 0, num(*s, "split_xtarget"), num(*s, "split_ytarget") / ratio),
                reach, 1e-3);
    points.insert(std::lround(a * 7 / 360) % 7);
    EXPECT_NEAR(std::remainder(a, 360.0 / 7), 0, 1e-3);
  }
  EXPECT_EQ(points.size(), 7u);

  // A head without a body stays in reattach and fights as a plain enemy.
  for (o_combatant* s : body_of(*h)) combatant_hp_change(s->combatant_struct, -s->record_hp());
  step_hook(*h, 10);
  EXPECT_TRUE(array_empty(h->get("segments")));
  EXPECT_EQ(states(*h).state, Value(VEVIZODAZ_REATTACH));
  EXPECT_EQ(h->dash_target, Value(noone));
  EXPECT_DOUBLE_EQ(global_buff_get_stacks("enemy", "vevizodaz_speed"), 0);
}

TEST_F(Vevizodaz, TheHeadsBodyChargesEachDudeOnceBetweenTwoRegrabs) {
  o_combatant* h = battle(2);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 2u);
  const auto stand_on_head = [&](o_combatant* x) {
    x->x = h->x + 10, x->y = h->y;
    x->knock_speed = 0, x->stun_timer = 0, x->z = 0, x->z_speed = 0;
  };
  stand_on_head(d[0]);
  stand_on_head(d[1]);
  d[0]->throw_resistance_realtime = 0;
  d[1]->throw_resistance_realtime = 1;
  const double hp0 = d[0]->record_hp(), hp1 = d[1]->record_hp();
  // Not dashing and not encircling: the body does no harm.
  step_hook(*h, 0.01);
  EXPECT_DOUBLE_EQ(d[0]->record_hp(), hp0);
  vevizodaz_call(*h, "segment_reattach");
  ASSERT_TRUE(instance_exists(h->dash_target));
  step_hook(*h, 0.01);
  EXPECT_LT(d[0]->record_hp(), hp0);
  EXPECT_GT(d[0]->knock_speed, 0);
  EXPECT_DOUBLE_EQ(d[1]->record_hp(), hp1);  // a dude that resists every throw is never hurt
  // Healed and back on the head within the same dash: not hit again.
  combatant_hp_change(d[0]->combatant_struct, hp0);
  const double after_first = d[0]->record_hp();
  ASSERT_GT(after_first, 0);
  stand_on_head(d[0]);
  step_hook(*h, 0.06);
  EXPECT_DOUBLE_EQ(d[0]->record_hp(), after_first);
  // The next re-grab starts a fresh list.
  vevizodaz_call(*h, "segment_reattach");
  step_hook(*h, 0.01);
  EXPECT_LT(d[0]->record_hp(), after_first);
  const std::string board = json_stringify(SCOREBOARD_STATS);
  EXPECT_NE(board.find("vevizodaz_charge"), std::string::npos);
}

TEST_F(Vevizodaz, SegmentsShellWhileTheHeadRegrabsAndShockOnlyWhileAttached) {
  o_combatant* h = battle(3);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  o_combatant* s = body_of(*h)[0];
  const auto shells = [] { return instance_number(o_vevizodaz_mortar_object()); };
  // No head state yet, or the head encircling: the timer stands still.
  for (const Value& head_state : {Value(), Value::int64(VEVIZODAZ_ENCIRCLE)}) {
    VEVIZODAZ_STATE = head_state;
    s->set("mortar_timer", 0.01);
    step_hook(*s, 0.05);
    EXPECT_DOUBLE_EQ(num(*s, "mortar_timer"), 0.01);
    EXPECT_EQ(shells(), 0);
  }
  // In reattach, a split segment fires, carrying its overshoot; it never shocks.
  VEVIZODAZ_STATE = Value::int64(VEVIZODAZ_REATTACH);
  s->set("shock_timer", 0.01);
  step_hook(*s, 0.05);
  EXPECT_NEAR(num(*s, "mortar_timer"), 1.96, 1e-9);
  EXPECT_EQ(shells(), 1);
  EXPECT_DOUBLE_EQ(num(*s, "shock_timer"), 0.01);
  auto* shell = instance_get<o_vevizodaz_mortar>(instance_find(o_vevizodaz_mortar_object(), 0));
  EXPECT_FALSE(static_cast<bool>(shell->finished));
  EXPECT_EQ(shell->caster_instance, s->id.value());
  EXPECT_DOUBLE_EQ(real(shell->damage), 0.5 * s->dps_realtime);
  EXPECT_DOUBLE_EQ(real(shell->z), s->z + s->height + 150);

  // The shock: the two nearest roster dudes that can be hit, wherever they stand.
  s->set("state", Value::int64(VEVIZODAZ_SEGMENT_FOLLOW));
  s->set("following", noone);
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 3u);
  d[0]->x = s->x + 5000, d[0]->y = s->y;
  d[1]->x = s->x + 100, d[1]->y = s->y, d[1]->invisible = true;
  d[2]->x = s->x + 9000, d[2]->y = s->y;
  std::vector<double> before;
  for (o_combatant* x : d) before.push_back(x->record_hp());
  s->set("shock_timer", 0.01);
  VEVIZODAZ_STATE = Value::int64(VEVIZODAZ_ENCIRCLE);
  step_hook(*s, 0.05);
  EXPECT_LT(d[0]->record_hp(), before[0]);
  EXPECT_DOUBLE_EQ(d[1]->record_hp(), before[1]);
  EXPECT_LT(d[2]->record_hp(), before[2]);
  EXPECT_GT(d[0]->knock_speed, 0);
  const std::string board = json_stringify(SCOREBOARD_STATS);
  EXPECT_NE(board.find("vevizodaz_shock"), std::string::npos);
}

TEST_F(Vevizodaz, AShellFliesItsArcExplodesOnceAndReturnsToItsPool) {
  o_combatant* h = battle(3);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  o_combatant* s = body_of(*h)[0];
  const std::vector<o_combatant*> d = dudes();
  // Straight up and down on the spot for a dude under the segment.
  auto* shell = instance_get<o_vevizodaz_mortar>(
      instance_create_pooled(s->x, s->y, o_vevizodaz_mortar_object(), VEVIZODAZ_MORTAR_POOL));
  shell->z = 300;
  shell->fly_towards_target(s->x, s->y);
  EXPECT_DOUBLE_EQ(real(shell->move_speed), 0);
  EXPECT_GE(real(shell->z_speed), 0.17 * real(GRAVITY));
  EXPECT_LE(real(shell->z_speed), 0.23 * real(GRAVITY));
  // Aimed 2000 px away: the ground travel takes the flight time.
  shell->z_speed = 280;
  const double tx = s->x - 2000, ty = s->y;
  shell->fly_towards_target(tx, ty);
  const double t = real(shell->move_speed) > 0 ? 2000 / real(shell->move_speed) : 0;
  const double g = real(GRAVITY), v = real(shell->z_speed);
  EXPECT_NEAR(t, v / g + std::sqrt((300 + v * v / (2 * g)) / (g / 2)), 1e-9);
  EXPECT_NEAR(real(shell->move_direction), 180, 1e-9);
  shell->caster_instance = s->id.value();
  shell->damage = 77;
  // One dude at the landing point, one with its edge inside the blast, one with it outside (the
  // shell comes down within a step's travel of its aim).
  d[0]->x = tx, d[0]->y = ty;
  d[1]->x = tx + 300 + d[1]->radius, d[1]->y = ty;
  d[2]->x = tx - 500 - d[2]->radius, d[2]->y = ty;
  std::vector<double> before;
  for (o_combatant* x : d) before.push_back(x->record_hp());
  const Value id = shell->id.value();
  ASSERT_TRUE(game_run_until(
      [&] {
        return !instance_exists(id) ||
               static_cast<bool>(instance_get<o_vevizodaz_mortar>(id)->finished);
      },
      120));
  EXPECT_NEAR(shell->x, tx, 60);
  EXPECT_LT(d[0]->record_hp(), before[0]);
  EXPECT_LT(d[1]->record_hp(), before[1]);
  EXPECT_DOUBLE_EQ(d[2]->record_hp(), before[2]);
  const std::string board = json_stringify(SCOREBOARD_STATS);
  EXPECT_NE(board.find("vevizodaz_mortar"), std::string::npos);
  // A second burst in the same flight does nothing.
  const double hp0 = d[0]->record_hp();
  shell->burst();
  EXPECT_DOUBLE_EQ(d[0]->record_hp(), hp0);
  // Parked at the end of its frame, then handed out again as it was, spin included.
  game_frames(2);
  EXPECT_FALSE(instance_exists(id) && instance_get(id)->active());
  const Value spin = shell->spin_speed;
  const Value again =
      instance_create_pooled(s->x, s->y, o_vevizodaz_mortar_object(), VEVIZODAZ_MORTAR_POOL);
  EXPECT_EQ(again, id);
  EXPECT_EQ(shell->spin_speed, spin);
  // A shell whose segment is gone explodes without hurting anybody.
  shell->finished = false;
  shell->caster_instance = -12345;
  shell->x = d[0]->x, shell->y = d[0]->y, shell->z = 0, shell->z_speed = -1;
  const double hp1 = d[0]->record_hp();
  shell->burst();
  EXPECT_TRUE(static_cast<bool>(shell->finished));
  EXPECT_DOUBLE_EQ(d[0]->record_hp(), hp1);
}

TEST_F(Vevizodaz, AShellCastsAShadowOfItsRadiusOnTheGroundBelowIt) {
  o_combatant* h = battle(3);
  ASSERT_NE(h, nullptr);
  attacks_idle(*h);
  // A shell fired the game's way, by a split segment.
  o_combatant* s = body_of(*h)[0];
  VEVIZODAZ_STATE = Value::int64(VEVIZODAZ_REATTACH);
  s->set("mortar_timer", 0.01);
  step_hook(*s, 0.05);
  auto* shell = instance_get<o_vevizodaz_mortar>(instance_find(o_vevizodaz_mortar_object(), 0));
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(variable_instance_get(shell->id.value(), "radius"), Value(50));
  // High in the air over the ground point of the view farthest from every fighter, so that no
  // other shadow touches its own; it holds still for the frame drawn.
  screen_.drawing(true);
  game_frames(30);
  double best = -1;
  for (int gx = 1; gx < 8; ++gx) {
    for (int gy = 1; gy < 8; ++gy) {
      const double px = real(VIEW_LEFT) + real(VIEW_W) * gx / 8;
      const double py = real(VIEW_TOP) + real(VIEW_H) * gy / 8;
      double nearest = 1e9;
      with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
        nearest = std::min(nearest, point_distance(px, py, f.x, f.y) - f.radius);
      });
      if (nearest > best) best = nearest, shell->x = px, shell->y = py;
    }
  }
  ASSERT_GT(best, 200);
  shell->z = 300, shell->z_speed = 0, shell->move_speed = 0;
  game_frames(1);
  // Across the surface's row under the shell: twice the radius, in the surface's pixels.
  const auto* layer = instance_get<o_shadows>(instance_find(o_shadows_object(), 0));
  ASSERT_NE(layer, nullptr);
  const double surface = real(layer->shadow_surface);
  const double r = real(APPLICATION_SURFACE_VIEW_RATIO);
  const double cx = (shell->x - real(VIEW_LEFT)) * r, cy = (shell->y - real(VIEW_TOP)) * r;
  const auto shaded = [&](double px) { return surface_getpixel_ext(surface, px, cy) >= 16777216; };
  ASSERT_TRUE(shaded(cx));
  double left = cx, right = cx;
  while (shaded(left - 1)) --left;
  while (shaded(right + 1)) ++right;
  const double across = right - left + 1, wanted = 2 * 50 * r;
  EXPECT_GE(across, 0.85 * wanted);
  EXPECT_LE(across, wanted + 2);
  screen_.drawing(false);
  EXPECT_TRUE(screen_.save("skirmada_vevizodaz", "vevizodaz_shell_shadow.png"));
}

TEST_F(Vevizodaz, FightsItsBossRoundFromTheRoundsOwnMatchupToTheEnd) {
  skirmada::testing::round_one_launch(7);
  zuvov_clear();
  for (int i = 0; i < 6; ++i) dude_generate("basic");
  TIER = 2;
  WEEK = 110;
  boss_fights_refresh();
  matchups_generate_for_week(WEEK);
  ASSERT_GE(array_length(MATCHUPS), 1);
  const Value matchup = MATCHUPS.at(0);
  EXPECT_EQ(matchup["enemies"]["vevizodaz"], Value(1));
  matchup_begin(matchup);
  ASSERT_TRUE(game_run_until([] { return the_head() != nullptr; }, 10));
  EXPECT_EQ(array_length(the_head()->get("segments")), 20);
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  // The dudes (of round 1 against a round 110 boss) are shielded until the body has come round
  // once: re-collected in full, run round the rim and split onto the ring again.
  const Value shield = struct_create({{"id", "test_shield"}, {"invulnerable", true}});
  for (o_combatant* d : dudes()) buff_apply(d->combatant_id, shield);
  // The first re-grab dash and the first shells within the first seconds.
  bool dashed = false;
  game_run_until(
      [&] {
        const o_combatant* h = the_head();
        dashed = dashed || (h && instance_exists(h->dash_target));
        return dashed && instance_number(o_vevizodaz_mortar_object()) > 0;
      },
      60 * 5);
  EXPECT_TRUE(dashed);
  EXPECT_GT(instance_number(o_vevizodaz_mortar_object()), 0);
  int encircle_frames = 0;
  bool split_again = false;
  ASSERT_TRUE(game_run_until(
      [&] {
        if (VEVIZODAZ_STATE == Value(VEVIZODAZ_ENCIRCLE)) {
          if (++encircle_frames == 90) {
            EXPECT_TRUE(screen_.save("skirmada_vevizodaz", "vevizodaz_encircle.png"));
          }
          return false;
        }
        split_again = encircle_frames > 0;
        return split_again;
      },
      60 * 120));
  EXPECT_GE(encircle_frames, 4 * 60 - 1);
  EXPECT_LE(encircle_frames, 6 * 60 + 1);
  const o_combatant* head = the_head();
  ASSERT_NE(head, nullptr);
  for (o_combatant* s : body_of(*head)) EXPECT_EQ(state(*s), VEVIZODAZ_SEGMENT_SPLIT);
  game_frames(20);
  EXPECT_TRUE(screen_.save("skirmada_vevizodaz", "vevizodaz_split.png"));
  for (o_combatant* d : dudes()) buff_remove_all_with_id(d->combatant_id, "test_shield");
  const bool ended = game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 300);
  EXPECT_TRUE(ended);
  const std::string board = json_stringify(SCOREBOARD_STATS);
  EXPECT_NE(board.find("vevizodaz_mortar"), std::string::npos);
}

}  // namespace
