// The lich and the mummy through the real start-up: a seeded battle of a lich, his two thralls
// and a mummy against brutes (stored damage expelled, Revenant stacks, Doom struck down), the
// same battle with a wizard and a cleric and every undead and fantasy relic owned, the same outcome
// for the same seed, and a paused frame after a Spirit Bomb saved as a PNG file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combat_ui.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kOwned = {"spooky_doll",
                                         "haunted_mirror",
                                         "possessed_urn",
                                         "phantasm_crystal",
                                         "ectoplasm_vial",
                                         "fresh_sheets",
                                         "r_lint_roller",
                                         "r_embalming_salt",
                                         "r_scarabs",
                                         "r_golden_tongue",
                                         "r_anubis_statue",
                                         "r_canopic_jar",
                                         "r_sarcophagus",
                                         "r_sandstorm",
                                         "r_bag_of_bones",
                                         "r_marrow_leech",
                                         "r_soul_chain",
                                         "r_spirit_bomb",
                                         "r_scythe",
                                         "r_scales_of_death",
                                         "r_unholy_grail",
                                         "living_hand",
                                         "rotting_steak",
                                         "gravestone",
                                         "sewing_kit",
                                         "ritual_dagger",
                                         "false_fangs",
                                         "knucklebones",
                                         "r_memento_mori",
                                         "r_mana_collector",
                                         "r_ring_of_shielding",
                                         "r_sequined_vest",
                                         "r_jazz_flute",
                                         "r_false_face",
                                         "r_emergency_ring",
                                         "r_snapback_sneakers",
                                         "r_heart_boxers",
                                         "r_spell_book",
                                         "r_ember_staff",
                                         "r_enchanted_girdle",
                                         "r_lava_pendant",
                                         "r_two_sided_scroll",
                                         "r_everburning_torch",
                                         "r_arcane_monocle",
                                         "r_holy_symbol",
                                         "r_holy_water",
                                         "r_divining_rod",
                                         "r_thoughts_and_prayers",
                                         "r_clerical_error",
                                         "r_protective_cloak",
                                         "r_incense_holder"};

// The roster (the lich first, so the two regular dudes after him are his thralls; with relics
// owned a wizard and a cleric after the mummy, for their class relics), six brutes, the relics
// owned, the battle room entered and one frame run.
void enter_battle(double seed, const std::vector<std::string>& owned, double brute_dps,
                  const std::function<void()>& before_start = {}) {
  skirmada::testing::round_one_launch(seed, before_start);
  zuvov_clear();
  for (const char* type : {"lich", "basic", "basic", "mummy"}) dude_generate(type);
  if (owned.size() > 1) {
    for (const char* type : {"wizard", "cleric"}) dude_generate(type);
  }
  const std::string brute = "grave_brute_" + std::to_string(static_cast<int>(brute_dps * 10));
  if (!animal_type_get(brute).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, brute);
    struct_new<AnimalType>(Value(brute), Value("Brute"),
                           struct_create({{"hpmax", 1.5}, {"dps", brute_dps}}));
  }
  animals_clear();
  for (int i = 0; i < 6; ++i) animal_generate(Value(brute));
  for (const std::string& id : owned) relic_acquire(Value(id));
  HIGHEST_REVENANT = 0;
  scoreboard_data_reset();
  room_goto(room_battle());
  game_frames(1);
}

double booked(const char* type, const char* stat, const char* source) {
  const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
  return v.is_undefined() ? 0 : real(v);
}

struct Outcome {
  int frames = 0;
  double state = 0, expelled = 0, doom = 0, revenant = 0, fireball = 0, pulse = 0;
  std::string hit_points;
  std::string line() const {
    std::ostringstream s;
    s << "outcome " << state << " after " << frames << " frames; expelled " << expelled << ", doom "
      << doom << ", revenant " << revenant << ", fireball " << fireball << ", pulse " << pulse
      << "; hit points " << hit_points;
    return s.str();
  }
};

