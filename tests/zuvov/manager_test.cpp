// The manager dude and his seven relics through the real start-up: his set-up, his interns, the
// share of their hits he stores, his expel ticks, the Pizza Party's heal, his choice of target
// (alone, with an invulnerable pick, with the Intercom), the relics' registration, the Postmortem
// rescue and its shared stack, the Deadline's equalisation, the Employee Award, and a seeded
// battle of two managers in which they act.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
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
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_micromanage.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/manager_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// Plays the manager dude in battles launched through the real start-up, then steers single moments
// by hand. The fixture's start builds roster, enemies and relics and runs until combat, at which
// point the managers have their interns. Tests then write timers, stored damage, hit points or the
// match clock and trigger one action, mostly a hit, a single manager step or an emitted callback.
// Much of the state is global, such as POSTMORTEM_STACKS, MATCH_TIMER_SLOMO and the roster order,
// so values are set right before the action they affect. Lookups by name go through index_of,
// which answers -1 for an id that is not in the array.
double index_of(const Value& array, const char* id) {
  for (double i = 0; i < array_length(array); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

// Launches and tears down whole battles and offers shortcuts for poking at one. The helpers are
// static and keep no state of their own; what they change lives in the game's globals and
// instances.
class ManagerDudes : public ::testing::Test {
 protected:
  void TearDown() override {
    // The battle room is left first, with one frame for the change to happen, so that it ends
    // while relics and engine state still exist. Only then are they reset.
    if (room() == room_battle()) {
      room_goto(room_user_transition());
      game_frames(1);
    }
    relics_clear();
    date_set_clock({});
    engine_reset();
  }
  // The roster given in its order, sturdy enemies that barely hurt, the relics owned, and the
  // battle run until its combat has begun (the interns taken).
  static void start(const std::vector<const char*>& roster, const std::vector<const char*>& relics,
                    double seed = 13, int num_enemies = 4, bool run_to_combat = true) {
    // The launch comes first, and the relics and dudes it may bring are cleared before the test's
    // own are added. Roster and relics have to be complete before the battle room is entered,
    // since the set-up there reads them.
    skirmada::testing::round_one_launch(seed);
    relics_clear();
    zuvov_clear();
    for (const char* type : roster) dude_generate(type);
    // The enemy type is registered only if it is not there yet. A stat template of the same name
    // is removed beforehand, so that the new type does not meet an old one.
    if (!animal_type_get("manager_block").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "manager_block");
      struct_new<AnimalType>(Value("manager_block"), Value("Block"),
                             struct_create({{"hpmax", 12}, {"dps", 0.02}}));
    }
    animals_clear();
    for (int i = 0; i < num_enemies; ++i) animal_generate("manager_block");
    for (const char* relic : relics) relic_acquire(relic);
    // Fresh counters let a test check an exact number of activations, such as the five Postmortem
    // saves.
    GAMEPLAY_FRAME_COUNTERS = struct_create();
    // The room change is only requested here; the frame that follows carries it out and creates
    // the fighters.
    room_goto(room_battle());
    game_frames(1);
    if (run_to_combat) {
      // Waits a limited time for combat, so a start-up that hangs fails instead of running
      // forever. A failed ASSERT only returns from start; the test's own body goes on.
      ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 900));
    }
    // Flashes raised during the start of combat are dropped, so later checks see only new ones.
    GAMEPLAY_FRAME_FLASHES = array_create(0);
  }
  // Counts from 0 among the dudes of the type. The type lists combatant ids, so the instance has
  // to be looked up from the id.
  static o_combatant& fighter(const char* type, int n = 0) {
    const Value ids = dude_type_get_dude_ids(type);
    o_combatant* f = combatant_instance(combatant_get_instance(ids.at(n)));
    EXPECT_NE(f, nullptr) << type;
    return *f;
  }
  // The pointers are those of the enemies present at the time of the call; after kills or a new
  // battle the list must be fetched again.
  static std::vector<o_combatant*> enemies() {
    std::vector<o_combatant*> all;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { all.push_back(&e); });
    return all;
  }
  // These are combatant ids, not instance ids: use combatant_get_instance before touching the
  // fighter.
  static std::vector<Value> interns(const o_combatant& manager) {
    std::vector<Value> out;
    for (const Value& id : array_items(manager.get("employee_combatant_ids"))) out.push_back(id);
    return out;
  }
  static double stored(const o_combatant& m) { return real(m.get("micromanage_damage_stored")); }
  // Takes a fraction of the maximum, so 1 is full health and 0.1 a tenth of it.
  static void set_hp(const o_combatant& f, double fraction) {
    combatant_hp_set_percent(f.combatant_struct, fraction);
  }
  static double hpmax(const o_combatant& f) { return real(f.record()->stats["hpmax"]); }
  // An unavoidable hit of `amount` (the damage-over-time kind, which no interceptor changes).
  static void plain_hit(const o_combatant& target, const o_combatant& source, double amount) {
    take_damage(target.id.value(), source.id.value(), amount, false, "r_laughing_gas");
  }
  // Runs just this manager's step with a chosen frame length and then puts the old length back, so
  // that no other fighter acts and later frames keep their normal pace.
  static void step(o_combatant& manager, double seconds) {
    const Value dt = SLOMO_SECONDS;
    SLOMO_SECONDS = seconds;
    with(manager.id.value(), [&] { method_call(manager.on_step, {}); });
    SLOMO_SECONDS = dt;
  }
  // The choice takes no argument and works on the current instance, which is why it is wrapped in
  // with.
  static void choose(o_combatant& manager) {
    with(manager.id.value(), [] { manager_choose_micromanage_target(); });
  }
};

