// The Vozezer from the real start-up: its type and scoreboard sources, its set-up, its
// hit-point hooks (the waves at half health and the cancelled first death), the dormant wait
// and the emergence, the wave state's end, the transition's steps and zooms, and its attacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/guard.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/the_vozezer.h"
#include "src/battle/bosses/vozezer_effects.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_teleport_ghost.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"
#include "tests/core/log/debug_capture.h"
#include "tests/support/read_guard.h"

using namespace engine;
using namespace skirmada;

namespace {

o_combatant* the_vozezer() {
  o_combatant* found = nullptr;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (e.type == Value("vozezer")) found = &e;
  });
  return found;
}

std::vector<o_combatant*> dudes() {
  std::vector<o_combatant*> out;
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) { out.push_back(&d); });
  return out;
}

StateManager& states(const o_combatant& v) { return *struct_cast<StateManager>(v.get("states")); }
StateManager& steps(const o_combatant& v) {
  return *struct_cast<StateManager>(v.get("transition_states"));
}

// The ground distance of a point from the arena centre, the vertical squash undone.
double ground_distance(double x, double y) {
  const double dx = x - real(ARENA_CENTER_X), dy = (y - real(ARENA_CENTER_Y)) / real(ARENA_RATIO);
  return std::sqrt(dx * dx + dy * dy);
}

void set_hp_fraction(o_combatant& v, double f) {
  Combatant* r = v.record();
  r->hp = f * real(r->stats["hpmax"]);
  r->hp_percent = f;
}

// Keeps every ability quiet, so that a test sets off the one it watches.
void abilities_idle(o_combatant& v) {
  for (const char* c :
       {"nova_cooldown_timer", "lightning_cooldown", "shockwave_cooldown", "teleport_cooldown"}) {
    v.set(c, 1000);
  }
}

class TheVozezer : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }

  // The real start-up, `count` roster dudes and the Vozezer alone, into combat.
  static o_combatant* battle(int count, double seed = 5) {
    skirmada::testing::round_one_launch(seed);
    zuvov_clear();
    for (int i = 0; i < count; ++i) dude_generate("basic");
    animals_clear();
    animal_generate("vozezer");
    room_goto(room_battle());
    EXPECT_TRUE(game_run_until([] { return the_vozezer() != nullptr; }, 10));
    EXPECT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
    return the_vozezer();
  }

  // Runs the step hook once with that many seconds on the slowed clock.
  static void hook_step(o_combatant& v, double seconds) {
    SLOMO_SECONDS = seconds;
    SPD = 1;
    v.on_step();
  }
};

TEST_F(TheVozezer, IsRegisteredWithItsStatsHooksAndThreeScoreboardSources) {
  skirmada::testing::round_one_launch(1);
  const Value type = animal_type_get("vozezer");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(loctext("enemy_vozezer_name"), "The Vozezer");
  EXPECT_EQ(type["radius"], Value(40));
  EXPECT_EQ(type["starting_week"], Value(100));
  EXPECT_EQ(type["get_thrown_sound"], Value("sfx_animal_vozezer_thrown"));
  for (const auto& [stat, value] : std::vector<std::pair<const char*, double>>{
           {"hpmax", 6000}, {"dps", 30}, {"attack_speed", 0.65}, {"cleave", 5}}) {
    EXPECT_EQ(type["stats"][stat], Value(value)) << stat;
  }
  for (const char* hook : {"on_setup", "on_step", "on_take_damage", "on_death", "on_cleanup"}) {
    EXPECT_FALSE(type[hook].is_undefined()) << hook;
  }
  struct Case {
    const Value* global;
    const char *id, *key, *english;
  };
  const Case cases[] = {
      {&VOZEZER_LIGHTNING_SCOREBOARD_SOURCE, "vozezer_lightning", "vozezer_sb_lightning",
       "Infinite Lightning"},
      {&VOZEZER_NOVA_SCOREBOARD_SOURCE, "vozezer_nova", "vozezer_sb_nova", "Godly Nova"},
      {&VOZEZER_WAVE_SCOREBOARD_SOURCE, "vozezer_wave", "vozezer_sb_wave", "Cosmic Wave"},
  };
  std::set<double> icons;
  for (const Case& c : cases) {
    ASSERT_TRUE(c.global->is_struct_value()) << c.id;
    EXPECT_EQ((*c.global)["id"], Value(c.id));
    EXPECT_EQ((*c.global)["name"], Value(c.key));
    EXPECT_EQ(loctext(c.key), c.english);
    icons.insert(real((*c.global)["icon"]));
  }
  EXPECT_EQ(icons.size(), 3u);
  EXPECT_TRUE(VOZEZER_STATE.is_undefined());
}

