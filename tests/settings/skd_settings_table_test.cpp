// The game's settings table from the real start-up: the 39 rows in order with kind, default,
// range, step, scope, value texts and hiding per kind of device, the categories, the start
// values of the globals, and who may see which setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/platform/platform_checks.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/skd_settings.h"
#include "src/startup/o_init.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// Each test starts from a real launch: the fixture runs the start-up through the user transition,
// so the settings table and its globals are registered by the game's own code before a test reads
// them. The tests then compare the setting queries with the expected rows. Tests that change the
// device, the test mode or the enabled languages call init_skd_settings() again, which builds the
// table anew for the new state.
class SettingsTableTest : public ::testing::Test {
 protected:
  // The engine must be reset before the rooms are run, so fresh_launch() comes first. The ASSERT
  // makes a launch that never leaves the user transition end here: GoogleTest then skips the test
  // body, and no test reads a half-built table.
  void SetUp() override {
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
  // Runs even when a test stops at a failed ASSERT, so a device or test mode set in the middle of
  // a test does not carry over into the next one.
  void TearDown() override {
    platform_set_os_type(Value());
    PLATFORM_TEST_MODE = 0;
    engine_reset();
  }
  // The value terms as "value=term" pairs in the definition's order.
  static std::string terms(const char* id) {
    // For "rc" this gives "0=svt_pointy 1=svt_round". The names are taken as the struct lists
    // them, so a comparison also checks their order, and a setting without terms gives an empty
    // string.
    const Value t = struct_cast<SettingInfo>(setting_get_info(id))->value_terms;
    std::string out;
    for (const std::string& name : struct_get_names_list(t)) {
      if (!out.empty()) out += " ";
      out += name + "=" + string(struct_get(t, name));
    }
    return out;
  }
};

// The rows are filled by position, so the fields must keep this order; swapping two of the numbers
// would still compile.
struct Row {
  const char* id;
  const char* category;
  // Rows of type 4 have 0 for both min and max, and these do not bound their values: the default
  // of "lang" is 14, and "fps" takes 3.
  double type, def, min, max, interval;
  bool global, dev;
  // An empty string is itself an expectation, that the setting has no terms. Only "lang" has
  // nullptr, because its terms depend on which languages are enabled; it has a test of its own.
  const char* terms;  // nullptr: not checked here
};

// These are the terms as stored, not the texts a player sees: "gore" at 1 has the term "on" but
// shows "On".
const char* const OFF_ON = "0=off 1=on";
const char* const BOUNCE = "0=svt_rarely 1=svt_intermittent 2=svt_always";

// A row's index here is the index expected in SETTINGS_ORDER, so a new setting belongs at the
// place where it is registered, and the count of 39 changes in both tests that check it. The list
// is built on the first call and lives until the program ends, so references to its rows stay
// valid.
const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {"st_mastervolume", "cat_audio", 3, 0.5, 0, 1, 0.01, true, false, ""},
      {"m", "cat_audio", 3, 0.8, 0, 1, 0.01, true, false, ""},
      {"s", "cat_audio", 3, 1, 0, 1, 0.01, true, false, ""},
      {"combat_sound", "cat_audio", 3, 1, 0, 1, 0.01, true, false, ""},
      {"lang", "cat_ui", 4, 14, 0, 0, 1, true, false, nullptr},
      {"dark_mode", "cat_ui", 1, 0, 0, 1, 1, true, false, OFF_ON},
      {"uisc", "cat_ui", 2, 0, 0, 1, 1, true, false, "0=svt_ui_scale_normal 1=svt_ui_scale_large"},
      {"adaptive_icons", "cat_ui", 1, 0, 0, 1, 1, true, false, OFF_ON},
      {"healthbars", "cat_ui", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"healthbar_sorting", "cat_ui", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"popup_numbers", "cat_ui", 1, 0, 0, 1, 1, true, false, OFF_ON},
      {"kill_feed", "cat_ui", 1, 0, 0, 1, 1, true, false, OFF_ON},
      {"require_shop_dismiss", "cat_ui", 1, 1, 0, 1, 1, true, false, "0=no 1=yes"},
      {"scroll_speed", "cat_ui", 0, 25, 1, 25, 1, true, false, ""},
      {"splash_screen", "cat_ui", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"fs", "cat_display", 2, 1, 0, 3, 1, true, false,
       "0=svt_windowed_mode 1=svt_windowed_max 2=svt_windowed_border 3=svt_fullscreen"},
      {"resolution", "cat_display", 4, 0, 0, 0, 1, true, false,
       "0=svt_resolution_automatic 1=svt_resolution_sd 2=svt_resolution_hd "
       "3=svt_resolution_1440p 4=svt_resolution_4k"},
      {"fps", "cat_display", 4, 0, 0, 0, 1, true, false,
       "0=svt_resolution_automatic 1=30 2=60 3=90 4=120 5=144"},
      {"rc", "cat_display", 1, 0, 0, 1, 1, true, false, "0=svt_pointy 1=svt_round"},
      {"gore", "cat_accessibility", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"toddlers", "cat_accessibility", 2, 1, 0, 1, 1, true, false,
       "0=svt_teddybears 1=svt_toddlers"},
      {"fl", "cat_accessibility", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"combat_flashes", "cat_accessibility", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"camera_shake", "cat_accessibility", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"popup_animations", "cat_accessibility", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"ranch_bouncing", "cat_accessibility", 2, 2, 0, 2, 1, true, false, BOUNCE},
      {"victory_bouncing", "cat_accessibility", 2, 2, 0, 2, 1, true, false, BOUNCE},
      {"s_farts", "cat_accessibility", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"st_telemetry", "cat_privacy", 1, 1, 0, 1, 1, true, false, OFF_ON},
      {"auto_win", "developer", 1, 0, 0, 1, 1, false, true, OFF_ON},
      {"server", "developer", 1, 1, 0, 1, 1, true, true, "0=Dev Server 1=Beta Server"},
      {"aspect", "developer", 4, 0, 0, 0, 1, true, true,
       "0=Dynamic (Default) 3=16:9 (Desktop Monitor) 7=5:1 (Ludicrous) 13=21:9 (Ultrawide) "
       "5=19.5:9 (iPhone X)"},
      {"starting_dice", "developer", 1, 0, 0, 1, 1, false, true, OFF_ON},
      {"show_hitboxes", "developer", 1, 0, 0, 1, 1, false, true, OFF_ON},
      {"arena_ring", "developer", 1, 1, 0, 1, 1, false, true, OFF_ON},
      {"combat_ui", "developer", 1, 1, 0, 1, 1, false, true, OFF_ON},
      {"loctext_keys", "developer", 1, 0, 0, 1, 1, false, true, "0=no 1=yes"},
      {"platform_test", "developer", 4, 0, 0, 0, 1, true, true,
       "0=Off 1=Windows 2=Mac 3=Linux 4=Android 5=iOS 6=Nintendo Switch 7=Xbox 8=PS4 9=UWP"},
      {"show_all_collectibles", "developer", 1, 0, 0, 1, 1, false, true, OFF_ON},
  };
  return r;
}

