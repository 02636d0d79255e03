// The cowboy's seven class relics: their registration (order, texts, icons, glossary, the
// cowboy's flyer as requirement, tuning values, hooks), the buffs their round start builds, the
// stat bonuses of Spurs and the Cowbell on the cowboy's template only, the lasso relics with
// their own definitions (the Six Shooter's always critical shot at the catch, the Bandoleer's
// blast, Moonshine and Spurs on arrival; the Saddle Horn's enemy, who carries its debuff and
// sets off none of them), and the Bite Stick's save: a stick per cowboy, the first free cowboy
// in roster order, his lasso at the saved dude, the save counted, and no roll once every stick
// is used.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/projectiles/lasso.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/requirements.h"
#include "src/ranch/flyers.h"
#include "src/text/loctext.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/western.h"
#include "tests/zuvov/action_starter_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class CowboyRelics : public skirmada::testing::ActionStarterTest {
 protected:
  void SetUp() override {
    ActionStarterTest::SetUp();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    GAMEPLAY_FRAME_COUNTERS = struct_create();
    SCOREBOARD_STATS = struct_create();
    BITE_STICKS_AVAILABLE = 0;
  }
  // A cowboy free to act (not stunned), who never casts of his own accord here.
  static o_combatant& cowboy(double x, double y) {
    o_combatant& c = still(spawn_dude("western", x, y), x, y);
    c.stun_timer = 0;
    c.radius = 100;
    variable_instance_set(c.id.value(), "lasso_cooldown_timer", 1e9);
    return c;
  }
  static o_combatant& dude(double x, double y) {
    o_combatant& d = caster(x, y);
    d.radius = 100;
    return d;
  }
  static double stacks(const o_combatant& f, const char* id) {
    return entity_get_buff_stacks(f.combatant_id, id).number();
  }
  static void set_variable(const char* relic, const char* name, double v) {
    relic_get_variables(relic).set(name, v);
  }
  static double hpmax(const o_combatant& f) { return real(f.combatant_struct["stats"]["hpmax"]); }
  // A killing blow on the dude from the enemy.
  static void fell(const o_combatant& d, const o_combatant& enemy) {
    deal_damage(d.id.value(), enemy.id.value(), 1e6);
  }
  static std::vector<const o_lasso*> lassos() {
    std::vector<const o_lasso*> out;
    with<o_lasso>(o_lasso_object(), [&](o_lasso& l) { out.push_back(&l); });
    return out;
  }
  static void run_lassos(int most = 300) {
    for (int f = 0; f < most && instance_number(o_lasso_object()) > 0; ++f) frames(1);
  }
};

