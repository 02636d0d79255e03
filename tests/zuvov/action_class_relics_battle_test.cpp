// A battle from the real start-up, headless, with the pirate's, the assassin's and the cowboy's
// twenty-one class relics owned: two of each class and three regular dudes against sturdy
// raiders. Every relic acts, and with the numbers its description gives: casks of Rum drunk by
// roster dudes, healing surge and crit damage stacks, Hair of the Dog, the Hardtack and Pocket
// Flask rescues, the stat bonuses on the three templates, the Toxin definition with its extra
// stack, miss chance and vulnerability, Nebulizer hits, frog bottles on the first combat step
// and every 5 seconds, the Plague Mask's spread, the Wrist Blade's counter-Toxin, the lasso's
// shots, blasts and buffs, chained and enemy lassos, and Bite Stick saves. The same seed gives
// the same battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/bottle.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/visual_effects.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_offers.h"
#include "src/ranch/flyers.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/o_init.h"
#include "src/zuvov/assassin.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

const std::vector<const char*> kClassRelics = {
    "r_rum_cask",         "r_barrel_of_oranges", "r_hair_of_the_dog",
    "r_cutlass",          "r_hardtack",          "r_pocket_flask",
    "r_peg_leg",          "r_alchemy_table",     "r_frog_bottle",
    "r_cobra_juice",      "r_nebulizer",         "r_plague_mask",
    "r_scorpion_stinger", "r_wrist_blade",       "r_bandoleer",
    "r_six_shooter",      "r_moonshine",         "r_spurs",
    "r_bite_stick",       "r_cowbell",           "r_saddle_horn"};

struct Outcome {
  double state = -1;
  int frames = 0;
  std::string hit_points;
  // Hits taken, by the relic credited, and how many of them were critical.
  std::map<std::string, int> relic_hits, relic_crits;
  std::vector<double> nebulizer_ratios;  // each Nebulizer hit over its assassin's damage
  // Casks and bottles thrown; drinks of Rum by non-pirates (a Rum buff that was not there).
  int casks = 0, bottles = 0, regular_drinks = 0;
  // The battle clock at each frog bottle throw of the first assassin.
  std::vector<double> first_assassin_throws;
  // The most stacks seen of each relic buff on any dude, or on any enemy for the Saddle Horn.
  std::map<std::string, double> most;
  double most_toxin = 0;
  // Toxin spread by kills (after every other answer to the kill), and counter-Toxin on evades.
  double spread = 0;
  int assassin_evades = 0, counter_toxins = 0;
  // Saves on the scoreboard by their relic, and the sidebar's counters and flashes.
  double flask_saves = 0, stick_saves = 0, stick_counter = 0, flask_counter = 0;
  int cowbell_flashes = 0, hardtack_flashes = 0, cask_flashes = 0;
  int most_lassos = 0, enemy_lassos = 0;
  // The shared definitions and the templates during the battle.
  Value toxin_buff, rum_buff;
  std::map<std::string, double> template_stats, base_stats;
};

double toxin_of(const o_combatant& f) {
  return entity_get_buff_stacks(f.combatant_id, "a_toxin").number();
}

double toxin_on_enemies(const Value& except = noone) {
  double n = 0;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (!(e.id.value() == except)) n += toxin_of(e);
  });
  return n;
}

// Appends the callback to the bus's list of the event, at the front or at the back.
void listen(const char* event, const Value& callback, bool front = false) {
  Value list = struct_get(GAMEPLAY_CALLBACKS, event);
  if (!list.is_array()) {
    list = array_create(0);
    struct_set(GAMEPLAY_CALLBACKS, event, list);
  }
  if (front) {
    array_insert(list, 0, callback);
  } else {
    array_push(list, callback);
  }
}

class ActionClassRelicsBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    RELICS_OWNED = struct_create();
    engine_reset();
  }

  static Outcome run(double seed) {
    date_set_clock([] { return skirmada::testing::kRoundOneUnixTime; });
    skirmada::testing::fresh_launch();
    DEATH_PULSE_TIMESTAMP = 0;
    EXPECT_TRUE(skirmada::testing::user_transition_entered());
    random_set_seed(seed);
    WEEK = 1;
    zuvov_clear();
    for (const char* type : {"pirate", "pirate", "assassin", "assassin", "western", "western",
                             "basic", "basic", "basic"}) {
      dude_generate(type);
    }
    animals_clear();
    if (!animal_type_get("test_raider").is_struct_value()) {
      // A launch before this one may still hold the type's template.
      struct_remove(STAT_TEMPLATES, "test_raider");
      struct_new<AnimalType>(Value("test_raider"), Value("test_raider"),
                             struct_create({{"hpmax", 5}, {"dps", 1.5}}));
    }
    for (int i = 0; i < 20; ++i) animal_generate("test_raider");
    ROUND_END_SCREEN = Value();
    RELICS_OWNED = struct_create();
    RELIC_ACQUISITION_ORDER = array_create(0);
    for (const char* id : kClassRelics) relic_acquire(id);

    Outcome out;
    Value first_assassin = noone;
    std::map<std::string, bool> rum_before;
    // Around every other answer to a kill and to an assassin's evade: what the relics changed.
    double toxin_before_kill = 0, attacker_toxin_before = 0;
    const Value kill_front = function_value([&](const Value&, Args args) {
      toxin_before_kill = toxin_on_enemies(arg(args, 0)["target"]);
      return Value();
    });
    const Value kill_back = function_value([&](const Value&, Args args) {
      out.spread += toxin_on_enemies(arg(args, 0)["target"]) - toxin_before_kill;
      return Value();
    });
    const Value evade_front = function_value([&](const Value&, Args args) {
      const o_combatant* a = combatant_instance(arg(args, 0)["source"]);
      attacker_toxin_before = a ? toxin_of(*a) : 0;
      return Value();
    });
    const Value evade_back = function_value([&](const Value&, Args args) {
      ++out.assassin_evades;
      const o_combatant* a = combatant_instance(arg(args, 0)["source"]);
      if (a && toxin_of(*a) > attacker_toxin_before) ++out.counter_toxins;
      return Value();
    });
    const Value hit_log = function_value([&](const Value&, Args args) {
      const Value info = arg(args, 0);
      const Value relic = info["relic_id"];
      if (!relic.is_string()) return Value();
      const std::string id = engine::string(relic);
      ++out.relic_hits[id];
      if (static_cast<bool>(info["crit"])) ++out.relic_crits[id];
      if (id == "r_nebulizer") {
        // The hit over the assassin's damage, the target's vulnerability and a crit taken out.
        const o_combatant* a = combatant_instance(info["source"]);
        const o_combatant* t = combatant_instance(info["target"]);
        if (a && t) {
          const double crit = static_cast<bool>(info["crit"])
                                  ? a->crit_damage_multiplier_realtime + t->crit_weakness_realtime
                                  : 1;
          out.nebulizer_ratios.push_back(
              real(info["amount"]) / (a->damage_realtime * (1 + t->vulnerability_realtime) * crit));
        }
      }
      return Value();
    });

    room_goto(room_battle());
    int frames = 0;
    bool hooked = false;
    std::map<const Instance*, bool> casks_in_flight, bottles_in_flight;
    while (frames < 60 * 120 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
      const bool intro = room() == room_battle() && GAMEPLAY_STATE == Value(0);
      if (intro && !hooked) {
        listen("on_enemy_killed", kill_front, true);
        listen("on_enemy_killed", kill_back);
        listen("on_evade_assassin", evade_front, true);
        listen("on_evade_assassin", evade_back);
        listen("on_take_damage", hit_log);
        out.toxin_buff = struct_create({{"stack_max", ASSASSIN_TOXIN_BUFF["stack_max"]},
                                        {"stats", ASSASSIN_TOXIN_BUFF["stats"]}});
        out.rum_buff = RUM_BUFF_STRUCT;
        for (const char* type : {"pirate", "assassin", "western"}) {
          for (const char* stat : {"hpmax", "damage", "evasion", "speed", "toughness"}) {
            out.template_stats[std::string(type) + "." + stat] =
                real(stat_template_get(type)["stats"][stat]);
          }
        }
        with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
          if (d.type == Value("assassin") && first_assassin == Value(noone)) {
            first_assassin = d.id.value();
          }
        });
        hooked = true;
      }
      // Rum on a regular dude before the frame, to see drinks from casks.
      with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
        rum_before[engine::string(d.id.value())] =
            entity_get_buff_stacks(d.combatant_id, "b_rum").number() > 0;
      });
      const double clock = real(MATCH_TIMER_SLOMO);
      game_frames(1);
      ++frames;
      if (GAMEPLAY_STATE != Value(1)) continue;
      // Casks and bottles thrown this frame: those in flight that were not before.
      std::map<const Instance*, bool> casks, bottles;
      with<o_rum_cask>(o_rum_cask_object(), [&](o_rum_cask& c) {
        if (c.finished) return;
        casks[&c] = true;
        if (!casks_in_flight.count(&c)) ++out.casks;
      });
      with<o_frog_bottle>(o_frog_bottle_object(), [&](o_frog_bottle& b) {
        if (b.finished) return;
        bottles[&b] = true;
        if (bottles_in_flight.count(&b)) return;
        ++out.bottles;
        if (b.caster == first_assassin) out.first_assassin_throws.push_back(clock);
      });
      casks_in_flight = casks;
      bottles_in_flight = bottles;
      with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
        for (const char* id : {"r_barrel_of_oranges", "r_hair_of_the_dog", "r_cutlass",
                               "r_hardtack", "r_moonshine", "r_spurs"}) {
          out.most[id] =
              std::max(out.most[id], entity_get_buff_stacks(d.combatant_id, id).number());
        }
        if (d.type != Value("pirate") && !rum_before[engine::string(d.id.value())] &&
            entity_get_buff_stacks(d.combatant_id, "b_rum").number() > 0) {
          ++out.regular_drinks;
        }
      });
      with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
        out.most["r_saddle_horn"] =
            std::max(out.most["r_saddle_horn"],
                     entity_get_buff_stacks(e.combatant_id, "r_saddle_horn").number());
        out.most_toxin = std::max(out.most_toxin, toxin_of(e));
      });
      out.most_lassos =
          std::max(out.most_lassos, static_cast<int>(instance_number(o_lasso_object())));
      with<o_lasso>(o_lasso_object(), [&](o_lasso& l) {
        if (l.pulling_enemy && l.state == 0 && real(l.state_timer) < 0.04) ++out.enemy_lassos;
      });
    }
    out.frames = frames;
    out.state = GAMEPLAY_STATE.number();
    out.hit_points = skirmada::testing::round_one_hit_points();
    out.flask_saves =
        scoreboard_stat_get_total_for_dude_type_and_source("pirate", "saves", "r_pocket_flask");
    out.stick_saves =
        scoreboard_stat_get_total_for_dude_type_and_source("western", "saves", "r_bite_stick");
    const auto counter = [](const char* id) {
      const Value v = struct_get(GAMEPLAY_FRAME_COUNTERS, id);
      return v.is_numeric() ? real(v) : 0.0;
    };
    out.stick_counter = counter("r_bite_stick");
    out.flask_counter = counter("r_pocket_flask");
    for (const Value& id : array_items(GAMEPLAY_FRAME_FLASHES)) {
      out.cowbell_flashes += id == Value("r_cowbell") ? 1 : 0;
      out.hardtack_flashes += id == Value("r_hardtack") ? 1 : 0;
      out.cask_flashes += id == Value("r_rum_cask") ? 1 : 0;
    }
    // The templates as the types alone make them, without the relics' bonuses.
    for (const char* type : {"pirate", "assassin", "western"}) {
      stat_template_recalculate(type, false);
      for (const char* stat : {"hpmax", "damage", "evasion", "speed", "toughness"}) {
        out.base_stats[std::string(type) + "." + stat] =
            real(stat_template_get(type)["stats"][stat]);
      }
    }
    room_goto(room_user_transition());
    game_frames(1);
    return out;
  }
};

