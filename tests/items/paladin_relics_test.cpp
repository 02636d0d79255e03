// The paladin's seven class relics from the real start-up: their registration (order, tuning,
// requirements, the roster text), the stat hooks on the paladin's template, and in a battle the
// Book of Life rescue from the Blessing's release, the Medallion of Vengeance's rescues and its
// per-paladin cooldown, and the Hammer of Smiting's strike and stun with the cases that never
// smite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/items/small_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

const char* const kPaladinRelics[] = {
    "r_book_of_life",      "r_battle_hymn",  "r_medallion_of_vengeance", "r_golden_shield",
    "r_hammer_of_smiting", "r_ruby_scepter", "r_oversized_pauldrons"};

class PaladinRelics : public skirmada::testing::SmallBattle {
 protected:
  // Two paladins and three basic dudes against three brutes, the relics owned.
  static void start(std::initializer_list<const char*> relics) {
    battle(4, 3, relics, [] {
      dude_generate("paladin");
      dude_generate("paladin");
    });
  }
  static std::vector<o_combatant*> of_type(const char* type) {
    std::vector<o_combatant*> out;
    for (o_combatant* d : dudes()) {
      if (d->type == Value(type)) out.push_back(d);
    }
    return out;
  }
  static double hp(const o_combatant& f) { return f.record_hp(); }
  static double saves(const char* relic) {
    const Value v = SCOREBOARD_STATS["paladin"]["saves"]["sources"][relic]["value"];
    return v.is_undefined() ? 0 : real(v);
  }
  static double vengeance_stacks() {
    return global_buff_get_stacks("paladin", "r_medallion_of_vengeance");
  }
  // A killing blow from the first enemy that nothing avoids.
  static void fell(const o_combatant& f) { hit(f, 3); }
};

TEST_F(PaladinRelics, TheSetIsRegisteredInItsOrderWithItsTuning) {
  skirmada::testing::round_one_launch(11);
  std::vector<std::string> order;
  for (const Value& id : array_items(RELIC_IDS)) {
    const std::string s = engine::string(id);
    for (const char* r : kPaladinRelics) {
      if (s == r) order.push_back(s);
    }
  }
  EXPECT_EQ(order, std::vector<std::string>(std::begin(kPaladinRelics), std::end(kPaladinRelics)));
  struct Tuning {
    const char* relic;
    const char* variable;
    double value;
  };
  const Tuning tunings[] = {
      {"r_book_of_life", "healing_boost", 0.1},
      {"r_book_of_life", "heal_amount", 0.5},
      {"r_battle_hymn", "damage_increase", 0.2},
      {"r_battle_hymn", "speed_increase", 0.3},
      {"r_medallion_of_vengeance", "damage_increase", 0.15},
      {"r_medallion_of_vengeance", "cooldown", 10},
      {"r_golden_shield", "hpmax_increase", 0.3},
      {"r_golden_shield", "additional_bless_targets", 2},
      {"r_hammer_of_smiting", "smite_chance", 0.1},
      {"r_hammer_of_smiting", "smite_damage_multiplier", 1},
      {"r_ruby_scepter", "hpmax", 0.2},
      {"r_ruby_scepter", "healing_received", 0.2},
      {"r_oversized_pauldrons", "damage_reduction_increase", 0.1},
      {"r_oversized_pauldrons", "damage_transfer_increase", 0.1},
  };
  for (const Tuning& t : tunings) {
    EXPECT_EQ(relic_get_variables(t.relic)[t.variable], Value(t.value))
        << t.relic << ' ' << t.variable;
  }
  for (const char* r : kPaladinRelics) {
    EXPECT_EQ(relic_get(r)["requirements"]["dude_types"], Value("paladin")) << r;
  }
  EXPECT_NE(loctext(relic_get("r_battle_hymn")["description"]).find("Paladin Dude's"),
            std::string::npos);
  EXPECT_EQ(loctext_fill("relic_golden_shield_roster_text",
                         struct_create({{"additional_bless_targets", 2}})),
            "+2 Bless Targets");
  // The stat hooks: Golden Shield and Ruby Scepter raise the paladin's health by 30 % and 20 %,
  // Book of Life and Ruby Scepter his healing surge by 10 % and 20 %.
  const auto stat = [](const char* id) { return real(stat_template_get("paladin")["stats"][id]); };
  const double hpmax0 = stat("hpmax"), surge0 = stat("healing_surge");
  for (const char* r : {"r_book_of_life", "r_golden_shield", "r_ruby_scepter"}) relic_acquire(r);
  stat_template_recalculate("paladin");
  EXPECT_NEAR(stat("hpmax"), hpmax0 * 1.3 * 1.2, 1e-6);
  EXPECT_NEAR(stat("healing_surge"), surge0 * 1.1 * 1.2, 1e-6);
  relics_clear();
  stat_template_recalculate("paladin");
  EXPECT_NEAR(stat("hpmax"), hpmax0, 1e-6);
}