TEST_F(CowboyRelics, TheSevenAreRegisteredInOrderWithTheCowboysFlyerAsRequirement) {
  struct Row {
    const char* id;
    const char* name;
    std::vector<const char*> glossary;
    std::vector<std::pair<const char*, double>> variables;
    std::vector<const char*> hooks;
  };
  const std::vector<Row> rows = {
      {"r_bandoleer", "Bandoleer", {"western", "hpmax"}, {{"num_enemies", 10}, {"damage", 1}}, {}},
      {"r_six_shooter",
       "Six Shooter",
       {"western", "gt_critical_hit", "dps"},
       {{"dps", 1}, {"num_enemies", 6}},
       {}},
      {"r_moonshine",
       "Moonshine",
       {"western", "toughness"},
       {{"toughness", 0.3}, {"duration", 5}},
       {"on_round_start"}},
      {"r_spurs",
       "Spurs",
       {"western", "speed", "crit_chance", "damage"},
       {{"speed", 1.5}, {"crit", 0.02}, {"damage", 0.05}, {"stack_max", 5}, {"duration", 4}},
       {"on_stat_refresh_western", "on_round_start"}},
      {"r_bite_stick",
       "Bite Stick",
       {"western", "gt_roster_dude", "gt_fatal_damage", "gt_heal", "gt_cooldown"},
       {{"chance", 0.5}},
       {"on_setup_western", "on_post_dude_killed"}},
      {"r_cowbell",
       "Cowbell",
       {"western", "gt_chained", "toughness"},
       {{"chance", 0.3}, {"toughness", 0.15}},
       {"on_stat_refresh_western"}},
      {"r_saddle_horn",
       "Saddle Horn",
       {"western", "damage", "vulnerability"},
       {{"chance", 0.25}, {"damage", 0.1}, {"damage_taken", 0.2}, {"duration", 3}},
       {"on_round_start"}},
  };
  const int64_t first = static_cast<int64_t>(array_get_index(RELIC_IDS, Value(rows[0].id)));
  ASSERT_GE(first, 0);
  FLYERS_POSTED = array_create(0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(RELIC_IDS.at(first + static_cast<int64_t>(i)), Value(r.id));
    const Value relic = relic_get(r.id);
    EXPECT_EQ(loctext(relic["name"]), r.name);
    EXPECT_EQ(relic["icon"], asset_get_index("sp_relic_" + std::string(r.id + 2)));
    ASSERT_EQ(array_length(relic["glossary"]), static_cast<int64_t>(r.glossary.size()));
    for (size_t g = 0; g < r.glossary.size(); ++g) {
      EXPECT_EQ(relic["glossary"].at(static_cast<int64_t>(g)), Value(r.glossary[g]));
    }
    EXPECT_EQ(relic["requirements"]["dude_types"], Value("western"));
    EXPECT_FALSE(requirements_met(relic["requirements"]));
    for (const auto& [name, value] : r.variables) {
      EXPECT_EQ(relic_get_variables(r.id)[name], Value(value)) << name;
    }
    std::vector<std::string> hooks;
    for (const Value& h : array_items(relic["callback_ids"])) hooks.push_back(engine::string(h));
    EXPECT_EQ(hooks, std::vector<std::string>(r.hooks.begin(), r.hooks.end()));
  }
  array_push(FLYERS_POSTED, "western");
  for (const Row& r : rows) EXPECT_TRUE(requirements_met(relic_get(r.id)["requirements"])) << r.id;
  FLYERS_POSTED = array_create(0);
  const std::string spurs = loctext(relic_get("r_spurs")["description"]);
  EXPECT_NE(spurs.find("Cowboy Dude"), std::string::npos) << spurs;
  EXPECT_NE(spurs.find("{variables|crit|percent}"), std::string::npos) << spurs;
  EXPECT_NE(spurs.find("Lasso"), std::string::npos) << spurs;
}

