// The hacker dude through the real start-up: his registration and relics, the shared exploit
// timer driven by the battle's combat frames, the generation and gain of exploits, the combined
// strike after an attack, the relics inside that code (Exfiltrate.exe, DDOS, Script Kitty) and
// those with hooks of their own (Fork Bomb, Red Team, Firewall, White Hat), and a whole seeded
// battle with hackers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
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
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/hacker.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "tests/battle/round_one_battle.h"
#include "tests/zuvov/class_battle_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// A battle of the game's own start-up with the roster and relics given; one frame in the
// battle room (its intro), then the combat state.
class HackerDude : public skirmada::testing::ClassBattleTest {
 protected:
  static void start(const std::vector<const char*>& roster,
                    const std::vector<const char*>& relics = {}, double seed = 5) {
    start_battle(roster, relics, seed);
  }
  static double stacks(const o_combatant& f, const char* id) {
    return real(entity_get_buff_stacks(f.combatant_id, id));
  }
  // An enemy that takes every hit as it comes: no evasion, block or toughness, plenty of hit
  // points.
  static o_combatant& sponge() {
    o_combatant* found = nullptr;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (!found) found = &e;
    });
    EXPECT_NE(found, nullptr);
    Combatant& r = *found->record();
    r.stats.set("hpmax", 1e9);
    r.hp = 1e9;
    r.hp_percent = 1;
    found->evasion_realtime = 0;
    found->block_realtime = 0;
    found->toughness_realtime = 0;
    found->deflection_realtime = 0;
    return *found;
  }
  static double hp(const o_combatant& f) { return real(f.record()->hp); }
  static void set_variable(const char* relic, const char* name, const Value& v) {
    relic_get_variables(relic).set(name, v);
  }
  // The attacker's strike on the target with no crit.
  static void strike(o_combatant& attacker, o_combatant& target) {
    attacker.crit_chance_realtime = 0;
    exploit_use(attacker, target.id.value());
  }
};