TEST_F(PaladinRelics, TheGoldenShieldShowsOnTheRosterCardAndBlessesFour) {
  start({"r_golden_shield"});
  bool line = false;
  for (const Value& b : array_items(DUDE_TYPE_BONUSES["paladin"])) {
    if (b["id"] == Value("r_golden_shield")) {
      line = true;
      EXPECT_EQ(engine::string(b["text"]), "+2 Bless Targets");
    }
  }
  EXPECT_TRUE(line);
  for (o_combatant* p : of_type("paladin")) {
    EXPECT_EQ(engine::variable_instance_get(p->id.value(), "num_bless_targets"), Value(4));
  }
}

TEST_F(PaladinRelics, TheBookOfLifeSavesFromTheBlessingAndTheMedallionFromTheRest) {
  start({"r_book_of_life", "r_medallion_of_vengeance"});
  const std::vector<o_combatant*> paladins = of_type("paladin");
  ASSERT_EQ(paladins.size(), 2u);
  o_combatant& a = *paladins[0];
  o_combatant& b = *paladins[1];
  // His own Blessing release fells him: the book heals half his health; no vengeance.
  take_damage(a.id.value(), a.id.value(), 3 * hpmax(a), false, undefined, false,
              BLESS_SCOREBOARD_SOURCE);
  EXPECT_TRUE(a.alive);
  EXPECT_NEAR(
      hp(a), 0.5 * hpmax(a) * a.healing_surge_realtime * (1 - a.healing_resistance_realtime), 1e-6);
  EXPECT_EQ(saves("r_book_of_life"), 1);
  EXPECT_EQ(vengeance_stacks(), 0);
  // An enemy's killing blow: the medallion heals him whole and every paladin gains a stack.
  fell(a);
  EXPECT_NEAR(hp(a), hpmax(a), 1e-6);
  EXPECT_TRUE(a.alive);
  EXPECT_EQ(vengeance_stacks(), 1);
  // The other paladin has a cooldown of his own.
  fell(b);
  EXPECT_NEAR(hp(b), hpmax(b), 1e-6);
  EXPECT_EQ(vengeance_stacks(), 2);
  EXPECT_EQ(saves("r_medallion_of_vengeance"), 2);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_medallion_of_vengeance"], Value(2));
  // Within ten battle seconds the medallion lets him fall; after them it answers again.
  const double t0 = real(MATCH_TIMER_SLOMO);
  ASSERT_TRUE(game_run_until([&] { return real(MATCH_TIMER_SLOMO) >= t0 + 10; }, 700));
  fell(a);
  EXPECT_NEAR(hp(a), hpmax(a), 1e-6);
  EXPECT_EQ(vengeance_stacks(), 3);
  fell(a);
  EXPECT_EQ(hp(a), 0);
  EXPECT_EQ(vengeance_stacks(), 3);
  EXPECT_EQ(saves("r_medallion_of_vengeance"), 3);
}

TEST_F(PaladinRelics, TheHammerSmitesAndStunsOnlyAnEnemysDirectHitOnABlessedDude) {
  start({"r_hammer_of_smiting"});
  skirmada::testing::tune("r_hammer_of_smiting", "smite_chance", 1);
  o_combatant* blessed = nullptr;
  o_combatant* paladin = nullptr;
  for (o_combatant* d : dudes()) {
    auto* dude = dynamic_cast<o_dude*>(d);
    if (!dude || d->type != Value("basic")) continue;
    if (o_combatant* p = combatant_instance(dude->blessing_source)) {
      blessed = d;
      paladin = p;
    }
  }
  ASSERT_NE(blessed, nullptr);
  o_combatant& foe = *enemies().front();
  foe.toughness_realtime = 0;
  foe.vulnerability_realtime = 0;
  foe.evasion_realtime = 0;
  foe.block_realtime = 0;
  foe.miss_chance_realtime = 0;
  paladin->crit_chance_realtime = 0;
  struct Case {
    const char* what;
    const o_combatant* source;
    bool direct;
    bool paladin_alive;
    bool smites;
  };
  const o_combatant* other_dude = nullptr;
  for (o_combatant* d : dudes()) {
    if (d != blessed && d != paladin) other_dude = d;
  }
  const Case cases[] = {
      {"an enemy's direct hit", &foe, true, true, true},
      {"an enemy's indirect hit", &foe, false, true, false},
      {"the dude's own hit", blessed, true, true, false},
      {"a dude's direct hit", other_dude, true, true, false},
      {"the paladin is down", &foe, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    paladin->alive = k.paladin_alive;
    foe.stunned_counter = 0;
    const double before = hp(foe);
    const double dps = paladin->dps_realtime;
    take_damage(blessed->id.value(), k.source->id.value(), 1, false, undefined, k.direct);
    paladin->alive = true;
    if (k.smites) {
      EXPECT_NEAR(before - hp(foe), dps, 1e-6);
      EXPECT_TRUE(foe.stunned_counter > 0 || foe.stun_timer >= 1 - 1e-9);
    } else {
      EXPECT_EQ(hp(foe), before);
      EXPECT_EQ(foe.stunned_counter, 0);
    }
  }
}

}  // namespace
