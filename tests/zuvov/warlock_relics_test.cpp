// The warlock's seven class relics on a still battlefield: the set's order and tuning, the
// Shadowy Funnel's counted crits, expulsions and throttled bursts, the Velvet Robe's levelling of
// the stores, the Pocket Obelisk's teleport, taunts and buff, the Void Amethyst's taunts at combat
// start and roster line, and the Uncanny Ledger's stacks from its rebuilt buff.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/eff_shadowy_funnel_particles.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/skd_depths.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/warlock.h"
#include "tests/zuvov/fantasy_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Every test builds its battle by hand and calls a relic's effect functions directly through
// `hook`, so no frame loop runs and the match clock moves only when a test sets it. A typical path
// is to fill a warlock's Pact with `store`, clear the recorded hits, run a hook, then read the
// store, the scoreboard, the flash list and the hits that followed.
class WarlockRelics : public skirmada::testing::FantasyTest {
 protected:
  // The base set-up has to come first. The relics are registered and the particle master exists
  // before a test asks for a hook or a burst, and the flash list and match clock start from empty
  // and zero because the tests count flashes and compare times absolutely.
  void SetUp() override {
    FantasyTest::SetUp();
    init_depths();
    init_skd_depths();
    instance_create_depth(0, 0, 0, o_ql_particle_master_object());
    init_warlock_relics();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    MATCH_TIMER_SLOMO = 0;
  }
  // Hands back the effect function as a value without calling it, so a test can keep it and call
  // it repeatedly with its own arguments. Ownership is not checked here; tests that need the relic
  // owned call `own` themselves.
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  static int flashes(const char* relic) {
    int n = 0;
    for (const Value& id : array_items(GAMEPLAY_FRAME_FLASHES)) n += id == Value(relic);
    return n;
  }
  // Runs the Funnel's set-up hook even when the relic is not owned, because the Funnel tests read
  // and write the hit count and burst time on the fighter.
  o_combatant& warlock(double x = 0, double y = 0) {
    o_combatant& w = fighter("warlock", x, y);
    hook("r_shadowy_funnel", "on_setup_warlock")(w.id.value());
    return w;
  }
  // Puts the amount into the warlock's store (a hit of amount / 0.9 from the foe).
  static void store(o_combatant& w, const o_combatant& from, double amount) {
    // The Pact keeps 0.9 of a hit, so storing 100 takes a hit of about 111.1, and the other 11.1
    // comes off the warlock's health at once.
    take_damage(w.id.value(), from.id.value(), amount / 0.9);
  }
  // Adds up the recorded hits since `hits` was last cleared, so clear it after filling the store
  // if only the relic's own damage should count.
  double dealt_to(const o_combatant& f) const {
    double sum = 0;
    for (const Hit& h : hits_on(f)) sum += h.damage;
    return sum;
  }
};