TEST_F(ManagerDudes, TheTypeAndTheSetUpFields) {
  start({"manager", "basic"}, {"r_open_floor_plan"});
  const Value type = dude_type_get("manager");
  EXPECT_EQ(type["best_run_required"], Value(40));
  EXPECT_EQ(type["stats"]["hpmax"], Value(1.3));
  EXPECT_EQ(MICROMANAGE_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_manager_0"));
  o_combatant& m = fighter("manager");
  EXPECT_EQ(m.get("num_employees"), Value(4));
  // The share without the relic is 0.15, as the test of the two managers shows with 15 out of 100,
  // so the floor plan adds 0.1.
  EXPECT_NEAR(real(m.get("micromanage_duplication_amount")), 0.25, 1e-12);  // with the floor plan
  EXPECT_EQ(m.get("micromanage_cooldown"), Value(0.1));
  EXPECT_LT(real(m.get("pizza_party_timer")), 1 + real(SLOMO_SECONDS) * 60);
}

TEST_F(ManagerDudes, InternsAreOtherRosterDudesNeverManagersUpToFour) {
  struct Case {
    std::vector<const char*> roster;
    size_t interns;
  };
  // The second case reaches the limit: six candidates, four taken. In the third, the other manager
  // is passed over, so each of the two gets the one basic dude, who may serve both.
  const Case cases[] = {
      {{"manager", "basic", "basic", "basic"}, 3},
      {{"manager", "basic", "basic", "basic", "basic", "basic", "basic"}, 4},
      {{"manager", "manager", "basic"}, 1},
      {{"manager"}, 0},
  };
  for (const Case& c : cases) {
    // Several battles run within one test, so the previous one is torn down by hand. The framework
    // does it only once, after the last case.
    if (&c != &cases[0]) TearDown();
    start(c.roster, {});
    for (int k = 0; k < static_cast<int>(dude_type_get_dude_ids("manager").is_array()
                                             ? array_length(dude_type_get_dude_ids("manager"))
                                             : 0);
         ++k) {
      o_combatant& m = fighter("manager", k);
      const std::vector<Value> ids = interns(m);
      EXPECT_EQ(ids.size(), c.interns) << c.roster.size();
      // A set drops repeats, so an equal size proves that no dude was taken twice by the same
      // manager.
      std::set<std::string> unique;
      for (const Value& id : ids) {
        unique.insert(engine::string(id));
        EXPECT_NE(dude_get(id)["type"], Value("manager"));
        const Value buffs = entity_get_buffs(id)["buffs_lookup"]["b_intern"];
        ASSERT_TRUE(buffs.is_array());
        // An intern can carry one buff from each manager who took him, so it is enough that one of
        // them names this manager as its source.
        bool mine = false;
        for (const Value& b : array_items(buffs)) {
          mine = mine || b["source_combatant_id"] == m.combatant_id;
          // Without Bonus Check the intern buff only marks the link and carries no stats.
          EXPECT_TRUE(b["stats"].is_undefined() || struct_names_count(b["stats"]) == 0);
        }
        EXPECT_TRUE(mine);
      }
      EXPECT_EQ(unique.size(), ids.size());
    }
  }
}

TEST_F(ManagerDudes, AnInternOfTwoManagersFeedsBothAndOnlyHitsEnemiesSurvive) {
  start({"manager", "manager", "basic"}, {});
  o_combatant& a = fighter("manager", 0);
  o_combatant& b = fighter("manager", 1);
  o_combatant& intern = fighter("basic");
  ASSERT_EQ(interns(a).size(), 1u);
  ASSERT_EQ(interns(b).size(), 1u);
  EXPECT_EQ(real(entity_get_buff_stacks(intern.combatant_id, "b_intern")), 2);
  // The frames around the start of combat may have stored something already, so both begin from 0.
  a.set("micromanage_damage_stored", 0);
  b.set("micromanage_damage_stored", 0);
  o_combatant& foe = *enemies().front();
  plain_hit(foe, intern, 100);
  // Both managers store the full 15 % of 100; the share is not divided between them.
  EXPECT_NEAR(stored(a), 15, 1e-9);
  EXPECT_NEAR(stored(b), 15, 1e-9);
  // A hit on a dude, and a killing hit, store nothing.
  plain_hit(b, intern, 10);
  // At a thousandth of his health the foe dies from the next hit, and neither that hit nor the one
  // on a dude adds to the 15.
  set_hp(foe, 0.001);
  plain_hit(foe, intern, 1e6);
  EXPECT_NEAR(stored(a), 15, 1e-9);
  // The Postmortem stack raises the share for all managers.
  POSTMORTEM_STACKS = 0.02;
  // Uses the last enemy, because the first was just killed.
  plain_hit(*enemies().back(), intern, 100);
  EXPECT_NEAR(stored(a), 15 + 15.3, 1e-9);
  // The stacks are global and must not leak into whatever runs next.
  POSTMORTEM_STACKS = 0;
}

TEST_F(ManagerDudes, TheExpelTickDealsWhatTheTargetHasAndKeepsTheRest) {
  start({"manager", "basic"}, {});
  o_combatant& m = fighter("manager");
  o_combatant& foe = *enemies().front();
  m.set("micromanage_target", foe.id.value());
  // The target has 20 hit points and the store holds 50, so 20 are dealt and 30 kept for a later
  // target. The 20 dealt are also noted for the Pizza Party, even though the relic is not owned.
  foe.record()->hp = 20;
  m.set("micromanage_damage_stored", 50);
  m.set("micromanage_timer", 0.05);
  m.set("pizza_party_healing", 0);
  // Ticks before this point may have dealt damage, so the total is compared with its earlier
  // value.
  const double dealt =
      scoreboard_stat_get_total_for_dude_type_and_source("manager", "damage_dealt", "micromanage");
  step(m, 0.3);  // one tick, however long the frame
  EXPECT_NEAR(stored(m), 30, 1e-9);
  EXPECT_NEAR(real(m.get("pizza_party_healing")), 20, 1e-9);
  // The frame is long enough for three cooldowns of 0.1, but just one is added back: 0.05 - 0.3 +
  // 0.1 = -0.15.
  EXPECT_NEAR(real(m.get("micromanage_timer")), 0.05 - 0.3 + 0.1, 1e-9);
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("manager", "damage_dealt", "micromanage"),
      dealt);
  // The target down and no other enemy to choose: the stored damage waits.
  foe.record()->hp = 0;
  // Emptying the list of living enemies keeps the manager from picking a new target at once, which
  // would hide that the old one was dropped.
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  step(m, 0.3);
  EXPECT_EQ(m.get("micromanage_target"), Value(noone));
  EXPECT_NEAR(stored(m), 30, 1e-9);
  // A target left within the tolerance of 0 hit points is down too.
  m.set("micromanage_target", foe.id.value());
  foe.record()->hp = 0.000004;
  step(m, 0.3);
  EXPECT_EQ(m.get("micromanage_target"), Value(noone));
  EXPECT_NEAR(stored(m), 30, 1e-9);
}