TEST_F(SettingsTableTest, TheStartUpRegistersTheThirtyNineRowsInOrder) {
  // The loop below runs over the expected rows only, so this count is what notices an additional
  // registered setting. It also stops the test before a shorter list is read past its end.
  ASSERT_EQ(array_length(SETTINGS_ORDER), 39);
  for (size_t i = 0; i < rows().size(); ++i) {
    const Row& r = rows()[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(SETTINGS_ORDER.at(static_cast<double>(i)), Value(r.id));
    EXPECT_EQ(setting_get_category(r.id), Value(r.category));
    EXPECT_EQ(setting_get_type(r.id), Value(r.type));
    // The server's default is the online client's: 1 off the headless test switch.
    EXPECT_EQ(setting_get_default_value(r.id), Value(r.def));
    EXPECT_EQ(setting_get_min_value(r.id), Value(r.min));
    EXPECT_EQ(setting_get_max_value(r.id), Value(r.max));
    EXPECT_EQ(setting_get_interval(r.id), Value(r.interval));
    EXPECT_EQ(setting_is_global(r.id), r.global);
    EXPECT_EQ(setting_is_dev_only(r.id), r.dev);
    if (r.terms) {
      EXPECT_EQ(terms(r.id), r.terms);
    }
    // Developer settings keep their English names; the others have their texts.
    const std::string name = string(struct_cast<SettingInfo>(setting_get_info(r.id))->name);
    // Comparing two bools checks both directions: "gore" must be named exactly "sin_gore", while a
    // developer row such as "auto_win" must not be named "sin_auto_win".
    EXPECT_EQ(name == std::string("sin_") + r.id, !r.dev);
  }
  // The categories' names are texts of their ids.
  EXPECT_EQ(loctext("cat_accessibility"), "Accessibility");
  EXPECT_EQ(loctext("developer"), "Developer");
  EXPECT_EQ(setting_get_name("fl"), "Full-Screen Flashes");
  EXPECT_EQ(setting_get_name("aspect"), "Aspect Ratio Test");
  EXPECT_EQ(setting_get_description("splash_screen"), "");
  EXPECT_EQ(setting_get_description("s_farts"), "We all do it, but not everyone wants to hear it.");
  // The lookups step in the order of their values; "aspect" in its own.
  auto values = [](const char* id) {
    return json_stringify(struct_cast<SettingInfo>(setting_get_info(id))->values_array);
  };
  // The same order as the terms in the row of "aspect", with 5 after 13, so sorting the values
  // would fail here.
  EXPECT_EQ(values("aspect"), "[0,3,7,13,5]");
  EXPECT_EQ(values("fps"), "[0,1,2,3,4,5]");
  EXPECT_EQ(values("platform_test"), "[0,1,2,3,4,5,6,7,8,9]");
  // The value of "fps" is an index into this list: 3 picks 90, in agreement with its term "3=90".
  EXPECT_EQ(json_stringify(FPS_SETTING_VALUES), "[0,30,60,90,120,144]");
}

TEST_F(SettingsTableTest, ValueTextsShowInEnglishAfterTheStartUp) {
  // The cases cover the different sources of a text: a term that is looked up ("fs" at 1 has
  // svt_windowed_max and shows "Maximized Window"), a term shown as it stands ("fps" at 3), and a
  // setting without terms, which shows its number ("scroll_speed" at 25).
  struct Case {
    const char* id;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"fs", 1, "Maximized Window"},
      {"fs", 3, "Fullscreen"},
      {"resolution", 4, "4K (2160p)"},
      {"fps", 0, "Automatic"},
      {"fps", 3, "90"},
      {"toddlers", 0, "Teddy Bears"},
      {"ranch_bouncing", 1, "Intermittent"},
      {"uisc", 1, "Large"},
      {"rc", 1, "Round"},
      {"require_shop_dismiss", 0, "No"},
      {"gore", 1, "On"},
      {"scroll_speed", 25, "25"},
      {"server", 0, "Dev Server"},
      {"aspect", 13, "21:9 (Ultrawide)"},
      {"platform_test", 6, "Nintendo Switch"},
  };
  for (const Case& c : cases) {
    setting_set_value(c.id, c.value);
    EXPECT_EQ(setting_get_value_text(c.id), c.text) << c.id;
  }
}

