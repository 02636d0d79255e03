// The battle HUD's root and end-of-combat check, the enrage, the time controls and the pause,
// the hotbar's slots and their cooldown shade, and the dynamic timer and counter icons.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combat_ui.h"
#include "src/combat/dynamic_timers.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/run/tiers.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/battle_roster.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// The HUD functions under test read their state from globals, so every test starts from the same
// flags, a live o_trellaneframes object and an empty callback struct. Globals outlive a test:
// whatever a test changes must be put back in TearDown or at the end of the test itself.
class CombatUi : public skirmada::testing::ZuvovTest {
 protected:
  // The base set-up runs first, so the flags written after it win over what it or an earlier test
  // left behind.
  void SetUp() override {
    ZuvovTest::SetUp();
    asset_lookup_init();
    instance_create_depth(0, 0, 0, o_trellaneframes_object());
    PAUSED = false;
    COMBAT_SPEED = 1;
    DEVELOPER_MODE = false;
    LARGE_UI_MODE = false;
    COMBAT_UI_VISIBLE = true;
    HEALTH_BARS_VISIBLE = true;
    GAMEPLAY_CALLBACKS = struct_create();
  }
  // The root is destroyed before the globals are reset, and the base tear-down comes last. Some
  // tests never spawn the root, so tl_destroy is also called here for an id that has no frame.
  void TearDown() override {
    tl_destroy("combat_ui");
    GAMEPLAY_STATE = Value::int64(0);
    NUM_ZUVOV_ACTIVE = 0;
    NUM_ENEMIES_ACTIVE = 0;
    GAMEPLAY_CALLBACKS = struct_create();
    CONSUMABLE_IDS = array_create(0);
    CONSUMABLES = struct_create();
    CONSUMABLES_OWNED = struct_create();
    CONSUMABLE_COOLDOWN_TIMER = 0;
    DARK_UI_MODE = false;
    // The timer test halves this speed. Left at 0.5 it would slow the game time of the tests that
    // follow.
    SPD = 1;
    ZuvovTest::TearDown();
  }
  // Keeps the order of the cells, so comparing the result also catches a misplaced or extra cell,
  // not just a missing one.
  static std::vector<std::string> cell_ids(const Value& id) {
    std::vector<std::string> out;
    const Value cells = tl_get_cells(id);
    for (const Value& c : array_items(cells)) out.push_back(string(c["id"]));
    return out;
  }
  // Digs the action out of a button definition, so a test can call it directly without parsing the
  // button into a frame or sending input.
  static Value action_of(const Value& definition) { return definition["format"]["action"]; }
};