TEST_F(ManagerDudes, ThePizzaPartySharesTheExpelledDamageEveryLivingIntern) {
  start({"manager", "basic", "basic", "basic"}, {"r_pizza_party"});
  o_combatant& m = fighter("manager");
  ASSERT_EQ(interns(m).size(), 3u);
  std::vector<o_combatant*> crew;
  for (const Value& id : interns(m)) crew.push_back(combatant_instance(combatant_get_instance(id)));
  m.set("micromanage_damage_stored", 0);
  m.set("pizza_party_healing", 40);
  // The party's timer is 0.05 short of a second, so the step of 0.1 triggers it. The long expel
  // timer keeps an expel tick from changing the healing in the same step.
  m.set("pizza_party_timer", 0.95);
  m.set("micromanage_timer", 10);
  set_hp(m, 0.1);
  set_hp(*crew[0], 0.1);
  set_hp(*crew[1], 0.1);
  set_hp(*crew[2], 0);  // down: neither counted nor healed
  const double before_m = m.record_hp(), before_0 = crew[0]->record_hp();
  step(m, 0.1);
  // Half of the 40 is healed and split among three, the manager and his two living interns, about
  // 6.67 each. Counting the one who is down would make it 5.
  const double share = 40 * 0.5 / 3;
  EXPECT_NEAR(m.record_hp() - before_m, share, share * 0.05);
  EXPECT_NEAR(crew[0]->record_hp() - before_0, share, share * 0.05);
  EXPECT_EQ(crew[2]->record_hp(), 0);
  EXPECT_EQ(m.get("pizza_party_healing"), Value(0));
  // The second is subtracted rather than the timer set to 0: 0.95 + 0.1 - 1 = 0.05 carries over.
  EXPECT_NEAR(real(m.get("pizza_party_timer")), 0.05, 1e-9);
  // A second summed to within the tolerance of 1 is a second: the party ticks.
  m.set("pizza_party_healing", 40);
  // The sum is 0.999995, a little less than a full second.
  m.set("pizza_party_timer", 0.899995);
  step(m, 0.1);
  EXPECT_EQ(m.get("pizza_party_healing"), Value(0));
  // Without the relic the expelled damage is kept.
  relics_clear();
  m.set("pizza_party_healing", 40);
  m.set("pizza_party_timer", 0.95);
  step(m, 0.1);
  EXPECT_EQ(m.get("pizza_party_healing"), Value(40));
}