TEST_F(HackerDude, TheStartUpRegistersTheTypeTheSourceAndTheSevenRelicsInOrder) {
  start({"basic"});
  const Value type = dude_type_get("hacker");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_GT(index_of(DUDE_TYPE_IDS, "hacker"), index_of(DUDE_TYPE_IDS, "mummy"));
  EXPECT_LT(index_of(DUDE_TYPE_IDS, "hacker"), index_of(DUDE_TYPE_IDS, "assassin"));
  EXPECT_EQ(type["color"], make_color_rgb(99, 237, 61));
  EXPECT_EQ(type["best_run_required"], Value(30));
  EXPECT_EQ(type["roles"].at(0), Value("single_target"));
  EXPECT_EQ(type["recruit_sound"], Value("sfx_dude_hacker_recruit"));
  const Value stats = STAT_TEMPLATES["hacker"]["stats"];
  const Value base = STAT_TEMPLATES["basic"]["stats"];
  EXPECT_NEAR(real(stats["hpmax"]), 1.2 * real(base["hpmax"]), 1e-6);
  EXPECT_NEAR(real(stats["attack_speed"]), 1.1 * real(base["attack_speed"]), 1e-6);
  EXPECT_NEAR(real(stats["crit_chance"]), 0.1, 1e-9);
  EXPECT_NEAR(real(stats["deflection"]), 0.1, 1e-9);
  EXPECT_EQ(dude_synergy_get_name("hacker"), "Exploit");
  EXPECT_EQ(dude_synergy_get_variable_value("hacker", "interval"), Value(4));
  EXPECT_EQ(dude_synergy_get_variable_value("hacker", "damage"), Value(1));
  EXPECT_EQ(EXPLOIT_MAXTIME, Value(4));
  EXPECT_EQ(EXPLOIT_DAMAGE, Value(1));
  EXPECT_EQ(loctext(engine::string(type["synergies"].at(0)["description"])),
            "Every {variables|interval} seconds, each [c:v]Hacker Dude[/c] gains an Exploit. "
            "When a Dude [c:v]Attacks[/c], his Exploits are consumed to deal "
            "{variables|damage|percent} of his [c:g]DPS[/c] each, combined into one [c:g]Direct "
            "Damage[/c] strike.");
  EXPECT_EQ(EXPLOIT_SCOREBOARD_SOURCE["id"], Value("exploit"));
  EXPECT_EQ(EXPLOIT_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_hacker_0"));
  EXPECT_EQ(EXPLOIT_SCOREBOARD_SOURCE["icon"], dude_type_get_icon("hacker"));
  const char* ids[] = {"r_fork_bomb", "r_script_kitty", "r_exfiltrate", "r_red_team",
                       "r_firewall",  "r_white_hat",    "r_ddos"};
  const double first = index_of(RELIC_IDS, "r_fork_bomb");
  ASSERT_GE(first, 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(RELIC_IDS.at(static_cast<int64_t>(first) + i), Value(ids[i])) << i;
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_types"], Value("hacker")) << ids[i];
  }
  // After the explorer's set, before the family's own relics.
  EXPECT_GT(first, index_of(RELIC_IDS, "r_tinderbox"));
  EXPECT_LT(first, index_of(RELIC_IDS, "r_nuclear_codes"));
  EXPECT_EQ(relic_get_variables("r_exfiltrate")["cooldown"], Value(2));
  EXPECT_EQ(relic_get_variables("r_red_team")["progress"], Value(0.03));
  EXPECT_EQ(relic_get_variables("r_white_hat")["num_exploits"], Value(2));
  EXPECT_EQ(relic_get_variables("r_ddos")["chance"], Value(0.25));
  EXPECT_EQ(relic_get_variables("r_fork_bomb")["damage"], Value(0.3));
}

TEST_F(HackerDude, TheTimerGivesEveryStandingHackerAnExploitEveryFourSeconds) {
  start({"hacker", "hacker", "basic"});
  o_combatant& a = fighter("hacker", 0);
  o_combatant& b = fighter("hacker", 1);
  o_combatant& dude = fighter("basic");
  EXPECT_TRUE(static_cast<bool>(HACKERS_ON_TEAM));
  EXPECT_EQ(EXPLOIT_TIMER, Value(0));
  EXPECT_EQ(EXPLOITS_GENERATED, Value(0));
  // At a 60th of a second: generations at 4, 8 and 12 seconds, one each for both hackers.
  std::vector<int> at;
  for (int f = 1; f <= 60 * 13; ++f) {
    const double before = real(EXPLOITS_GENERATED);
    exploit_timer_increment(1.0 / 60);
    if (real(EXPLOITS_GENERATED) > before) at.push_back(f);
  }
  ASSERT_EQ(at.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], 240 * (i + 1), 1) << i;
  EXPECT_EQ(a.exploits, 3);
  EXPECT_EQ(b.exploits, 3);
  EXPECT_EQ(dude.exploits, 0);
  // One call of 9 s from 0: one generation, 5 s left; the next call runs the second.
  EXPLOIT_TIMER = 0;
  EXPLOITS_GENERATED = 0;
  exploit_timer_increment(9);
  EXPECT_EQ(EXPLOITS_GENERATED, Value(1));
  EXPECT_NEAR(real(EXPLOIT_TIMER), 5, 1e-9);
  exploit_timer_increment(0);
  EXPECT_EQ(EXPLOITS_GENERATED, Value(1));
  exploit_timer_increment(0.01);
  EXPECT_EQ(EXPLOITS_GENERATED, Value(2));
  EXPECT_NEAR(real(EXPLOIT_TIMER), 1.01, 1e-9);
  // A fallen hacker gains none; the generation still counts.
  wound(a, 0);
  const double held = a.exploits;
  hackers_generate_exploit();
  EXPECT_EQ(a.exploits, held);
  EXPECT_EQ(EXPLOITS_GENERATED, Value(3));
  // Without a hacker on the roster the timer stands.
  HACKERS_ON_TEAM = false;
  exploit_timer_increment(10);
  EXPECT_EQ(EXPLOITS_GENERATED, Value(3));
}

TEST_F(HackerDude, TheBattleRunsTheTimerOnlyInCombat) {
  start({"hacker", "basic"});
  // The intro frame ran no timer.
  EXPECT_EQ(EXPLOIT_TIMER, Value(0));
  o_combatant& h = fighter("hacker");
  h.exploits = 0;
  double combat = 0;
  int frames = 0;
  while (combat < 4.2 && frames < 2000) {
    game_frames(1);
    ++frames;
    if (GAMEPLAY_STATE == Value(1)) combat += real(SLOMO_SECONDS);
  }
  EXPECT_GE(real(EXPLOITS_GENERATED), 1);
  // The hacker either holds his exploit or has spent it on an attack.
  EXPECT_GT(h.exploits + scoreboard_stat_get_total_for_dude_type_and_source(
                             "hacker", "damage_dealt", "exploit"),
            0);
}

