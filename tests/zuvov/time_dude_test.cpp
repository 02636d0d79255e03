// The Time dude and his anomalies through the real start-up: his registration, the anomalies on
// the dudes of his roster neighbours with the cards' markers, the banking of their hosts' hits,
// the orbit, the detonation onto the nearest enemies, the pop and zap effects, and a seeded
// battle that repeats by seed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/draw_electricity.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/items/consumables/dude_revive.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_time_anomaly.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/time_dude.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class TimeAnomalies : public skirmada::testing::TrooperBattle {
 protected:
  static o_dude& as_dude(o_combatant& f) { return *instance_get<o_dude>(f.id.value()); }
  static std::vector<o_time_anomaly*> anomalies_on(o_combatant& f) {
    std::vector<o_time_anomaly*> out;
    const Value list = as_dude(f).time_anomalies;
    for (double i = 0; i < ds_list_size(list); ++i) {
      out.push_back(instance_get<o_time_anomaly>(ds_list_find_value(list, i)));
    }
    return out;
  }
  static void step(o_combatant& f) {
    with(f.id.value(), [&] { f.on_step(); });
  }
  // An anomaly from the Time dude on the host, with a bank.
  static o_time_anomaly& attach(o_combatant& time, o_combatant& host, double bank) {
    time.set("anomaly_dude_types", array_of({host.type}));
    for (o_time_anomaly* a : anomalies_on(host)) instance_destroy(a->id.value());
    with(time.id.value(), [] { time_dude_create_anomaly(1); });
    EXPECT_FALSE(anomalies_on(host).empty()) << "the host must be the only dude of his type";
    o_time_anomaly& a = *anomalies_on(host).back();
    a.stored_damage = bank;
    return a;
  }
  static int count_of(const Value& object) {
    int n = 0;
    with<Instance>(object, [&](Instance&) { ++n; });
    return n;
  }
};

TEST_F(TimeAnomalies, TheTypeIsRegisteredWithItsSourceAndText) {
  start({"basic"}, {}, 1);
  const Value t = dude_type_get("time");
  ASSERT_TRUE(t.is_struct_value());
  EXPECT_EQ(t["color"], Value(0x13C9F7));
  EXPECT_EQ(t["best_run_required"], Value(60));
  EXPECT_EQ(t["positional"], Value(true));
  EXPECT_EQ(t["roles"].at(0), Value("aoe"));
  for (const auto& [stat, value] : std::vector<std::pair<const char*, double>>{
           {"hpmax", 1.3}, {"attack_speed", 1}, {"dps", 1}, {"speed", 1}, {"deflection", 0.1}}) {
    EXPECT_NEAR(real(t["stats"][stat]), value, 1e-9) << stat;
  }
  const Value vars = t["synergies"].at(0)["variables"];
  EXPECT_EQ(vars["damage"], Value(0.2));
  EXPECT_EQ(vars["cooldown"], Value(4));
  EXPECT_EQ(vars["duration"], Value(3));
  EXPECT_EQ(vars["num_anomalies"], Value(2));
  EXPECT_EQ(vars["anomaly_radius"], Value(600));
  EXPECT_TRUE(t["synergies"].at(0)["stat_push"].is_method());
  EXPECT_EQ(loctext(engine::string(t["synergies"].at(0)["description"])),
            "Every {variables|cooldown} seconds, he attaches {variables|num_anomalies} "
            "[c:g]Time Anomalies[/c] to the Zarav next to him on the [c:g]Roster[/c]. The "
            "[c:g]Time Anomalies[/c] detonate after {variables|duration} seconds.");
  EXPECT_EQ(loctext("time_dude_anomaly_target"), "Time Anomaly Target");
  EXPECT_EQ(TIME_ANOMALY_SCOREBOARD_SOURCE["id"], Value("time_anomaly"));
  EXPECT_EQ(loctext(engine::string(TIME_ANOMALY_SCOREBOARD_SOURCE["name"])), "Time Anomaly");
}