TEST_F(ManagerDudes, TheChoiceSkipsInvulnerablePicksAndTheIntercomJoinsTheFirstTarget) {
  start({"manager", "manager", "basic"}, {});
  o_combatant& a = fighter("manager", 0);
  o_combatant& b = fighter("manager", 1);
  std::vector<o_combatant*> foes = enemies();
  // Only the first enemy can be chosen now. One right pick could be luck, so the choice is
  // repeated ten times.
  for (size_t i = 1; i < foes.size(); ++i) foes[i]->invulnerable = true;
  for (int i = 0; i < 10; ++i) {
    choose(a);
    EXPECT_EQ(a.get("micromanage_target"), foes[0]->id.value());
  }
  for (o_combatant* f : foes) f->invulnerable = false;
  relic_acquire("r_intercom");
  // The only enemy that is invulnerable now is the one the second manager must take, so an
  // ordinary choice would pass over it. This shows that the Intercom overrides that rule.
  foes[0]->invulnerable = true;  // the first manager's target: adopted all the same
  for (int i = 0; i < 10; ++i) {
    choose(b);
    EXPECT_EQ(b.get("micromanage_target"), foes[0]->id.value());
  }
  const auto* marker = instance_get<o_micromanage>(b.get("micromanage_instance"));
  ASSERT_NE(marker, nullptr);
  // Managers on the same target share one marker, and its list holds both.
  EXPECT_EQ(ds_list_size(marker->managers), 2);
  // No enemy alive: another try in half a second.
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  choose(a);
  EXPECT_EQ(a.get("micromanage_target"), Value(noone));
  EXPECT_EQ(a.get("micromanage_selection_cooldown"), Value(0.5));
}

