// The fantasy family's registrar through the real start-up: the type order after the warrior
// family, the four types' fields, the registrar's texts and scoreboard sources, and a seeded
// battle of a paladin, a warlock and three regular dudes (Blessings at the start, Pact ticks,
// the same outcome for the same seed); the wizard's and cleric's ability timers on a still
// battlefield.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/fantasy_zuvov.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/warlock.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/fantasy_fixture.h"
#include "tests/zuvov/started_game.h"

using namespace engine;
using namespace skirmada;

namespace {

// A value that is not an array gives an empty list, so a missing tags, roles or glossary field
// fails the comparison with the expected list in the calling test.
std::vector<std::string> strings(const Value& array) {
  std::vector<std::string> out;
  if (!array.is_array()) return out;
  for (const Value& v : array_items(array)) out.push_back(engine::string(v));
  return out;
}

// Whole battles are run here in the game that StartedGameTest launches. Every call of battle()
// builds its own roster, enemies and scoreboard and leaves the battle room again, so a test can
// call it several times in a row.
class FantasyZuvov : public skirmada::testing::StartedGameTest {
 protected:
  // The result is signed so that a test can tell a missing id from the first position by comparing
  // with 0.
  static int64_t index_of(const char* id) {
    return static_cast<int64_t>(array_get_index(DUDE_TYPE_IDS, Value(id)));
  }

  // What one battle leaves for the tests. The trace is the text compared between runs; the two
  // blessed counts belong to one frame near the start, and the two scoreboard figures are totals
  // read at the end.
  struct BattleResult {
    std::string trace;
    int blessed_at_start = 0;
    int blessed_by_paladin = 0;
    double pact_ticks_taken = 0;
    double bless_prevented = 0;
    std::string state;
  };

  // A paladin, a warlock and three regular dudes against test enemies, the generator seeded
  // after the launch; every second the hit points of every dude and enemy and the warlock's
  // store, until the battle shows its victory (3) or loss (5) screen.
  static BattleResult battle(double seed) {
    BattleResult out;
    // Seeding comes before the dudes and enemies are generated, so whatever those steps draw
    // already belongs to the seeded sequence.
    random_set_seed(seed);
    WEEK = 1;
    zuvov_clear();
    for (const char* type : {"paladin", "warlock", "basic", "basic", "basic"}) {
      dude_generate(type);
    }
    // The enemy type is registered by the first battle of the process and reused by later ones.
    // Any stat template under the same id is removed before the type is built.
    if (!animal_type_get("test_brute").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "test_brute");
      struct_new<AnimalType>(Value("test_brute"), Value("Brute"),
                             struct_create({{"hpmax", 1.5}, {"dps", 0.6}}));
    }
    animals_clear();
    for (int i = 0; i < 6; ++i) animal_generate("test_brute");
    // Emptied before the room is entered, so the Pact and Blessing figures read at the end come
    // from this battle alone.
    scoreboard_data_reset();
    room_goto(room_battle());
    // One frame has to pass before the count of active dudes is checked, since the fighters belong
    // to the room just requested.
    game_frames(1);
    EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(5));
    std::ostringstream trace;
    bool counted = false;
    // The bound is 60 * 300 = 18000 frames, five minutes at the 60 frames a second used below. A
    // battle that runs into it ends with a state other than 3 or 5, which the seeded test reports
    // as a failure.
    for (int frame = 1;
         frame < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5); ++frame) {
      game_frames(1);
      if (!counted) {
        int n = 0, by = 0;
        // The callback runs once per fighter with self_instance() set to him, so a return inside
        // it only skips that fighter.
        with(o_roster_dude_object(), [&] {
          auto* f = dynamic_cast<o_dude*>(self_instance());
          if (!f || !entity_has_buff(f->combatant_id, "bless")) return;
          ++n;
          // The source is looked up as a combatant and may not be found; such a blessing counts in
          // n but not in by.
          if (auto* p = combatant_instance(f->blessing_source); p && p->type == Value("paladin")) {
            ++by;
          }
        });
        // The counts are taken once, in the first frame where somebody carries the buff, so later
        // changes to the Blessings do not alter them.
        if (n > 0) {
          out.blessed_at_start = n;
          out.blessed_by_paladin = by;
          counted = true;
        }
      }
      // The blessing check above runs on each frame until it succeeds; the sampling below runs
      // only on frames 60, 120, 180 and so on.
      if (frame % 60 != 0) continue;
      // The hit points are written in the order of the id lists and compared as plain text, so the
      // order is as much a part of the trace as the numbers.
      for (const Value& id : array_items(DUDE_IDS)) trace << dude_get(id)["hp"].number() << ';';
      for (const std::string& id : struct_get_names_list(ANIMALS)) {
        trace << struct_get(ANIMALS, id)["hp"].number() << ';';
      }
      with(o_roster_dude_object(), [&] {
        auto* f = dynamic_cast<o_combatant*>(self_instance());
        if (!f || f->type != Value("warlock")) return;
        // The cast gives null when the warlock holds no store, and then nothing is written. The
        // seeded test searches the trace for this word to know that a store was seen.
        if (auto* s = struct_cast<DamageOverTime>(f->get("pact")))
          trace << "pact " << s->damage.number();
      });
      trace << '\n';
    }
    out.state = engine::string(GAMEPLAY_STATE);
    // A source that was never booked has no value, which becomes 0 here and then fails the
    // greater-than-zero checks of the seeded test.
    const Value ticks = SCOREBOARD_STATS["warlock"]["damage_taken"]["sources"]["pact"]["value"];
    out.pact_ticks_taken = ticks.is_undefined() ? 0 : real(ticks);
    const Value prevented =
        SCOREBOARD_STATS["paladin"]["damage_prevented"]["sources"]["bless"]["value"];
    out.bless_prevented = prevented.is_undefined() ? 0 : real(prevented);
    // The final state closes the trace, so even a battle too short for one sample yields text, and
    // battles that differ in outcome alone yield different text.
    out.trace = trace.str() + "state " + out.state;
    // Leaving the room and running one frame lets the next call enter the battle room afresh.
    room_goto(room_user_transition());
    game_frames(1);
    return out;
  }
};

