// Setting definitions, the registry and the queries: construction defaults and failures, lookup
// values, platform defaults, texts and their sort paths, value texts and hiding.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "tests/settings/settings_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Defines settings through the creation functions, then reads them back both as raw definition
// fields and through the query functions, so a stored field and the answer built from it are
// checked side by side. Creation also fills the shared LOCTEXT info table and SETTINGS_ORDER,
// which the cases inspect directly. A setting must exist before its definition or text record is
// fetched, because the helpers dereference what they find. Deliberate failures are turned into
// strings so that they can be compared like other results.
class SettingRegistryTest : public skirmada::testing::SettingsRegistry {
 protected:
  static SettingInfo& info(const char* id) { return *setting_info_find(id); }
  static std::string sort_key(const std::string& key) {
    return string(struct_cast<LocTextInfo>(struct_get(LOCTEXT->info, key))->sort_key);
  }
  static std::string note(const std::string& key) {
    return string(struct_cast<LocTextInfo>(struct_get(LOCTEXT->info, key))->description);
  }
  // The text an error thrown by f carries.
  template <class F>
  static std::string failure(F f) {
    // Both exception types are reduced to their text, so a caller need not know whether the engine
    // raised an error object or threw a plain value.
    try {
      f();
    } catch (const EngineError& e) {
      return e.message();
    } catch (const EngineThrow& e) {
      return string(e.value());
    }
    // Reached only when f finishes normally. The marker makes an expected failure that never came
    // show up as a readable mismatch.
    return "<returned>";
  }
};

TEST_F(SettingRegistryTest, ASettingWithOnlyIdAndNameIsAPerUserToggleOnByDefault) {
  setting_create("plain", "Plain Setting");
  SettingInfo& s = info("plain");
  EXPECT_EQ(s.name, Value("sin_plain"));
  EXPECT_EQ(loctext("sin_plain"), "Plain Setting");
  EXPECT_EQ(s.all_users, Value(false));
  EXPECT_EQ(s.category, Value(""));
  EXPECT_EQ(s.description, Value(""));
  EXPECT_EQ(s.type, Value(SettingType::TOGGLE));
  EXPECT_EQ(s.min_value, Value(0));
  EXPECT_EQ(s.max_value, Value(1));
  EXPECT_EQ(s.default_value, Value(1));
  EXPECT_EQ(s.interval, Value(1));
  EXPECT_EQ(s.dev_only, Value(false));
  EXPECT_EQ(s.hidden, Value(false));
  // Undefined, not an empty array, is what a setting has when no platform defaults were passed.
  EXPECT_TRUE(s.platform_defaults.is_undefined());
  EXPECT_EQ(array_length(s.values_array), 0);
  // Its value is set up at once, enabled.
  EXPECT_EQ(setting_get_value("plain"), Value(1));
  EXPECT_TRUE(setting_is_enabled("plain"));
  // The description was left empty, so no text record is registered under the sid_ key, while the
  // name did get its sin_ record.
  EXPECT_FALSE(struct_exists(LOCTEXT->info, "sid_plain"));
  // The exact one-entry list also shows that no setting from elsewhere is in the order when the
  // case starts.
  EXPECT_EQ(json_stringify(SETTINGS_ORDER), R"(["plain"])");
}

TEST_F(SettingRegistryTest, TextsCarryTheirSortPathsAndNotesAndDeveloperSettingsRegisterNone) {
  setting_create("vol", "Volume", true, "cat_audio", "How loud it is.", SettingType::SLIDER);
  // The path is built from category, id and part: cat_audio and vol give settings|cat_audio|vol,
  // then _name for the name or description for the description.
  EXPECT_EQ(sort_key("sin_vol"), "settings|cat_audio|vol|_name");
  EXPECT_EQ(note("sin_vol"), "The name of a setting.");
  EXPECT_EQ(info("vol").description, Value("sid_vol"));
  EXPECT_EQ(sort_key("sid_vol"), "settings|cat_audio|vol|description");
  EXPECT_EQ(note("sid_vol"), "The description of the setting 'Volume'.");
  EXPECT_EQ(setting_get_description("vol"), "How loud it is.");

  setting_create("js_deadzone", "Deadzone", false, "cat_input", "Stick dead zone.");
  // This id gets an extra cert_switch part at the end of its description path, which vol above
  // does not.
  EXPECT_EQ(sort_key("sid_js_deadzone"), "settings|cat_input|js_deadzone|description|cert_switch");

  setting_create("dev", "Dev Thing", false, "developer", "Only for us.", 1, 0, 1, 0, undefined, 1,
                 true);
  // With no text record to look up, the getters below must still return the strings exactly as
  // they were passed in.
  EXPECT_FALSE(struct_exists(LOCTEXT->info, "sin_dev"));
  EXPECT_FALSE(struct_exists(LOCTEXT->info, "sid_dev"));
  EXPECT_EQ(setting_get_name("dev"), "Dev Thing");
  EXPECT_EQ(setting_get_description("dev"), "Only for us.");
}