TEST_F(CombatUi, TheRootHoldsItsThreeAttachmentsFollowsTheScreenAndHidesForTheDeveloper) {
  // Must be set before the spawn, which settles the icon size: 110 here, 90 after the second spawn
  // with the mode off.
  LARGE_UI_MODE = true;
  combat_ui_spawn();
  EXPECT_EQ(DYNAMIC_TIMERS_ICON_SIZE, Value(110));
  // The reference is used only up to the despawn. After that the frame is gone and the checks go
  // by id.
  const Trellane& root = *tl_frame("combat_ui");
  // The canvas starts 40 to the right of the edge, which is the root's inner margin on the left.
  EXPECT_EQ(struct_cast<TrellaneBox>(root.canvas)->left.number() -
                struct_cast<TrellaneBox>(root.edge)->left.number(),
            40);
  for (const char* id : {"combat_healthbars", "topright_gameplay_frame", "combat_hotbar",
                         "dynamic_timers_container", "dude_healthbars"}) {
    EXPECT_TRUE(tl_exists(id)) << id;
  }
  // A change of resolution moves and resizes the root only.
  const Value height_before = COMBAT_HEALTHBARS_HEIGHT;
  // The size and the centre are separate globals and have to agree: 4000 by 2000 has its centre at
  // 2000, 1000. Setting them is not enough, so the event is emitted and one frame is run before
  // the boxes are read.
  GUIWIDTH = 4000;
  GUIHEIGHT = 2000;
  GUI_XCENTER = 2000;
  GUI_YCENTER = 1000;
  tl_event_emit("resolution_change");
  game_frames(1);
  EXPECT_EQ(struct_cast<TrellaneBox>(root.edge)->width.number(), 4000);
  EXPECT_EQ(struct_cast<TrellaneBox>(root.edge)->height.number(), 2000);
  EXPECT_EQ(COMBAT_HEALTHBARS_HEIGHT, height_before);
  // U hides and shows it in developer mode only.
  auto press_u = [] {
    // One frame runs with the key down and one after its release. Without the release the next
    // call would find the key still held, and it would not count as a new press.
    input_inject_key_down('U');
    game_frames(1);
    input_inject_key_up('U');
    game_frames(1);
  };
  press_u();
  // SetUp turned developer mode off, so this first press must change nothing. The two after it
  // hide the root and show it again.
  EXPECT_EQ(tl_frame("combat_ui")->visible, Value(true));
  DEVELOPER_MODE = true;
  press_u();
  EXPECT_EQ(tl_frame("combat_ui")->visible, Value(false));
  press_u();
  EXPECT_EQ(tl_frame("combat_ui")->visible, Value(true));
  combat_ui_despawn();
  EXPECT_FALSE(tl_exists("combat_ui"));
  combat_ui_despawn();  // nothing to destroy
  // With the combat UI off the root stands empty.
  COMBAT_UI_VISIBLE = false;
  LARGE_UI_MODE = false;
  combat_ui_spawn();
  EXPECT_EQ(DYNAMIC_TIMERS_ICON_SIZE, Value(90));
  EXPECT_TRUE(tl_exists("combat_ui"));
  EXPECT_FALSE(tl_exists("combat_healthbars"));
  EXPECT_FALSE(tl_exists("combat_hotbar"));
  // TearDown does not touch the screen size, so the 3840 by 2160 values and their centre are
  // restored here. The test has only EXPECT checks, which do not return early, so these lines are
  // reached even when one fails.
  GUIWIDTH = 3840;
  GUIHEIGHT = 2160;
  GUI_XCENTER = 1920;
  GUI_YCENTER = 1080;
}

// The hook calls combat_check_ending from inside the very check that is running it, at a moment
// when no dude and no enemy is left. The nested call must neither run the hooks again nor turn the
// result into something else: the count stays 1 and the state ends at 2.
TEST_F(CombatUi, AVictoryIsDecidedOnceEvenWhenItsHookKnocksAFighterOut) {
  // The roster gets one ordinary and one temporary dude, so the ending is worked out with both
  // kinds present.
  dude_type("summon", struct_create({{"temporary", true}}));
  generate("basic", 1);
  generate("summon", 1);
  int victories = 0;
  // Hooks are stored as an array under the name of their event. The lambda holds a reference to
  // the local counter, so it must not run once the test body has ended.
  struct_set(GAMEPLAY_CALLBACKS, "on_victory_start",
             array_of({function_value([&victories](const Value&, Args) {
               ++victories;
               EXPECT_EQ(GAMEPLAY_STATE, Value(1));  // still in combat while the hooks run
               NUM_ZUVOV_ACTIVE = 0;                 // a hook that knocks the last dude out
               combat_check_ending();
               return Value();
             })}));
  // The HUD has to exist before the ending is decided, or the later checks that the column and the
  // hotbar are gone would prove nothing.
  combat_ui_spawn();
  // The counts are written by hand after the roster is generated: one dude standing, no enemies,
  // combat running. That is the victory case.
  GAMEPLAY_STATE = Value::int64(1);
  NUM_ZUVOV_ACTIVE = 1;
  NUM_ENEMIES_ACTIVE = 0;
  // A roster id whose dude is gone is skipped.
  array_insert(DUDE_IDS, 0, Value("gone"));
  combat_check_ending();
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(GAMEPLAY_STATE, Value(2));
  EXPECT_FALSE(tl_exists("combat_healthbars"));
  EXPECT_FALSE(tl_exists("combat_hotbar"));
  EXPECT_TRUE(tl_exists("combat_ui"));
  combat_check_ending();  // decided: nothing more
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(GAMEPLAY_STATE, Value(2));
}

