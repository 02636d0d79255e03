// The necrodude's seven class relics from the real start-up: their registration and the
// Necrodudicon's roster line, the stat changes of the skeledude and the necrodude, the Bone Axe's
// and Calcium Pills' answers to a skeledude's fatal hit, the Frenzy Stone's stacks per summon up
// to its cap, the Bony Backhand's one taunt a quarter second after set-up, the Marrow Scooper's
// sacrifice once per cooldown, the Flaming Skull's burn on the skeledude himself, a hit he deals
// himself, and a seeded battle with the set owned.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/global_buffs.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/warrior_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class NecrodudeRelics : public skirmada::testing::WarriorBattle {
 protected:
  static double stat_of(const char* type, const char* stat) {
    return real(stat_template_get(type)["stats"][stat]);
  }
  static std::vector<o_combatant*> skeledudes() {
    std::vector<o_combatant*> out;
    with<o_combatant>(o_dude_object(), [&](o_combatant& f) {
      if (f.alive && f.type == Value("skeleton")) out.push_back(&f);
    });
    return out;
  }
  // Runs until the necrodude's first skeledude stands.
  static o_combatant& first_skeledude() {
    EXPECT_TRUE(game_run_until([] { return !skeledudes().empty(); }, 120));
    return *skeledudes().front();
  }
  static Value counter(const char* relic) { return GAMEPLAY_FRAME_COUNTERS[relic]; }
  static Value killed(const o_combatant& f) { return struct_create({{"target", f.id.value()}}); }
};

TEST_F(NecrodudeRelics, TheSevenAreRegisteredAfterTheGhostsWithTheRosterText) {
  fight({}, 1);
  struct Row {
    const char* id;
    const char* name;
    std::vector<std::pair<const char*, double>> variables;
  } rows[] = {
      {"flaming_skull",
       "Flaming Skull",
       {{"damage_percent", 0.1}, {"damage_radius", 300}, {"interval", 1}}},
      {"bone_axe", "Bone Axe", {{"crit", 0.1}, {"damage", 1.0}, {"duration", 6}}},
      {"calcium_pills",
       "Calcium Pills",
       {{"hpmax", 0.6}, {"necro_hpmax", 0.3}, {"heal_amount", 1.0}, {"num_zuvov", 5}}},
      {"necronomicon", "Necrodudicon", {{"summon_cooldown_reduction", 0.5}}},
      {"frenzy_stone", "Frenzy Stone", {{"bonus", 0.01}, {"bonus_max", 0.3}}},
      {"bony_backhand",
       "Bony Backhand",
       {{"taunt_duration", 4}, {"max_taunts", 4}, {"toughness", 0.2}}},
      {"r_marrow_scooper", "Marrow Scooper", {{"cooldown", 5}, {"heal_percent", 1.0}}},
  };
  const double first = array_get_index(RELIC_IDS, Value("flaming_skull"));
  // After the ghost's, vampire's, frankendude's and zombie's sets.
  EXPECT_GT(first, array_get_index(RELIC_IDS, Value("r_lint_roller")));
  EXPECT_EQ(first, array_get_index(RELIC_IDS, Value("expired_skin_cream")) + 1);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(array_get_index(RELIC_IDS, Value(r.id)), first + static_cast<double>(i)) << r.id;
    EXPECT_EQ(relic_get_name(r.id), r.name);
    const Value v = relic_get_variables(r.id);
    const std::vector<std::string> all = struct_get_names_list(v);
    for (size_t n = 0; n < r.variables.size(); ++n) {
      EXPECT_EQ(all.at(n), r.variables[n].first) << r.id;
      EXPECT_DOUBLE_EQ(real(v[r.variables[n].first]), r.variables[n].second) << r.id;
    }
    EXPECT_EQ(relic_get(r.id)["requirements"]["dude_types"], Value("necromancer")) << r.id;
    EXPECT_GE(real(relic_get_icon(r.id)), 0) << r.id;
  }
  EXPECT_EQ(loctext("relic_necrodudicon_roster_text"),
            "-{percentage_amount} Skeledude Summon Cooldown");
  EXPECT_EQ(loctext("relic_necronomicon_desc"),
            "The [c:g]Cooldown[/c] of the [c:v]Necrodude's[/c] [c:g]Skeledude Summoner[/c] "
            "ability is reduced by {variables|summon_cooldown_reduction|percent}.");
}

