// The universal relics that change stats and battles, from the real start-up: the stat relics at
// every stat recalculation, and the survival, decaying, stacking, burrito, sword and sheep relics
// in real battles, reached through the callback bus by real hits, heals, throws, taunts and
// knock-outs. Tuning values are changed from the shipped ones so that a relic reading a
// constant instead of its variable is caught.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/combat/temporary_hp.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/settings/skd_settings.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/combat/hit_point_residue.h"
#include "tests/items/small_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

double stat(const char* type, const char* name) {
  return stat_template_get(type)["stats"][name].number();
}

double booked(const char* type, const char* stat, const char* source) {
  const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
  return v.is_undefined() ? 0 : v.number();
}

bool has_bonus_line(const Value& type, const char* relic) {
  const Value lines = engine::struct_get(DUDE_TYPE_BONUSES, engine::string(type));
  if (!lines.is_array()) return false;
  for (const Value& line : engine::array_items(lines)) {
    if (line["id"] == Value(relic)) return true;
  }
  return false;
}

class UniversalBattleRelics : public SmallBattle {};

TEST_F(UniversalBattleRelics, StatRelicsRaiseTheRosterAtEveryRecalculation) {
  round_one_launch(5);
  relics_clear();
  zuvov_clear();
  // Undead: two zombies and a lich (three of a family), a samurai of the warriors.
  for (const char* type : {"samurai", "zombie", "zombie", "lich"}) dude_generate(type);
  zuvov_recalculate_stats();
  const Value first = roster_get_first_dude_type(), last = roster_get_last_dude_type();
  ASSERT_NE(first, last);
  struct Plain {
    std::string type;
    double hpmax, damage;
  };
  std::vector<Plain> plain;
  for (const char* type : {"samurai", "zombie", "lich", "skeleton", "echo"}) {
    plain.push_back({type, stat(type, "hpmax"), stat(type, "damage")});
  }
  tune("caboose", "hp_bonus", 0.4);
  tune("captains_hat", "damage_bonus", 0.5);
  tune("motivational_poster", "damage_bonus", 0.2);
  tune("healthcare", "hp_bonus", 0.25);
  tune("bonfire", "bonus", 0.05);
  for (const char* r :
       {"caboose", "captains_hat", "motivational_poster", "healthcare", "bonfire"}) {
    relic_acquire(r);
  }
  zuvov_recalculate_stats();
  zuvov_recalculate_stats();  // rebuilt each time, never compounded
  for (const Plain& p : plain) {
    const Value type(p.type);
    // The skeleton is of the undead family too.
    const bool undead = p.type == "zombie" || p.type == "lich" || p.type == "skeleton";
    // Universal Healthcare, then Caboose on the last type and Bonfire's 2 x 0.05 on the undead.
    double hp = p.hpmax * 1.25;
    if (type == last) hp *= 1.4;
    if (undead) hp *= 1.1;
    double damage = p.damage * 1.2;
    if (type == first) damage *= 1.5;
    EXPECT_NEAR(stat(p.type.c_str(), "hpmax"), hp, 1.01) << p.type;
    EXPECT_NEAR(stat(p.type.c_str(), "damage"), damage, 1e-6 * damage + 1e-9) << p.type;
  }
  EXPECT_TRUE(has_bonus_line(last, "caboose"));
  EXPECT_TRUE(has_bonus_line(first, "captains_hat"));
  EXPECT_FALSE(has_bonus_line(first, "caboose"));
  // Reversed, the roster's ends swap bonuses and lines at the next recalculation.
  const Value order = ROSTER_ORDER;
  const Value reversed = engine::array_create(0);
  for (int64_t i = static_cast<int64_t>(engine::array_length(order)) - 1; i >= 0; --i) {
    engine::array_push(reversed, order.at(i));
  }
  ROSTER_ORDER = reversed;
  zuvov_recalculate_stats();
  EXPECT_TRUE(has_bonus_line(first, "caboose"));
  EXPECT_FALSE(has_bonus_line(last, "caboose"));
  EXPECT_TRUE(has_bonus_line(last, "captains_hat"));
}