TEST_F(WarlockRelics, TheSetRegistersInItsOrderWithItsTuningAndRosterText) {
  const char* const order[] = {"r_uncanny_ledger", "r_evil_quill", "r_velvet_robe",
                               "r_pocket_obelisk", "r_dark_wand",  "r_shadowy_funnel",
                               "r_void_amethyst"};
  std::vector<std::string> seen;
  for (const Value& id : array_items(RELIC_IDS)) {
    for (const char* r : order) {
      // Ids outside the set are skipped, so relics of other classes between these seven would not
      // upset the comparison.
      if (engine::string(id) == r) seen.push_back(r);
    }
  }
  // The start-up's registration, then this test's own: the last seven are the set in its order.
  ASSERT_GE(seen.size(), 7u);
  // The size check above must stop the test when it fails, since `seen.end() - 7` would otherwise
  // point before the start of the vector.
  EXPECT_EQ(std::vector<std::string>(seen.end() - 7, seen.end()),
            std::vector<std::string>(std::begin(order), std::end(order)));
  for (const char* r : order) {
    // Besides its order, each relic of the set must be offered for warlocks alone.
    EXPECT_EQ(relic_get(r)["requirements"]["dude_types"], Value("warlock")) << r;
  }
  struct Tuning {
    const char* relic;
    const char* variable;
    double value;
  };
  const Tuning tunings[] = {
      {"r_uncanny_ledger", "lifesteal", 0.15},
      {"r_uncanny_ledger", "damage", 0.01},
      {"r_uncanny_ledger", "pact_amount", 100},
      {"r_evil_quill", "chance", 0.15},
      {"r_evil_quill", "damage_intercept", 0.9},
      {"r_velvet_robe", "hpmax", 0.2},
      {"r_velvet_robe", "interval", 2},
      {"r_pocket_obelisk", "teleport_interval", 5},
      {"r_pocket_obelisk", "taunt_count", 5},
      {"r_pocket_obelisk", "taunt_duration", 3},
      {"r_pocket_obelisk", "crit_chance", 0.1},
      {"r_pocket_obelisk", "crit_duration", 3},
      {"r_dark_wand", "chance", 0.2},
      {"r_dark_wand", "damage", 1},
      {"r_shadowy_funnel", "pact_expel_percent", 0.25},
      {"r_shadowy_funnel", "effect_radius", 400},
      {"r_shadowy_funnel", "crit_chance", 0.05},
      {"r_void_amethyst", "attack_speed", 0.2},
      {"r_void_amethyst", "decay_extra_seconds", 2},
      {"r_void_amethyst", "taunt_duration", 4},
      {"r_void_amethyst", "num_enemies", 5},
  };
  for (const Tuning& t : tunings) {
    // The values are compared exactly, with no tolerance, so any change of tuning has to be
    // repeated in this table.
    EXPECT_EQ(relic_get_variables(t.relic)[t.variable], Value(t.value))
        << t.relic << ' ' << t.variable;
  }
  EXPECT_EQ(
      loctext_fill("relic_void_amethyst_roster_text", struct_create({{"decay_extra_seconds", 2}})),
      "+2 seconds Pact duration");
}

TEST_F(WarlockRelics, OnlyDirectCritsCountTowardsTheFunnel) {
  o_combatant& w = warlock();
  const Value count = hook("r_shadowy_funnel", "on_deal_damage_warlock");
  struct Case {
    bool crit, direct;
    double after;
  };
  // The cases run on one warlock and build on each other: the count goes 1, 1, 1, 2, so a hit that
  // should not count shows as a value too high in its own row.
  const Case cases[] = {{true, true, 1}, {false, true, 1}, {true, false, 1}, {true, true, 2}};
  for (const Case& k : cases) {
    count(struct_create({{"crit", k.crit}, {"direct_attack", k.direct}, {"source", w.id.value()}}));
    EXPECT_EQ(var(w, "shadowy_funnel_hits"), k.after);
  }
  // Counting leaves the burst time at its starting value, which lies far enough back that a burst
  // at time 0 is already allowed.
  EXPECT_EQ(var(w, "shadowy_funnel_fx_timestamp"), -1000);
}