TEST_F(CombatUi, TheEnrageIntervalFollowsTheTierAndItsBuffIsUncappedAndEndless) {
  init_tiers();
  // Indexed by tier, with a filler at 0 because the loop starts at 1: tier 1 gives 0, tier 2 gives
  // 20 and tier 3 gives 10.
  const double expected[] = {0, 0, 20, 10};
  for (int tier = 1; tier <= 3; ++tier) {
    TIER = tier;
    EXPECT_EQ(combat_enrage_interval(), expected[tier]) << tier;
  }
  // TearDown leaves the tier alone, so the loop's last value, 3, is undone here.
  TIER = 1;
  EXPECT_EQ(COMBAT_ENRAGE_BUFF["id"], Value("enemy_enrage"));
  // Zero marks the absence of a limit, here for the stacks and in the next check for the time.
  EXPECT_EQ(COMBAT_ENRAGE_BUFF["stack_max"], Value(0));
  EXPECT_EQ(COMBAT_ENRAGE_BUFF["duration"], Value(0));
  EXPECT_EQ(COMBAT_ENRAGE_BUFF["global_type"], Value("enemy"));
  EXPECT_EQ(COMBAT_ENRAGE_BUFF["stats"]["damage"], Value(0.1));
}

// Most checks read a button's bare definition. The colour and the language callback need a live
// frame, so for those the same renderers are parsed into the small frames "slow" and "fast".
TEST_F(CombatUi, TheControlsLabelTheirSpeedsAndThePauseYieldsToTheTutorial) {
  const struct {
    double speed;
    const char* label;
  } labels[] = {{0.25, ".25x"}, {1, "1x"}, {1.5, "1.5x"}};
  // The label drops a zero before the decimal point, so 0.25 reads ".25x", while 1 gets no
  // decimals at all.
  for (const auto& l : labels) {
    const Value button = gameplay_button_slomo(l.speed, "speed_fast");
    EXPECT_EQ(button["renderers"].at(1)["text"], Value(l.label));
    EXPECT_EQ(button["format"]["input_action"], Value("speed_fast"));
    EXPECT_EQ(button["size"].at(0), Value(130));  // outside the battle room
  }
  // With no input action passed in, the format holds -1 in its place.
  EXPECT_EQ(gameplay_button_slomo(1)["format"]["input_action"], Value(-1));
  // A language whose decimal character is ",": the slow label keeps its "0".
  const Value language = LOCTEXT->current_language;
  LOCTEXT->current_language = 1;
  EXPECT_EQ(gameplay_button_slomo(0.25)["renderers"].at(1)["text"], Value("0,25x"));
  EXPECT_EQ(gameplay_button_slomo(1.5)["renderers"].at(1)["text"], Value("1,5x"));
  LOCTEXT->current_language = language;
  LARGE_UI_MODE = true;
  // Large mode makes the row a quarter higher: 130 * 1.25 = 162.5.
  EXPECT_EQ(gameplay_time_controls_frame()["size"].at(1), Value(130 * 1.25));
  LARGE_UI_MODE = false;
  // A change of language keeps the label and takes the new header font.
  tl_parse(struct_create({{"id", "slow"},
                          {"size", array_of({150, 150})},
                          {"position", array_of({300, 300})},
                          {"callbacks", gameplay_button_slomo(0.25)["callbacks"]},
                          {"renderers", gameplay_button_slomo(0.25)["renderers"]}}));
  // Saved because the font is a global that TearDown does not restore. The new value must be in
  // place before the event goes out, since the callback reads it from there.
  const Value header = FONT_HEADER;
  FONT_HEADER = asset_get_index("sp_ui_pause");  // any asset stands for the new font here
  tl_event_emit("language_change");
  EXPECT_EQ(tl_frame("slow")->renderers.at(1)["font"], FONT_HEADER);
  EXPECT_EQ(tl_frame("slow")->renderers.at(1)["text"], Value(".25x"));
  FONT_HEADER = header;
  tl_destroy("slow");
  // A speed chosen while paused is kept for the resume.
  PAUSED = true;
  method_call(action_of(gameplay_button_slomo(1.5, "speed_fast")), Args());
  EXPECT_EQ(COMBAT_SPEED, Value(1.5));
  EXPECT_EQ(PAUSED, Value(true));
  // The label colour: gold for the current speed, cream while hovered, else the idle red.
  tl_parse(struct_create({{"id", "fast"},
                          {"size", array_of({100, 100})},
                          {"position", array_of({100, 100})},
                          {"renderers", gameplay_button_slomo(1.5, "speed_fast")["renderers"]}}));
  // The colour is a function that takes the frame, so it is called here with the frame as its one
  // argument.
  const Value fast = tl_get_frame("fast");
  const Value colour = tl_frame("fast")->renderers.at(1)["color"];
  // COMBAT_SPEED is still 1.5 from the action called above, which makes this the current button.
  // Setting the speed to 1 gives the idle colour, and the hover flag then gives the third.
  EXPECT_EQ(method_call(colour, Args(&fast, 1)), Value(2203876));
  COMBAT_SPEED = 1;
  EXPECT_EQ(method_call(colour, Args(&fast, 1)), Value(458873));
  tl_frame("fast")->hover = true;
  EXPECT_EQ(method_call(colour, Args(&fast, 1)), Value(13887992));
  // The pause toggle: the tutorial keeps the battle paused.
  const Value toggle = action_of(gameplay_button_pause());
  tl_parse(struct_create({{"id", "dude_juice_combat_tutorial"},
                          {"size", array_of({10, 10})},
                          {"position", array_of({5, 5})}}));
  method_call(toggle, Args());
  EXPECT_EQ(PAUSED, Value(true));
  // The frame's existence under this id is what blocked the toggle, so a bare 10 by 10 frame was
  // enough to stand for the tutorial.
  tl_destroy("dude_juice_combat_tutorial");
  method_call(toggle, Args());
  EXPECT_EQ(PAUSED, Value(false));
  method_call(toggle, Args());
  EXPECT_EQ(PAUSED, Value(true));
  // Unlike the toggle, this sets a fixed state, so calling it twice must not pause again. The same
  // holds for pause_game below.
  unpause_game();
  unpause_game();
  EXPECT_EQ(PAUSED, Value(false));
  EXPECT_TRUE(game_can_pause());
  pause_game();
  pause_game();
  EXPECT_EQ(PAUSED, Value(true));
  const Value alpha = gameplay_button_pause()["renderers"].at(1)["alpha"];
  EXPECT_EQ(method_call(alpha, Args(&fast, 1)), Value(1));
}