TEST_F(UniversalBattleRelics, BonfireCountsDudesPerFamilyUpToItsCap) {
  round_one_launch(5);
  relics_clear();
  relic_acquire("bonfire");
  struct Case {
    std::vector<const char*> types;
    double raise;  // of the zombie's hpmax
  };
  const Case cases[] = {
      {{"zombie"}, 0},                                // alone in his family
      {{"zombie", "zombie"}, 0.01},                   // one other
      {{"zombie", "lich", "lich"}, 0.02},             // dude types of one family add up
      {std::vector<const char*>(25, "zombie"), 0.2},  // capped, not 0.24
  };
  for (const Case& c : cases) {
    relics_clear();
    zuvov_clear();
    for (const char* t : c.types) dude_generate(t);
    zuvov_recalculate_stats();
    const double plain = stat("zombie", "hpmax");
    relic_acquire("bonfire");
    zuvov_recalculate_stats();
    EXPECT_NEAR(stat("zombie", "hpmax"), plain * (1 + c.raise), 1.01) << c.types.size();
  }
}

// The raise goes to the family's templates that each recalculation rebuilds: a family type with
// no dude on the roster is not raised again at every recalculation, and a recruit of it starts
// within his maximum.
TEST_F(UniversalBattleRelics, BonfireRaisesAFamilyTypeOffTheRosterOnlyOnceItJoins) {
  round_one_launch(5);
  relics_clear();
  zuvov_clear();
  for (int i = 0; i < 3; ++i) dude_generate("zombie");
  zuvov_recalculate_stats();
  const double zombie = stat("zombie", "hpmax"), mummy = stat("mummy", "hpmax");
  relic_acquire("bonfire");
  for (int i = 0; i < 10; ++i) zuvov_recalculate_stats();
  EXPECT_NEAR(stat("zombie", "hpmax"), zombie * 1.02, 1.01);
  EXPECT_NEAR(stat("mummy", "hpmax"), mummy, 1e-9);
  const Value recruit = dude_generate("mummy");
  zuvov_recalculate_stats();
  const Value record = dude_get(recruit["id"]);
  EXPECT_NEAR(stat("mummy", "hpmax"), mummy * 1.03, 1.01);  // four undead now
  EXPECT_LE(record["hp"].number(), record["stats"]["hpmax"].number());
  // Without the relic every template is back to its own.
  relics_clear();
  zuvov_recalculate_stats();
  EXPECT_NEAR(stat("mummy", "hpmax"), mummy, 1e-9);
}