TEST_F(SettingRegistryTest, LookupValuesKeepTheirFirstPlaceAndTheLaterTextWins) {
  // The pairs are read in order: 0 is listed with "off", 1 with "on", then the second 0 replaces
  // its text with "on" but adds no entry. The values stay [0,1] and both show "On".
  setting_create_increment_lookup("look", "Look", false, "", "", 0, undefined, false,
                                  array_of({0, "off", 1, "on", 0, "on"}));
  SettingInfo& s = info("look");
  EXPECT_EQ(json_stringify(s.values_array), "[0,1]");
  EXPECT_EQ(s.type, Value(SettingType::INCREMENT_LOOKUP));
  // The maximum stays 0 although the table holds the value 1, so it can't be used as the upper
  // limit of a lookup setting.
  EXPECT_EQ(s.max_value, Value(0));
  setting_set_value("look", 0);
  EXPECT_EQ(setting_get_value_text("look"), "On");
  setting_set_value("look", 1);
  EXPECT_EQ(setting_get_value_text("look"), "On");
  // A value text for a value already listed changes only the text; a new one joins the end.
  setting_add_value_text("look", 1, "yes");
  setting_add_value_text("look", 7, "no");
  EXPECT_EQ(json_stringify(s.values_array), "[0,1,7]");
  EXPECT_EQ(setting_get_value_text("look"), "Yes");
  // On another kind only the text changes.
  setting_create("plain", "Plain");
  setting_add_value_text("plain", 5, "on");
  EXPECT_EQ(array_length(info("plain").values_array), 0);

  // The repeated 255 is dropped and the first one keeps its place. Colours carry no texts, so
  // value_terms stays empty.
  setting_create_preset_colors("col", "Colour", false, "", "", 255, undefined, false,
                               array_of({255, 65280, 255, 16711680}));
  EXPECT_EQ(json_stringify(info("col").values_array), "[255,65280,16711680]");
  EXPECT_EQ(struct_names_count(info("col").value_terms), 0);
}

TEST_F(SettingRegistryTest, MalformedArgumentsStopWithTheirMessages) {
  // Three entries leave the last value, 1, without a text, and the pairing refuses the whole
  // array.
  EXPECT_EQ(failure([] {
              setting_create("odd", "Odd", false, "", "", 1, 0, 1, 1, undefined, 1, false,
                             array_of({0, "off", 1}));
            }),
            "Array must have an even number of entries to be converted to a struct.");
  // The space after the full stop belongs to the message; the comparison is exact.
  EXPECT_EQ(failure([] { setting_create("pd", "Pd", false, "", "", 1, 0, 1, 1, Value("mobile")); }),
            "Platform defaults for setting pd is not an array. ");
  EXPECT_EQ(failure([] {
              setting_create("vt", "Vt", false, "", "", 1, 0, 1, 1, undefined, 1, false, Value(3));
            }),
            "Value text for setting vt is not an array. ");
}