TEST_F(CombatUi, TheHotbarShowsOwnedShownConsumablesInRegistrationOrderThenTheControls) {
  // Each id covers one case: "a" and "b" are owned and shown, "hidden" is owned but not shown, and
  // "unowned" would be shown but is not owned. Two slots remain, and the controls make three
  // cells.
  CONSUMABLE_IDS = array_of({"a", "b", "hidden", "unowned"});
  CONSUMABLES = struct_create({{"a", struct_create({{"show_in_battle", true}})},
                               {"b", struct_create({{"show_in_battle", true}})},
                               {"hidden", struct_create({{"show_in_battle", false}})},
                               {"unowned", struct_create({{"show_in_battle", true}})}});
  // "b" comes first here on purpose. The slots still appear as a, b, which proves that the order
  // comes from CONSUMABLE_IDS and not from this struct.
  CONSUMABLES_OWNED = struct_create({{"b", 1}, {"a", 2}, {"hidden", 1}});
  const Value hotbar = combat_hotbar_frame();
  const Value cells = hotbar["cells"];
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_EQ(cells.at(0)["id"], Value("consumable_a"));
  EXPECT_EQ(cells.at(1)["id"], Value("consumable_b"));
  EXPECT_EQ(array_length(cells.at(2)["cells"]), 4);  // the time controls
  EXPECT_EQ(hotbar["offset"].at(1), Value(-40));
  CONSUMABLES_OWNED = struct_create();
  // The controls do not depend on owned consumables, so their cell is the one that stays.
  EXPECT_EQ(array_length(combat_hotbar_frame()["cells"]), 1);
  combat_hotbar_despawn();  // none shown: nothing happens
}