// Roster [basic, time, cyborg]: his targets are both neighbours; two anomalies an activation,
// each on one of the three dudes, repeats allowed; the cards carry the marker, basic's pointing
// back and cyborg's forward.
TEST_F(TimeAnomalies, EachActivationAttachesToTheNeighboursDudes) {
  start({"basic", "basic", "time", "cyborg"}, {}, 2);
  park_enemies();
  o_combatant& time = fighter("time");
  EXPECT_EQ(array_length(time.get("anomaly_dude_types")), 2);
  EXPECT_EQ(time.get("anomaly_dude_types").at(0), Value("basic"));
  EXPECT_EQ(time.get("anomaly_dude_types").at(1), Value("cyborg"));
  EXPECT_EQ(time.get("num_anomalies"), Value(2));
  EXPECT_EQ(time.get("anomaly_cooldown"), Value(4));
  EXPECT_EQ(time.get("anomaly_duration"), Value(3));
  const double stamp = real(time.get("anomaly_timestamp"));
  EXPECT_GE(stamp, -4);
  EXPECT_LT(stamp, -3.8);
  std::vector<o_combatant*> hosts = {&fighter("basic", 0), &fighter("basic", 1),
                                     &fighter("cyborg")};
  std::vector<double> got(3, 0);
  const int rounds = 600;
  for (int k = 0; k < rounds; ++k) {
    MATCH_TIMER_SLOMO = 4.0 * (k + 1);
    step(time);
    EXPECT_EQ(real(time.get("anomaly_timestamp")), 4.0 * (k + 1));
    double total = 0;
    for (size_t i = 0; i < hosts.size(); ++i) {
      const double n = static_cast<double>(anomalies_on(*hosts[i]).size());
      got[i] += n;
      total += n;
      for (o_time_anomaly* a : anomalies_on(*hosts[i])) {
        EXPECT_EQ(a->caster, time.id.value());
        EXPECT_EQ(a->target_instance, hosts[i]->id.value());
        EXPECT_EQ(a->target_combatant_id, hosts[i]->combatant_id);
        EXPECT_EQ(a->duration, 3);
        instance_destroy(a->id.value());
      }
    }
    ASSERT_EQ(total, 2);
  }
  for (double g : got) EXPECT_NEAR(g / (2 * rounds), 1.0 / 3, 0.04);
  // No activation before the cooldown has passed again.
  MATCH_TIMER_SLOMO = 4.0 * rounds + 3.9;
  step(time);
  for (o_combatant* h : hosts) EXPECT_TRUE(anomalies_on(*h).empty());
  zuvov_recalculate_stats();
  const Value back = DUDE_TYPE_BONUSES["basic"], forward = DUDE_TYPE_BONUSES["cyborg"];
  ASSERT_TRUE(back.is_array());
  ASSERT_TRUE(forward.is_array());
  EXPECT_EQ(back.at(0)["text"], Value("Time Anomaly Target"));
  EXPECT_EQ(back.at(0)["direction"], Value(-1));
  EXPECT_EQ(forward.at(0)["direction"], Value(1));
}

// Roster [time, cyborg]: only the cyborg is a target; with no living target nothing is made, yet
// the cooldown starts again.
TEST_F(TimeAnomalies, OnlyTheExistingNeighbourIsTargeted) {
  start({"time", "cyborg"}, {}, 2);
  park_enemies();
  o_combatant& time = fighter("time");
  ASSERT_EQ(array_length(time.get("anomaly_dude_types")), 1);
  EXPECT_EQ(time.get("anomaly_dude_types").at(0), Value("cyborg"));
  MATCH_TIMER_SLOMO = 10;
  step(time);
  EXPECT_EQ(anomalies_on(fighter("cyborg")).size(), 2u);
  EXPECT_TRUE(anomalies_on(time).empty());
  set_hp(fighter("cyborg"), 0);
  const int before = count_of(o_time_anomaly_object());
  MATCH_TIMER_SLOMO = 20;
  step(time);
  EXPECT_EQ(count_of(o_time_anomaly_object()), before);
  EXPECT_EQ(time.get("anomaly_timestamp"), Value(20));
  zuvov_recalculate_stats();
  EXPECT_TRUE(DUDE_TYPE_BONUSES["cyborg"].is_array());
  EXPECT_FALSE(DUDE_TYPE_BONUSES["time"].is_array());
}

