// Applying settings after the real start-up: the audio gains and the popup that stops there,
// the globals of the table, screen mode and resolution, aspect and corners, the frame rate, the
// language, the settings room, the crowd-lowered combat gain and the mouse-wheel step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/graphics/resolution.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/ranch/flyers.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/settings_reset.h"
#include "src/settings/skd_settings.h"
#include "src/settings/ui/settings_list.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Each test runs after a complete launch: it writes settings through setting_set_value or
// setting_set_enabled, calls settings_interpret, and reads back the globals, gains or display
// state that the call is expected to change. Writing a setting alone applies nothing, so the order
// write, apply, check matters throughout. A small parsed frame named resolution_probe listens for
// the resolution_change event and counts into the fixture, which lets a test tell a resize from a
// call that left the window alone. Settings and globals carry over from one call to the next
// within a test, so many later checks depend on the state the earlier steps left behind.
class SettingsInterpretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a launch
    // that stopped early. TearDown still runs.
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
    tl_parse(struct_create({{"id", "resolution_probe"}}));
    // Registered after the launch, so resolution changes made while starting up are not counted.
    // The lambda captures this and is valid only as long as the fixture lives.
    tl_callback_register("resolution_probe", "resolution_change", "count",
                         function_value([this](const Value&, Args) {
                           ++resolution_sets_;
                           return Value();
                         }));
  }
  // Undoes here what the tests leave changed, since gtest calls TearDown even when an ASSERT ends
  // a body early. The desktop test, for one, returns with AUTO_SCREENSHOTTING still true, and the
  // crowd test with fighters still in NUM_COMBATANTS.
  void TearDown() override {
    AUTO_SCREENSHOTTING = false;
    platform_set_os_type(Value());
    PLATFORM_TEST_MODE = 0;
    NUM_COMBATANTS = 0;
    // The UI registry goes with the launch: the probe's callback counts into this fixture, and a
    // later test's resolution change would call it after the fixture is gone.
    trellaneframes_unit_start();
    engine_reset();
  }
  // Counts the resolution changes since it was last zeroed. Applying calls made only to settle the
  // state count too, so a test zeroes it right before the call it measures.
  int resolution_sets_ = 0;
};

TEST_F(SettingsInterpretTest, TheInRunAudioPopupLimitsTheApplyingToTheAudio) {
  // The mere existence of a frame with this id is what holds settings_interpret to the audio part;
  // the frame needs no content.
  tl_parse(struct_create({{"id", "audio_settings_ui"}}));
  setting_set_value("m", 0.3);
  setting_set_value("s", 0.6);
  // Muting goes through the enabled flag and not the value: the master group is then expected at
  // gain 0, whatever level the setting holds.
  setting_set_enabled("st_mastervolume", false);
  setting_set_value("combat_sound", 0.7);
  setting_set_value("gore", 0);
  setting_set_value("fs", 3);
  setting_set_value("dark_mode", 1);
  resolution_sets_ = 0;
  settings_interpret();
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_music"), Value(0.3));
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_sounds"), Value(0.6));
  EXPECT_EQ(sonavel_group_get_gain_modifier("sonavel_master"), Value(0));
  EXPECT_EQ(COMBAT_SOUND_SETTING_MODIFIER, Value(0.7));
  EXPECT_EQ(COMBAT_SOUND_MODIFIER, Value(0.7));
  // The settings already say gore 0, dark mode 1 and screen mode 3, but the globals must still
  // hold what the launch gave them.
  EXPECT_EQ(GORE, Value(1));
  EXPECT_EQ(DARK_UI_MODE, Value(false));
  EXPECT_EQ(SCREEN_MODE, Value(1));
  EXPECT_EQ(resolution_sets_, 0);
  // Closed, everything applies.
  tl_destroy("audio_settings_ui");
  // No setting is written again in between: the values stored while the popup stood are applied by
  // this second call.
  settings_interpret();
  EXPECT_EQ(GORE, Value(0));
  EXPECT_EQ(DARK_UI_MODE, Value(1));
  EXPECT_EQ(SCREEN_MODE, Value(3));
}