TEST_F(WarlockRelics, TheFunnelExpelsItsShareOfTheStoreOntoNearbyEnemies) {
  own("r_shadowy_funnel");
  struct Case {
    double stored, hits, expelled;
    int foes;
  };
  // Each counted crit takes a quarter of what the one before it left, so the shares are not simply
  // added: 100 gives 25, then 18.75 of the remaining 75, then 14.0625 of 56.25, which makes 43.75
  // after two and 57.8125 after three.
  const Case cases[] = {
      {100, 1, 25, 1},    {100, 1, 25, 4},  // four enemies in range share it: 6.25 each
      {100, 2, 43.75, 1}, {100, 3, 57.8125, 1},
      {0.5, 1, 0, 1},  // below 1 stored: the count is dropped
  };
  for (const Case& k : cases) {
    // The sum gives each case its own label: 1002, 1005, 1003, 1004 and 7.
    SCOPED_TRACE(k.stored * 10 + k.hits + k.foes);
    scoreboard_data_reset();
    GAMEPLAY_FRAME_FLASHES = array_create(0);
    // The first four cases stand on rows 12000, 18000, 22000 and 32000, so enemies left from one
    // case are far outside the 400 radius of the next. The last returns to row 12000, where
    // nothing is expelled.
    o_combatant& w = warlock(0, 2000 * k.foes + 10000 * k.hits);
    std::vector<o_combatant*> near;
    // Up to four enemies stand 150 to 240 away, inside the effect radius of 400, while the one at
    // 1000 is outside it and must get nothing.
    for (int i = 0; i < k.foes; ++i) near.push_back(&foe(150 + 30 * i, w.y));
    o_combatant& far = foe(1000, w.y);
    store(w, *near[0], k.stored);
    hits.clear();
    // The count is written directly rather than earned by crits, so the step hook is tested apart
    // from the counting hook.
    variable_instance_set(w.id.value(), "shadowy_funnel_hits", k.hits);
    hook("r_shadowy_funnel", "on_step_warlock")(w.id.value());
    // The step uses up the whole count in one go, also when the store is too small to expel
    // anything.
    EXPECT_EQ(var(w, "shadowy_funnel_hits"), 0);
    EXPECT_NEAR(real(pact(w).damage), k.stored - k.expelled, 1e-9);
    EXPECT_NEAR(booked("warlock", "damage_prevented", "r_shadowy_funnel"), k.expelled, 1e-9);
    // The expelled amount is split evenly and not dealt in full to each enemy, so the total stays
    // the same however many are in range.
    for (const o_combatant* f : near) EXPECT_NEAR(dealt_to(*f), k.expelled / k.foes, 1e-9);
    EXPECT_EQ(dealt_to(far), 0);
    EXPECT_EQ(flashes("r_shadowy_funnel"), k.expelled > 0 ? 1 : 0);
  }
}

TEST_F(WarlockRelics, AFunnelExpulsionRollsTheDarkWandAndASureWandStrikesDirectly) {
  own("r_shadowy_funnel");
  own("r_dark_wand");
  // With a chance of 1 the wand's roll cannot fail, so its strike has to appear.
  tune("r_dark_wand", "chance", 1);
  o_combatant& w = warlock();
  // The wand's damage tuning is 1, so its strike equals this stat. A value of 7 cannot be mistaken
  // for the Funnel's 25.
  w.damage_realtime = 7;
  o_combatant& enemy = foe(150, 0);
  store(w, enemy, 100);
  hits.clear();
  variable_instance_set(w.id.value(), "shadowy_funnel_hits", 1);
  hook("r_shadowy_funnel", "on_step_warlock")(w.id.value());
  // The wand's strike of his damage stat on the expulsion, and the funnel's blast of 25.
  std::vector<double> wand, funnel;
  // Both relics hit the same enemy during one step, so the hits are told apart by the relic id
  // they carry.
  for (const Hit& h : hits_on(enemy)) {
    if (h.relic_id == Value("r_dark_wand")) wand.push_back(h.damage);
    if (h.relic_id == Value("r_shadowy_funnel")) funnel.push_back(h.damage);
  }
  ASSERT_EQ(wand.size(), 1u);
  EXPECT_NEAR(wand[0], 7, 1e-9);
  ASSERT_EQ(funnel.size(), 1u);
  EXPECT_NEAR(funnel[0], 25, 1e-9);
}