// The wizard's index is the anchor and the others are checked by their distance from it, so types
// registered ahead of him do not disturb the test. The regular dude only has to come later, with
// room for other types between.
TEST_F(FantasyZuvov, TheFiveTypesFollowTheWarriorsInRegistrationOrder) {
  const int64_t wizard = index_of("wizard");
  ASSERT_GE(wizard, 0);
  EXPECT_GT(wizard, index_of("spartan"));
  EXPECT_EQ(index_of("paladin"), wizard + 1);
  EXPECT_EQ(index_of("bard"), wizard + 2);
  EXPECT_EQ(index_of("warlock"), wizard + 3);
  EXPECT_EQ(index_of("cleric"), wizard + 4);
  EXPECT_GT(index_of("basic"), index_of("cleric"));
}

// One row of expected values. The glossary must match completely and in order, while hooks names
// only fields that have to hold methods; a further hook on the type goes unnoticed.
struct FantasyType {
  const char* id;
  const char* name;
  double color;
  const char* role;
  double size, hpmax, attack_speed, dps, speed;
  const char* ability;
  std::vector<std::string> glossary;
  std::vector<std::string> hooks;
};

TEST_F(FantasyZuvov, EachTypeCarriesItsDefinition) {
  const FantasyType cases[] = {
      {"wizard",
       "Wizard Dude",
       13292195,
       "aoe",
       1,
       1.1,
       1,
       1,
       1,
       "\"I Cast Fireball\"",
       {"dps"},
       {"on_setup", "on_step"}},
      {"paladin",
       "Paladin Dude",
       9424114,
       "control",
       2,
       1.8,
       0.6,
       1.2,
       1,
       "#Blessed",
       {"gt_roster_dude", "gt_transfer"},
       {"on_setup", "on_combat_start", "on_step"}},
      {"warlock",
       "Warlock Dude",
       13258917,
       "tank",
       2,
       1.8,
       1,
       1,
       1.4,
       "Pact",
       {"gt_pact", "gt_direct_damage", "gt_expel", "gt_store", "gt_taunt"},
       {"on_setup", "on_step", "on_deal_damage"}},
      {"cleric",
       "Cleric Dude",
       16777215,
       "healing",
       1,
       1.3,
       0.7,
       1,
       1,
       "Divine Pulse",
       {"gt_roster_dude", "gt_heal", "dps"},
       {"on_setup", "on_step"}},
  };
  for (const FantasyType& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string id = c.id;
    const Value type = dude_type_get(c.id);
    // An assertion that ends the test, because everything after it reads fields of this struct.
    ASSERT_TRUE(type.is_struct_value());
    EXPECT_EQ(type["color"], Value(c.color));
    EXPECT_EQ(strings(type["tags"]), std::vector<std::string>{"fantasy"});
    EXPECT_EQ(strings(type["roles"]), std::vector<std::string>{c.role});
    // The sound name is put together from the id: the wizard's is sfx_dude_wizard_thrown.
    EXPECT_EQ(type["get_thrown_sound"], Value("sfx_dude_" + id + "_thrown"));
    EXPECT_EQ(type["icon"], asset_get_index(assets_dude_icon_name(id)));
    const Value stats = type["stats"];
    EXPECT_EQ(stats["size"], Value(c.size));
    EXPECT_EQ(stats["hpmax"], Value(c.hpmax));
    EXPECT_EQ(stats["attack_speed"], Value(c.attack_speed));
    EXPECT_EQ(stats["dps"], Value(c.dps));
    EXPECT_EQ(stats["speed"], Value(c.speed));
    EXPECT_EQ(loctext("dude_" + id + "_name"), c.name);
    EXPECT_EQ(dude_synergy_get_name(c.id), c.ability);
    EXPECT_EQ(strings(type["synergies"].at(0)["glossary"]), c.glossary);
    for (const std::string& hook : c.hooks) EXPECT_TRUE(type[hook].is_method()) << hook;
  }
  // The quotation marks belong to the name: 15 characters of text and two marks make 17.
  EXPECT_EQ(dude_synergy_get_name("wizard").size(), 17u);
  // Stats that only some of the four types are checked for stay out of the table.
  EXPECT_EQ(dude_type_get("wizard")["stats"]["crit_chance"], Value(0.1));
  EXPECT_EQ(dude_type_get("warlock")["stats"]["crit_chance"], Value(0.05));
  EXPECT_EQ(dude_type_get("cleric")["stats"]["evasion"], Value(0.05));
}