TEST_F(ManagerDudes, BonusCheckGivesTheInternBuffItsStats) {
  start({"manager", "basic"}, {"r_bonus_check"});
  // The relic is owned before the battle starts, so the buff already has its stats when the
  // interns are taken.
  const Value buffs =
      entity_get_buffs(interns(fighter("manager")).at(0))["buffs_lookup"]["b_intern"];
  ASSERT_TRUE(buffs.is_array());
  EXPECT_EQ(buffs.at(0)["stats"]["attack_speed"], Value(0.2));
  EXPECT_EQ(buffs.at(0)["stats"]["crit_chance"], Value(0.05));
}

TEST_F(ManagerDudes, TheSevenRelicsRegisterInOrder) {
  start({"manager"}, {});
  const char* ids[] = {"r_open_floor_plan", "r_bonus_check",    "r_pizza_party", "r_postmortem",
                       "r_intercom",        "r_employee_award", "r_deadline"};
  // A missing id would give -1, so this is asserted before the position is used to index the
  // array.
  const double first = index_of(RELIC_IDS, ids[0]);
  ASSERT_GE(first, 0);
  // The block of seven begins right after this relic; a relic inserted anywhere in between breaks
  // the check.
  EXPECT_EQ(first, index_of(RELIC_IDS, "r_financial_calculator") + 1);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(RELIC_IDS.at(first + i), Value(ids[i]));
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_types"], Value("manager"));
  }
  EXPECT_TRUE(static_cast<bool>(RELICS["r_employee_award"]["positional"]));
  EXPECT_FALSE(static_cast<bool>(RELICS["r_deadline"]["positional"]));
  EXPECT_EQ(relic_get_variables("r_postmortem")["boost"], Value(0.01));
  EXPECT_EQ(relic_get_variables("r_deadline")["hp_threshold"], Value(0.4));
  EXPECT_EQ(relic_get_variables("r_pizza_party")["heal_amount"], Value(0.5));
}

TEST_F(ManagerDudes, PostmortemSavesOncePerTenSecondsAndStacksForEveryManager) {
  start({"manager", "manager", "basic"}, {"r_postmortem"});
  o_combatant& a = fighter("manager", 0);
  o_combatant& b = fighter("manager", 1);
  // The start value lies far in the past, so the first fatal hit can be survived right from the
  // start of the match.
  EXPECT_EQ(a.get("postmortem_timestamp"), Value(-1000));
  EXPECT_EQ(POSTMORTEM_STACKS, Value(0));
  o_combatant& foe = *enemies().front();
  struct Case {
    o_combatant* manager;
    double clock;
    bool saved;
    double left = 0;  // the hit points the hit leaves, all but this much of them
  };
  // Ten seconds after a save less a hair the cooldown is over, and a hit that leaves a hair of
  // hit points is a killing blow: both within the tolerance.
  const Case cases[] = {{&a, 1, true},    {&a, 10, false},           {&a, 11, true},
                        {&b, 11.5, true}, {&a, 21 - 0.000005, true}, {&b, 30, true, 0.000004}};
  double saves = scoreboard_stat_get("manager", "saves");
  double stacks = 0;
  for (const Case& c : cases) {
    MATCH_TIMER_SLOMO = c.clock;
    set_hp(*c.manager, 1);
    // The refused save in the second case leaves the manager dead, so he is made alive again
    // before the next hit.
    c.manager->alive = true;
    const double hp = c.manager->record_hp();
    // Normally ten times the maximum is dealt, clearly fatal. In the last case the hit is cut so
    // that 0.000004 hit points would remain.
    plain_hit(*c.manager, foe, c.left > 0 ? hp - c.left : 10 * hpmax(*c.manager));
    EXPECT_EQ(c.manager->alive, c.saved) << c.clock;
    if (c.saved) {
      EXPECT_NEAR(c.manager->record_hp(), hpmax(*c.manager), 1e-6);
      ++saves;
      // Both managers add to the same total, 0.01 for each save, and a refused save adds nothing.
      stacks += 0.01;
    }
    EXPECT_EQ(scoreboard_stat_get("manager", "saves"), saves);
    EXPECT_NEAR(real(POSTMORTEM_STACKS), stacks, 1e-12);
  }
  // Five of the six cases are saves.
  EXPECT_EQ(struct_get(GAMEPLAY_FRAME_COUNTERS, "r_postmortem"), Value(5));
}