TEST_F(UniversalBattleRelics, RageBaitAndHalfFullGlassAnswerHitsThatCrossTheirThresholds) {
  battle(3, 3, {"winged_shoes", "half_full_glass"}, [] {
    tune("winged_shoes", "hp_threshold", 0.4);
    tune("winged_shoes", "cleave_bonus", 2.0);
    tune("half_full_glass", "heal_fraction", 0.25);
    tune("half_full_glass", "health_threshold", 0.6);
  });
  const std::vector<o_combatant*> d = dudes();
  ASSERT_GE(d.size(), 3u);
  // 0.7 to 0.5: crosses the glass's 0.6, not the bait's 0.4; the glass heals a quarter.
  set_fraction(*d[0], 0.7);
  hit(*d[0], 0.2);
  EXPECT_NEAR(hp_fraction(*d[0]), 0.75, 0.02);
  EXPECT_FALSE(entity_has_buff(d[0]->combatant_id, "winged_shoes"));
  // Straight on to 0.3: the bait's cleave (its own value), the glass in its cooldown.
  set_fraction(*d[0], 0.65);
  hit(*d[0], 0.35);
  EXPECT_NEAR(hp_fraction(*d[0]), 0.3, 0.02);
  EXPECT_TRUE(entity_has_buff(d[0]->combatant_id, "winged_shoes"));
  EXPECT_EQ(relic_get_variables("winged_shoes")["buff_struct"]["stats"]["cleave"], Value(2.0));
  EXPECT_EQ(flashes("winged_shoes"), 1);
  // Already below: no second cleave flash.
  hit(*d[0], 0.1);
  EXPECT_EQ(flashes("winged_shoes"), 1);
  // A hit from exactly the threshold does not count; one ending on it does.
  set_fraction(*d[1], 0.4);
  hit(*d[1], 0.05);
  EXPECT_FALSE(entity_has_buff(d[1]->combatant_id, "winged_shoes"));
  // The glass: another dude heals in the same second; a knocking-out hit heals nothing.
  set_fraction(*d[1], 0.9);
  hit(*d[1], 0.5);
  EXPECT_TRUE(entity_has_buff(d[1]->combatant_id, "winged_shoes"));
  EXPECT_NEAR(hp_fraction(*d[1]), 0.65, 0.02);
  set_fraction(*d[2], 0.8);
  hit(*d[2], 0.8);
  EXPECT_EQ(d[2]->record_hp(), 0);
  // After the cooldown the first dude heals again.
  const double after = MATCH_TIMER_SLOMO.number() + 5;
  ASSERT_TRUE(engine::game_run_until([&] { return MATCH_TIMER_SLOMO.number() >= after; }, 900));
  const std::vector<o_combatant*> again = dudes();
  o_combatant* first = nullptr;
  for (o_combatant* f : again) first = f->combatant_id == d[0]->combatant_id ? f : first;
  ASSERT_NE(first, nullptr);
  set_fraction(*first, 0.61);
  hit(*first, 0.02);
  EXPECT_NEAR(hp_fraction(*first), 0.84, 0.02);
}

TEST_F(UniversalBattleRelics, PaddedHelmetStrengthensAThrownDudeByHisOwnMaximum) {
  battle(2, 3, {"helmet"}, [] {
    tune("helmet", "temp_health", 0.3);
    tune("helmet", "speed_boost", 0.7);
  });
  o_combatant& d = *dudes().front();
  d.get_thrown(90);
  EXPECT_TRUE(entity_has_buff(d.combatant_id, "helmet"));
  EXPECT_NEAR(combatant_get_temp_hp_value(d.combatant_id), 0.3 * hpmax(d), 1e-6);
  EXPECT_EQ(relic_get_variables("helmet")["buff_struct"]["stats"]["speed"], Value(0.7));
  EXPECT_EQ(flashes("helmet"), 1);
}

TEST_F(UniversalBattleRelics, KnockOutsReviveWithSaltsAndHealTheMostInjuredWithTheWill) {
  battle(4, 3, {"smelling_salts", "living_will"}, [] {
    tune("smelling_salts", "recovery_chance", 1);
    tune("smelling_salts", "hp_recovered", 0.95);
    tune("living_will", "num_zuvov", 2);
    tune("living_will", "heal_amount", 7);
  });
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 4u);
  // The will heals the two most injured of the others (never the full one first).
  set_fraction(*d[1], 0.2);
  set_fraction(*d[2], 0.5);
  set_fraction(*d[3], 0.9);
  const double before[] = {0, d[1]->record_hp(), d[2]->record_hp(), d[3]->record_hp()};
  const Value fallen = d[0]->combatant_id;
  ASSERT_TRUE(knock_out(*d[0], [] { return GAMEPLAY_FRAME_COUNTERS["living_will"] == Value(1); }));
  // The salts revived him where he fell, nearly whole from their heal (so the will passes him
  // over whichever of the two ran first).
  EXPECT_TRUE(d[0]->alive);
  EXPECT_FALSE(d[0]->knocked_out);
  EXPECT_EQ(dude_get(fallen)["knockout_rounds"], Value(0));
  EXPECT_GT(hp_fraction(*d[0]), 0.8);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["smelling_salts"], Value(1));
  EXPECT_EQ(booked("basic", "saves", "smelling_salts"), 1);
  // The two most injured gain the will's 7; the healthiest nothing.
  for (int i = 1; i <= 2; ++i) EXPECT_NEAR(d[i]->record_hp() - before[i], 7, 1) << i;
  EXPECT_LT(d[3]->record_hp() - before[3], 1);
}