TEST_F(NecrodudeRelics, StatHooksRaiseTheSkeledudeAndTheNecrodudeAndTheRosterShowsTheCooldown) {
  fight({"necromancer"}, 1);
  const double skeleton_hp = stat_of("skeleton", "hpmax");
  const double necro_hp = stat_of("necromancer", "hpmax");
  const double toughness = stat_of("skeleton", "toughness");
  const double damage = stat_of("skeleton", "damage");
  for (const char* r : {"calcium_pills", "bony_backhand", "bone_axe", "necronomicon"}) own(r);
  EXPECT_NEAR(stat_of("skeleton", "hpmax"), std::ceil(skeleton_hp * 1.6 - 1e-9), 1e-9);
  EXPECT_NEAR(stat_of("necromancer", "hpmax"), std::ceil(necro_hp * 1.3 - 1e-9), 1e-9);
  EXPECT_NEAR(stat_of("skeleton", "toughness"), 1 - (1 - toughness) * 0.8, 1e-9);
  EXPECT_GT(stat_of("skeleton", "damage"), damage);
  int lines = 0;
  for (const Value& b : array_items(DUDE_TYPE_BONUSES["necromancer"])) {
    if (b["id"] == Value("necronomicon")) {
      ++lines;
      EXPECT_EQ(b["text"], Value("-50% Skeledude Summon Cooldown"));
      EXPECT_EQ(b["icon"], relic_get_icon("necronomicon"));
    }
  }
  EXPECT_EQ(lines, 1);  // the roster's bonuses are made afresh at each recalculation
}

TEST_F(NecrodudeRelics, CalciumPillsSplitTheSkeledudesHealthAmongTheFiveMostInjured) {
  fight({"necromancer", "basic", "basic", "basic", "basic", "basic", "basic", "basic"}, 1,
        {"calcium_pills"});
  o_combatant& skeledude = first_skeledude();
  std::vector<o_combatant*> regulars;
  for (o_combatant* d : dudes()) {
    if (d->type == Value("basic")) regulars.push_back(d);
  }
  ASSERT_EQ(regulars.size(), 8u);
  // Seven injured at 0.1 .. 0.7 and one at full health; the five lowest share the maximum HP.
  std::vector<double> before;
  for (size_t i = 0; i < regulars.size(); ++i) {
    set_fraction(*regulars[i], i < 7 ? 0.1 * static_cast<double>(i + 1) : 1.0);
    before.push_back(regulars[i]->record_hp());
  }
  set_fraction(of_type("necromancer"), 1.0);
  const double share = real(skeledude.stats["hpmax"]) / 5;
  relic_trigger_effect_type("calcium_pills", "on_killed_skeleton", killed(skeledude));
  for (size_t i = 0; i < regulars.size(); ++i) {
    const double gained = regulars[i]->record_hp() - before[i];
    EXPECT_NEAR(gained, i < 5 ? std::min(share, hpmax(*regulars[i]) - before[i]) : 0, 1e-6) << i;
  }
  EXPECT_EQ(counter("calcium_pills"), Value(1));
}

TEST_F(NecrodudeRelics, BoneAxeSharpensEveryStandingDudeWithin600OfTheDyingSkeledude) {
  fight({"necromancer", "basic"}, 1, {"bone_axe"});
  o_combatant& skeledude = first_skeledude();
  o_combatant& near = of_type("basic", 0);
  o_combatant& far = of_type("basic", 1);
  place(skeledude, 0, 0);
  place(near, skeledude.radius + near.radius + 600, 0);  // exactly 600: within
  place(far, 0, skeledude.radius + far.radius + 601);
  o_combatant& necro = of_type("necromancer");
  place(necro, 0, -(skeledude.radius + necro.radius + 10));
  set_fraction(skeledude, 0);
  relic_trigger_effect_type("bone_axe", "on_killed_skeleton", killed(skeledude));
  EXPECT_EQ(stacks(near, "bone_axe"), 1);
  EXPECT_EQ(stacks(necro, "bone_axe"), 1);
  EXPECT_EQ(stacks(far, "bone_axe"), 0);
  EXPECT_EQ(stacks(skeledude, "bone_axe"), 0);  // no hit points left
  const Value buff = relic_get_variables("bone_axe")["buff_struct"];
  EXPECT_EQ(buff["duration"], Value(6));
  EXPECT_EQ(buff["stats"]["crit_chance"], Value(0.1));
  EXPECT_EQ(counter("bone_axe"), Value(1));
}

