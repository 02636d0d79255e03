// A seeded battle from the real start-up, headless: two agents, two cave dudes and three regular
// dudes with all fourteen of the two classes' relics against hard-hitting brutes. Every ability
// and relic acts in it: the agents dash to protect, make Assets with temporary health, stack the
// briefcase, explode, retaliate and save; the cave dudes throw Bungas from their Unga, stack the
// drum and the necklace, throw for the Pyre, are saved by the Cairn, and the Cave Painting raises
// everyone's health. The same seed gives the same battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/combat/temporary_hp.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"
#include "tests/zuvov/child_process.h"

using namespace engine;
using namespace skirmada;

namespace {

struct AgentCaveWatch {
  int frames = 0;
  double state = 0;
  std::string hit_points;
  // The agents: dash starts (to a dude, to anyone), Assets given, the most temporary health an
  // Asset held, the most briefcase stacks, hits of the relics, saves.
  int dashes = 0, protective_dashes = 0, assets = 0;
  double most_asset_temp_health = 0, most_briefcase = 0;
  int cool_shades_hits = 0, piano_wire_hits = 0;
  double agent_saves = 0;
  // The cave dudes: rocks thrown (by any thrower, by relic), the most drum and necklace stacks,
  // the biggest Bunga, saves; the Cave Painting's raise of a regular dude's health.
  int rocks = 0, pyre_rocks = 0, bunga_hits = 0;
  double most_drum = 0, most_necklace = 0, highest_bunga = 0, cave_saves = 0;
  double painting_raise = 0;
};

void watch_listen(const char* event, std::function<void(const Value&)> f) {
  Value list = struct_get(GAMEPLAY_CALLBACKS, event);
  if (!list.is_array()) {
    list = array_create(0);
    struct_set(GAMEPLAY_CALLBACKS, event, list);
  }
  array_push(list, function_value([f](const Value&, Args a) {
               f(a.empty() ? Value() : a[0]);
               return Value();
             }));
}

const std::vector<const char*> kRelics = {
    "r_secret_orders", "r_cuffed_briefcase", "r_earpiece",    "r_disguise",
    "r_piano_wire",    "r_bulletproof_suit", "r_cool_shades", "r_thagomizer",
    "r_spare_rock",    "r_skull_drum",       "r_pyre",        "r_trophy_necklace",
    "r_cairn",         "r_cave_painting"};

AgentCaveWatch agent_cave_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* type : {"agent", "agent", "cave", "cave", "basic", "basic", "basic"}) {
    dude_generate(type);
  }
  const Value brute = "agent_cave_brute";
  if (!animal_type_get(brute).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "agent_cave_brute");
    struct_new<AnimalType>(brute, Value("Brute"), struct_create({{"hpmax", 7}, {"dps", 1.6}}));
  }
  animals_clear();
  for (int i = 0; i < 10; ++i) animal_generate(brute);
  stat_template_recalculate("basic", false);
  const double plain_hpmax = real(stat_template_get("basic")["stats"]["hpmax"]);
  for (const char* r : kRelics) relic_acquire(r);
  room_goto(room_battle());
  MATCH_TIMER_SLOMO = 0;
  HIGHEST_BUNGA = 0;
  AgentCaveWatch w;
  Value bus;
  std::set<double> rocks_seen;
  auto listen_all = [&] {
    watch_listen("on_dash_start_agent", [&](const Value& id) {
      ++w.dashes;
      const o_combatant* a = combatant_instance(id);
      const o_combatant* t = a ? combatant_instance(a->dash_target) : nullptr;
      if (t && real_eq(t->team, a->team)) ++w.protective_dashes;
    });
    watch_listen("on_enemy_take_damage", [&](const Value& r) {
      if (r["relic_id"] == Value("r_cool_shades")) ++w.cool_shades_hits;
      if (r["relic_id"] == Value("r_piano_wire")) ++w.piano_wire_hits;
      const Value source = r["scoreboard_source_info"];
      if (source.is_struct_value() && source["id"] == Value("bunga")) ++w.bunga_hits;
    });
  };
  while (w.frames < 60 * 90 && !(MATCH_TIMER_SLOMO > Value(seconds))) {
    // The bus is rebuilt when the roster or the relics change: the watch listens again.
    if (!GAMEPLAY_CALLBACKS.same(bus)) {
      bus = GAMEPLAY_CALLBACKS;
      listen_all();
    }
    game_frames(1);
    ++w.frames;
    if (GAMEPLAY_STATE != Value(1)) {
      if (real(GAMEPLAY_STATE) > 1) break;
      continue;
    }
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      if (entity_has_buff(d.combatant_id, "agent_asset")) {
        ++w.assets;
        w.most_asset_temp_health =
            std::max(w.most_asset_temp_health, combatant_get_temp_hp_value(d.combatant_id));
      }
      if (d.type == Value("agent")) {
        w.most_briefcase = std::max(
            w.most_briefcase, real(entity_get_buff_stacks(d.combatant_id, "r_cuffed_briefcase")));
      }
      if (d.type == Value("cave")) {
        w.most_drum =
            std::max(w.most_drum, real(entity_get_buff_stacks(d.combatant_id, "r_skull_drum")));
        w.most_necklace = std::max(
            w.most_necklace, real(entity_get_buff_stacks(d.combatant_id, "r_trophy_necklace")));
      }
    });
    with<o_bunga>(o_bunga_object(), [&](o_bunga& b) {
      // A rock is new while it has not moved from its start; pooled rocks come back with a
      // fresh start.
      const double key = real(b.id.value()) * 1e6 + b.xstart * 7 + b.ystart;
      if (b.finished || !rocks_seen.insert(key).second) return;
      ++w.rocks;
      if (b.relic_id == Value("r_pyre")) ++w.pyre_rocks;
    });
  }
  w.state = real(GAMEPLAY_STATE);
  w.agent_saves = scoreboard_stat_get("agent", "saves");
  w.cave_saves = scoreboard_stat_get("cave", "saves");
  w.highest_bunga = real(HIGHEST_BUNGA);
  w.hit_points = skirmada::testing::round_one_hit_points();
  w.painting_raise = real(stat_template_get("basic")["stats"]["hpmax"]) / plain_hpmax - 1;
  return w;
}