TEST_F(HackerDude, AnAttackSpendsEveryExploitInOneDirectStrike) {
  start({"hacker", "basic"});
  o_combatant& h = fighter("hacker");
  o_combatant& dude = fighter("basic");
  o_combatant& enemy = sponge();
  h.dps_realtime = 200;
  h.exploits = 3;
  const double before = hp(enemy);
  const double booked =
      scoreboard_stat_get_total_for_dude_type_and_source("hacker", "damage_dealt", "exploit");
  strike(h, enemy);
  EXPECT_EQ(h.exploits, 0);
  EXPECT_NEAR(before - hp(enemy), 600, 1e-6);
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("hacker", "damage_dealt", "exploit") -
          booked,
      600, 1e-6);
  // Nothing held: nothing happens.
  strike(h, enemy);
  EXPECT_NEAR(before - hp(enemy), 600, 1e-6);
  // A target at 0 hit points keeps the exploits with the attacker.
  h.exploits = 2;
  wound(enemy, 0);
  strike(h, enemy);
  EXPECT_EQ(h.exploits, 2);
  // Any dude spends his with his own dps.
  wound(enemy, 1);
  dude.exploits = 1;
  dude.dps_realtime = 50;
  const double mid = hp(enemy);
  strike(dude, enemy);
  EXPECT_EQ(dude.exploits, 0);
  EXPECT_NEAR(mid - hp(enemy), 50, 1e-6);
}

TEST_F(HackerDude, DdosGivesSpentExploitsBackWithADamageStackAndScriptKittyCritChance) {
  start({"hacker", "basic"}, {"r_ddos", "r_script_kitty"});
  o_combatant& h = fighter("hacker");
  o_combatant& enemy = sponge();
  const Value ddos = relic_get_variables("r_ddos")["buff_struct"];
  EXPECT_EQ(ddos["duration"], Value(0));
  EXPECT_EQ(ddos["stack_max"], Value(0));
  EXPECT_EQ(ddos["stats"]["damage"], Value(0.1));
  const Value kitty = relic_get_variables("r_script_kitty")["buff_struct"];
  EXPECT_EQ(kitty["duration"], Value(4));
  EXPECT_EQ(kitty["stack_max"], Value(1));
  EXPECT_EQ(kitty["stats"]["crit_chance"], Value(0.1));
  struct Case {
    double chance, held, back;
  };
  double ddos_stacks = 0;
  for (const Case c : {Case{0, 4, 0}, Case{1, 4, 4}, Case{1, 1, 1}}) {
    set_variable("r_ddos", "chance", c.chance);
    h.exploits = c.held;
    strike(h, enemy);
    ddos_stacks += c.back;
    EXPECT_EQ(h.exploits, c.back) << c.chance << " " << c.held;
    EXPECT_EQ(stacks(h, "r_ddos"), ddos_stacks);
    EXPECT_EQ(stacks(h, "r_script_kitty"), 1);  // one stack, however many exploits
    EXPECT_EQ(relic_get_variables("r_script_kitty")["buff_struct"]["stacks"], Value(c.held));
  }
  // With the shipped 25 %, four exploits come back 0 to 4 times under a seed.
  set_variable("r_ddos", "chance", 0.25);
  random_set_seed(9);
  h.exploits = 4;
  strike(h, enemy);
  EXPECT_GE(h.exploits, 0);
  EXPECT_LE(h.exploits, 4);
}

TEST_F(HackerDude, ExfiltrateShieldsAGainAtMostOncePerTwoSeconds) {
  start({"hacker", "basic"}, {"r_exfiltrate"});
  o_combatant& h = fighter("hacker");
  o_combatant& dude = fighter("basic");
  // Every dude is set up for it.
  EXPECT_EQ(dude.get("exfiltrate_timestamp"), Value(-1000));
  EXPECT_EQ(dude.get("exfiltrate_cooldown"), Value(2));
  set_variable("r_exfiltrate", "chance", 1);
  MATCH_TIMER_SLOMO = 0;
  gain_exploits(dude);
  const double shield = 0.25 * real(dude.record()->stats["hpmax"]);
  EXPECT_EQ(dude.exploits, 1);
  EXPECT_NEAR(temp_health(dude), shield, 1e-6);
  EXPECT_EQ(dude.get("exfiltrate_timestamp"), Value(0));
  // 1.5 s later: cooling down.
  MATCH_TIMER_SLOMO = 1.5;
  gain_exploits(dude, 3);
  EXPECT_EQ(dude.exploits, 4);
  EXPECT_NEAR(temp_health(dude), shield, 1e-6);
  // 2 s after: it may shield again.
  MATCH_TIMER_SLOMO = 2;
  gain_exploits(dude);
  EXPECT_GT(temp_health(dude), shield + 1e-6);
  // A failed roll shields nothing and starts no cooldown.
  set_variable("r_exfiltrate", "chance", 0);
  MATCH_TIMER_SLOMO = 10;
  const double before = temp_health(h);
  gain_exploits(h, 5);
  EXPECT_NEAR(temp_health(h), before, 1e-9);
  EXPECT_EQ(h.get("exfiltrate_timestamp"), Value(-1000));
}