TEST_F(TheVozezer, SetUpStandsDormantAtTheCentreWithItsBuffCooldownsAndWaves) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(v->x, real(ARENA_CENTER_X), 1e-9);
  EXPECT_EQ(states(*v).state, Value(0));
  EXPECT_EQ(VOZEZER_STATE, Value(0));
  EXPECT_FALSE(v->can_flash_from_damage);
  EXPECT_EQ(entity_get_buff_stacks(v->combatant_id, "vozezer_tough"), Value(1));
  EXPECT_EQ(json_stringify(states(*v).maxtimes), "[-1,2,-1,-1,-1,-1,-1]");
  EXPECT_EQ(json_stringify(steps(*v).maxtimes), "[1.5,1.25,1.5,1,2,2,-1]");
  for (const auto& [name, high] : std::vector<std::pair<const char*, double>>{
           {"lightning_cooldown", 0.15}, {"shockwave_cooldown", 2}, {"teleport_cooldown", 6}}) {
    EXPECT_GE(real(v->get(name)), 0) << name;
    EXPECT_LT(real(v->get(name)), high) << name;
  }
  EXPECT_EQ(v->get("nova_cooldown_timer"), Value(0));
  const std::vector<std::pair<std::string, double>> p1 = {
      {"toddler", 500}, {"gorilla_diamondback", 15}, {"mega_croc", 30}, {"rhino", 10}};
  const std::vector<std::pair<std::string, double>> p2 = {
      {"giga_wasp", 10}, {"hippo", 25}, {"zombie_bear", 20}, {"mammoth", 5}};
  for (const auto& [list, expected] :
       {std::pair{"p1_waves_to_summon", p1}, std::pair{"p2_waves_to_summon", p2}}) {
    const Value waves = v->get(list);
    ASSERT_EQ(array_length(waves), 4) << list;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(waves[i]["enemy_type"], Value(expected[i].first)) << list << i;
      EXPECT_EQ(waves[i]["quantity"], Value(expected[i].second)) << list << i;
    }
  }
}

TEST_F(TheVozezer, ItsWavesTypesHaveTheirTraitCallbacksFromTheSetUpOn) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  // No enemy of these types is in the battle: only the waves' records put them on the bus.
  const Value names = struct_get_names(GAMEPLAY_CALLBACKS);
  std::string events;
  for (int i = 0; i < array_length(names); ++i) events += engine::string(names[i]) + " ";
  for (const char* type : {"mega_croc", "rhino", "hippo", "mammoth"}) {
    EXPECT_NE(events.find(std::string("_") + type), std::string::npos) << type << ": " << events;
  }
}

TEST_F(TheVozezer, DamageSummonsAWaveOnlyInAFightStateAtHalfHealthWithWavesLeft) {
  struct Case {
    int state;
    double fraction;
    bool empty_list;
    bool summons;
  };
  const Case cases[] = {
      {0, 0.4, false, false}, {1, 0.4, false, false}, {2, 0.51, false, false},
      {2, 0.5, false, true},  {5, 0.4, true, false},  {3, 0.1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 100 + c.fraction);
    o_combatant* v = battle(2);
    ASSERT_NE(v, nullptr);
    abilities_idle(*v);
    states(*v).advance(c.state);
    if (c.empty_list) {
      array_resize(v->get("p1_waves_to_summon"), 0);
      array_resize(v->get("p2_waves_to_summon"), 0);
    }
    set_hp_fraction(*v, c.fraction);
    v->on_take_damage();
    EXPECT_EQ(states(*v).state, Value(c.summons ? c.state + 1 : c.state));
    EXPECT_EQ(array_length(v->get("wave_enemy_ids")), c.summons ? 500 : 0);
    EXPECT_EQ(entity_has_buff(v->combatant_id, "vozezer_invulnerable"), c.summons);
    if (c.summons) {
      EXPECT_NEAR(real(v->record()->hp_percent), c.fraction + 0.2, 1e-9);
      EXPECT_EQ(array_length(v->get("p1_waves_to_summon")), 3);
      EXPECT_TRUE(v->invulnerable);
      EXPECT_NE(ds_list_find_index(LIVING_ENEMY_INSTANCES, v->id.value()), -1);
    }
  }
}