// The four settings are created once, before the device changes, so the differing answers show
// that the default is worked out at the call and not fixed at creation.
TEST_F(SettingRegistryTest, PlatformDefaultsFollowTheRealDeviceAtEveryCall) {
  setting_create("both", "Both", false, "", "", 1, 0, 1, 5,
                 array_of({"mobile", 7, "steamdeck", 9}));
  setting_create("zero", "Zero", false, "", "", 1, 0, 1, 5, array_of({"mobile", 0}));
  setting_create("nul", "Nul", false, "", "", 1, 0, 1, 5, array_of({"mobile", pointer_null}));
  setting_create("empty", "Empty", false, "", "", 1, 0, 1, 5, array_create(0));
  // The last four fields are the expected defaults of the settings with the same names. A listed 0
  // is a real default and gives 0 on a phone, whereas a null entry or an empty array falls back to
  // the general default of 5.
  struct Case {
    const char* what;
    double os;
    bool deck;
    double test_mode;
    double both, zero, nul, empty;
  };
  const Case cases[] = {
      {"desktop", os_linux, false, 0, 5, 5, 5, 5},
      {"phone", os_android, false, 0, 7, 0, 5, 5},
      {"iphone", os_ios, false, 0, 7, 0, 5, 5},
      {"steam deck", os_windows, true, 0, 9, 5, 5, 5},
      {"desktop emulating a phone", os_linux, false, 4, 5, 5, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform_set_os_type(c.os);
    if (c.deck) on_steam_deck_stand_in();
    // The last row sets a test mode on a desktop system and still expects 5, not the mobile 7:
    // emulation must not influence the defaults.
    PLATFORM_TEST_MODE = c.test_mode;
    EXPECT_EQ(setting_get_default_value("both"), Value(c.both));
    EXPECT_EQ(setting_get_default_value("zero"), Value(c.zero));
    EXPECT_EQ(setting_get_default_value("nul"), Value(c.nul));
    EXPECT_EQ(setting_get_default_value("empty"), Value(c.empty));
    steam_layer_stand_in(std::nullopt);
    PLATFORM_TEST_MODE = 0;
  }
}

TEST_F(SettingRegistryTest, ValueTextsUseTheValuesTextFormAndPercentLiterals) {
  setting_create("inc", "Inc", false, "", "", SettingType::INCREMENT, 0, 10, 3, undefined, 1, false,
                 array_of({4, "off", 5, "30", 6, "50%", 7, "5%0%"}));
  // Nothing has been set yet, so this is the default of 3, which has no entry in the table.
  EXPECT_EQ(setting_get_value_text("inc"), "3");  // no text: the plain form
  struct Case {
    double value;
    double language;
    const char* text;
  };
  const Case cases[] = {
      {4, 0, "Off"},    {4.0, 1, "Off"},  // no German text: English
      {5, 0, "30"},     {5, 2, "30"},     // a literal
      {6, 0, "50%"},    {6, 1, "50%"},    // a percentage in the current language
      {7, 0, "5%0%"},                     // two "%": a key
      {0.5, 0, "0.50"},                   // no text: the engine's text form, two decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // 0.5 lies off the interval of 1 and is still kept as given; rounding it to a step would make
    // the last row fail.
    setting_set_value("inc", c.value);
    EXPECT_EQ(setting_get_value_text("inc", c.language), c.text);
  }
  // A muted slider shows the text of 0.
  setting_create("vol", "Vol", true, "", "", SettingType::SLIDER_TOGGLE, 0, 1, 0.5, undefined, 0.01,
                 false, array_of({0, "off"}));
  // The stored level is 0.5, which has no text. Disabling makes the value read as 0, and that
  // finds "off".
  setting_set_enabled("vol", false);
  EXPECT_EQ(setting_get_value_text("vol"), "Off");
}

TEST_F(SettingRegistryTest, HidingAndTheGettersOfUnknownIds) {
  setting_create("h", "H", true, "cat", "", SettingType::INCREMENT, 2, 8, 4, undefined, 2);
  EXPECT_FALSE(setting_is_hidden("h"));
  setting_hide("h");
  EXPECT_TRUE(setting_is_hidden("h"));
  setting_hide("h", false);
  EXPECT_FALSE(setting_is_hidden("h"));
  // A bare id is not an array and is ignored without an error, so h stays visible.
  settings_hide(Value("h"));
  EXPECT_FALSE(setting_is_hidden("h"));
  // The unknown id in the list is skipped and does not stop h from being hidden.
  settings_hide(array_of({"h", "nope"}));
  EXPECT_TRUE(setting_is_hidden("h"));
  EXPECT_EQ(setting_get_category("h"), Value("cat"));
  EXPECT_EQ(setting_get_type("h"), Value(SettingType::INCREMENT));
  EXPECT_EQ(setting_get_min_value("h"), Value(2));
  EXPECT_EQ(setting_get_max_value("h"), Value(8));
  EXPECT_EQ(setting_get_interval("h"), Value(2));
  EXPECT_TRUE(setting_is_global("h"));
  EXPECT_FALSE(setting_is_dev_only("h"));
  // An unknown id gives undefined here and for the default value below, so callers can test for it
  // without catching an error.
  EXPECT_TRUE(setting_get_info("nope").is_undefined());
  EXPECT_TRUE(setting_get_info("h").is_struct_value());
  EXPECT_TRUE(setting_get_default_value("nope").is_undefined());
}

}  // namespace