// A hit of his host on an enemy banks a fifth into each of the host's anomalies; hits on dudes,
// hits the host takes and the anomaly's own hits bank nothing.
TEST_F(TimeAnomalies, TheHostsHitsOnEnemiesAreBankedIntoEachAnomaly) {
  start({"basic", "time"}, {}, 2);
  park_enemies();
  o_combatant& time = fighter("time");
  o_combatant& host = fighter("basic");
  o_combatant& enemy = *enemies()[0];
  o_time_anomaly& first = attach(time, host, 0);
  auto hit = [&](const Value& target, const Value& source, double amount, const Value& sb) {
    deal_damage(target, source, amount, -1, "", undefined, true, sb, false);
  };
  double before = hp(enemy);
  hit(enemy.id.value(), host.id.value(), 50, undefined);
  const double taken = before - hp(enemy);
  EXPECT_GT(taken, 0);
  EXPECT_NEAR(first.stored_damage, 0.2 * taken, 1e-9);
  with(time.id.value(), [] { time_dude_create_anomaly(1); });
  ASSERT_EQ(anomalies_on(host).size(), 2u);
  o_time_anomaly& second = *anomalies_on(host)[1];
  const double banked = first.stored_damage;
  before = hp(enemy);
  hit(enemy.id.value(), host.id.value(), 50, undefined);
  const double again = before - hp(enemy);
  EXPECT_NEAR(first.stored_damage, banked + 0.2 * again, 1e-9);
  EXPECT_NEAR(second.stored_damage, 0.2 * again, 1e-9);
  hit(host.id.value(), enemy.id.value(), 20, undefined);                       // the host hit
  hit(time.id.value(), host.id.value(), 20, undefined);                        // a hit on a dude
  hit(enemy.id.value(), host.id.value(), 20, TIME_ANOMALY_SCOREBOARD_SOURCE);  // a detonation
  deal_damage(enemy.id.value(), host.id.value(), 20, -1, "", "r_time_trigger", false, undefined,
              false);
  anomaly_store_damage(enemy.id.value(), 100);  // an enemy source carries no anomalies
  EXPECT_NEAR(second.stored_damage, 0.2 * again, 1e-9);
}

// One anomaly circles at the host's clock times 60 degrees; three sit 120 degrees apart; in its
// first 0.4 seconds it glides from the Time dude along a cubic ease.
TEST_F(TimeAnomalies, AnomaliesOrbitTheirHostAfterFlyingIn) {
  start({"basic", "time"}, {}, 2);
  park_enemies();
  o_combatant& time = fighter("time");
  o_combatant& host = fighter("basic");
  time.x = 1000;
  time.y = 1000;
  host.x = 1200;
  host.y = 1000;
  host.timer = 1.5;
  o_time_anomaly& a = attach(time, host, 0);
  EXPECT_EQ(a.xstart, 1000);
  a.spawn_timer = 0.2;
  a.on_end_step();
  const double d = a.radius + host.radius + 20;
  const double angle = 90;  // 1.5 s at 60 degrees a second
  EXPECT_NEAR(a.directional_offset, angle, 1e-9);
  EXPECT_NEAR(a.x, ease_inout_cubic(0.5, 1000, 200, 1) + d * dcos(angle), 1e-6);
  EXPECT_NEAR(a.y, 1000 - d * dsin(angle) * real(ARENA_RATIO) * 0.5, 1e-6);
  EXPECT_NEAR(a.z, host.z + 100, 1e-9);
  EXPECT_NEAR(a.depth, -a.y, 1e-9);
  with(time.id.value(), [] { time_dude_create_anomaly(2); });
  const std::vector<o_time_anomaly*> three = anomalies_on(host);
  ASSERT_EQ(three.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    three[i]->spawn_timer = 1;
    three[i]->on_end_step();
    EXPECT_NEAR(three[i]->directional_offset, 120.0 * static_cast<double>(i) + 90, 1e-9);
  }
  EXPECT_NEAR(three[2]->x, host.x + d * dcos(330), 1e-6);
  // Without its host it is due at once, where it stands.
  const double x = three[0]->x;
  instance_destroy(host.id.value());
  three[0]->on_end_step();
  EXPECT_EQ(three[0]->timer, three[0]->duration);
  EXPECT_EQ(three[0]->x, x);
}