TEST_F(SettingsTableTest, TheLanguageOffersExactlyTheEnabledLanguagesInOrder) {
  // Three languages are switched on and one off, so the ids on offer have a gap and an id cannot
  // be mistaken for its index. The table is built again afterwards, for the row to be made from
  // these flags.
  for (double id : {2.0, 9.0, 14.0}) language_set_enabled(id, true);
  language_set_enabled(1, false);
  init_skd_settings();
  const Value v = struct_cast<SettingInfo>(setting_get_info("lang"))->values_array;
  // Worked out from the flags instead of written down, since the other languages keep whatever
  // state the start-up gave them.
  std::vector<double> expected;
  for (double i = 0; i < LANGUAGE_COUNT; ++i) {
    if (language_is_enabled(i)) expected.push_back(i);
  }
  ASSERT_EQ(array_length(v), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(v.at(static_cast<double>(i)), Value(expected[i]));
    EXPECT_EQ(terms("lang").find("ql_lang_") != std::string::npos, true);
  }
  // Nothing here chooses a language, so the text is that of the default, 14.
  EXPECT_EQ(setting_get_value_text("lang"), loctext("ql_lang_14"));
}

TEST_F(SettingsTableTest, HidingFollowsTheDeviceAtStartUpAndStaffSeesDeveloperRows) {
  // The third case has a desktop system but test mode 5, which the "platform_test" row calls iOS;
  // it must hide the same rows as a real phone.
  struct Case {
    const char* what;
    double os;
    double test_mode;
    bool fs_hidden, aspect_hidden, rc_hidden;
  };
  const Case cases[] = {
      {"desktop", os_linux, 0, false, false, true},
      {"phone", os_android, 0, true, true, false},
      {"desktop emulating an iPhone", os_linux, 5, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Device and test mode have to be in place before the table is built, because hiding is
    // settled for the device found at that moment.
    platform_set_os_type(c.os);
    PLATFORM_TEST_MODE = c.test_mode;
    init_skd_settings();
    EXPECT_EQ(setting_is_hidden("fs"), c.fs_hidden);
    EXPECT_EQ(setting_is_hidden("aspect"), c.aspect_hidden);
    EXPECT_EQ(setting_is_hidden("rc"), c.rc_hidden);
    // For a player's setting, being available is the opposite of being hidden. "aspect" is left
    // out here because it is a developer row, which its hiding alone does not decide.
    EXPECT_EQ(setting_is_available_to_user("fs"), !c.fs_hidden);
    EXPECT_EQ(setting_is_available_to_user("rc"), !c.rc_hidden);
    // A player who is not staff never sees developer rows, though they have values.
    EXPECT_FALSE(setting_is_available_to_user("auto_win"));
    EXPECT_FALSE(setting_is_available_to_user("platform_test"));
    EXPECT_TRUE(setting_is_available_to_user("gore"));
    EXPECT_EQ(setting_get_value("arena_ring"), Value(1));
    PLATFORM_TEST_MODE = 0;
  }
}

TEST_F(SettingsTableTest, DeviceDefaultsAndTheGlobalsStartValues) {
  // On a phone the large interface is the default; screen corners follow the display's shape.
  platform_set_os_type(os_android);
  const double w = display_get_width(), h = display_get_height();
  init_skd_settings();
  EXPECT_EQ(setting_get_default_value("uisc"), Value(1));
  EXPECT_EQ(setting_get_default_value("fs"), Value(1));
  // The whole condition comes before the "?". A display of 2340 by 1080 has a ratio of about 2.17
  // and gives 1; 1920 by 1080 has about 1.78 and gives 0. A height of 0 gives 0 without dividing.
  EXPECT_EQ(setting_get_default_value("rc"), Value(h > 0 && w / h >= 2 ? 1 : 0));
  // The table is not built again here: the defaults must follow the device at the time they are
  // asked for, unlike the hiding.
  platform_set_os_type(os_linux);
  EXPECT_EQ(setting_get_default_value("uisc"), Value(0));
  EXPECT_EQ(setting_get_default_value("rc"), Value(0));

  // Start values are set at registration, before anything applies the settings.
  GORE = false;
  TODDLER_STYLE = 0;
  KILL_FEED_ENABLED = false;
  CAN_FIGHT_WHILE_SHOPPING = true;
  VICTORY_BOUNCE_COOLDOWNS = array_create(0);
  init_skd_settings();
  EXPECT_EQ(GORE, Value(true));
  EXPECT_EQ(TODDLER_STYLE, Value(1));
  EXPECT_EQ(KILL_FEED_ENABLED, Value(true));  // though "kill_feed" defaults to off
  EXPECT_EQ(setting_get_default_value("kill_feed"), Value(0));
  EXPECT_EQ(CAN_FIGHT_WHILE_SHOPPING, Value(false));
  EXPECT_EQ(json_stringify(VICTORY_BOUNCE_COOLDOWNS), "[10,2,0]");
  EXPECT_EQ(array_length(SETTINGS_ORDER), 39);  // a second build registers each row once
}

}  // namespace
