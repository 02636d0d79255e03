// Aiming a consumable in a round 1 battle from the real start-up, with a real pointer: wherever
// the pointer is over a frame of the battle's interface (the targeting panel and the counters
// hung on it, the hotbar between and around its buttons, the health bars, the top-right panel),
// the floor preview is not drawn, the aim stays, and neither a press nor a right click nor a
// touch acts on the arena beneath; over the arena each of them does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/vec2.h"
#include "src/graphics/view_conversions.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"
#include "src/zuvov/dude.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {
namespace {

using engine::real;
using engine::Value;

struct Point {
  double x, y;
};

const TrellaneBox& box_of(const Value& frame) {
  return *engine::struct_cast<TrellaneBox>(engine::struct_cast<Trellane>(frame)->edge);
}
Point centre_of(const Value& frame) {
  const TrellaneBox& b = box_of(frame);
  return {real(b.xcenter), real(b.ycenter)};
}
Point centre_of(const char* id) { return centre_of(tl_get_frame(id)); }

const Vec2& aim() { return *engine::struct_cast<Vec2>(CONSUMABLE_TARGETING_POS); }

// A place of the screen, whether it lies on the battle's interface, and the button that a touch
// there presses (a touch takes a button within 30 pixels of it), if any.
struct Place {
  std::string name;
  Point at;
  bool interface;
  const char* touched_button = "";
};

class AimingOverTheInterface : public ::testing::Test {
 protected:
  void TearDown() override {
    relics_clear();
    consumables_clear();
    active_consumable_clear();
    engine::date_set_clock({});
    engine::engine_reset();
  }

  // Launches, gives the player the consumables and runs the battle until combat has begun.
  static void fight_with(std::initializer_list<const char*> consumables) {
    round_one_launch(3);
    for (const char* id : consumables) consumable_acquire(id);
    engine::room_goto(room_battle());
    engine::game_frames(1);
    ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  }
  static void move(Point p, int frames = 2) {
    engine::input_inject_mouse_move_gui(0, p.x, p.y);
    engine::game_frames(frames);
  }
  static void click(Point p, double button = engine::mb_left) {
    move(p);
    engine::input_inject_mouse_button_down(0, button);
    engine::game_frames(1);
    engine::input_inject_mouse_button_up(0, button);
    engine::game_frames(2);
  }
  // Starts aiming the consumable by a click on its hotbar slot.
  static void aim_with_the_slot(const char* id) {
    click(centre_of(("consumable_" + std::string(id)).c_str()));
    // The button acts once its press has played.
    engine::game_run_until([] { return !CONSUMABLE_TARGETING_MODE.is_undefined(); }, 30);
    ASSERT_EQ(CONSUMABLE_TARGETING_MODE, Value(id));
  }
  // Every frame of the battle's interface the pointer may rest on while the meteor is aimed,
  // each at a spot that no button covers, and two spots of the open arena.
  static std::vector<Place> places() {
    const TrellaneBox& slot = box_of(tl_get_frame("consumable_meteor"));
    const TrellaneBox& pause = box_of(tl_get_frame("gameplay_button_pause"));
    const TrellaneBox& hotbar = box_of(tl_get_frame("combat_hotbar"));
    const Value counters = tl_get_frame("targeting_frame_enemy_test_pup")["parent"];
    return {
        {"the targeting panel", centre_of("consumable_targeting_frame"), true},
        {"the counters hung on the panel",
         {real(box_of(counters).right) - 5, centre_of(counters).y},
         true},
        {"the hotbar's gap after the slot",
         {real(slot.right) + 5, real(hotbar.ycenter)},
         true,
         "consumable_meteor"},
        {"the hotbar's margin above a button",
         {real(pause.xcenter), real(hotbar.top) + 5},
         true,
         "gameplay_button_pause"},
        {"an enemy type's health bar", centre_of("dude_type_healthbars_test_pup"), true},
        {"the round number", centre_of("round_number_frame"), true},
        {"the arena above the panel", {1920, 900}, false},
        {"the arena beside the hotbar", {real(hotbar.left) - 300, real(hotbar.ycenter)}, false},
    };
  }
};

// With the mouse, place by place: the aim follows only over the arena, the ring is drawn only
// there (the meteor's counts are made anew by each drawing), and a left press or a right click
// over the interface, the kill feed's rows included, leaves the meteor aimed and unspent.
TEST_F(AimingOverTheInterface, TheMeteorIgnoresThePointerOverEveryFrame) {
  fight_with({"meteor"});
  aim_with_the_slot("meteor");
  const Value meteor = consumable_get("meteor");
  for (const Place& p : places()) {
    SCOPED_TRACE(p.name);
    move({1700, 700});  // a known aim first, on the arena
    const double aim_x = real(aim().x), aim_y = real(aim().y);
    move(p.at);
    // No spot lies on a button: none of them is a frame that answers the cursor.
    EXPECT_TRUE(tl_cursor_get_trellane().is_undefined());
    const Value counts = meteor["targeting_variables"]["num_enemies_captured"];
    engine::game_frames(1);
    const bool drawn = !meteor["targeting_variables"]["num_enemies_captured"].same(counts);
    EXPECT_EQ(drawn, !p.interface);
    if (p.interface) {
      EXPECT_EQ(real(aim().x), aim_x);
      EXPECT_EQ(real(aim().y), aim_y);
      click(p.at, engine::mb_right);
      EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("meteor"));
      click(p.at);
      EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("meteor"));
      EXPECT_EQ(consumable_get_num_owned("meteor"), 1);
      EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 0u);
    } else {
      EXPECT_NEAR(real(aim().x), real(tl_cursor_x_world()), 1e-6);
      EXPECT_NEAR(real(aim().y), real(tl_cursor_y_world()), 1e-6);
    }
  }
  // A kill shown just before counts too: the pointer on its row of the kill feed (the feed is
  // a setting of the player's).
  const Value feed_setting = KILL_FEED_ENABLED;
  KILL_FEED_ENABLED = true;
  kill_feed_show(dude_get(DUDE_IDS.at(0)),
                 engine::struct_get(ANIMALS, engine::struct_get_names_list(ANIMALS).at(0)));
  engine::game_frames(2);
  move(centre_of("kill_feed"));
  const Value counts = meteor["targeting_variables"]["num_enemies_captured"];
  engine::game_frames(1);
  EXPECT_TRUE(meteor["targeting_variables"]["num_enemies_captured"].same(counts));
  click(centre_of("kill_feed"));
  EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("meteor"));
  KILL_FEED_ENABLED = feed_setting;
  // Over the arena a right click cancels, and a left press strikes where the pointer is.
  click({1920, 900}, engine::mb_right);
  EXPECT_TRUE(CONSUMABLE_TARGETING_MODE.is_undefined());
  aim_with_the_slot("meteor");
  click({1920, 900});
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_EQ(consumable_get_num_owned("meteor"), 0);
  EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 1u);
}