TEST_F(ManagerDudes, DeadlineEqualisesTheManagerAndHisLowInterns) {
  start({"manager", "basic", "basic"}, {"r_deadline"});
  o_combatant& m = fighter("manager");
  ASSERT_EQ(interns(m).size(), 2u);
  o_combatant& low = *combatant_instance(combatant_get_instance(interns(m)[0]));
  o_combatant& high = *combatant_instance(combatant_get_instance(interns(m)[1]));
  // Equal maxima for the arithmetic of fractions.
  for (o_combatant* f : {&m, &low, &high}) {
    // Equal maxima mean that sharing hit points equally is the same as averaging the fractions.
    f->record()->stats.set("hpmax", 1000);
  }
  struct Case {
    double manager, low, high;
    double clock;
    double manager_after, low_after, high_after;
    bool flash;
  };
  // In the first case the manager at 0.9 and the low intern at 0.1 meet at 0.5. The third case has
  // no low intern, so the manager is alone in the sharing and nothing moves, yet the relic still
  // flashes. In the fourth, 0.8 and 0.4 meet at 0.6.
  const Case cases[] = {
      {0.9, 0.1, 0.8, 5, 0.5, 0.5, 0.8, true},              // the high intern keeps his
      {0.9, 0.1, 0.8, 6, 0.9, 0.1, 0.8, false},             // within the 2 s cooldown
      {0.3, 0.9, 0.8, 8, 0.3, 0.9, 0.8, true},              // only the manager low: nothing changes
      {0.8, 0.4, 0.9, 10, 0.6, 0.4 + 0.2, 0.9, true},       // exactly 40 % is low
      {0.9, 0.1, 0.8, 12 - 0.000005, 0.5, 0.5, 0.8, true},  // the cooldown over within 0.00001
  };
  for (const Case& c : cases) {
    MATCH_TIMER_SLOMO = c.clock;
    set_hp(m, c.manager);
    set_hp(low, c.low);
    set_hp(high, c.high);
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    // The callback is emitted directly and no frame runs, so hits or heals of the battle cannot
    // blur the exact fractions.
    gameplay_callback_emit("on_step_manager", m.id.value());
    EXPECT_NEAR(real(m.record()->hp_percent), c.manager_after, 1e-9) << c.clock;
    EXPECT_NEAR(real(low.record()->hp_percent), c.low_after, 1e-9) << c.clock;
    EXPECT_NEAR(real(high.record()->hp_percent), c.high_after, 1e-9) << c.clock;
    EXPECT_EQ(array_contains(GAMEPLAY_FRAME_FLASHES, "r_deadline"), c.flash) << c.clock;
  }
  // An intern left within the tolerance of 0 hit points is down: he takes no share.
  MATCH_TIMER_SLOMO = 16;
  set_hp(m, 0.3);
  combatant_hp_set(low.combatant_struct, 0.000004);
  gameplay_callback_emit("on_step_manager", m.id.value());
  EXPECT_EQ(low.record_hp(), 0.000004);
  // Had the fallen intern been counted, the manager would have dropped to about 0.15.
  EXPECT_NEAR(real(m.record()->hp_percent), 0.3, 1e-9);
  // A manager down does nothing.
  MATCH_TIMER_SLOMO = 20;
  set_hp(m, 0);
  set_hp(low, 0.1);
  gameplay_callback_emit("on_step_manager", m.id.value());
  EXPECT_NEAR(real(low.record()->hp_percent), 0.1, 1e-9);
}