std::string describe(const AgentCaveWatch& w) {
  std::ostringstream line;
  line << "state " << w.state << " frames " << w.frames << " dashes " << w.dashes << "/"
       << w.protective_dashes << " asset-frames " << w.assets << " temp "
       << w.most_asset_temp_health << " briefcase " << w.most_briefcase << " shades "
       << w.cool_shades_hits << " wire " << w.piano_wire_hits << " agent-saves " << w.agent_saves
       << " rocks " << w.rocks << " pyre " << w.pyre_rocks << " bunga-hits " << w.bunga_hits
       << " drum " << w.most_drum << " necklace " << w.most_necklace << " highest "
       << w.highest_bunga << " cave-saves " << w.cave_saves << " painting " << w.painting_raise
       << " hp " << w.hit_points;
  return line.str();
}

TEST(AgentCaveBattle, EveryAbilityAndRelicOfTheTwoClassesActsInASeededBattle) {
  const AgentCaveWatch w = agent_cave_battle(16, 60);
  std::cout << describe(w) << "\n";
  EXPECT_GT(w.protective_dashes, 0);
  EXPECT_GE(w.dashes, w.protective_dashes);
  EXPECT_GT(w.assets, 0);
  EXPECT_GT(w.most_asset_temp_health, 0);
  EXPECT_GE(w.most_briefcase, 2);
  EXPECT_GT(w.cool_shades_hits, 0);
  EXPECT_GT(w.piano_wire_hits, 0);
  EXPECT_GT(w.agent_saves, 0);
  EXPECT_GT(w.rocks, 0);
  EXPECT_GT(w.pyre_rocks, 0);
  EXPECT_GT(w.bunga_hits, 0);
  EXPECT_GE(w.most_drum, 2);
  EXPECT_EQ(w.most_necklace, 4);
  EXPECT_GT(w.highest_bunga, 0);
  EXPECT_GT(w.cave_saves, 0);
  // Two cave dudes on the roster: +2 % maximum health for the regular dudes.
  EXPECT_NEAR(w.painting_raise, 0.02, 1e-9);
}

std::string agent_cave_outcome_in_child(double seed) {
  return skirmada::testing::text_from_child_process(
      [seed] { return describe(agent_cave_battle(seed, 30)); });
}

TEST(AgentCaveBattleSeed, TheSameSeedGivesTheSameBattle) {
  const std::string first = agent_cave_outcome_in_child(6);
  EXPECT_NE(first.find("dashes"), std::string::npos) << first;
  EXPECT_EQ(agent_cave_outcome_in_child(6), first);
  EXPECT_NE(agent_cave_outcome_in_child(7), first);
  std::cout << "seed 6: " << first << "\n";
}

}  // namespace