TEST_F(TheVozezer, AWaveLandsOnItsRingAndMovesTheLivingDudesOutBeyondIt) {
  o_combatant* v = battle(3);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 3u);
  d[2]->record()->hp = 0;  // down: left where it lies
  const double down_x = d[2]->x, down_y = d[2]->y;
  states(*v).advance(2);
  set_hp_fraction(*v, 0.3);
  v->on_take_damage();
  const Value ids = v->get("wave_enemy_ids");
  ASSERT_EQ(array_length(ids), 500);
  const double w = real(ARENA_WIDTH);
  double nearest = 1e9, farthest = 0;
  std::set<std::string> distinct;
  for (int i = 0; i < 500; ++i) {
    distinct.insert(engine::string(ids[i]));
    const o_combatant* e = combatant_instance(combatant_get_instance(ids[i]));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, Value("toddler"));
    EXPECT_DOUBLE_EQ(e->flash, 1.5);
    const double r = ground_distance(e->x, e->y);
    nearest = std::min(nearest, r);
    farthest = std::max(farthest, r);
  }
  EXPECT_EQ(distinct.size(), 500u);
  EXPECT_GE(nearest, 0.24 * w - 1e-6);
  EXPECT_LE(farthest, 0.36 * w + 1e-6);
  EXPECT_GT(farthest - nearest, 0.05 * w);  // varied, not all on one circle
  int zaps = 0;
  with<eff_vozezer_zap>(eff_vozezer_zap_object(), [&](eff_vozezer_zap& z) {
    if (z.instance_target == v->id.value()) ++zaps;
  });
  EXPECT_EQ(zaps, 500);
  for (int i = 0; i < 2; ++i) {
    const double r = ground_distance(d[i]->x, d[i]->y);
    EXPECT_GE(r, 0.51 * w - 1e-6) << i;
    EXPECT_LE(r, 0.69 * w + 1e-6) << i;
    EXPECT_DOUBLE_EQ(d[i]->flash, 1.5);
  }
  EXPECT_DOUBLE_EQ(d[2]->x, down_x);
  EXPECT_DOUBLE_EQ(d[2]->y, down_y);
}

TEST_F(TheVozezer, TheWaveStateEndsTheStepItsEnemiesAreAllDown) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  states(*v).advance(5);
  set_hp_fraction(*v, 0.45);
  v->on_take_damage();
  ASSERT_EQ(states(*v).state, Value(6));
  game_frames(1);
  EXPECT_EQ(instance_number(eff_vozezer_weak_invuln_object()), 1);
  const Value ids = v->get("wave_enemy_ids");
  ASSERT_EQ(array_length(ids), 10);
  // One left standing holds the wave.
  for (int i = 1; i < 10; ++i) animal_get(ids[i]).set("hp", 0);
  hook_step(*v, 1.0 / 60);
  EXPECT_EQ(states(*v).state, Value(6));
  EXPECT_EQ(array_length(ids), 1);
  animal_get(ids[0]).set("hp", 0);
  hook_step(*v, 1.0 / 60);
  EXPECT_EQ(states(*v).state, Value(5));
  EXPECT_EQ(VOZEZER_STATE, Value(5));
  EXPECT_FALSE(entity_has_buff(v->combatant_id, "vozezer_invulnerable"));
  game_frames(1);
  EXPECT_EQ(instance_number(eff_vozezer_weak_invuln_object()), 0);
}