// The scoreboard sources are checked against the type's own name tag and icon where they share
// them, so a renamed ability does not need a change here.
TEST_F(FantasyZuvov, TheRegistrarsTextsAndScoreboardSources) {
  EXPECT_EQ(loctext("wizard_fireball"), "Fireball");
  EXPECT_EQ(loctext("paladin_blessing"), "Blessing");
  EXPECT_EQ(loctext("pact_expulsion"), "Pact Expulsion");
  EXPECT_EQ(struct_get(LOCTEXT->info, "wizard_fireball")["sort_key"],
            Value("zuvov/wizard_fireball"));
  // The id and the text key differ for the fireball: figures go by w_fireball, while the label
  // comes from wizard_fireball.
  EXPECT_EQ(FIREBALL_SCOREBOARD_INFO["id"], Value("w_fireball"));
  EXPECT_EQ(FIREBALL_SCOREBOARD_INFO["name"], Value("wizard_fireball"));
  EXPECT_EQ(FIREBALL_SCOREBOARD_INFO["icon"], asset_get_index("sp_fireball"));
  EXPECT_EQ(CLERIC_PULSE_SCOREBOARD_SOURCE["id"], Value("cleric_pulse"));
  EXPECT_EQ(CLERIC_PULSE_SCOREBOARD_SOURCE["name"], Value(dude_synergy_get_name_tag("cleric")));
  EXPECT_EQ(CLERIC_PULSE_SCOREBOARD_SOURCE["icon"], dude_type_get("cleric")["icon"]);
  EXPECT_EQ(BLESS_SCOREBOARD_SOURCE["id"], Value("bless"));
  EXPECT_EQ(BLESS_SCOREBOARD_SOURCE["name"], Value("paladin_blessing"));
  EXPECT_EQ(PACT_SCOREBOARD_SOURCE["id"], Value("pact"));
  EXPECT_EQ(PACT_SCOREBOARD_SOURCE["name"], Value(dude_synergy_get_name_tag("warlock")));
  // The expulsion has the same id as the ticks and differs from them in its name.
  EXPECT_EQ(PACT_EXPULSION_SCOREBOARD_SOURCE["id"], Value("pact"));
  EXPECT_EQ(PACT_EXPULSION_SCOREBOARD_SOURCE["name"], Value("pact_expulsion"));
}