TEST_F(CombatUi, TheSlotShadeRisesWithTheSharedCooldown) {
  ASSERT_TRUE(render_open_offscreen(200, 200));
  // Drawing settings left by an earlier test would otherwise affect the pixels read here.
  engine::detail::draw_state_reset();
  // Replaces the previous slot and calls the renderer's draw function directly, with no game
  // frame. The slot is 100 wide and high around 60, 60, so it runs from 10 to 110 both ways: y 35
  // is a quarter down, y 85 three quarters, and y 11 lies in the border.
  auto slot = [](bool darken) {
    tl_destroy("slot");
    tl_parse(struct_create({{"id", "slot"},
                            {"size", array_of({100, 100})},
                            {"position", array_of({60, 60})},
                            {"renderers", hotbar_background_renderer(darken)}}));
    const Value frame = tl_get_frame("slot");
    // Clearing first keeps a pixel of the previous case from passing for a result of this one.
    draw_clear(c_black);
    method_call(tl_frame("slot")->renderers.at(0)["draw"], Args(&frame, 1));
  };
  // The mask drops the top byte, so only the 24 colour bits are compared.
  auto px = [](int x, int y) { return render_read_pixel(x, y) & 0xFFFFFF; };
  constexpr uint32_t kFill = 0xC5002C, kGold = 0xE4A021;
  struct Case {
    double timer;
    bool darken;
    uint32_t upper, lower;  // inside the border, a quarter and three quarters down
  } cases[] = {
      {0, true, kFill, kFill}, {1.5, true, kFill, 0}, {3, true, 0, 0}, {3, false, kFill, kFill}};
  // The shade grows from the bottom: at 0 both samples show the fill, at 1.5 the lower one is dark
  // and at 3 both are. With darken off the same 3 leaves both unshaded, and the border keeps its
  // colour throughout.
  for (const Case& c : cases) {
    CONSUMABLE_COOLDOWN_TIMER = c.timer;
    slot(c.darken);
    EXPECT_EQ(px(60, 35), c.upper) << c.timer;
    EXPECT_EQ(px(60, 85), c.lower) << c.timer;
    EXPECT_EQ(px(60, 11), kGold) << c.timer;  // the border
  }
  render_close();
}

TEST_F(CombatUi, TimersRefreshInPlaceCloseUpAndCountDownInGameTime) {
  tl_parse(struct_create({{"id", "host"},
                          {"size", array_of({100, 100})},
                          {"position", array_of({100, 100})},
                          {"attachments", array_of({dynamic_timer_frame()})}}));
  // The counter row starts inactive, and the first counter further down switches it on.
  EXPECT_FALSE(tl_is_active("dynamic_icons"));
  const Value icon = asset_get_index("sp_healthbar_temp_hp");
  dynamic_timer_set("a", icon, 3);
  dynamic_timer_set("b", icon, 0.5);
  // No duration is passed, so the default of 1 applies.
  dynamic_timer_set("c", icon);
  EXPECT_EQ(tl_get_frame_properties("dynamic_icon_c")["duration"], Value(1));
  dynamic_timer_set("a", icon, 5);  // refreshed in place
  EXPECT_EQ(cell_ids("dynamic_timers"),
            (std::vector<std::string>{"dynamic_icon_a", "dynamic_icon_b", "dynamic_icon_c"}));
  EXPECT_EQ(tl_get_frame_properties("dynamic_icon_a")["timer"], Value(5));
  // At half speed the half-second timer lasts a second.
  SPD = 0.5;
  int frames = 0;
  // The limit of 100 frames turns a timer that never ends into a failed check instead of an
  // endless loop. ql_delta_update runs before each frame so that the timers count with the halved
  // speed.
  while (tl_exists("dynamic_icon_b") && frames < 100) {
    ql_delta_update();
    game_frames(1);
    ++frames;
  }
  // At 60 frames a second and half speed, a frame takes 1/120 off the timer, so 0.5 lasts 60
  // frames. One frame either way allows for rounding.
  EXPECT_NEAR(frames, 60, 1);
  // "c" still has about half of its 1 second left after those 60 frames, so only "b" is gone and
  // the row has closed over its gap.
  EXPECT_EQ(cell_ids("dynamic_timers"),
            (std::vector<std::string>{"dynamic_icon_a", "dynamic_icon_c"}));
  // Counters add up under one icon, which shows the row.
  dynamic_icon_increment("cyborg", icon, 1);
  EXPECT_TRUE(tl_is_active("dynamic_icons"));
  // The icon exists by now, so -1 is passed for its image. The amount is 1 + 3 * 1 = 4.
  for (int i = 0; i < 3; ++i) dynamic_icon_increment("cyborg", -1, 1);
  EXPECT_EQ(tl_get_frame_properties("dynamic_icon_cyborg")["amount"], Value(4));
  EXPECT_EQ(cell_ids("dynamic_icons"), (std::vector<std::string>{"dynamic_icon_cyborg"}));
  // Without the column both do nothing.
  tl_destroy("host");
  dynamic_timer_set("late", icon, 1);
  dynamic_icon_increment("late", icon, 1);
  // Timers and counters share the "dynamic_icon_" prefix, so this one check covers both calls.
  EXPECT_FALSE(tl_exists("dynamic_icon_late"));
}

}  // namespace
