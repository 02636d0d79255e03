// A seeded battle from the real start-up, headless, of explorers, hackers and regular dudes with
// all fourteen of the two classes' relics owned, against enemies that bring dudes down: every
// relic acts in it (the canteen's riders, River Raft, the escapes and saves, the exploit relics),
// and the same seed gives the same battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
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
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// Plays one whole battle in run() and folds what it sees into a RelicsOutcome, which the test then
// checks. Buff stacks come and go during the fight, so each combat frame updates running maxima
// and flags that stay set once true. Saves, healing and damage are read from the scoreboard after
// the loop. The test calls run() twice with one seed: the first outcome must meet the bounds for
// the relics, and the second must equal it in the compared fields.
struct RelicsOutcome {
  double state = -1;
  int frames = 0;
  std::string hit_points;
  double start_sips = 0;  // every explorer's sips when the intro ends
  double most_darts = 0, most_idol = 0, most_kitty = 0, most_ddos = 0;
  double most_fountain = 0;  // global fountain stacks on the explorers
  bool electrolytes = false, exfiltrate = false, forked = false, raft_moved = false;
  bool hackers_cleavable = false;
  double healing_surge = 0;
  double bandage = 0, explorer_saves = 0, hacker_saves = 0, exploit_damage = 0;
  double red_team_flashes = 0;
};

// The first seven belong to the explorer and the other seven to the hacker; run() acquires them in
// this order.
const char* const kRelics[] = {
    "r_bandage",           "r_blow_dart", "r_river_raft", "r_ancient_idol", "r_electrolytes",
    "r_fountain_of_youth", "r_tinderbox", "r_fork_bomb",  "r_script_kitty", "r_exfiltrate",
    "r_red_team",          "r_firewall",  "r_white_hat",  "r_ddos"};

class ExplorerHackerRelicsBattle : public ::testing::Test {
 protected:
  // Runs once after the test body, so the two battles of the test follow each other with no
  // engine_reset between them.
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }

  static RelicsOutcome run(double seed) {
    skirmada::testing::round_one_launch(seed);
    // The roster must hold just the dudes generated below: the expected sips and healing boost are
    // worked out for exactly two explorers.
    zuvov_clear();
    for (const char* type :
         {"explorer", "explorer", "hacker", "hacker", "basic", "basic", "basic"}) {
      dude_generate(type);
    }
    // Acquired before the battle room is entered, because River Raft acts when the fighters are
    // set up.
    for (const char* relic : kRelics) relic_acquire(relic);
    // The second run may find the type still registered from the first, so it is built only if
    // absent.
    if (!animal_type_get("exphack_brute").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "exphack_brute");
      // Fountain of Youth answers an explorer being felled, so the saves checked later need brutes
      // that hit hard enough.
      struct_new<AnimalType>(Value("exphack_brute"), Value("Brute"),
                             struct_create({{"hpmax", 2}, {"dps", 3}}));
    }
    animals_clear();
    for (int i = 0; i < 12; ++i) animal_generate("exphack_brute");
    RelicsOutcome out;
    room_goto(room_battle());
    int frames = 0;
    bool started = false;
    Value raft_start = Value();
    // Ends in state 3 or 5, or after 9000 frames (150 seconds at 60 a second); a battle cut off by
    // the limit keeps another state and fails the test's first check.
    while (frames < 60 * 150 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
      game_frames(1);
      ++frames;
      // Only frames in the combat state are sampled, but the others are already counted above, so
      // the limit still holds.
      if (GAMEPLAY_STATE != Value(1)) continue;
      with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
        if (!started && d.type == Value("explorer")) {
          out.start_sips += real(d.get("canteen_sips"));
          if (raft_start.is_undefined()) raft_start = d.get("raft_x_previous");
        }
        // Stays true after a single cleavable frame, so false at the end means no hacker was
        // cleavable in any sampled frame.
        if (d.type == Value("hacker")) out.hackers_cleavable |= d.cleavable;
        if (d.type == Value("explorer") && !(d.get("raft_x_previous") == raft_start)) {
          out.raft_moved = true;
        }
        if (d.type != Value("hacker") && d.exploits > 0) out.forked = true;
        out.most_idol =
            std::max(out.most_idol, real(entity_get_buff_stacks(d.combatant_id, "r_ancient_idol")));
        out.most_kitty = std::max(out.most_kitty,
                                  real(entity_get_buff_stacks(d.combatant_id, "r_script_kitty")));
        out.most_ddos =
            std::max(out.most_ddos, real(entity_get_buff_stacks(d.combatant_id, "r_ddos")));
        out.electrolytes |= real(entity_get_buff_stacks(d.combatant_id, "r_electrolytes")) > 0;
        out.exfiltrate |= real(entity_get_buff_stacks(d.combatant_id, "r_exfiltrate")) > 0;
      });
      // Set after the whole pass, not inside it, so that both explorers add their sips in the
      // first combat frame.
      started = true;
      with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
        out.most_darts =
            std::max(out.most_darts, real(entity_get_buff_stacks(e.combatant_id, "r_blow_dart")));
      });
      // A global buff is held per dude type, so one read a frame is enough.
      out.most_fountain =
          std::max(out.most_fountain, global_buff_get_stacks("explorer", "r_fountain_of_youth"));
    }
    out.frames = frames;
    out.state = real(GAMEPLAY_STATE);
    out.hit_points = skirmada::testing::round_one_hit_points();
    out.healing_surge = real(STAT_TEMPLATES["basic"]["stats"]["healing_surge"]);
    out.bandage =
        scoreboard_stat_get_total_for_dude_type_and_source("explorer", "healing_done", "r_bandage");
    out.explorer_saves = scoreboard_stat_get("explorer", "saves");
    out.hacker_saves = scoreboard_stat_get("hacker", "saves");
    out.exploit_damage =
        scoreboard_stat_get_total_for_dude_type_and_source("hacker", "damage_dealt", "exploit");
    // Counted once, from the flashes the list still holds when the loop ends.
    for (const Value& id : array_items(GAMEPLAY_FRAME_FLASHES)) {
      if (id == Value("r_red_team")) ++out.red_team_flashes;
    }
    return out;
  }
};