TEST_F(CowboyRelics, TheRoundStartBuildsEachBuffAnew) {
  struct Row {
    const char* id;
    double stack_max, duration;
    std::vector<std::pair<const char*, double>> stats;
  };
  const std::vector<Row> rows = {
      {"r_moonshine", 1, 5, {{"toughness", 0.3}}},
      {"r_spurs", 5, 4, {{"damage", 0.05}, {"crit_chance", 0.02}}},
      {"r_saddle_horn", 1, 3, {{"damage", -0.1}, {"vulnerability", 0.2}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(struct_names_count(relic_get_variables(r.id)["buff_struct"]), 0);
    own(r.id);
    const Value buff = relic_get_variables(r.id)["buff_struct"];
    EXPECT_EQ(buff["id"], Value(r.id));
    EXPECT_EQ(buff["stack_max"], Value(r.stack_max));
    EXPECT_EQ(buff["duration"], Value(r.duration));
    EXPECT_EQ(struct_names_count(buff["stats"]), static_cast<int64_t>(r.stats.size()));
    for (const auto& [stat, value] : r.stats) EXPECT_EQ(buff["stats"][stat], Value(value)) << stat;
    relic_get_variables(r.id).set("duration", 9);
    gameplay_callback_emit("on_round_start");
    EXPECT_EQ(relic_get_variables(r.id)["buff_struct"]["duration"], Value(9));
  }
}

TEST_F(CowboyRelics, SpursAndTheCowbellRaiseTheCowboysTemplateOnly) {
  const auto stat = [](const char* type, const char* id) {
    return real(stat_template_get(type)["stats"][id]);
  };
  const double speed = stat("western", "speed"), toughness = stat("western", "toughness");
  const double pirate_speed = stat("pirate", "speed");
  own("r_spurs");
  own("r_cowbell");
  stat_template_recalculate("western");
  stat_template_recalculate("pirate");
  EXPECT_NEAR(stat("western", "speed"), speed * 2.5, 1e-9);
  EXPECT_NEAR(toughness, 0.1, 1e-9);
  EXPECT_NEAR(stat("western", "toughness"), 1 - 0.9 * 0.85, 1e-9);
  EXPECT_EQ(stat("pirate", "speed"), pirate_speed);
}

TEST_F(CowboyRelics, TheLassoRelicsActWithTheirOwnDefinitions) {
  for (const char* id : {"r_six_shooter", "r_bandoleer", "r_moonshine", "r_spurs"}) own(id);
  o_combatant& c = cowboy(0, 0);
  c.dps_realtime = 12;
  o_combatant& d = dude(1200, 0);
  d.y_offset = 50;
  // Eight enemies within 500 of the caught dude: the Six Shooter shoots six of them, the
  // Bandoleer (up to ten) blasts those within 500 of where he arrives.
  std::vector<o_combatant*> near_dude;
  for (int i = 0; i < 8; ++i) near_dude.push_back(&foe(1200 + 40.0 * i, 150, 10));
  o_combatant& by_cowboy = foe(150, 150, 10);
  bool cast = false;
  with(c.id.value(), [&] { cast = western_dude_cast_lasso(d.id.value()); });
  ASSERT_TRUE(cast);
  run_lassos();
  int shot = 0;
  for (const o_combatant* e : near_dude) {
    for (const Hit& h : hits_on(*e)) {
      if (h.relic_id != Value("r_six_shooter")) continue;
      ++shot;
      EXPECT_NEAR(h.damage, 12 * c.crit_damage_multiplier_realtime / 6, 1e-9);
    }
  }
  EXPECT_EQ(shot, 6);
  std::vector<double> blasts;  // the cowboy's own blows aside
  for (const Hit& h : hits_on(by_cowboy)) {
    if (h.relic_id == Value("r_bandoleer")) blasts.push_back(h.damage);
  }
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0], hpmax(d), 1e-9);  // alone in reach: all of it
  // Moonshine on the arrived dude; Spurs on every dude whose body is within 400 of the cowboy's.
  EXPECT_EQ(stacks(d, "r_moonshine"), 1);
  EXPECT_EQ(stacks(c, "r_moonshine"), 0);
  EXPECT_EQ(stacks(d, "r_spurs"), 1);
  EXPECT_EQ(stacks(c, "r_spurs"), 1);
  entity_refresh_buff_values(d.combatant_id);
  EXPECT_NEAR(d.toughness_realtime, 0.3, 1e-9);
}

TEST_F(CowboyRelics, TheSaddleHornsEnemyCarriesItsDebuffAndSetsOffNoLassoRelic) {
  for (const char* id : {"r_saddle_horn", "r_six_shooter", "r_moonshine", "r_spurs"}) own(id);
  set_variable("r_saddle_horn", "chance", 1);
  o_combatant& c = cowboy(0, 0);
  o_combatant& d = dude(-900, 0);
  o_combatant& e = foe(900, 0, 50);
  e.y_offset = 50;
  bool cast = false;
  with(c.id.value(), [&] { cast = western_dude_cast_lasso(); });
  ASSERT_TRUE(cast);
  ASSERT_EQ(lassos().size(), 2u);
  EXPECT_EQ(lassos()[1]->target_instance, e.id.value());
  EXPECT_TRUE(lassos()[1]->pulling_enemy);
  hits.clear();
  run_lassos();
  EXPECT_EQ(stacks(e, "r_saddle_horn"), 1);
  EXPECT_EQ(stacks(d, "r_saddle_horn"), 0);
  EXPECT_EQ(stacks(e, "r_moonshine"), 0);
  entity_refresh_buff_values(e.combatant_id);
  EXPECT_NEAR(e.vulnerability_realtime, 0.2, 1e-9);
  for (const Hit& h : hits_on(e)) EXPECT_NE(h.relic_id, Value("r_six_shooter"));
  // The dude's own catch fired the relics as ever.
  EXPECT_EQ(stacks(d, "r_moonshine"), 1);
}