TEST_F(WarlockRelics, FunnelBurstsShowAtMostOnceInThreeTenthsOfASecond) {
  o_combatant& w = warlock();
  const o_combatant& enemy = foe(150, 0);
  store(w, enemy, 100);
  const Value step = hook("r_shadowy_funnel", "on_step_warlock");
  // Sets the clock, arms one counted crit and runs the step, so each call is exactly one expulsion
  // at the given time.
  const auto expel_at = [&](double t) {
    MATCH_TIMER_SLOMO = t;
    variable_instance_set(w.id.value(), "shadowy_funnel_hits", 1);
    step(w.id.value());
  };
  expel_at(0);  // the first of the battle shows
  EXPECT_EQ(var(w, "shadowy_funnel_fx_timestamp"), 0);
  expel_at(0.2);
  // Only 0.2 seconds have passed since the burst at 0, so none is shown and the recorded time
  // stays put. A skipped burst does not restart the wait.
  EXPECT_EQ(var(w, "shadowy_funnel_fx_timestamp"), 0);
  // The throttle covers the visual alone: the store still falls from 100 to 75 and then to 56.25.
  EXPECT_NEAR(real(pact(w).damage), 100 * 0.75 * 0.75, 1e-9);  // both expelled
  expel_at(0.499999);  // 0.299999 after the last: counts as 0.3
  EXPECT_EQ(var(w, "shadowy_funnel_fx_timestamp"), 0.499999);
}

TEST_F(WarlockRelics, TheVelvetRobeLevelsTheLivingWarlocksStores) {
  own("r_velvet_robe");
  // The Ledger is owned so that a wrongly counted expulsion would show. Levelling takes 40 from
  // the first store, which would otherwise appear in `pact_expelled`.
  own("r_uncanny_ledger");
  hook("r_uncanny_ledger", "on_round_start")();
  hook("r_velvet_robe", "on_round_start")();
  const Value robe = hook("r_velvet_robe", "on_gameplay_step");
  o_combatant& a = warlock(0, 0);
  o_combatant& b = warlock(0, 500);
  const o_combatant& enemy = foe(3000, 0);
  store(a, enemy, 90);
  store(b, enemy, 10);
  MATCH_TIMER_SLOMO = 1.9;
  // The robe's interval is 2 seconds, so at 1.9 it must not act yet.
  robe();
  EXPECT_EQ(flashes("r_velvet_robe"), 0);
  MATCH_TIMER_SLOMO = 2;
  robe();
  EXPECT_EQ(flashes("r_velvet_robe"), 1);
  // The stores of 90 and 10 are both set to their average of 50, which keeps the total of 100.
  EXPECT_NEAR(real(pact(a).damage), 50, 1e-9);
  EXPECT_NEAR(real(pact(b).damage), 50, 1e-9);
  // Lowering a store is no expulsion.
  EXPECT_EQ(var(a, "pact_expelled"), 0);
  // Knocked out, the second takes no part: the first keeps his store, and the relic flashes.
  store(a, enemy, 20);
  // Zero health is enough to leave the levelling. Had he still counted, the stores of 70 and 50
  // would both have become 60.
  b.combatant_struct.set("hp", 0);
  MATCH_TIMER_SLOMO = 4;
  robe();
  EXPECT_EQ(flashes("r_velvet_robe"), 2);
  EXPECT_NEAR(real(pact(a).damage), 70, 1e-9);
  EXPECT_NEAR(real(pact(b).damage), 50, 1e-9);
  // With nothing stored among the living: no flash; the next check is two seconds on.
  pact(a).change(-70);
  MATCH_TIMER_SLOMO = 6;
  robe();
  EXPECT_EQ(flashes("r_velvet_robe"), 2);
  // The interval restarts even when there was nothing to level, so the robe does not check again
  // on every step until something is stored.
  EXPECT_EQ(relic_get_variables("r_velvet_robe")["timestamp"], Value(6));
}