TEST_F(UniversalBattleRelics, WithoutSaltsLuckTheKnockedOutDudeStaysDown) {
  battle(2, 3, {"smelling_salts"}, [] { tune("smelling_salts", "recovery_chance", 0); });
  o_combatant& d = *dudes().front();
  const Value id = d.combatant_id;
  ASSERT_TRUE(knock_out(d, [&] { return dude_get(id)["knockout_rounds"] > Value(0); }));
  EXPECT_TRUE(GAMEPLAY_FRAME_COUNTERS["smelling_salts"].is_undefined() ||
              GAMEPLAY_FRAME_COUNTERS["smelling_salts"] == Value(0));
}

TEST_F(UniversalBattleRelics, DeathRattleFollowsTheUnconsciousDudes) {
  battle(6, 3, {"death_rattle"}, [] {
    tune("death_rattle", "damage_per_unconscious", 0.05);
    tune("death_rattle", "maximum_boost", 0.2);  // four stacks at most
    for (int i = 0; i < 3; ++i) dude_knock_out(DUDE_IDS.at(i));
  });
  EXPECT_EQ(relic_get_variables("death_rattle")["stack_max"], Value(4));
  EXPECT_EQ(global_buff_get_stacks("dude", "death_rattle"), 3);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["death_rattle"], Value(3));
  // Two more fall in this battle: four stacks, the cap, from the end of that frame.
  for (int i = 0; i < 2; ++i) hit(*dudes().at(i), 2);
  ASSERT_TRUE(engine::game_run_until([] { return NUM_UNCONSCIOUS_ZUVOV == Value(5); }, 600));
  engine::game_frames(1);
  EXPECT_EQ(global_buff_get_stacks("dude", "death_rattle"), 4);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["death_rattle"], Value(4));
  // The frame callback counts without touching the buff.
  NUM_UNCONSCIOUS_ZUVOV = 1;
  relic_get("death_rattle")["frame_callbacks"]["callback"]();
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["death_rattle"], Value(1));
  EXPECT_EQ(global_buff_get_stacks("dude", "death_rattle"), 4);
}

TEST_F(UniversalBattleRelics, BrassKnucklesDecayOneStackPerSecondOfBattleTime) {
  battle(2, 3, {"keep_calm_poster"}, [] {
    tune("keep_calm_poster", "damage_max", 0.2);
    tune("keep_calm_poster", "decay_rate", 0.05);
  });
  const double start = MATCH_TIMER_SLOMO.number();
  const double stacks = global_buff_get_stacks("dude", "keep_calm_poster");
  EXPECT_TRUE(stacks == 4 || stacks == 3) << stacks;  // the first frames of combat have run
  ASSERT_TRUE(
      engine::game_run_until([&] { return MATCH_TIMER_SLOMO.number() >= start + 1.5; }, 900));
  EXPECT_EQ(global_buff_get_stacks("dude", "keep_calm_poster"), stacks - 1);
  ASSERT_TRUE(engine::game_run_until(
      [] { return global_buff_get_stacks("dude", "keep_calm_poster") == 0; }, 600));
  EXPECT_LT(relic_get_variables("keep_calm_poster")["timer"].number(), -990);
}

TEST_F(UniversalBattleRelics, BloodyTalismanStacksOnHealedDudesOnly) {
  battle(2, 3, {"bloody_talisman"}, [] { tune("bloody_talisman", "max_stacks", 12); });
  o_combatant& d = *dudes().front();
  o_combatant& e = *enemies().front();
  set_fraction(d, 0.1);
  for (int i = 0; i < 15; ++i) heal(d.id.value(), d.id.value(), 1);
  EXPECT_EQ(entity_get_buff_stacks(d.combatant_id, "bloody_talisman"), Value(12));
  set_fraction(e, 0.5);
  heal(e.id.value(), e.id.value(), 1);
  EXPECT_FALSE(entity_has_buff(e.combatant_id, "bloody_talisman"));
}