TEST_F(ActionClassRelicsBattle, EveryRelicActsAsItsDescriptionSaysTheSameForTheSameSeed) {
  const Outcome first = run(11);
  ASSERT_TRUE(first.state == 3 || first.state == 5) << first.state;
  std::cout << "outcome " << first.state << " after " << first.frames << " frames; casks "
            << first.casks << " (" << first.regular_drinks << " drunk by others), bottles "
            << first.bottles << ", spread " << first.spread << ", counter-toxins "
            << first.counter_toxins << " of " << first.assassin_evades << " evades, saves: flask "
            << first.flask_saves << " stick " << first.stick_saves << ", hardtack "
            << first.hardtack_flashes << ", cowbell " << first.cowbell_flashes << ", enemy lassos "
            << first.enemy_lassos << "; hits:";
  for (const auto& [id, n] : first.relic_hits) std::cout << " " << id << " " << n;
  std::cout << "; most:";
  for (const auto& [id, n] : first.most) std::cout << " " << id << " " << n;
  std::cout << "\n";

  // The pirate's relics. Rum carries the Cutlass's crit chance; casks reach other dudes too.
  EXPECT_EQ(first.rum_buff["stats"]["evasion"], Value(0.2));
  EXPECT_EQ(first.rum_buff["stats"]["crit_chance"], Value(0.1));
  EXPECT_GT(first.casks, 0);
  EXPECT_EQ(first.cask_flashes, first.casks);
  EXPECT_GT(first.regular_drinks, 0);
  EXPECT_EQ(first.most.at("r_barrel_of_oranges"), 5);  // six crits or more, five stacks at most
  EXPECT_EQ(first.most.at("r_hair_of_the_dog"), 1);
  EXPECT_GE(first.most.at("r_cutlass"), 2);  // no cap
  EXPECT_EQ(first.most.at("r_hardtack"), 1);
  EXPECT_GT(first.hardtack_flashes, 0);
  EXPECT_GT(first.flask_saves, 0);
  EXPECT_EQ(first.flask_counter, first.flask_saves);
  const auto ratio = [&](const char* key) {
    return first.template_stats.at(key) / first.base_stats.at(key);
  };
  EXPECT_NEAR(ratio("pirate.hpmax"), 1.2 * 1.2, 1e-9);  // the Barrel and the Peg Leg
  // The assassin's relics: the shared Toxin with its extra stack, miss chance and vulnerability.
  EXPECT_EQ(first.toxin_buff["stack_max"], Value(4));
  EXPECT_EQ(first.toxin_buff["stats"]["damage"], Value(-0.05));
  EXPECT_EQ(first.toxin_buff["stats"]["miss_chance"], Value(0.03));
  EXPECT_EQ(first.toxin_buff["stats"]["vulnerability"], Value(0.05));
  EXPECT_GT(first.most_toxin, 0);
  EXPECT_LE(first.most_toxin, 4);
  ASSERT_FALSE(first.nebulizer_ratios.empty());
  for (double r : first.nebulizer_ratios) EXPECT_NEAR(r, 1, 1e-9);
  ASSERT_GE(first.first_assassin_throws.size(), 2u);
  EXPECT_EQ(first.first_assassin_throws[0], 0);  // his first combat step
  EXPECT_GT(first.first_assassin_throws[1], 4.7 - 1e-9);
  EXPECT_LE(first.first_assassin_throws[1], 5 + 1e-9);
  for (size_t i = 2; i < first.first_assassin_throws.size(); ++i) {
    EXPECT_NEAR(first.first_assassin_throws[i] - first.first_assassin_throws[i - 1], 5, 1.0 / 60);
  }
  EXPECT_GT(first.spread, 0);
  EXPECT_GT(first.counter_toxins, 0);
  EXPECT_LE(first.counter_toxins, first.assassin_evades);
  EXPECT_NEAR(ratio("assassin.hpmax"), 1.3, 1e-9);
  EXPECT_NEAR(ratio("assassin.damage"), 1.3, 1e-9);
  EXPECT_NEAR(first.template_stats.at("assassin.evasion"),
              1 - (1 - first.base_stats.at("assassin.evasion")) * 0.9, 1e-9);
  // The cowboy's relics: the Six Shooter always crits; blasts, buffs, enemy lassos, the chain.
  EXPECT_GT(first.relic_hits.at("r_six_shooter"), 0);
  EXPECT_EQ(first.relic_crits.at("r_six_shooter"), first.relic_hits.at("r_six_shooter"));
  EXPECT_GT(first.relic_hits.at("r_bandoleer"), 0);
  EXPECT_EQ(first.most.at("r_moonshine"), 1);
  EXPECT_GE(first.most.at("r_spurs"), 1);
  EXPECT_LE(first.most.at("r_spurs"), 5);
  EXPECT_EQ(first.most.at("r_saddle_horn"), 1);
  EXPECT_GT(first.enemy_lassos, 0);
  EXPECT_GT(first.cowbell_flashes, 0);
  EXPECT_GT(first.stick_saves, 0);
  EXPECT_LE(first.stick_saves, 2);  // one stick per cowboy
  EXPECT_EQ(first.stick_counter, first.stick_saves);
  EXPECT_NEAR(ratio("western.speed"), 2.5, 1e-9);
  EXPECT_NEAR(first.template_stats.at("western.toughness"),
              1 - (1 - first.base_stats.at("western.toughness")) * 0.85, 1e-9);

  const Outcome again = run(11);
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.hit_points, first.hit_points);
  EXPECT_EQ(again.casks, first.casks);
  EXPECT_EQ(again.bottles, first.bottles);
  EXPECT_EQ(again.spread, first.spread);
  EXPECT_EQ(again.flask_saves, first.flask_saves);
  EXPECT_EQ(again.stick_saves, first.stick_saves);
  EXPECT_EQ(again.relic_hits, first.relic_hits);
}