TEST_F(WarlockRelics, TheObeliskTeleportsToTheRimTauntsAndBuffsTheDudesAround) {
  own("r_pocket_obelisk");
  hook("r_pocket_obelisk", "on_round_start")();
  const Value setup = hook("r_pocket_obelisk", "on_setup_warlock");
  const Value step = hook("r_pocket_obelisk", "on_step_warlock");
  o_combatant& w = warlock(-2000, 0);
  setup(w.id.value());
  // The first timestamp lies within one interval before the start, so wherever it falls, at least
  // 5 seconds have passed at time 5 and the first attempt below is due.
  const double first = var(w, "pocket_obelisk_timestamp");
  EXPECT_LE(first, 0);
  EXPECT_GT(first, -5);
  // Alone on the dudes' side: no teleport, but the attempt restarts the interval.
  MATCH_TIMER_SLOMO = 5;
  step(w.id.value());
  EXPECT_EQ(w.x, -2000);
  EXPECT_EQ(var(w, "pocket_obelisk_timestamp"), 5);
  o_combatant& target = fighter("thrower", 1000, 0);
  o_combatant& close = fighter("thrower", 1000 + target.radius + 300, 0);
  // Neither is a candidate: one knocked out beside the target (buffed all the same), one far off
  // with no health left.
  close.alive = false;
  o_combatant& away = fighter("thrower", 1000, 3000);
  away.combatant_struct.set("hp", 0);
  std::vector<o_combatant*> foes;
  // The enemies stand at x 800 down to 200. The warlock lands just left of 1000, so the first is
  // his nearest and the last his farthest.
  for (int i = 0; i < 7; ++i) foes.push_back(&foe(1000 - 200 - 100 * i, 100));
  MATCH_TIMER_SLOMO = 9.9;
  step(w.id.value());
  EXPECT_EQ(w.x, -2000);  // 4.9 seconds on: too soon
  MATCH_TIMER_SLOMO = 10;
  step(w.id.value());
  EXPECT_NEAR(w.x, 1000 - target.radius, 1e-6);  // on the rim, the side he came from
  EXPECT_NEAR(w.y, 0, 1e-6);
  for (const o_combatant* d : {&w, &target, &close}) {
    EXPECT_EQ(entity_get_buff_stacks(d->combatant_id, "r_pocket_obelisk"), Value(1));
  }
  EXPECT_EQ(entity_get_buff_stacks(away.combatant_id, "r_pocket_obelisk"), Value(0));
  int taunted = 0;
  // Adds one for each enemy whose fixed target is the warlock. The taunt count is 5, so two of the
  // seven stay free.
  for (const o_combatant* f : foes) taunted += f->fixed_target == w.id.value();
  EXPECT_EQ(taunted, 5);
  EXPECT_NE(foes[6]->fixed_target, w.id.value());  // the farthest of the seven
  // Again within the buff's three seconds: still one stack.
  MATCH_TIMER_SLOMO = real(MATCH_TIMER_SLOMO) + 5;
  step(w.id.value());
  EXPECT_EQ(entity_get_buff_stacks(w.combatant_id, "r_pocket_obelisk"), Value(1));
}

TEST_F(WarlockRelics, TheAmethystTauntsTheFarthestFiveWithinRangeAtCombatStart) {
  o_combatant& w = warlock();
  std::vector<o_combatant*> foes;
  // The enemies stand 100 to 700 away. Five are taunted, starting from the farthest, so those at
  // 300 to 700 are and the ones at 100 and 200 are not.
  for (int i = 0; i < 7; ++i) foes.push_back(&foe(100 + 100 * i, 0));
  o_combatant& beyond = foe(2000, 0);
  hook("r_void_amethyst", "on_combat_start_warlock")(w.id.value());
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(foes[i]->fixed_target == w.id.value(), i >= 2) << i;
  }
  // Distance alone does not win a taunt: the enemy at 2000 is the farthest of all but lies beyond
  // the range.
  EXPECT_NE(beyond.fixed_target, w.id.value());
  // The roster line and the attack speed at the stat refresh.
  dude_bonuses_clear();
  const Value tmpl = stat_template_get("warlock");
  // The speed is copied out as a number first, because the hook changes the same template struct
  // it is given.
  const double speed = real(tmpl["stats"]["attack_speed"]);
  hook("r_void_amethyst", "on_stat_refresh_warlock")(tmpl);
  EXPECT_GT(real(tmpl["stats"]["attack_speed"]), speed);
  const Value lines = DUDE_TYPE_BONUSES["warlock"];
  // Stops the test if the line is absent, before `at(0)` is read below.
  ASSERT_EQ(array_length(lines), 1);
  EXPECT_EQ(lines.at(0)["id"], Value("r_void_amethyst"));
  EXPECT_EQ(engine::string(lines.at(0)["text"]), "+2 seconds Pact duration");
}