TEST_F(UniversalBattleRelics, BeanBurritoGassesTheEnemiesAroundAKnockedOutDude) {
  FARTS = false;
  battle(2, 4, {"bean_burrito"}, [] { tune("bean_burrito", "range", 300); });
  o_combatant& d = *dudes().front();
  const std::vector<o_combatant*> e = enemies();
  ASSERT_EQ(e.size(), 4u);
  // Three around him, one far away.
  for (int i = 0; i < 3; ++i) {
    e[i]->x = d.x + 100 + 20 * i;
    e[i]->y = d.y;
  }
  e[3]->x = d.x + 5000;
  e[3]->y = d.y;
  std::vector<double> before;
  for (o_combatant* f : e) before.push_back(f->record_hp());
  ASSERT_TRUE(knock_out(d, [] { return flashes("bean_burrito") > 0; }));
  for (int i = 0; i < 3; ++i) EXPECT_LT(e[i]->record_hp(), before[i]) << i;
  EXPECT_EQ(e[3]->record_hp(), before[3]);
  EXPECT_EQ(flashes("bean_burrito"), 1);
  FARTS = true;
}

TEST_F(UniversalBattleRelics, AncientSwordSummonsInTheIntroAndOnTauntsUnderItsCooldown) {
  battle(2, 3, {"ancient_sword"}, [] {
    tune("ancient_sword", "num_skeledudes", 3);
    tune("ancient_sword", "summon_chance", 1);
  });
  EXPECT_EQ(living_skeletons(), 3);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["ancient_sword"], Value(3));
  o_combatant& d = *dudes().front();
  const std::vector<o_combatant*> e = enemies();
  ASSERT_GE(e.size(), 3u);
  for (o_combatant* f : e) f->fixed_target_reset();
  taunt_enemy(d.id.value(), e[0]->id.value(), 1);
  taunt_enemy(d.id.value(), e[1]->id.value(), 1);  // within the second: no second summon
  engine::game_frames(1);
  EXPECT_EQ(living_skeletons(), 4);
  // An enemy's taunt never summons.
  const double later = MATCH_TIMER_SLOMO.number() + 1.1;
  ASSERT_TRUE(engine::game_run_until([&] { return MATCH_TIMER_SLOMO.number() >= later; }, 900));
  const std::vector<o_combatant*> d2 = dudes();
  taunt_enemy(enemies().front()->id.value(), d2.front()->id.value(), 1);
  engine::game_frames(1);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["ancient_sword"], Value(4));
}

TEST_F(UniversalBattleRelics, BlackSheepTauntsFreeEnemiesFromTheLastTypesDudes) {
  battle(2, 7, {"black_sheep"}, [] { tune("black_sheep", "max_taunts", 3); });
  EXPECT_TRUE(has_bonus_line(roster_get_last_dude_type(), "black_sheep"));
  // Two dudes of three taunts each: six of the seven enemies locked on a dude (none resists).
  int locked = 0;
  for (o_combatant* e : enemies()) {
    auto* target = engine::instance_get<o_combatant>(e->fixed_target);
    locked += target && target->team == 0;
  }
  EXPECT_EQ(locked, 6);
}

// A hit of exactly a dude's hit points may leave him a residue within the tolerance of 0: the
// pipeline books the kill, and the relics that ask whether he has hit points left read him as
// down too. Thrown as he falls, the helmet gives him nothing; knocked out where he lands, the
// salts revive him.
TEST_F(UniversalBattleRelics, ADudeLeftWithinTheToleranceOfNoHitPointsIsDownForHelmetAndSalts) {
  battle(2, 3, {"helmet", "smelling_salts"}, [] { tune("smelling_salts", "recovery_chance", 1); });
  o_combatant& d = *dudes().front();
  const Value id = d.combatant_id;
  ASSERT_NO_FATAL_FAILURE(hit_leaving_a_residue(d, enemies().front()->id.value()));
  d.get_thrown(90);
  EXPECT_FALSE(entity_has_buff(id, "helmet"));
  EXPECT_EQ(combatant_get_temp_hp_value(id), 0);
  EXPECT_EQ(flashes("helmet"), 0);
  ASSERT_TRUE(engine::game_run_until(
      [] { return GAMEPLAY_FRAME_COUNTERS["smelling_salts"] == Value(1); }, 600));
  EXPECT_TRUE(d.alive);
  EXPECT_FALSE(d.knocked_out);
  EXPECT_EQ(dude_get(id)["knockout_rounds"], Value(0));
  EXPECT_EQ(booked("basic", "saves", "smelling_salts"), 1);
}