TEST_F(SettingsInterpretTest, EveryGlobalOfTheTableFollowsItsSetting) {
  const char* ids[] = {"popup_animations",
                       "show_hitboxes",
                       "combat_flashes",
                       "st_telemetry",
                       "gore",
                       "popup_numbers",
                       "kill_feed",
                       "healthbars",
                       "camera_shake",
                       "combat_ui",
                       "healthbar_sorting",
                       "show_all_collectibles",
                       "arena_ring",
                       "adaptive_icons",
                       "fl",
                       "s_farts",
                       "splash_screen",
                       "loctext_keys",
                       "dark_mode"};
  // Two rounds drive every switch both ways, so a global that merely happens to start at the
  // expected value fails in one of them.
  for (int round = 0; round < 2; ++round) {
    const bool on = round == 0;
    for (const char* id : ids) setting_set_value(id, on ? 1 : 0);
    // This setting has the opposite sense of its global: 0 in the first round means that fighting
    // while shopping is allowed.
    setting_set_value("require_shop_dismiss", on ? 0 : 1);
    // The two bouncing settings always get opposite values, so reading one in place of the other
    // shows up.
    setting_set_value("ranch_bouncing", on ? 0 : 1);
    setting_set_value("victory_bouncing", on ? 1 : 0);
    setting_set_value("scroll_speed", on ? 10 : 25);
    setting_set_value("toddlers", on ? 0 : 1);
    setting_set_value("starting_dice", on ? 1 : 0);
    setting_set_value("platform_test", on ? 3 : 0);
    setting_set_value("uisc", on ? 1 : 0);
    settings_interpret();
    SCOPED_TRACE(on);
    const Value b = on ? 1 : 0;
    // Takes the addresses of the globals, so the loop compares their current values without
    // copying them. The loctext_keys setting has no entry here because it lands in LOCTEXT,
    // checked below.
    for (const Value* g : {&POPUP_ANIMATIONS_ENABLED,
                           &DEBUG_HITBOXES_SHOWN,
                           &COMBATANT_FLASHES_ENABLED,
                           &TELEMETRY_ENABLED,
                           &GORE,
                           &POPUP_TEXT_ENABLED,
                           &KILL_FEED_ENABLED,
                           &HEALTH_BARS_VISIBLE,
                           &CAMERA_SHAKE_ENABLED,
                           &COMBAT_UI_VISIBLE,
                           &HEALTHBAR_SORTING,
                           &COLLECTIBLES_FORCE_VISIBLE,
                           &ARENA_RING_VISIBLE,
                           &ADAPTIVE_ICONS,
                           &FULLSCREEN_FLASHES,
                           &FARTS,
                           &SPLASH_SCREEN_ENABLED,
                           &DARK_UI_MODE,
                           &START_WITH_DICE,
                           &LARGE_UI_MODE}) {
      EXPECT_EQ(*g, b);
    }
    EXPECT_EQ(LOCTEXT->show_keys, b);
    EXPECT_EQ(CAN_FIGHT_WHILE_SHOPPING, Value(on));
    EXPECT_EQ(RANCH_BOUNCING, Value(on ? 0 : 1));
    EXPECT_EQ(VICTORY_BOUNCING, Value(on ? 1 : 0));
    // The setting is a percentage and the global a fraction: 10 becomes 0.1 and 25 becomes 0.25.
    EXPECT_EQ(MOUSEWHEEL_SCROLL_DISTANCE, Value(on ? 0.1 : 0.25));
    EXPECT_EQ(TODDLER_STYLE, Value(on ? 0 : 1));
    EXPECT_EQ(PLATFORM_TEST_MODE, Value(on ? 3 : 0));
    // The large interface's constants, the ratio in doubles.
    EXPECT_EQ(real(UI_SCALE_RATIO), on ? 1.3 / 1.1 : 1.0);
    // EXPECT_EQ on doubles allows no tolerance, so this literal pins the quotient to the last
    // digit.
    EXPECT_EQ(real(UI_SCALE_RATIO), on ? 1.1818181818181817 : 1.0);
    EXPECT_EQ(TOOLTIP_TEXT_SCALE, Value(on ? 0.65 : 0.55));
    EXPECT_EQ(FLYER_WIDTH, Value(on ? 1050 : 950));
    // The toddler enemy follows its style.
    const Value toddler = animal_type_get("toddler");
    // In the first round toddlers is 0, so the enemy carries the teddy bear's names; in the second
    // it is 1 and the toddler's names return.
    EXPECT_EQ(toddler["name"], Value(on ? "enemy_teddybear_name" : "enemy_toddler_name"));
    EXPECT_EQ(toddler["name_many"],
              Value(on ? "enemy_teddybear_name_many" : "enemy_toddler_name_many"));
  }
  // TearDown has no line for this flag, so the test puts it back itself.
  LOCTEXT->show_keys = false;
}

