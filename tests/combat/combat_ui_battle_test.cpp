// The battle HUD in a round 1 battle from the real start-up, headless and drawn offscreen: one
// "basic" dude against ten test pups shows a one-bar dude block, a ten-bar enemy block and the
// hotbar; the speed and pause keys set the speed and freeze the fight; the end of combat takes
// the column and the hotbar away and leaves the root until the battle room ends. Pictures of the
// HUD are saved as PNG files for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combat_ui.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/o_combatant.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/offscreen_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class CombatUiBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    render_close();
  }
  void launch() {
    skirmada::testing::round_one_launch(42, [this] { screen_.drawing(true); });
    screen_.drawing(false);
  }
  bool save(const std::string& name) { return screen_.save("skirmada_combat_ui", name); }
  // The number of bars of a type's vertical block.
  static double bars_of(const std::string& type) {
    const Trellane* block = tl_frame("dude_type_healthbars_" + type);
    if (!block) return -1;
    const Trellane* bars = struct_cast<Trellane>(block->cells.at(1));
    return array_length(bars->renderers.at(0)["healthbar_structs"]);
  }
  static void press(double key) {
    input_inject_key_down(key);
    game_frames(1);
    input_inject_key_up(key);
    game_frames(6);
  }
  static std::vector<double> fighter_xs() {
    std::vector<double> xs;
    with<o_combatant>(o_combatant_object(), [&](o_combatant& c) { xs.push_back(c.x); });
    return xs;
  }
  skirmada::testing::OffscreenBattle screen_;
};

TEST_F(CombatUiBattle, ShowsTheBarsAndHotbarTakesTheControlsAndClearsAtTheEnd) {
  launch();
  COMBAT_SPEED = 1;
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  EXPECT_TRUE(tl_exists("combat_ui"));
  EXPECT_TRUE(tl_exists("combat_healthbars"));
  EXPECT_TRUE(tl_exists("combat_hotbar"));
  EXPECT_TRUE(tl_exists("gameplay_button_pause"));
  EXPECT_EQ(bars_of("basic"), 1);
  EXPECT_EQ(bars_of("test_pup"), 10);
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  // Content's timed and counted icons beside the column.
  dynamic_timer_set("stasis", asset_get_index("sp_counter_hacker"), 30);
  dynamic_icon_increment("extermination", asset_get_index("sp_counter_chef"), 3);
  game_frames(20);
  EXPECT_TRUE(save("combat_ui_round_one.png"));

  // A dude created in the fight joins its type's block with a bar that starts empty.
  const Value newcomer = dude_generate("basic");
  EXPECT_EQ(bars_of("basic"), 2);
  const Trellane* bars = struct_cast<Trellane>(tl_frame("dude_type_healthbars_basic")->cells.at(1));
  const Value joined = bars->renderers.at(0)["healthbar_structs"].at(1);
  EXPECT_EQ(joined["hp_display_previous"], Value(0));
  EXPECT_EQ(struct_get(COMBATANT_TYPE_HP_CHANGED, "basic"), Value(true));
  dude_unset_active(newcomer["id"]);  // it has no fighter on the field: the fight goes on without

  // The speed keys and the pause key, each through its button.
  press('E');
  EXPECT_EQ(COMBAT_SPEED, Value(1.5));
  press('Q');
  EXPECT_EQ(COMBAT_SPEED, Value(0.25));
  press('W');
  EXPECT_EQ(COMBAT_SPEED, Value(1));
  press(vk_space);
  EXPECT_EQ(PAUSED, Value(true));
  game_frames(2);  // the step's game seconds follow the speed of the step before
  const std::vector<double> before = fighter_xs();
  const Value fight_clock = MATCH_TIMER_SLOMO;
  press('E');  // a speed chosen while paused waits for the resume
  EXPECT_EQ(COMBAT_SPEED, Value(1.5));
  game_frames(30);
  EXPECT_EQ(fighter_xs(), before);
  EXPECT_EQ(MATCH_TIMER_SLOMO, fight_clock);
  EXPECT_TRUE(save("combat_ui_paused.png"));
  press(vk_space);
  EXPECT_EQ(PAUSED, Value(false));
  game_frames(10);
  EXPECT_GT(MATCH_TIMER_SLOMO, fight_clock);

  // The fight runs to its end: the column and the hotbar go, the root stays with its room.
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE != Value(1); }, 60 * 300));
  const double decided = GAMEPLAY_STATE.number();
  EXPECT_TRUE(GAMEPLAY_STATE == Value(2) || GAMEPLAY_STATE == Value(4)) << string(GAMEPLAY_STATE);
  EXPECT_FALSE(tl_exists("combat_healthbars"));
  EXPECT_FALSE(tl_exists("combat_hotbar"));
  EXPECT_TRUE(tl_exists("combat_ui"));
  EXPECT_TRUE(save("combat_ui_decided.png"));
  ASSERT_TRUE(
      game_run_until([] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 600));
  EXPECT_EQ(GAMEPLAY_STATE, Value(decided + 1));
  EXPECT_TRUE(tl_exists("combat_ui"));  // through the pause, until the room ends
  room_goto(room_user_transition());
  game_frames(1);
  EXPECT_FALSE(tl_exists("combat_ui"));
}

}  // namespace
