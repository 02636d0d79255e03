// The undead family through the real start-up: the registration order, the lifesteal records of
// a real battle recycled by the battle object's begin step, a whole seeded battle of the five
// classes with two regular dudes (the skeleton raised on the necromancer's first step, phase
// shifts, blood pumps, auras and taunts), the skeleton gone once the ranch is built, the same
// outcome for the same seed, and a paused frame of it saved as a PNG file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/eff_ghost_body_pulse.h"
#include "src/combat/o_combatant.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

const std::vector<const char*> kRoster = {"necromancer", "ghost", "frankendude", "vampire",
                                          "zombie",      "basic", "basic"};

// The roster given, eight brutes that hit hard enough to wound the dudes, the battle room
// entered and one frame run.
void enter_battle(double seed, const std::function<void()>& before_start = {}) {
  skirmada::testing::round_one_launch(seed, before_start);
  zuvov_clear();
  for (const char* type : kRoster) dude_generate(type);
  if (!animal_type_get("undead_brute").is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "undead_brute");
    struct_new<AnimalType>(Value("undead_brute"), Value("Brute"),
                           struct_create({{"hpmax", 1.5}, {"dps", 1.5}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate("undead_brute");
  room_goto(room_battle());
  game_frames(1);
}

o_combatant* fighter_of(const char* type) {
  const Value ids = dude_type_get_dude_ids(type);
  if (array_length(ids) == 0) return nullptr;
  return combatant_instance(combatant_get_instance(ids.at(0)));
}

class UndeadBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(UndeadBattle, TheStartUpRegistersTheUndeadFirst) {
  skirmada::testing::round_one_launch(3);
  const std::vector<const char*> order = {"zombie",      "vampire",     "ghost",
                                          "frankendude", "necromancer", "skeleton"};
  ASSERT_GE(array_length(DUDE_TYPE_IDS), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(DUDE_TYPE_IDS.at(i), Value(order[i])) << i;
}

TEST_F(UndeadBattle, LifestealRecordsAreFreeAgainAfterTheBeginStep) {
  enter_battle(3);
  o_combatant* vampire = fighter_of("vampire");
  ASSERT_NE(vampire, nullptr);
  const double free_before = ds_list_size(LIFESTEAL_POOL);
  lifesteal_perform(vampire->id.value(), 4);
  lifesteal_perform(vampire->id.value(), 6);
  ASSERT_EQ(ds_list_size(LIFESTEAL_TO_POOL), 2);
  const Value first = ds_list_find_value(LIFESTEAL_TO_POOL, 0);
  const Value second = ds_list_find_value(LIFESTEAL_TO_POOL, 1);
  EXPECT_NE(first, second);
  game_frames(1);
  EXPECT_EQ(ds_list_size(LIFESTEAL_TO_POOL), 0);
  EXPECT_EQ(ds_list_size(LIFESTEAL_POOL), free_before + 2);
  // The last freed is handed out first, its old fields kept until written.
  const Value last = ds_list_find_value(LIFESTEAL_POOL, ds_list_size(LIFESTEAL_POOL) - 1);
  EXPECT_EQ(last["amount"], Value(6));
  lifesteal_perform(vampire->id.value(), 9);
  EXPECT_EQ(ds_list_find_value(LIFESTEAL_TO_POOL, 0), last);
  EXPECT_EQ(last["amount"], Value(9));
}

struct Outcome {
  int frames = 0;
  double state = 0;
  int combat_frame = -1, skeleton_frame = -1;
  double skeleton_dx = 1e9, skeleton_dy = 1e9;
  int phase_shifts = 0, pumps = 0, taunts = 0;
  double max_aura = 0;
  std::string hit_points;
  std::string line() const {
    std::ostringstream s;
    s << "outcome " << state << " after " << frames << " frames; combat from frame " << combat_frame
      << ", skeleton on frame " << skeleton_frame << "; " << phase_shifts << " phase shifts, "
      << pumps << " blood pumps, " << taunts << " taunts, most aura stacks " << max_aura
      << "; hit points " << hit_points;
    return s.str();
  }
};

Outcome seeded_battle(double seed) {
  enter_battle(seed);
  Outcome out;
  Value last_pair;
  double last_timer = 0;
  std::map<double, Value> locks;
  const Value pump = dude_type_get("frankendude")["effects"]["variables"];
  int frames = 1;
  while (frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    ++frames;
    if (out.combat_frame < 0 && GAMEPLAY_STATE == Value(1)) out.combat_frame = frames;
    if (out.skeleton_frame < 0 && array_length(dude_type_get_dude_ids("skeleton")) > 0) {
      out.skeleton_frame = frames;
      const o_combatant* necro = fighter_of("necromancer");
      const o_combatant* skel = fighter_of("skeleton");
      out.skeleton_dx = skel->x - necro->x;
      out.skeleton_dy = skel->y - necro->y;
    }
    if (const o_combatant* ghost = fighter_of("ghost")) {
      const Value pair = ghost->get("swap_target_instances");
      if (pair.is_array() && array_length(pair) == 2 && pair != last_pair) ++out.phase_shifts;
      last_pair = pair;
    }
    const double timer = real(pump["timer"]);
    if (timer < last_timer) ++out.pumps;
    last_timer = timer;
    const o_combatant* zombie = fighter_of("zombie");
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      const Value lock = e.fixed_target;
      if (zombie && lock == zombie->id.value() && locks[real(e.id.value())] != lock) ++out.taunts;
      locks[real(e.id.value())] = lock;
    });
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
      out.max_aura =
          std::max(out.max_aura, real(entity_get_buff_stacks(d.combatant_id, "bloodsucker_aura")));
    });
  }
  out.frames = frames;
  out.state = real(GAMEPLAY_STATE);
  out.hit_points = skirmada::testing::round_one_hit_points();
  return out;
}