TEST_F(TheVozezer, AFirstPhaseDeathRevivesIntoTheTransitionAndAFinalOneTakesEveryEnemy) {
  for (int state : {0, 2, 3}) {
    SCOPED_TRACE(state);
    o_combatant* v = battle(1);
    ASSERT_NE(v, nullptr);
    abilities_idle(*v);
    states(*v).advance(state);
    buff_remove_all_with_id(v->combatant_id, "vozezer_tough");
    v->x += 500;
    v->knock_speed = 900;
    set_hp_fraction(*v, 0);
    v->on_death();
    EXPECT_EQ(states(*v).state, Value(4));
    EXPECT_DOUBLE_EQ(real(v->record()->hp_percent), 1);
    EXPECT_NEAR(v->x, real(ARENA_CENTER_X), 1e-9);
    EXPECT_DOUBLE_EQ(v->knock_speed, 0);
    EXPECT_TRUE(entity_has_buff(v->combatant_id, "vozezer_tough"));
    EXPECT_TRUE(tl_exists("combat_hotbar"));
  }
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  for (int i = 0; i < 3; ++i) animal_generate("toddler");
  ASSERT_EQ(struct_names_count(ANIMALS), 4);
  states(*v).advance(4);
  set_hp_fraction(*v, 0);
  v->on_death();
  EXPECT_EQ(struct_names_count(ANIMALS), 1);
  EXPECT_TRUE(struct_exists(ANIMALS, engine::string(v->combatant_id)));
  EXPECT_EQ(states(*v).state, Value(4));
}

TEST_F(TheVozezer, PummellingAddsUpToTheEmergenceWhileTheBattleSlows) {
  o_combatant* v = battle(2);
  ASSERT_NE(v, nullptr);
  std::vector<o_combatant*> d = dudes();
  d[1]->record()->hp = 0;
  d[1]->x = v->x - 20000;
  const double edge = v->radius + d[0]->radius;
  auto place = [&](double gap) {
    d[0]->x = v->x + edge + gap;
    d[0]->y = v->y;
  };
  GAME_SPEED_OVERRIDE = undefined;
  place(400);
  hook_step(*v, 0.01);
  EXPECT_NEAR(real(GAME_SPEED_OVERRIDE), 0.5, 1e-6);
  place(50);
  for (int i = 0; i < 20; ++i) hook_step(*v, 0.01);  // 0.2 s close
  place(2000);
  hook_step(*v, 0.01);
  EXPECT_NEAR(real(GAME_SPEED_OVERRIDE), 0.1, 1e-6);  // kept from the closest step
  EXPECT_EQ(states(*v).state, Value(0));
  place(50);
  for (int i = 0; i < 19; ++i) hook_step(*v, 0.01);
  EXPECT_EQ(states(*v).state, Value(0));
  d[0]->z_speed = 0;
  hook_step(*v, 0.01);  // 0.4 s in all
  EXPECT_EQ(states(*v).state, Value(1));
  EXPECT_TRUE(GAME_SPEED_OVERRIDE.is_undefined());
  EXPECT_DOUBLE_EQ(v->radius, 280);
  EXPECT_EQ(v->sprite, vozezer_emerged_sprite());
  EXPECT_GT(d[0]->z_speed, 0);  // thrown
  EXPECT_LE(d[1]->z_speed, 0);  // down: not thrown
}

// Killed from range while the dudes hold it close: the slow-down and the ramp music of the
// dormant form end with it, as they do when it emerges.
TEST_F(TheVozezer, ADormantFormKilledBeforeItEmergesLeavesTheFightAtFullSpeed) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  o_combatant* d = dudes().at(0);
  auto hold = [&] {
    d->stun_timer = 1000;
    d->x = v->x + v->radius + d->radius + 300;
    d->y = v->y;
  };
  hold();
  ASSERT_TRUE(game_run_until(
      [&] {
        hold();
        return GAME_SPEED_OVERRIDE.is_numeric();
      },
      60));
  game_frames(2);
  EXPECT_NEAR(real(GAME_SPEED_OVERRIDE), 300.0 / 800, 1e-6);
  ASSERT_TRUE(sonavel_sound_is_playing("mus_vozezer_chant_ramp"));
  take_damage(v->id.value(), d->id.value(), 1e9);
  ASSERT_TRUE(game_run_until(
      [&] {
        hold();
        return states(*v).state == Value(4);
      },
      600));
  // The slow-down ends with the dormant form; the chant's ramp is not cut off by the death.
  EXPECT_TRUE(GAME_SPEED_OVERRIDE.is_undefined());
  EXPECT_TRUE(sonavel_sound_is_playing("mus_vozezer_chant_ramp"));
  ASSERT_TRUE(game_run_until(
      [&] {
        hold();
        return states(*v).state == Value(5);
      },
      60 * 60));
  EXPECT_TRUE(GAME_SPEED_OVERRIDE.is_undefined());
}