// With touch input a touch held and lifted over a frame neither moves the aim nor strikes; one
// held on the arena moves it there and strikes as it lifts. Over the hotbar every touch lands
// on a button: beside the pause button it pauses, and the aim still stays.
TEST_F(AimingOverTheInterface, ATouchOverAFrameNeitherAimsNorStrikes) {
  fight_with({"meteor"});
  engine::with<o_trellaneframes>(o_trellaneframes_object(), [](o_trellaneframes& d) {
    d.trellane_intended_input_mode = Value::int64(2);
  });
  engine::game_frames(1);
  aim_with_the_slot("meteor");
  const auto touch = [](Point p) {
    engine::input_inject_mouse_move_gui(0, p.x, p.y);
    engine::input_inject_mouse_button_down(0, engine::mb_left);
    engine::game_frames(3);
    engine::input_inject_mouse_button_up(0, engine::mb_left);
    engine::game_frames(15);
  };
  for (const Place& p : places()) {
    if (!p.interface || std::string(p.touched_button) == "consumable_meteor") continue;
    SCOPED_TRACE(p.name);
    const bool paused = static_cast<bool>(PAUSED);
    const double aim_x = real(aim().x), aim_y = real(aim().y);
    touch(p.at);
    EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("meteor"));
    EXPECT_EQ(consumable_get_num_owned("meteor"), 1);
    EXPECT_EQ(real(aim().x), aim_x);
    EXPECT_EQ(real(aim().y), aim_y);
    EXPECT_EQ(static_cast<bool>(PAUSED), std::string(p.touched_button).empty() ? paused : !paused);
  }
  touch({1920, 900});
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_EQ(engine::array_length(CONSUMABLES_ACTIVE), 1u);
  EXPECT_NEAR(real(aim().x), real(gui_to_x(1920)), 1e-6);
}

// The Burner Phone's first press picks the group in its ring: a press over the panel picks none
// and keeps the ring on the dude it was aimed at; a press on the dude picks it.
TEST_F(AimingOverTheInterface, TheBurnerPhonePicksNoGroupThroughThePanel) {
  fight_with({"clumpy_potion"});
  aim_with_the_slot("clumpy_potion");
  Point dude{0, 0};
  engine::with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& f) {
    dude = {real(x_to_gui(f.x)), real(y_to_gui(f.y))};
  });
  move(dude);
  const double aim_x = real(aim().x), aim_y = real(aim().y);
  const Value phone = consumable_get("clumpy_potion");
  for (const Point p : {centre_of("consumable_targeting_frame"),
                        Point{real(box_of(tl_get_frame("consumable_clumpy_potion")).right) + 5,
                              centre_of("combat_hotbar").y}}) {
    click(p, engine::mb_right);
    EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("clumpy_potion"));
    click(p);
    EXPECT_EQ(CONSUMABLE_TARGETING_MODE, Value("clumpy_potion"));
    EXPECT_EQ(phone["targeting_variables"]["state"], Value(0));
    EXPECT_EQ(real(aim().x), aim_x);
    EXPECT_EQ(real(aim().y), aim_y);
  }
  click(dude);
  EXPECT_EQ(phone["targeting_variables"]["state"], Value(1));
}

}  // namespace
}  // namespace skirmada::testing