// A bank of 150 onto enemies of 100, 30 and 80 hit points, nearest first: hits of 100, 30 and 20;
// the bank ends at 0, the anomaly leaves its host, a pop and three zaps show.
TEST_F(TimeAnomalies, TheDetonationSpendsTheBankOnTheNearestEnemies) {
  start({"basic", "time"}, {}, 3);
  park_enemies();
  o_combatant& time = fighter("time");
  o_combatant& host = fighter("basic");
  const std::vector<o_combatant*> e = enemies();
  const double hps[] = {100, 30, 80};
  for (size_t i = 0; i < 3; ++i) {
    e[i]->record()->stats.set("hpmax", 1000);
    e[i]->record()->hp = hps[i];
    e[i]->record()->hp_percent = hps[i] / 1000;
    e[i]->x = 5000 + 100.0 * static_cast<double>(i);
    e[i]->y = 5000;
    e[i]->toughness_realtime = 0;
  }
  o_time_anomaly& a = attach(time, host, 150);
  a.x = 4900;
  a.y = 5000;
  const Value anomaly = a.id.value();
  a.timer = a.duration - 1e-9;
  SLOMO_SECONDS = 1.0 / 60;
  a.on_step();
  EXPECT_FALSE(instance_exists(anomaly));
  EXPECT_TRUE(anomalies_on(host).empty());
  EXPECT_NEAR(hp(*e[0]), 0, 1e-6);
  EXPECT_NEAR(hp(*e[1]), 0, 1e-6);
  EXPECT_NEAR(hp(*e[2]), 60, 1e-6);
  EXPECT_EQ(count_of(eff_anomaly_zap_object()), 3);
  EXPECT_EQ(count_of(eff_anomaly_pop_object()), 1);
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("time", "damage_dealt", "time_anomaly"),
      150, 1e-6);
}

// Once the battle is decided an anomaly no longer detonates.
TEST_F(TimeAnomalies, NoDetonationAfterTheBattleIsDecided) {
  start({"basic", "time"}, {}, 2);
  park_enemies();
  o_time_anomaly& a = attach(fighter("time"), fighter("basic"), 10);
  a.timer = a.duration;
  GAMEPLAY_STATE = Value::int64(2);
  a.on_step();
  EXPECT_TRUE(instance_exists(a.id.value()));
  GAMEPLAY_STATE = Value::int64(1);
  a.on_step();
  EXPECT_FALSE(instance_exists(a.id.value()));
}

// At 0.02 s a frame the pop is drawn at 0.3, 0.6, ... 1.5 times its size, then pooled; at 0.05 s
// a frame a zap lasts four frames; a zap whose target goes is pooled at its next end step.
TEST_F(TimeAnomalies, ThePopAndTheZapKeepTheirTimes) {
  start({"basic"}, {}, 1);
  park_enemies();
  o_combatant& target = *enemies()[0];
  auto* pop = instance_get<eff_anomaly_pop>(
      instance_create_pooled(0, 0, eff_anomaly_pop_object(), "ip_anompop"));
  ASSERT_NE(pop, nullptr);
  const double rotation = pop->rotation;
  SLOMO_SECONDS = 0.02;
  for (int k = 1; k <= 5; ++k) {
    pop->on_end_step();
    ASSERT_TRUE(instance_exists(pop->id.value())) << k;
    pop->on_draw();
    EXPECT_NEAR(1.5 * pop->timer / pop->maxtime, 0.3 * k, 1e-9) << k;
  }
  pop->on_end_step();
  EXPECT_FALSE(instance_exists(pop->id.value()));
  instance_pools_resolve();  // as the battle's begin step does
  auto* again = instance_get<eff_anomaly_pop>(
      instance_create_pooled(0, 0, eff_anomaly_pop_object(), "ip_anompop"));
  EXPECT_EQ(again, pop);
  EXPECT_EQ(again->rotation, rotation);
  Instance* source = &target;
  eff_spawn_anomaly_zap(source->id.value(), target.id.value());
  eff_anomaly_zap* zap = nullptr;
  with<eff_anomaly_zap>(eff_anomaly_zap_object(), [&](eff_anomaly_zap& z) { zap = &z; });
  ASSERT_NE(zap, nullptr);
  EXPECT_GE(zap->yflip_timer, 0.02);
  EXPECT_LT(zap->yflip_timer, 0.05);
  SLOMO_SECONDS = 0.05;
  for (int k = 1; k <= 4; ++k) {
    zap->on_end_step();
    ASSERT_TRUE(instance_exists(zap->id.value())) << k;
    EXPECT_NEAR(zap->timer, 0.05 * k, 1e-9);
  }
  zap->on_end_step();
  EXPECT_FALSE(instance_exists(zap->id.value()));
  instance_pools_resolve();
  eff_spawn_anomaly_zap(source->id.value(), target.id.value());
  EXPECT_TRUE(instance_exists(zap->id.value()));
  instance_destroy(target.id.value());
  zap->on_end_step();
  EXPECT_FALSE(instance_exists(zap->id.value()));
}