// The glass's threshold and cooldown are read as the engine compares: a fraction within the
// tolerance of the threshold is at it, and a cooldown within the tolerance of its end is over.
TEST_F(UniversalBattleRelics, HalfFullGlassComparesItsThresholdAndCooldownWithTheTolerance) {
  struct Case {
    double prior, after, since;
    bool heals;
  };
  const Case cases[] = {
      {0.5 - 1e-9, 0.3, 10, true},   // from within the tolerance below half: from half
      {0.7, 0.5 - 1e-9, 10, false},  // to within the tolerance below half: not below it
      {0.7, 0.3, 5 - 1e-9, true},    // the cooldown within the tolerance of its end: over
      {0.7, 0.3, 4.99, false},       // still in the cooldown
  };
  battle(4, 3, {"half_full_glass"}, [] {
    tune("half_full_glass", "heal_fraction", 0.25);
    tune("half_full_glass", "health_threshold", 0.5);
    tune("half_full_glass", "cooldown", 5);
  });
  const std::vector<o_combatant*> d = dudes();
  ASSERT_EQ(d.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    engine::variable_instance_set(d[i]->id.value(), "half_full_glass_timestamp",
                                  MATCH_TIMER_SLOMO.number() - c.since);
    set_fraction(*d[i], c.prior);
    hit(*d[i], c.prior - c.after);
    EXPECT_NEAR(hp_fraction(*d[i]), c.after + (c.heals ? 0.25 : 0), 1e-6) << i;
  }
}

// A dude's taunt summons again once the sword's cooldown has run out within the tolerance.
TEST_F(UniversalBattleRelics, AncientSwordsCooldownEndsWithinTheTolerance) {
  battle(2, 3, {"ancient_sword"}, [] {
    tune("ancient_sword", "num_skeledudes", 0);
    tune("ancient_sword", "summon_chance", 1);
    tune("ancient_sword", "cooldown", 2);
  });
  const auto summons = [] {
    const Value n = GAMEPLAY_FRAME_COUNTERS["ancient_sword"];
    return n.is_undefined() ? 0.0 : n.number();
  };
  const double count = summons();
  o_combatant& d = *dudes().front();
  o_combatant& e = *enemies().front();
  e.fixed_target_reset();
  relic_get_variables("ancient_sword")
      .set("last_summon_time", MATCH_TIMER_SLOMO.number() - 2 + 1e-9);
  taunt_enemy(d.id.value(), e.id.value(), 1);
  EXPECT_EQ(summons(), count + 1);
}

// Ten steps of a tenth of a second make the second after which a stack decays, although their
// sum falls short of 1 by a residue within the tolerance.
TEST_F(UniversalBattleRelics, BrassKnucklesDecayAfterTenTenthsOfASecond) {
  battle(2, 3, {"keep_calm_poster"});
  const double stacks = global_buff_get_stacks("dude", "keep_calm_poster");
  ASSERT_GT(stacks, 1);
  const Value vars = relic_get_variables("keep_calm_poster");
  vars.set("timer", 0);
  const Value slomo = SLOMO_SECONDS;
  SLOMO_SECONDS = 0.1;
  const Value step = relic_get("keep_calm_poster")["effects"]["on_gameplay_step"];
  for (int i = 0; i < 10; ++i) step();
  SLOMO_SECONDS = slomo;
  EXPECT_EQ(global_buff_get_stacks("dude", "keep_calm_poster"), stacks - 1);
}

}  // namespace
}  // namespace skirmada::testing