TEST_F(NecrodudeRelics, FrenzyStoneAddsAStackPerSummonUpToThirty) {
  fight({"necromancer"}, 1, {"frenzy_stone"});
  o_combatant& skeledude = first_skeledude();
  EXPECT_EQ(global_buff_get_stacks("dude", "frenzy_stone"), 1);
  EXPECT_EQ(counter("frenzy_stone"), Value(1));
  EXPECT_EQ(relic_get_variables("frenzy_stone")["buff_struct"]["stack_max"], Value(30));
  for (int i = 0; i < 30; ++i) {
    relic_trigger_effect_type("frenzy_stone", "on_setup_skeleton", skeledude.id.value());
  }
  EXPECT_EQ(global_buff_get_stacks("dude", "frenzy_stone"), 30);
  EXPECT_EQ(counter("frenzy_stone"), Value(30));
}

TEST_F(NecrodudeRelics, BonyBackhandTauntsOnceAQuarterSecondAfterSetUp) {
  fight({"necromancer"}, 6, {"bony_backhand"});
  o_combatant& skeledude = first_skeledude();
  const Value me = skeledude.id.value();
  relic_trigger_effect_type("bony_backhand", "on_setup_skeleton", me);
  EXPECT_EQ(var(skeledude, "bony_backhand_cooldown"), 0.25);
  EXPECT_EQ(variable_instance_get(me, "bony_backhand_used"), Value(false));
  place(skeledude, 0, 0);
  std::vector<o_combatant*> foes = enemies();
  for (size_t i = 0; i < foes.size(); ++i) {
    place(*foes[i], skeledude.radius + foes[i]->radius + 100 * static_cast<double>(i + 1), 0);
    foes[i]->fixed_target = noone;
    foes[i]->taunt_resistance_realtime = 0;
  }
  const auto step = [&] {
    const Value kept = SLOMO_SECONDS;
    SLOMO_SECONDS = 0.1;
    relic_trigger_effect_type("bony_backhand", "on_step_skeleton", me);
    SLOMO_SECONDS = kept;
  };
  step();
  step();
  EXPECT_EQ(foes.back()->fixed_target, Value(noone));
  step();  // 0.25 s passed: the four farthest of six within 700
  EXPECT_EQ(variable_instance_get(me, "bony_backhand_used"), Value(true));
  for (size_t i = 0; i < foes.size(); ++i) {
    EXPECT_EQ(foes[i]->fixed_target == me, i >= 2) << i;
    if (i >= 2) {
      EXPECT_NEAR(foes[i]->fixed_target_timer, 4, 1e-9);
    }
  }
  foes[0]->fixed_target = noone;
  step();
  EXPECT_EQ(foes[0]->fixed_target, Value(noone));  // once only
}