// The digest of what a drawing puts on a cleared 400 x 300 surface (needs an open renderer).
std::string drawn(const std::function<void()>& drawing) {
  const double surface = surface_create(400, 300);
  const double pixels = buffer_create(400 * 300 * 4, buffer_fixed, 1);
  surface_set_target(surface);
  draw_clear_alpha(0, 0);
  drawing();
  surface_reset_target();
  buffer_get_surface(pixels, surface, 0);
  const std::string digest = buffer_md5(pixels, 0, 400 * 300 * 4);
  buffer_delete(pixels);
  surface_free(surface);
  return digest;
}

// A zap draws its own bolt pair, not the standard arc, from the anomaly's raised point to the
// target's raised body, mirrored by its flip; a detonation's zaps are saved in a picture.
TEST_F(TimeAnomalies, TheZapDrawsItsOwnBoltPairToTheTargetsBody) {
  start({"basic", "time"}, {}, 3);
  o_combatant& target = *enemies()[0];
  ASSERT_TRUE(render_open_offscreen(400, 300));
  {
    eff_spawn_anomaly_zap(target.id.value(), target.id.value());
    eff_anomaly_zap* zap = nullptr;
    with<eff_anomaly_zap>(eff_anomaly_zap_object(), [&](eff_anomaly_zap& z) { zap = &z; });
    ASSERT_NE(zap, nullptr);
    zap->x = 40, zap->y = 200, zap->z = 30;
    zap->yflip = -1, zap->yflip_timer = 1;
    target.x = 350, target.y = 200, target.z = 0;
    target.y_offset = -40, target.visual_scale_modifier = 1.5;
    SLOMO_SECONDS = 0.01;
    const std::string shown = drawn([&] { zap->on_draw(); });
    const std::string own = drawn([] {
      draw_electricity(40, 170, 350, 260, 16777215, -1, asset_get_index("sp_anomaly_zap_upper"),
                       asset_get_index("sp_anomaly_zap_lower"));
    });
    const std::string standard = drawn([] { draw_electricity(40, 170, 350, 260, 16777215, -1); });
    EXPECT_NE(own, drawn([] {}));
    EXPECT_NE(own, standard);
    EXPECT_EQ(shown, own);
    instance_destroy(zap->id.value());
  }
  render_close();
  // A detonation onto the three weakened enemies around the host, as the battle draws it.
  o_combatant& host = fighter("basic");
  const std::vector<o_combatant*> e = enemies();
  for (size_t i = 0; i < 3; ++i) {
    e[i]->x = host.x + 700 * std::cos(2.0 * static_cast<double>(i));
    e[i]->y = host.y + 400 * std::sin(2.0 * static_cast<double>(i));
    e[i]->record()->hp = 1;
  }
  o_time_anomaly& a = attach(fighter("time"), host, 3);
  a.x = host.x, a.y = host.y;
  a.timer = a.duration - 1e-9;
  SLOMO_SECONDS = 1.0 / 60;
  a.on_step();
  EXPECT_EQ(count_of(eff_anomaly_zap_object()), 3);
  skirmada::testing::OffscreenBattle screen;
  EXPECT_TRUE(screen.save("skirmada_time", "anomaly_zaps.png"));
}