// The outcome line of the same battle run by this test program in a process of its own, with a
// game folder of its own.
std::string outcome_in_fresh_process() {
  return skirmada::testing::outcome_in_fresh_process("SKIRMADA_UNDEAD_CHILD",
                                                     "UndeadBattle.ASeededBattle*");
}

TEST_F(UndeadBattle, ASeededBattleUsesEveryAbilityAndTheRanchClearsTheSkeleton) {
  const Outcome first = seeded_battle(4);
  std::cout << first.line() << "\n";
  if (std::getenv("SKIRMADA_UNDEAD_CHILD")) return;
  EXPECT_TRUE(first.state == 3 || first.state == 5) << first.state;
  // Raised on the necromancer's first step of combat, 20 below him.
  EXPECT_GT(first.combat_frame, 0);
  EXPECT_LE(first.skeleton_frame - first.combat_frame, 1);
  EXPECT_NEAR(first.skeleton_dx, 0, 30);
  EXPECT_NEAR(first.skeleton_dy, 20, 30);
  EXPECT_GT(first.phase_shifts, 0);
  EXPECT_GT(first.pumps, 0);
  EXPECT_GT(first.taunts, 0);
  EXPECT_GT(first.max_aura, 0);
  EXPECT_GT(scoreboard_stat_get("ghost", "healing_done"), 0);
  // The skeleton is a dude of the battle, gone once the ranch is built.
  EXPECT_GT(array_length(dude_type_get_dude_ids("skeleton")), 0);
  room_goto(room_ranch());
  ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 10));
  game_frames(2);
  EXPECT_EQ(array_length(dude_type_get_dude_ids("skeleton")), 0);
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    EXPECT_NE(struct_get(ZUVOV, id)["type"], Value("skeleton"));
  }
  // The same seed gives the same battle: the same program in a fresh process.
  EXPECT_EQ(outcome_in_fresh_process(), first.line());
}

// A battle of the same roster drawn offscreen, paused by the pause key once the skeleton stands
// beside the necromancer and a phase shift pulses on a chosen dude, saved as a PNG file.
class UndeadBattlePicture : public skirmada::testing::OffscreenBattlePicture {};

TEST_F(UndeadBattlePicture, APausedFrameShowsTheSkeletonAndAGhostPulse) {
  enter_battle(9, [this] { drawing(true); });
  drawing(false);
  auto pulsing = [] {
    const o_combatant* ghost = fighter_of("ghost");
    bool on_other = false;
    with<eff_ghost_body_pulse>(eff_ghost_body_pulse_object(), [&](eff_ghost_body_pulse& p) {
      if (ghost && p.instance_target != ghost->id.value() && instance_exists(p.instance_target)) {
        on_other = true;
      }
    });
    return on_other;
  };
  auto beside = [] {
    const o_combatant* necro = fighter_of("necromancer");
    const o_combatant* skel = fighter_of("skeleton");
    return necro && skel && point_distance(necro->x, necro->y, skel->x, skel->y) < 250;
  };
  int frames = 0;
  while (frames < 60 * 60 && !(beside() && pulsing())) {
    game_frames(1);
    ++frames;
  }
  ASSERT_TRUE(beside());
  ASSERT_TRUE(pulsing());
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  game_frames(6);
  EXPECT_EQ(PAUSED, Value(true));
  ASSERT_TRUE(pulsing());
  drawing(true);
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_undead_battle";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("undead_battle_paused.png"));
  file_set_save_area("");
  EXPECT_TRUE(fs::exists(dir / "undead_battle_paused.png"));
  std::cout << "saved " << (dir / "undead_battle_paused.png").string() << " after " << frames
            << " frames\n";
  drawing(false);
}

}  // namespace