TEST_F(NecrodudeRelics, MarrowScooperSacrificesTheNearestSkeledudeOncePerCooldown) {
  fight({"necromancer"}, 1, {"r_marrow_scooper"});
  o_combatant& first = first_skeledude();
  skeledude_summon(0, 0);
  ASSERT_EQ(skeledudes().size(), 2u);
  o_combatant& necro = of_type("necromancer");
  EXPECT_NEAR(var(necro, "bone_charm_timestamp"), real(MATCH_TIMER_SLOMO) - 20, 1);
  o_combatant* a = skeledudes()[0];
  o_combatant* b = skeledudes()[1];
  (void)first;
  place(necro, 0, 0);
  place(*a, 500, 0);
  place(*b, 200, 0);  // the nearer
  const double amount = std::ceil(real(b->stats["hpmax"]));
  combatant_hp_set_percent(necro.combatant_struct, 0);
  relic_trigger_effect_type("r_marrow_scooper", "on_killed_necromancer", killed(necro));
  EXPECT_NEAR(necro.record_hp(), std::min(amount, hpmax(necro)), 1e-9);
  EXPECT_TRUE(b->knocked_out);
  EXPECT_LE(b->record_hp(), 0);
  EXPECT_FALSE(a->knocked_out);
  EXPECT_EQ(counter("r_marrow_scooper"), Value(1));
  // A second fatal hit within the cooldown is not answered.
  combatant_hp_set_percent(necro.combatant_struct, 0);
  relic_trigger_effect_type("r_marrow_scooper", "on_killed_necromancer", killed(necro));
  EXPECT_EQ(necro.record_hp(), 0);
  EXPECT_FALSE(a->knocked_out);
  // Five seconds later it is.
  variable_instance_set(necro.id.value(), "bone_charm_timestamp", real(MATCH_TIMER_SLOMO) - 5);
  relic_trigger_effect_type("r_marrow_scooper", "on_killed_necromancer", killed(necro));
  EXPECT_GT(necro.record_hp(), 0);
  EXPECT_TRUE(a->knocked_out);
}

// The Flaming Skull's burn on the skeledude himself is a hit he deals himself (self-inflicted,
// no direct attack, credited to the relic). With the Focus Mitts, whose stacks come from every
// hit a dude deals without a crit, a burn that reaches no enemy gives him one stack, for the
// burn; one that reaches an enemy gives him two more, for that enemy's hit and his own.
TEST_F(NecrodudeRelics, TheFlamingSkullsSelfBurnIsAHitTheSkeledudeDealsHimself) {
  fight({"necromancer"}, 1, {"flaming_skull", "r_focus_mitts"});
  o_combatant& skeledude = first_skeledude();
  o_combatant& necro = of_type("necromancer");
  o_combatant& foe = *enemies().front();
  skeledude.crit_chance_realtime = 0;  // a critical hit would clear the stacks
  foe.evasion_realtime = 0;
  place(skeledude, 0, 0);
  place(necro, -2000, 0);
  place(foe, 5000, 0);
  const auto burn = [&] {
    variable_instance_set(skeledude.id.value(), "flaming_skull_timer", 0.95);
    call(skeledude.on_step, undefined, 0.1);
  };
  const double tenth = 0.1 * hpmax(skeledude);
  const double start = skeledude.record_hp();
  burn();
  EXPECT_NEAR(skeledude.record_hp(), start - tenth, 1e-6);
  EXPECT_EQ(stacks(skeledude, "r_focus_mitts"), 1);
  place(foe, skeledude.radius + foe.radius + 100, 0);
  const double foe_before = foe.record_hp();
  burn();
  EXPECT_LT(foe.record_hp(), foe_before);
  EXPECT_NEAR(skeledude.record_hp(), start - 2 * tenth, 1e-6);
  EXPECT_EQ(stacks(skeledude, "r_focus_mitts"), 3);
}

// A necrodude with the whole set against enemies, a seed deciding the battle: the Frenzy Stone's
// stacks and the skeledudes standing each second, and the end.
std::string necro_battle(double seed) {
  const std::string trace = skirmada::testing::seeded_battle_trace(
      seed, {"necromancer"},
      {"flaming_skull", "bone_axe", "calcium_pills", "necronomicon", "frenzy_stone",
       "bony_backhand", "r_marrow_scooper"},
      [] {
        int standing = 0;
        with<o_combatant>(o_dude_object(), [&](o_combatant& f) {
          standing += f.alive && f.type == Value("skeleton");
        });
        return engine::string(global_buff_get_stacks("dude", "frenzy_stone")) + "/" +
               std::to_string(standing) + ";";
      });
  relics_clear();
  return trace;
}

TEST_F(NecrodudeRelics, ASeededBattleWithTheSetRunsTheSameEachTime) {
  const auto in_child = [](double seed) {
    return skirmada::testing::text_from_child_process([seed] { return necro_battle(seed); });
  };
  const std::string first = in_child(46);
  EXPECT_EQ(in_child(46), first);
  // A skeledude was summoned and counted by the Frenzy Stone.
  EXPECT_NE(first.find("1/1;"), std::string::npos) << first;
}

}  // namespace