TEST_F(HackerDude, ForkBombRedTeamAndFirewallActOnTheHackersOwnHits) {
  start({"hacker", "basic", "basic"});
  const double plain_hpmax = real(STAT_TEMPLATES["hacker"]["stats"]["hpmax"]);
  const double plain_crit_damage = real(STAT_TEMPLATES["hacker"]["stats"]["crit_damage"]);
  const double plain_damage = real(STAT_TEMPLATES["hacker"]["stats"]["damage"]);
  EXPECT_TRUE(fighter("hacker").cleavable);
  start({"hacker", "basic", "basic"}, {"r_fork_bomb", "r_red_team", "r_firewall"});
  o_combatant& h = fighter("hacker");
  o_combatant& enemy = sponge();
  // Stat bonuses on the hacker's template: crit chance combined as a chance, max hit points
  // multiplied, crit damage added.
  const Value stats = STAT_TEMPLATES["hacker"]["stats"];
  EXPECT_NEAR(real(stats["crit_chance"]), 1 - 0.9 * 0.95, 1e-9);
  EXPECT_NEAR(real(stats["hpmax"]), 1.3 * plain_hpmax, 1e-6);
  EXPECT_NEAR(real(stats["crit_damage"]), plain_crit_damage + 0.5, 1e-9);
  EXPECT_NEAR(real(stats["damage"]), 1.3 * plain_damage, 1e-6);
  EXPECT_FALSE(h.cleavable);
  EXPECT_TRUE(fighter("basic").cleavable);
  // Fork Bomb: a direct hit of the hacker grants an exploit to a standing roster dude.
  set_variable("r_fork_bomb", "chance", 1);
  auto held = [] {
    double n = 0;
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) { n += d.exploits; });
    return n;
  };
  const double start_held = held();
  deal_damage(enemy.id.value(), h.id.value(), 1, -1, "", undefined, false, undefined, false);
  EXPECT_EQ(held(), start_held);
  deal_damage(enemy.id.value(), h.id.value(), 1, -1, "", undefined, true, undefined, false);
  EXPECT_EQ(held(), start_held + 1);
  // A regular dude's direct hit sets off neither hook.
  set_variable("r_fork_bomb", "chance", 0);
  EXPLOIT_TIMER = 0;
  deal_damage(enemy.id.value(), fighter("basic").id.value(), 1, -1, "", undefined, true, undefined,
              true, undefined, true);
  EXPECT_EQ(EXPLOIT_TIMER, Value(0));
  // Red Team: only a direct crit pushes the timer, by 3 % of its length.
  struct Case {
    bool direct, crit;
    double push;
  };
  for (const Case c : {Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 0.12}}) {
    EXPLOIT_TIMER = 1;
    deal_damage(enemy.id.value(), h.id.value(), 1, -1, "", undefined, c.direct, undefined, c.crit,
                undefined, c.crit);
    EXPECT_NEAR(real(EXPLOIT_TIMER) - 1, c.push, 1e-9) << c.direct << c.crit;
  }
  // A hacker's exploit strike is direct: with a crit it pushes the timer too.
  EXPLOIT_TIMER = 1;
  h.exploits = 1;
  h.crit_chance_realtime = 1;
  exploit_use(h, enemy.id.value());
  EXPECT_NEAR(real(EXPLOIT_TIMER), 1.12, 1e-9);
}

// An exploit that reaches the attacker while his strike's own hit resolves (Fork Bomb answering
// that direct hit, with the hacker the only roster dude) is spent with the others.
TEST_F(HackerDude, AnExploitGainedDuringTheStrikeIsClearedWithTheRest) {
  start({"hacker"}, {"r_fork_bomb"});
  o_combatant& h = fighter("hacker");
  o_combatant& enemy = sponge();
  set_variable("r_fork_bomb", "chance", 1);
  h.exploits = 2;
  strike(h, enemy);
  EXPECT_EQ(h.exploits, 0);
  // The same hook outside a strike leaves him the exploit.
  deal_damage(enemy.id.value(), h.id.value(), 1, -1, "", undefined, true, undefined, false);
  EXPECT_EQ(h.exploits, 1);
}