// A host knocked out and revived in battle gets his anomalies back on his new fighter.
TEST_F(TimeAnomalies, ARevivedHostTakesHisAnomaliesBack) {
  start({"basic", "time", "cyborg"}, {}, 2);
  park_enemies();
  o_combatant& host = fighter("basic");
  const Value record = host.combatant_id;
  o_time_anomaly& a = attach(fighter("time"), host, 12);
  const Value old = host.id.value();
  host.evasion_realtime = 0;
  host.deflection_realtime = 0;
  deal_damage(old, enemies()[0]->id.value(), 1e9, -1, "", undefined, false, undefined, false);
  ASSERT_EQ(real(combatant_get_struct(record)["hp"]), 0);
  a.duration = 100;  // it outlasts the knock-out
  // Thrown, he lands and is gone at the end of that frame.
  game_run_until([&] { return !instance_exists(old); }, 600);
  ASSERT_FALSE(instance_exists(old));
  ASSERT_TRUE(instance_exists(a.id.value()));
  dude_revive(record, 1);
  const Value fresh = combatant_get_instance(record);
  ASSERT_TRUE(instance_exists(fresh));
  EXPECT_NE(fresh, old);
  EXPECT_EQ(a.target_instance, fresh);
  const Value list = instance_get<o_dude>(fresh)->time_anomalies;
  ASSERT_EQ(ds_list_size(list), 1);
  EXPECT_EQ(ds_list_find_value(list, 0), a.id.value());
  EXPECT_EQ(a.stored_damage, 12);
}

// ---- A seeded battle ---------------------------------------------------------------------------

struct TimeWatch {
  int anomalies_made = 0;
  double anomaly_damage = 0;
  double hit_points = 0;
};

// A regular dude, the Time dude and a cyborg against sturdy enemies, watched for `seconds`.
TimeWatch watched_time_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* t : {"basic", "time", "cyborg"}) dude_generate(t);
  const Value type = "sturdy_target_20";
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_20");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 20}, {"dps", 0.3}}));
  }
  animals_clear();
  for (int i = 0; i < 6; ++i) animal_generate(type);
  room_goto(room_battle());
  MATCH_TIMER_SLOMO = 0;
  TimeWatch w;
  double seen = 0;
  for (int frames = 0; frames < 60 * 60 && !(MATCH_TIMER_SLOMO > Value(seconds)); ++frames) {
    game_frames(1);
    double now = 0;
    with<o_time_anomaly>(o_time_anomaly_object(), [&](o_time_anomaly& a) {
      if (a.spawn_timer <= real(SLOMO_SECONDS) + 1e-9) ++now;
    });
    seen += now;
  }
  w.anomalies_made = static_cast<int>(seen);
  w.anomaly_damage =
      scoreboard_stat_get_total_for_dude_type_and_source("time", "damage_dealt", "time_anomaly");
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (f.record()) w.hit_points += real(f.record()->hp);
  });
  return w;
}

class TimeBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(TimeBattle, AnomaliesBankAndDetonateInASeededBattle) {
  const TimeWatch w = watched_time_battle(5, 9);
  EXPECT_GE(w.anomalies_made, 4);
  EXPECT_GT(w.anomaly_damage, 0);
}

std::string time_outcome_in_child(double seed) {
  return skirmada::testing::text_from_child_process([seed] {
    const TimeWatch w = watched_time_battle(seed, 8);
    std::ostringstream line;
    line << "anomalies " << w.anomalies_made << " damage " << w.anomaly_damage << " hp "
         << w.hit_points;
    return line.str();
  });
}

TEST_F(TimeBattle, TheSameSeedGivesTheSameBattle) {
  const std::string first = time_outcome_in_child(31);
  EXPECT_NE(first.find("anomalies"), std::string::npos) << first;
  EXPECT_EQ(time_outcome_in_child(31), first);
  EXPECT_NE(time_outcome_in_child(32), first);
  std::cout << "seed 31: " << first << "\n";
}

}  // namespace