TEST_F(ExplorerHackerRelicsBattle, EveryRelicOfTheTwoClassesActsTheSameForTheSameSeed) {
  const RelicsOutcome first = run(11);
  std::cout << "outcome " << first.state << " after " << first.frames << " frames; darts "
            << first.most_darts << ", idol " << first.most_idol << ", kitty " << first.most_kitty
            << ", ddos " << first.most_ddos << ", fountain " << first.most_fountain << ", saves "
            << first.explorer_saves << "/" << first.hacker_saves << ", bandage " << first.bandage
            << ", exploit damage " << first.exploit_damage << ", red team "
            << first.red_team_flashes << ", electrolytes " << first.electrolytes << ", exfiltrate "
            << first.exfiltrate << ", forked " << first.forked << "\n";
  EXPECT_TRUE(first.state == 3 || first.state == 5) << first.state;
  // Two explorers with 2 sips each make 4; without the relic each starts with 1, which would give
  // 2.
  EXPECT_EQ(first.start_sips, 4);  // River Raft: both explorers start full
  EXPECT_TRUE(first.raft_moved);
  // Each explorer adds 0.01, so two give 1.02.
  EXPECT_NEAR(first.healing_surge, 1 + 0.02, 1e-9);  // Tinderbox: two explorers
  EXPECT_GT(first.bandage, 0);
  EXPECT_GT(first.most_darts, 0);
  // The buff's own stack limit, held by every enemy in every sampled frame.
  EXPECT_LE(first.most_darts, 3);
  EXPECT_GT(first.most_idol, 0);
  EXPECT_LE(first.most_idol, 2);
  EXPECT_TRUE(first.electrolytes);
  EXPECT_GT(first.explorer_saves, 0);  // Fountain of Youth
  EXPECT_GT(first.hacker_saves, 0);    // White Hat
  EXPECT_GT(first.most_fountain, 0);
  EXPECT_GT(first.exploit_damage, 0);
  // Exactly 1 checks two things: the buff was seen, and it never stacked.
  EXPECT_EQ(first.most_kitty, 1);
  EXPECT_GT(first.most_ddos, 0);
  EXPECT_TRUE(first.exfiltrate);
  EXPECT_TRUE(first.forked);
  EXPECT_GT(first.red_team_flashes, 0);
  EXPECT_FALSE(first.hackers_cleavable);
  const RelicsOutcome again = run(11);
  // Exact equality is meant, even for the doubles: a tolerance could hide a battle that drifted
  // from the first.
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.hit_points, first.hit_points);
  EXPECT_EQ(again.exploit_damage, first.exploit_damage);
  EXPECT_EQ(again.explorer_saves, first.explorer_saves);
  EXPECT_EQ(again.hacker_saves, first.hacker_saves);
}

}  // namespace