TEST_F(TheVozezer, ATransitionFromTheDormantFormZoomsStepByStepIntoTheCosmicForm) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  dudes()[0]->x = v->x - 30000;
  states(*v).advance(4);
  auto zoom = [] {
    Value z;
    with<o_gameplay_camera>(o_gameplay_camera_object(),
                            [&](o_gameplay_camera& c) { z = c.zoom_forced; });
    return z;
  };
  struct Step {
    double seconds;
    int step;
    double zoom;
  };
  // Into each step and a little way through it.
  const Step table[] = {{0.1, 0, 0.8}, {1.4, 1, 1.4}, {1.25, 2, 1.8},
                        {1.5, 3, 2.4}, {1.0, 4, 2.4}, {2.0, 5, 2.8}};
  // The first step of each transition step is told on the console, once.
  skirmada::testing::DebugCapture capture;
  for (const Step& s : table) {
    hook_step(*v, s.seconds);
    EXPECT_EQ(steps(*v).state, Value(s.step)) << s.step;
    EXPECT_NEAR(real(zoom()), s.zoom, 1e-9) << s.step;
    if (s.step == 1) {
      EXPECT_TRUE(v->get("ground_crack_sprite_id").is_numeric());
    }
    if (s.step < 5) {
      EXPECT_NE(v->sprite, vozezer_cosmic_sprite()) << s.step;
    }
  }
  EXPECT_EQ(v->sprite, vozezer_cosmic_sprite());
  EXPECT_DOUBLE_EQ(v->radius, 1300);
  EXPECT_TRUE(v->get("ground_crack_sprite_id").is_undefined());
  EXPECT_TRUE(entity_has_buff(v->combatant_id, "vozezer_cosmic"));
  hook_step(*v, 2.0);
  EXPECT_EQ(steps(*v).state, Value(6));
  EXPECT_EQ(states(*v).state, Value(5));
  std::vector<std::string> expected;
  for (int step = 1; step <= 6; ++step) {
    expected.push_back("Transition state changed. State: " + std::to_string(step) + " ");
  }
  EXPECT_EQ(skirmada::testing::echo_messages_starting(capture.lines, "Transition state"), expected);
  EXPECT_EQ(VOZEZER_STATE, Value(5));
  // The cosmic phase opens with a full heal.
  set_hp_fraction(*v, 0.7);
  hook_step(*v, 1.0 / 60);
  EXPECT_DOUBLE_EQ(real(v->record()->hp_percent), 1);
  set_hp_fraction(*v, 0.7);
  hook_step(*v, 1.0 / 60);
  EXPECT_LT(real(v->record()->hp_percent), 0.75);
}

TEST_F(TheVozezer, LightningStrikesEachRosterDudeAtMostOncePerCast) {
  struct Case {
    int state;
    int struck;
  };
  for (const Case& c : {Case{3, 8}, Case{5, 16}}) {
    SCOPED_TRACE(c.state);
    o_combatant* v = battle(20);
    ASSERT_NE(v, nullptr);
    abilities_idle(*v);
    states(*v).advance(c.state);
    v->set("lightning_cooldown", 0.001);
    std::map<double, int> hits;
    hook_step(*v, 1.0 / 60);
    with<eff_vozezer_zap>(eff_vozezer_zap_object(), [&](eff_vozezer_zap& z) {
      if (z.instance_source == v->id.value()) ++hits[real(z.instance_target)];
    });
    EXPECT_EQ(static_cast<int>(hits.size()), c.struck);
    for (const auto& [target, n] : hits) EXPECT_EQ(n, 1) << target;
    EXPECT_GT(real(v->get("lightning_cooldown")), 0);
  }
}