TEST_F(ManagerDudes, TheEmployeeAwardBoostsTheManagerAndTheTypeBelowHim) {
  start({"manager", "basic", "chef"}, {});
  // The chef is put directly below the manager, ahead of the basic dude, so the boost has to
  // follow this order and not the order in which the dudes were made.
  ROSTER_ORDER = array_of({Value("manager"), Value("chef"), Value("basic")});
  // Recalculated once before the relic is acquired, to get base values for the same order.
  zuvov_recalculate_stats();
  auto hp = [](const char* t) { return real(stat_template_get(t)["stats"]["hpmax"]); };
  auto defl = [](const char* t) { return real(stat_template_get(t)["stats"]["deflection"]); };
  const double manager_hp = hp("manager"), chef_hp = hp("chef"), basic_hp = hp("basic");
  relic_acquire("r_employee_award");
  zuvov_recalculate_stats();
  EXPECT_GT(hp("manager"), manager_hp);
  // The 20 % boost is compared with a tolerance of one whole point, which leaves room for
  // rounding.
  EXPECT_NEAR(hp("chef"), std::ceil(chef_hp * 1.2), 1.0);
  EXPECT_EQ(hp("basic"), basic_hp);
  EXPECT_NEAR(defl("chef"), 0.1, 1e-9);
  EXPECT_NEAR(defl("manager"), 0.1, 1e-9);
  EXPECT_EQ(defl("basic"), 0);
  // The chef's card shows the boost; the manager's shows none.
  const Value card = struct_get(DUDE_TYPE_BONUSES, "chef");
  ASSERT_TRUE(card.is_array());
  EXPECT_EQ(card.at(0)["id"], Value("r_employee_award"));
  EXPECT_TRUE(struct_get(DUDE_TYPE_BONUSES, "manager").is_undefined());
  // Reordered: the boost follows the order.
  ROSTER_ORDER = array_of({Value("chef"), Value("basic"), Value("manager")});
  zuvov_recalculate_stats();
  EXPECT_EQ(defl("chef"), 0);
  EXPECT_NEAR(defl("manager"), 0.1, 1e-9);
  EXPECT_TRUE(struct_get(DUDE_TYPE_BONUSES, "chef").is_undefined());
}

// A seeded battle from the real start-up: two managers and their interns against sturdy enemies,
// with the relics: stored damage expelled onto the marked enemies, the Pizza Party healing, a
// fatal blow on a manager survived.
TEST_F(ManagerDudes, ASeededBattleOfTwoManagersExpelsAndHeals) {
  start({"manager", "manager", "basic", "basic", "basic", "basic"},
        {"r_open_floor_plan", "r_bonus_check", "r_pizza_party", "r_postmortem", "r_intercom",
         "r_employee_award", "r_deadline"},
        17, 5);
  o_combatant& a = fighter("manager", 0);
  o_combatant& b = fighter("manager", 1);
  int frames = 0;
  // Runs for thirty seconds of combat at most, at 60 frames a second. It stops early once damage
  // has been expelled and the party has healed, but not before more than 120 frames have passed.
  for (; frames < 60 * 30 && GAMEPLAY_STATE == Value(1); ++frames) {
    game_frames(1);
    if (scoreboard_stat_get_total_for_dude_type_and_source("manager", "damage_dealt",
                                                           "micromanage") > 0 &&
        scoreboard_stat_get_total_for_dude_type_and_source("manager", "healing_done",
                                                           "r_pizza_party") > 0 &&
        frames > 120) {
      break;
    }
  }
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("manager", "damage_dealt", "micromanage"),
      0);
  EXPECT_GT(scoreboard_stat_get_total_for_dude_type_and_source("manager", "healing_done",
                                                               "r_pizza_party"),
            0);
  // The Intercom: both on one enemy.
  EXPECT_EQ(a.get("micromanage_target"), b.get("micromanage_target"));
  // Moves the clock well past the ten-second cooldown, so the fatal hit that follows can be
  // survived.
  MATCH_TIMER_SLOMO = 50;
  plain_hit(a, *enemies().front(), 10 * hpmax(a));
  EXPECT_TRUE(a.alive);
  // Exactly one stack also shows that neither manager needed saving earlier in the battle.
  EXPECT_NEAR(real(POSTMORTEM_STACKS), 0.01, 1e-12);
  std::cout << "manager battle: " << frames << " frames, hit points "
            << skirmada::testing::round_one_hit_points() << "\n";
}

}  // namespace