TEST_F(CowboyRelics, EachCowboyBringsAStickAndTheFirstFreeOneInRosterOrderSaves) {
  own("r_bite_stick");
  set_variable("r_bite_stick", "chance", 1);
  o_combatant& first = cowboy(0, 0);
  o_combatant& second = cowboy(0, 300);
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(2));
  EXPECT_FALSE(static_cast<bool>(variable_instance_get(first.id.value(), "bite_stick_used")));
  o_combatant& a = dude(900, 0);
  o_combatant& b = dude(900, 300);
  o_combatant& e = foe(1100, 0);
  fell(a, e);
  // Saved by the first cowboy: full hit points, in the fight, lassoed to his side.
  EXPECT_TRUE(a.alive);
  EXPECT_DOUBLE_EQ(a.record_hp(), hpmax(a));
  EXPECT_TRUE(static_cast<bool>(variable_instance_get(first.id.value(), "bite_stick_used")));
  EXPECT_FALSE(static_cast<bool>(variable_instance_get(second.id.value(), "bite_stick_used")));
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(1));
  ASSERT_EQ(lassos().size(), 1u);
  EXPECT_EQ(lassos()[0]->target_instance, a.id.value());
  EXPECT_EQ(lassos()[0]->source_instance, first.id.value());
  EXPECT_EQ(scoreboard_stat_get("western", "saves"), 1);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type_and_source("western", "saves", "r_bite_stick"),
            1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_bite_stick"], Value(1));
  // The next fall: the second cowboy.
  fell(b, e);
  EXPECT_TRUE(b.alive);
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(0));
  EXPECT_EQ(lassos().back()->source_instance, second.id.value());
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_bite_stick"], Value(2));
  // Every stick used: the next fall stays down, and no roll is made (the generator draws next
  // what it would without the relic); with a stick left but no cowboy free, the roll is spent.
  set_variable("r_bite_stick", "chance", 0.5);
  fell(a, e);
  EXPECT_FALSE(a.alive);
  const Value fall = struct_create({{"target", a.id.value()}});
  const auto draw_after_hook = [&] {
    random_set_seed(77);
    gameplay_callback_emit("on_post_dude_killed", fall);
    return random(1);
  };
  random_set_seed(77);
  const double untouched = random(1);
  EXPECT_EQ(draw_after_hook(), untouched);
  BITE_STICKS_AVAILABLE = 1;
  EXPECT_NE(draw_after_hook(), untouched);
  EXPECT_FALSE(a.alive);
  BITE_STICKS_AVAILABLE = 0;
  EXPECT_EQ(scoreboard_stat_get("western", "saves"), 2);
}

TEST_F(CowboyRelics, AStunnedOrKnockedBackCowboyCannotSaveAndHisStickWaits) {
  own("r_bite_stick");
  set_variable("r_bite_stick", "chance", 1);
  o_combatant& c = cowboy(0, 0);
  o_combatant& a = dude(900, 0);
  o_combatant& e = foe(1100, 0);
  c.stun_timer = 1;
  fell(a, e);
  EXPECT_FALSE(a.alive);
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(1));
  c.stun_timer = 0;
  c.knock_speed = 50;
  o_combatant& b = dude(900, 300);
  fell(b, e);
  EXPECT_FALSE(b.alive);
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(1));
  // Free again, he saves the next one; a failed roll saves nobody and keeps the stick.
  c.knock_speed = 0;
  set_variable("r_bite_stick", "chance", 0);
  o_combatant& d = dude(900, 600);
  fell(d, e);
  EXPECT_FALSE(d.alive);
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(1));
  set_variable("r_bite_stick", "chance", 1);
  o_combatant& f = dude(900, 900);
  fell(f, e);
  EXPECT_TRUE(f.alive);
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(0));
}

TEST_F(CowboyRelics, SummonsAndIncapacitatedDudesAreNeverSavedButACowboyMaySaveHimself) {
  own("r_bite_stick");
  set_variable("r_bite_stick", "chance", 1);
  o_combatant& c = cowboy(0, 0);
  o_combatant& e = foe(1100, 0);
  o_combatant& summon = dude(900, 0);
  summon.temporary = true;
  fell(summon, e);
  EXPECT_FALSE(summon.alive);
  o_combatant& down = dude(900, 300);
  down.incapacitated = true;
  fell(down, e);
  EXPECT_FALSE(down.alive);
  EXPECT_EQ(BITE_STICKS_AVAILABLE, Value(1));
  fell(c, e);
  EXPECT_TRUE(c.alive);
  EXPECT_DOUBLE_EQ(c.record_hp(), hpmax(c));
  ASSERT_EQ(lassos().size(), 1u);
  EXPECT_EQ(lassos()[0]->target_instance, c.id.value());
  EXPECT_EQ(lassos()[0]->source_instance, c.id.value());
}

}  // namespace