Outcome battle(double seed, const std::vector<std::string>& owned) {
  enter_battle(seed, owned, 0.5);
  Outcome out;
  out.frames = 1;
  while (out.frames < 60 * 300 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    ++out.frames;
  }
  out.state = real(GAMEPLAY_STATE);
  out.expelled = booked("basic", "damage_taken", "thrall");
  out.doom = booked("mummy", "damage_dealt", "mummy_doom");
  out.revenant = real(HIGHEST_REVENANT);
  out.fireball = booked("wizard", "damage_dealt", "w_fireball");
  out.pulse = booked("cleric", "healing_done", "cleric_pulse");
  out.hit_points = skirmada::testing::round_one_hit_points();
  date_set_clock({});
  engine_reset();
  return out;
}

class LichMummyBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(LichMummyBattle, ASeededBattleExpelsStoredDamageAndStrikesDoomAlike) {
  const Outcome first = battle(11, {});
  std::cout << first.line() << "\n";
  if (std::getenv("SKIRMADA_LICH_CHILD")) return;
  EXPECT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_GT(first.expelled, 0);
  EXPECT_GT(first.doom, 0);
  // A battle after another in one process draws differently, so two fresh processes compare.
  const std::string child = skirmada::testing::outcome_in_fresh_process(
      "SKIRMADA_LICH_CHILD", "LichMummyBattle.ASeededBattle*");
  EXPECT_FALSE(child.empty());
  EXPECT_EQ(skirmada::testing::outcome_in_fresh_process("SKIRMADA_LICH_CHILD",
                                                        "LichMummyBattle.ASeededBattle*"),
            child);
}

TEST_F(LichMummyBattle, WithEveryRelicOfBothFamiliesOwnedItEndsAlikeForTheSameSeed) {
  // A seed under which the wizard and the cleric live long enough to cast (frames built without
  // an id of their own draw their ids from the same generator, so the sidebar's make-up moves
  // every seeded battle).
  const Outcome first = battle(14, kOwned);
  std::cout << first.line() << "\n";
  if (std::getenv("SKIRMADA_LICH_CHILD")) return;
  EXPECT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_GT(first.expelled, 0);
  EXPECT_GT(first.fireball, 0);
  EXPECT_GT(first.pulse, 0);
  // A battle after another in one process draws differently, so two fresh processes compare.
  const std::string child = skirmada::testing::outcome_in_fresh_process(
      "SKIRMADA_LICH_CHILD", "LichMummyBattle.WithEveryRelic*");
  EXPECT_FALSE(child.empty());
  EXPECT_EQ(skirmada::testing::outcome_in_fresh_process("SKIRMADA_LICH_CHILD",
                                                        "LichMummyBattle.WithEveryRelic*"),
            child);
}

class SpiritBombPicture : public skirmada::testing::OffscreenBattlePicture {};

TEST_F(SpiritBombPicture, APausedFrameShowsTheRingAroundTheThrall) {
  enter_battle(11, {"r_spirit_bomb"}, 1.6, [this] { drawing(true); });
  drawing(false);
  int frames = 0;
  // Through the intro, then the combat until the first Revenant.
  const auto waiting = [] {
    return GAMEPLAY_STATE == Value(0) || (GAMEPLAY_STATE == Value(1) && real(HIGHEST_REVENANT) < 1);
  };
  while (frames < 60 * 120 && waiting()) {
    game_frames(1);
    ++frames;
  }
  ASSERT_GE(real(HIGHEST_REVENANT), 1) << "no Revenant after " << frames << " frames";
  input_inject_key_down(vk_space);
  game_frames(1);
  input_inject_key_up(vk_space);
  game_frames(6);
  EXPECT_EQ(PAUSED, Value(true));
  drawing(true);
  game_frames(1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_spirit_bomb";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("spirit_bomb_paused.png"));
  file_set_save_area("");
  std::cout << "saved " << (dir / "spirit_bomb_paused.png").string() << " after " << frames
            << " frames\n";
  drawing(false);
}

}  // namespace