TEST_F(FantasyZuvov, ABattleOfAPaladinAWarlockAndThreeDudesBlessesTwoAndIsSeeded) {
  // The first battle after a launch draws from the generator differently from every later one,
  // whatever the roster (a regular-dudes-only battle shows it too), so the seeded runs compared
  // here follow one battle that is not compared.
  battle(1);
  const BattleResult first = battle(43);
  EXPECT_EQ(first.blessed_at_start, 2);
  // Equal to the count above, which means that both Blessings came from the paladin.
  EXPECT_EQ(first.blessed_by_paladin, 2);
  EXPECT_GT(first.bless_prevented, 0);
  EXPECT_GT(first.pact_ticks_taken, 0);
  EXPECT_TRUE(first.state == "3" || first.state == "5") << first.state;
  EXPECT_NE(first.trace.find("pact "), std::string::npos);
  // The same seed gives the same battle; in one process what earlier battles left behind (their
  // round-end screens) draws from the generator differently, so each battle runs in a process of
  // its own, forked from this launch.
  const auto trace_in_child = [](double seed) {
    // The seed is captured by value, and only the trace comes back, because the child's memory is
    // not shared with this process.
    return skirmada::testing::text_from_child_process([seed] { return battle(seed).trace; });
  };
  const std::string again = trace_in_child(43);
  // Without this check two children that both returned nothing would count as equal below.
  EXPECT_NE(again.find("state "), std::string::npos) << again;
  // The comparison is between two children, not with the first battle's trace, which was played in
  // the parent process.
  EXPECT_EQ(trace_in_child(43), again);
  EXPECT_NE(trace_in_child(7), again);
}

// These tests call on_step by hand on fighters placed by the fixture, with SLOMO_SECONDS as the
// length of the frame.
class FantasyTimers : public skirmada::testing::FantasyTest {};

TEST_F(FantasyTimers, TheWizardsTimerCastsOnceAFrameAndKeepsTheOvershoot) {
  o_combatant& w = fighter("wizard", 0, 0);
  EXPECT_EQ(var(w, "fireball_cooldown"), 3);
  EXPECT_DOUBLE_EQ(var(w, "fireball_dps_multiplier"), 0.5);
  EXPECT_EQ(var(w, "fireball_radius"), 350);
  // The starting value lies from 0.1 up to, but not including, 0.1 plus the 3 second interval, so
  // only the range can be checked.
  EXPECT_GE(var(w, "fireball_timer"), 0.1);
  EXPECT_LT(var(w, "fireball_timer"), 3.1);
  foe(600, 0);
  variable_instance_set(w.id.value(), "fireball_timer", 0.02);
  SLOMO_SECONDS = 0.05;
  const double swing_before = w.swing_timer;
  w.on_step();
  // 0.02 - 0.05 = -0.03, and the interval of 3 is added to that remainder: 2.97. Setting the timer
  // to 3 instead would lose the overshoot.
  EXPECT_NEAR(var(w, "fireball_timer"), 2.97, 1e-9);
  EXPECT_NE(w.swing_timer, swing_before);  // the cast swung
  // A frame far longer than the interval still casts once.
  variable_instance_set(w.id.value(), "fireball_timer", 0.01);
  SLOMO_SECONDS = 10;
  w.on_step();
  // 0.01 - 10 = -9.99, and a single reload gives -6.99. The timer stays below zero, which shows
  // that the interval was added once and not until it was positive.
  EXPECT_NEAR(var(w, "fireball_timer"), -6.99, 1e-9);
}

TEST_F(FantasyTimers, TheClericsTimerStartsWithinItsIntervalAndReloads) {
  o_combatant& c = fighter("cleric", 0, 0);
  EXPECT_EQ(var(c, "cleric_heal_interval"), 2);
  EXPECT_EQ(var(c, "cleric_heal_percentage"), 1);
  EXPECT_EQ(var(c, "cleric_heal_range"), 550);
  EXPECT_GE(var(c, "cleric_heal_timer"), 0.1);
  EXPECT_LT(var(c, "cleric_heal_timer"), 2.1);
  variable_instance_set(c.id.value(), "cleric_heal_timer", 0.03);
  SLOMO_SECONDS = 0.05;
  c.on_step();
  // 0.03 - 0.05 + 2 = 1.98. The test sets up no injured dude, so the reload does not wait for
  // somebody to heal.
  EXPECT_NEAR(var(c, "cleric_heal_timer"), 1.98, 1e-9);
}

}  // namespace