TEST_F(WarlockRelics, TheLedgerGivesTwoStacksForTwoHundredAndFiftyExpelled) {
  own("r_uncanny_ledger");
  hook("r_uncanny_ledger", "on_round_start")();
  // Read after the round-start hook, which the test runs first so that it sees the buff as that
  // hook leaves it.
  const Value def = relic_get_variables("r_uncanny_ledger")["buff_struct"];
  EXPECT_EQ(def["id"], Value("r_uncanny_ledger"));
  EXPECT_EQ(def["stack_max"], Value(0));
  EXPECT_EQ(def["duration"], Value(0));
  EXPECT_EQ(def["stats"]["damage"], Value(0.01));
  EXPECT_EQ(def["stats"]["visual_scale_modifier"], Value(0.002));
  o_combatant& w = warlock();
  store(w, foe(3000, 0), 300);
  // Runs the change with the warlock as the current instance. At 100 expelled per stack, 250 pays
  // for two and leaves 50 towards the next.
  with(w.id.value(), [&] { warlock_dude_change_pact(w, -250); });
  EXPECT_EQ(entity_get_buff_stacks(w.combatant_id, "r_uncanny_ledger"), Value(2));
  EXPECT_NEAR(var(w, "pact_expelled"), 50, 1e-9);
}

// The master's tracked systems, in registration order.
std::vector<Value> tracked_systems() {
  std::vector<Value> out;
  const auto* m =
      instance_get<o_ql_particle_master>(instance_find(o_ql_particle_master_object(), 0));
  // Without a master the list is empty, so a caller sees a size of zero instead of a crash.
  if (!m) return out;
  // The order comes from the list of keys; the struct is only looked up by key. The burst test
  // relies on this to find the newest systems at the end.
  for (const Value& key : array_items(m->pt_systems_list)) {
    out.push_back(m->pt_systems[engine::string(key)]);
  }
  return out;
}

TEST_F(WarlockRelics, AFunnelBurstIsARingOfSixteenToFortyEightParticlesForThreeTenths) {
  SPD = 0;
  const size_t before = tracked_systems().size();
  eff_spawn_shadowy_funnel_particles(0, 500, 40, 30);
  EXPECT_EQ(tracked_systems().size(), before);  // stood still: not even the systems
  SPD = 1;
  // The number of particles varies from burst to burst, so the bounds are checked over twenty of
  // them.
  for (int burst = 0; burst < 20; ++burst) {
    eff_spawn_shadowy_funnel_particles(0, 500, 40, 30);
    const std::vector<Value> systems = tracked_systems();
    // Each burst adds two systems, so after the third there are six more than before. The check
    // also guards the reads of the last two entries below.
    ASSERT_EQ(systems.size(), before + 2 * (burst + 1));
    // The system behind the fighter is registered before the one in front, so the last two entries
    // are back and front in that order.
    const Value back = systems[systems.size() - 2], front = systems.back();
    const double n_back = part_particles_count(back["particle_system"]);
    const double n_front = part_particles_count(front["particle_system"]);
    EXPECT_GE(n_back, 1);  // the first, at angle 0, is behind
    // The ring is divided between the two systems, so its bounds apply to their sum and not to
    // either one.
    EXPECT_GE(n_back + n_front, 16);
    EXPECT_LE(n_back + n_front, 48);
    EXPECT_NEAR(real(back["death_timer"]), 0.3, 1e-9);
    EXPECT_NEAR(real(front["death_timer"]), 0.3, 1e-9);
  }
}

}  // namespace