TEST_F(TheVozezer, TeleportsLandOnTheFormsRingAndOnlyTheEmergedFormLeavesAGhost) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  v->sprite = vozezer_emerged_sprite();
  states(*v).advance(2);
  v->set("fight_entry_greeted", 2);
  const double w = real(ARENA_WIDTH);
  for (int i = 0; i < 6; ++i) {
    v->set("teleport_cooldown", 0.001);
    const double ghosts = instance_number(eff_teleport_ghost_object());
    hook_step(*v, 1.0 / 60);
    EXPECT_EQ(instance_number(eff_teleport_ghost_object()), ghosts + 1) << i;
    EXPECT_NEAR(ground_distance(v->x, v->y), 0.35 * w, 1e-3) << i;
    EXPECT_TRUE(v->get("teleport_cooldown") == Value(1) || v->get("teleport_cooldown") == Value(6));
    EXPECT_DOUBLE_EQ(real(v->get("bias_instance_timer")), 0.5);
  }
  v->sprite = vozezer_cosmic_sprite();
  v->set("teleport_cooldown", 0.001);
  const double ghosts = instance_number(eff_teleport_ghost_object());
  hook_step(*v, 1.0 / 60);
  EXPECT_EQ(instance_number(eff_teleport_ghost_object()), ghosts);
  EXPECT_NEAR(ground_distance(v->x, v->y), 0.6 * w, 1e-3);
}

TEST_F(TheVozezer, ANovaFiresOnTheFirstFightStepAndAnOverlongFrameFiresItTwice) {
  o_combatant* v = battle(2);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  v->set("nova_cooldown_timer", 0);
  states(*v).advance(2);
  const std::vector<o_combatant*> d = dudes();
  const double before = d[0]->record_hp();
  hook_step(*v, 5);  // more than the 4 s interval
  EXPECT_NEAR(real(v->get("nova_cooldown_timer")), -1, 1e-9);
  EXPECT_LT(d[0]->record_hp(), before);
  EXPECT_GT(d[0]->z_speed, 0);
  EXPECT_EQ(instance_number(eff_vozezer_weak_aura_object()), 1);
  hook_step(*v, 0.001);
  EXPECT_NEAR(real(v->get("nova_cooldown_timer")), 2.999, 1e-9);
  EXPECT_EQ(instance_number(eff_vozezer_weak_aura_object()), 2);
}

// At 60 frames a second a countdown run down by whole frames reaches 0 only within the
// tolerance: the emergence's pushback rings come on the 12th frame after each other, the camera's
// lean after a teleport lasts its 30 frames and no 31st, and the nova's 4 seconds are 240 frames.
TEST_F(TheVozezer, ItsCountdownsRunOutOnTheFrameTheyReachZero) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  // The frames of the hook on which another instance of the object appears.
  const auto frames_adding = [&](const Value& object, int frames) {
    std::vector<int> added;
    for (int frame = 1; frame <= frames; ++frame) {
      const double before = instance_number(object);
      hook_step(*v, 1.0 / 60);
      if (instance_number(object) > before) added.push_back(frame);
    }
    return added;
  };
  states(*v).advance(1);  // emerging
  v->set("transition_wave_cooldown", 0);
  EXPECT_EQ(frames_adding(eff_vozezer_push_object(), 25), (std::vector<int>{1, 12, 24}));

  v->set("bias_instance_timer", 0.5);
  for (int frame = 1; frame <= 30; ++frame) hook_step(*v, 1.0 / 60);
  const double left = real(v->get("bias_instance_timer"));
  EXPECT_NEAR(left, 0, 1e-9);
  hook_step(*v, 1.0 / 60);
  EXPECT_EQ(real(v->get("bias_instance_timer")), left);

  states(*v).advance(2);  // the first phase
  v->set("nova_cooldown_timer", 0);
  EXPECT_EQ(frames_adding(eff_vozezer_weak_aura_object(), 481), (std::vector<int>{1, 240, 480}));
}

// A swing of a quarter of a second run down by whole frames reaches 0 only within the tolerance:
// the floating body shows its swing frame for 15 frames, and not a 16th.
TEST_F(TheVozezer, ItsSwingPoseEndsOnTheFrameItsTimerReachesZero) {
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  states(*v).advance(2);  // the first phase
  v->swing_timer = 0.25;
  int posed = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    hook_step(*v, 1.0 / 60);
    posed += v->subimage == 2;
    // The draw event's run-down of the swing.
    v->swing_timer = std::max(0.0, v->swing_timer - 1.0 / 60);
  }
  EXPECT_EQ(posed, 15);
}