TEST_F(HackerDude, WhiteHatSavesAFelledDudeOncePerHackerAtOneHitPoint) {
  start({"hacker", "hacker", "basic", "basic"}, {"r_white_hat"});
  o_combatant& first = fighter("hacker", 0);
  o_combatant& second = fighter("hacker", 1);
  o_combatant& dude = fighter("basic", 0);
  o_combatant& other = fighter("basic", 1);
  EXPECT_EQ(first.get("white_hat_used"), Value(false));
  const Value buff = relic_get_variables("r_white_hat")["buff_struct"];
  EXPECT_EQ(buff["invulnerable"], Value(true));
  EXPECT_EQ(buff["duration"], Value(2));
  EXPECT_EQ(buff["stack_max"], Value(1));
  set_variable("r_white_hat", "chance", 1);
  const double saves = scoreboard_stat_get("hacker", "saves");
  auto fell = [](o_combatant& f) {
    Combatant& r = *f.record();
    r.hp = 0;
    r.hp_percent = 0;
    gameplay_callback_emit("on_post_dude_killed",
                           struct_create({{"target", f.id.value()}, {"killing_blow", true}}));
    return real(f.record()->hp);
  };
  dude.exploits = 1;
  EXPECT_EQ(fell(dude), 1);
  EXPECT_EQ(dude.exploits, 3);
  EXPECT_TRUE(dude.invulnerable);
  EXPECT_EQ(first.get("white_hat_used"), Value(true));
  EXPECT_EQ(second.get("white_hat_used"), Value(false));
  // The first hacker falls: the second saves him, never himself.
  EXPECT_EQ(fell(first), 1);
  EXPECT_EQ(second.get("white_hat_used"), Value(true));
  EXPECT_EQ(scoreboard_stat_get("hacker", "saves"), saves + 2);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_white_hat"], Value(2));
  // Both used: nobody is saved.
  EXPECT_EQ(fell(other), 0);
  // A failed roll saves nobody either.
  start({"hacker", "basic"}, {"r_white_hat"});
  set_variable("r_white_hat", "chance", 0);
  EXPECT_EQ(fell(fighter("basic")), 0);
  EXPECT_EQ(fighter("hacker").get("white_hat_used"), Value(false));
  // The invulnerability holds: a hit on the saved dude takes nothing.
  set_variable("r_white_hat", "chance", 1);
  o_combatant& saved = fighter("basic");
  EXPECT_EQ(fell(saved), 1);
  deal_damage(saved.id.value(), sponge().id.value(), 50, -1, "", undefined, false, undefined,
              false);
  EXPECT_EQ(hp(saved), 1);
}

struct HackerOutcome {
  double state = -1;
  int frames = 0;
  double generated = 0;
  double exploit_damage = 0;
  std::string hit_points;
};

HackerOutcome hacker_battle(double seed) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* type : {"hacker", "hacker", "basic", "basic"}) dude_generate(type);
  if (!animal_type_get("hacker_target").is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "hacker_target");
    struct_new<AnimalType>(Value("hacker_target"), Value("Target"),
                           struct_create({{"hpmax", 2}, {"dps", 0.3}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate("hacker_target");
  HackerOutcome out;
  room_goto(room_battle());
  int frames = 0;
  while (frames < 60 * 120 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    ++frames;
    out.generated = std::max(out.generated, real(EXPLOITS_GENERATED));
  }
  out.frames = frames;
  out.state = real(GAMEPLAY_STATE);
  out.exploit_damage =
      scoreboard_stat_get_total_for_dude_type_and_source("hacker", "damage_dealt", "exploit");
  out.hit_points = skirmada::testing::round_one_hit_points();
  return out;
}

TEST_F(HackerDude, ASeededBattleWithHackersStrikesWithExploitsTheSameForTheSameSeed) {
  const HackerOutcome first = hacker_battle(31);
  EXPECT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_GE(first.generated, 1);
  EXPECT_GT(first.exploit_damage, 0);
  const HackerOutcome again = hacker_battle(31);
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.generated, first.generated);
  EXPECT_EQ(again.exploit_damage, first.exploit_damage);
  EXPECT_EQ(again.hit_points, first.hit_points);
}

}  // namespace