TEST_F(SettingsInterpretTest, ScreenModeResolutionAndCornersOnADesktop) {
  struct Step {
    const char* what;
    double fs, resolution;
    double mode, resolution_after;
    int resolution_sets;
  };
  // Settles the start state first, so the single resize expected of the first step comes from that
  // step's own settings.
  settings_interpret();
  // The order matters, since each step starts from the mode the one before it left. Choosing 3
  // with resolution 2 ends at resolution 0; going on to mode 1 with resolution 3 also ends at 0,
  // because full screen is being left; from mode 1 to mode 0 the 3 stays.
  const Step steps[] = {
      {"borderless, 1080p chosen", 0, 2, 0, 2, 1},
      {"again: nothing changes", 0, 2, 0, 2, 0},
      {"full screen resets the resolution", 3, 2, 3, 0, 1},
      {"to maximized from full screen also resets it", 1, 3, 1, 0, 1},
      {"from maximized to borderless keeps it", 0, 3, 0, 3, 1},
      {"a mode above 3 is full screen", 7, 3, 3, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    setting_set_value("fs", s.fs);
    // Written in every step because a step through full screen puts the stored setting back to 0.
    setting_set_value("resolution", s.resolution);
    resolution_sets_ = 0;
    settings_interpret();
    EXPECT_EQ(SCREEN_MODE, Value(s.mode));
    EXPECT_EQ(RESOLUTION_MODE, Value(s.resolution_after));
    // The reset must reach the setting as well as the global, or the next applying would bring the
    // old resolution back.
    EXPECT_EQ(setting_get_value("resolution"), Value(s.resolution_after));
    EXPECT_EQ(resolution_sets_, s.resolution_sets);
  }
  // A window whose border is not what the mode wants is sized again, though nothing changed.
  setting_set_value("fs", 2);
  // The first call takes the new mode in, and the second shows that an unchanged window is left
  // alone. Only then does removing the border become the sole reason for a resize.
  settings_interpret();
  resolution_sets_ = 0;
  settings_interpret();
  EXPECT_EQ(resolution_sets_, 0);
  window_set_showborder(false);
  settings_interpret();
  EXPECT_EQ(resolution_sets_, 1);
  EXPECT_TRUE(window_get_showborder());
  // The phone aspect test rounds the corners even with "rc" off.
  setting_set_value("aspect", 5);
  settings_interpret();
  EXPECT_EQ(SCREEN_ASPECT, Value(5));
  EXPECT_EQ(ROUNDED_CORNERS, Value(true));
  setting_set_value("aspect", 3);
  settings_interpret();
  EXPECT_EQ(ROUNDED_CORNERS, Value(false));
  // The aspect is 3 here, so the corners are rounded by this setting alone.
  setting_set_value("rc", 1);
  settings_interpret();
  EXPECT_EQ(ROUNDED_CORNERS, Value(true));
  // While the screenshot tool drives the screen the display values stay.
  AUTO_SCREENSHOTTING = true;
  // The new values are stored but not applied: the mode stays 2 and the aspect 3, as the steps
  // above left them.
  setting_set_value("fs", 0);
  setting_set_value("aspect", 0);
  resolution_sets_ = 0;
  settings_interpret();
  EXPECT_EQ(SCREEN_MODE, Value(2));
  EXPECT_EQ(SCREEN_ASPECT, Value(3));
  EXPECT_EQ(resolution_sets_, 0);
}

TEST_F(SettingsInterpretTest, OffADesktopOnlyTheViewDecidesTheResolution) {
  platform_set_os_type(os_android);
  // The platform was switched after the launch, so this call absorbs whatever the switch itself
  // brings about before counting starts.
  settings_interpret();
  setting_set_value("fs", 2);
  resolution_sets_ = 0;
  settings_interpret();
  EXPECT_EQ(resolution_sets_, 0);
  // The counter still stands at 0 from the mode change, so the 1 expected below belongs to the
  // resolution alone.
  setting_set_value("resolution", 1);
  settings_interpret();
  EXPECT_EQ(resolution_sets_, 1);
}

TEST_F(SettingsInterpretTest, TheFrameRateComesFromTheTableOrTheDisplay) {
  struct Case {
    Value fps;
    double speed;
  };
  const double display = real(DISPLAY_FREQUENCY);
  // Indexes 1, 3 and 5 give 30, 90 and 144. The rest fall back to the display's own rate: 0, the
  // index 6 past the table, a negative one and the fraction 2.5.
  for (const Case& c : {Case{0, display}, Case{1, 30}, Case{3, 90}, Case{5, 144}, Case{6, display},
                        Case{-1, display}, Case{2.5, display}}) {
    setting_set_value("fps", c.fps);
    settings_interpret();
    EXPECT_EQ(game_get_speed(gamespeed_fps), c.speed) << string(c.fps);
  }
}

TEST_F(SettingsInterpretTest, TheAutomaticLanguageAsksThePlatformOnce) {
  SteamStandIn steam;
  steam.ui_language = "french";
  steam_layer_stand_in(steam);
  // Must come before applying: a language that is not enabled is not chosen, as the second half
  // shows.
  language_set_enabled(2, true);
  int changes = 0;
  // Counts into a local variable by reference, so it must not be called once the test body has
  // returned.
  tl_callback_register("resolution_probe", "language_change", "languages",
                       function_value([&changes](const Value&, Args) {
                         ++changes;
                         return Value();
                       }));
  // 14 is the automatic choice; with the platform reporting French it resolves to language 2.
  setting_set_value("lang", 14);
  settings_interpret();
  EXPECT_EQ(LOCTEXT->current_language, Value(2));
  EXPECT_EQ(changes, 1);
  settings_interpret();
  EXPECT_EQ(changes, 1);
  // A language without translations ends as English.
  language_set_enabled(2, false);
  loctext_set_current_language(0);
  settings_interpret();
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  steam_layer_stand_in(std::nullopt);
  loctext_set_current_language(0);
}

TEST_F(SettingsInterpretTest, TheSettingsRoomRestartsForTheDarkModeOrRefillsForTheFont) {
  room_goto(room_get_index("rm_settings"));
  // room_goto only queues the change; the next frame carries it out.
  game_frames(1);
  ASSERT_EQ(room(), room_get_index("rm_settings"));
  settings_interpret();
  const int fills = SETTINGS_BODY_POPULATE_COUNT;
  // The dark mode restarts the room.
  setting_set_value("dark_mode", 1);
  settings_interpret();
  // The restart is only queued at this point, so the list has not been filled again yet. With
  // nothing queued, room_pending gives -1.
  EXPECT_EQ(engine::detail::room_pending(), real(room_get_index("rm_settings")));
  EXPECT_EQ(SETTINGS_BODY_POPULATE_COUNT, fills);
  game_frames(1);
  // The restarted room builds its screen, and with it the list, once.
  EXPECT_EQ(SETTINGS_BODY_POPULATE_COUNT, fills + 1);
  const int rebuilt = SETTINGS_BODY_POPULATE_COUNT;
  // A new header font refills the list; with the dark mode too, only the restart happens.
  const Value font = FONT_HEADER;
  FONT_HEADER = Value(-7);  // stands for the font of the language before
  language_set_enabled(6, true);
  setting_set_value("lang", 6);
  settings_interpret();
  ASSERT_NE(FONT_HEADER, Value(-7));
  EXPECT_EQ(SETTINGS_BODY_POPULATE_COUNT, rebuilt + 1);
  EXPECT_EQ(engine::detail::room_pending(), -1);
  // Both reasons now arise in one call. The fill count must stay where the font change left it,
  // because the queued restart will build the list anyway.
  FONT_HEADER = Value(-7);
  setting_set_value("lang", 0);
  setting_set_value("dark_mode", 0);
  settings_interpret();
  EXPECT_EQ(SETTINGS_BODY_POPULATE_COUNT, rebuilt + 1);
  EXPECT_EQ(engine::detail::room_pending(), real(room_get_index("rm_settings")));
  (void)font;
  // Outside the settings room neither happens (the splash room: the user transition would move
  // on by itself).
  room_goto(room_get_index("rm_qlory_splash"));
  game_frames(1);
  // The mode was last set to 0, so this is a real change, one that would queue a restart inside
  // the settings room.
  setting_set_value("dark_mode", 1);
  settings_interpret();
  EXPECT_EQ(engine::detail::room_pending(), -1);
}

TEST_F(SettingsInterpretTest, CrowdedBattlesLowerCombatSoundsAndTheWheelStepFollowsTheGui) {
  struct Case {
    double fighters, setting, modifier;
  };
  // The gain falls evenly to four fifths at 500 fighters and no further: 250 give 0.9, while 500
  // and 1000 both give 0.8. It scales the player's own setting, so 0.5 with 250 fighters gives
  // 0.45.
  for (const Case& c : {Case{0, 1, 1}, Case{250, 1, 0.9}, Case{500, 1, 0.8}, Case{1000, 1, 0.8},
                        Case{250, 0.5, 0.45}}) {
    setting_set_value("combat_sound", c.setting);
    settings_interpret();
    NUM_COMBATANTS = c.fighters;
    combat_sound_adjust_gain();
    EXPECT_NEAR(real(COMBAT_SOUND_MODIFIER), c.modifier, 1e-12) << c.fighters;
    // Applying again puts the plain setting back until the next battle frame.
    settings_interpret();
    EXPECT_EQ(COMBAT_SOUND_MODIFIER, Value(c.setting));
  }
  const double saved = GUIHEIGHT;
  GUIHEIGHT = 1080;
  for (const auto& [speed, step] : {std::pair{25.0, 270.0}, {1.0, 10.8}, {10.0, 108.0}}) {
    setting_set_value("scroll_speed", speed);
    settings_interpret();
    // Set again after applying, so the step is measured against 1080 whatever settings_interpret
    // did to the height. A speed of 25 then gives 0.25 * 1080 = 270.
    GUIHEIGHT = 1080;
    EXPECT_NEAR(get_vertical_mousewheel_distance(), step, 1e-9);
  }
  GUIHEIGHT = saved;
}

}  // namespace