// A dude left within the tolerance of 0 hit points has none: until his own step knocks him out,
// the nova does not throw him, the lightning does not strike him, a wave does not move him out,
// the emergence's push and throw leave him where he lies.
TEST_F(TheVozezer, ADudeWithinTheToleranceOfNoHitPointsIsLeftAlone) {
  o_combatant* v = nullptr;
  o_combatant *spent = nullptr, *up = nullptr;
  const auto fight = [&] {
    v = battle(2);
    ASSERT_NE(v, nullptr);
    abilities_idle(*v);
    const std::vector<o_combatant*> d = dudes();
    ASSERT_EQ(d.size(), 2u);
    spent = d[0], up = d[1];
    combatant_hp_set(spent->combatant_struct, 0.000004);
  };
  const auto beside = [&](o_combatant& x, double dx) {
    x.x = v->x + v->radius + x.radius + dx, x.y = v->y, x.z = 0, x.z_speed = 0;
  };
  // The emergence throws the dudes it finds up, and its push moves only them.
  fight();
  beside(*spent, 50), beside(*up, 50);
  v->set("p0_get_pummeled_timer", 0.39);
  hook_step(*v, 0.02);
  ASSERT_EQ(states(*v).state, Value(1));
  EXPECT_EQ(spent->z_speed, 0);
  EXPECT_GT(up->z_speed, 0);
  beside(*spent, 50), beside(*up, 100);
  const double sx = spent->x, ux = up->x;
  hook_step(*v, 1.0 / 60);
  EXPECT_EQ(spent->x, sx);
  EXPECT_NE(up->x, ux);
  // The nova throws the dudes up.
  states(*v).advance(2);
  beside(*spent, 50), beside(*up, 50);
  v->set("nova_cooldown_timer", 0);
  hook_step(*v, 1.0 / 60);
  EXPECT_EQ(spent->z_speed, 0);
  EXPECT_GT(up->z_speed, 0);
  // A wave moves the dudes up out beyond it.
  fight();
  states(*v).advance(2);
  beside(*spent, 50), beside(*up, 50);
  const double wx = spent->x, wy = spent->y;
  set_hp_fraction(*v, 0.3);
  v->on_take_damage();
  EXPECT_EQ(spent->x, wx);
  EXPECT_EQ(spent->y, wy);
  EXPECT_GE(ground_distance(up->x, up->y), 0.51 * real(ARENA_WIDTH) - 1e-6);
  // The lightning strikes only the dudes up.
  fight();
  states(*v).advance(3);
  v->set("lightning_cooldown", 0.001);
  std::map<double, int> struck;
  hook_step(*v, 1.0 / 60);
  with<eff_vozezer_zap>(eff_vozezer_zap_object(), [&](eff_vozezer_zap& z) {
    if (z.instance_source == v->id.value()) ++struck[real(z.instance_target)];
  });
  EXPECT_EQ(struck.count(real(spent->id.value())), 0u);
  EXPECT_EQ(struck.count(real(up->id.value())), 1u);
}

TEST_F(TheVozezer, EachEntryIntoAFightStateIsGreetedOnceFromAFieldItHasFromItsSetUp) {
  const skirmada::testing::ReadGuard guard;
  o_combatant* v = battle(1);
  ASSERT_NE(v, nullptr);
  abilities_idle(*v);
  // The emergence times out into the first fight state on the step that greets it.
  states(*v).advance(1);
  set_hp_fraction(*v, 0.6);
  hook_step(*v, 2.5);
  ASSERT_EQ(states(*v).state, Value(2));
  EXPECT_DOUBLE_EQ(real(v->record()->hp_percent), 1);
  // Later steps of the same stay are not greeted again.
  set_hp_fraction(*v, 0.6);
  hook_step(*v, 0.01);
  EXPECT_DOUBLE_EQ(real(v->record()->hp_percent), 0.6);
  // Every field the Vozezer's hooks read is one it has.
  for (const GuardReport& r : guard_reports()) {
    EXPECT_FALSE(r.kind == GuardKind::missing_field && r.subject == "o_enemy")
        << "read of a field it lacks: " << r.detail << "\n"
        << r.stack;
  }
}

}  // namespace