TEST_F(ActionClassRelicsBattle, EachClassSetIsOfferedOnceItsFlyerIsPosted) {
  date_set_clock([] { return skirmada::testing::kRoundOneUnixTime; });
  skirmada::testing::fresh_launch();
  EXPECT_TRUE(skirmada::testing::user_transition_entered());
  RELICS_OWNED = struct_create();
  WEEK = 6;
  const auto offered = [] {
    std::vector<std::string> out;
    const Value ids = relics_get_available_ids(6);
    for (const Value& id : array_items(ids)) {
      for (const char* mine : kClassRelics) {
        if (id == Value(mine)) out.push_back(mine);
      }
    }
    return out;
  };
  FLYERS_POSTED = array_create(0);
  EXPECT_TRUE(offered().empty());
  // Each flyer brings its class's seven, in the class relic group of that type.
  const std::vector<std::pair<const char*, size_t>> classes = {
      {"pirate", 0}, {"assassin", 7}, {"western", 14}};
  for (const auto& [type, first] : classes) {
    SCOPED_TRACE(type);
    FLYERS_POSTED = array_of({Value(type)});
    std::vector<std::string> expected;
    for (size_t i = first; i < first + 7; ++i) expected.push_back(kClassRelics[i]);
    std::vector<std::string> got = offered();
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    for (const std::string& id : expected) {
      const Value groups = relic_get(id)["groups"];
      ASSERT_EQ(array_length(groups), 1) << id;
      EXPECT_EQ(groups.at(0), Value(type)) << id;
    }
  }
  // An owned one is not offered again.
  FLYERS_POSTED = array_of({Value("pirate")});
  struct_set(RELICS_OWNED, "r_cutlass", true);
  EXPECT_EQ(offered().size(), 6u);
  FLYERS_POSTED = array_create(0);
}

}  // namespace
