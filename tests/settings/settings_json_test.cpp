// Resetting settings and the values' JSON form: which settings each group writes, what a text
// read back changes, the three flags of the full reset and the developer reset.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_reset.h"
#include "src/startup/registration_table.h"
#include "src/text/loctext.h"
#include "src/ui_kit/ql_infostream.h"
#include "tests/settings/settings_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Each test works on a registry of just four settings, changes them through the setting functions,
// then writes them to text, reads text back or resets them. The global flag given to the JSON
// functions picks the group, so one call never touches the other group's settings. Results are
// mostly compared as the exact text of the stored record, which shows the value and the enabled
// flag together. A started room is part of the setup because the reset notice is an instance.
class SettingsJsonTest : public skirmada::testing::SettingsRegistry {
 protected:
  // The base SetUp has to come first: it resets the engine and replaces the registry, which would
  // throw away everything created after it.
  void SetUp() override {
    SettingsRegistry::SetUp();
    registration_table_run();
    game_start(room_register("rm_settings_json", 100, 100));
    loctext_setup("settings_reset_popup", "Your settings have been reset.");
    // Two global and two per-user settings, one of each developer-only.
    setting_create("g_vol", "G Vol", true, "", "", SettingType::SLIDER_TOGGLE, 0, 1, 0.8, undefined,
                   0.01);
    // The last argument marks the setting as developer-only; being positional, it forces the two
    // before it to be written out.
    setting_create("g_zero", "G Zero", true, "", "", SettingType::TOGGLE, 0, 1, 0, undefined, 1,
                   true);
    setting_create("u_level", "U Level", false, "", "", SettingType::INCREMENT, 0, 5, 2);
    setting_create("u_dev", "U Dev", false, "", "", SettingType::TOGGLE, 0, 1, 1, undefined, 1,
                   true);
  }
  // Reads the stored record directly and not through setting_get_value, which for a disabled
  // setting can give 0 in place of the level still kept.
  static std::string rec(const char* id) { return json_stringify(struct_get(SETTINGS_VALUES, id)); }
};

TEST_F(SettingsJsonTest, EachGroupWritesOnlyItsSettingsThatDifferFromTheDefault) {
  EXPECT_EQ(setting_values_to_json(false), "{}");
  EXPECT_EQ(setting_values_to_json(true), "{}");
  setting_set_value("g_vol", 0.3);
  setting_set_value("u_level", 4);
  // Called without an argument it writes the per-user group.
  EXPECT_EQ(setting_values_to_json(), R"({"u_level":{"enabled":true,"value":4}})");
  EXPECT_EQ(setting_values_to_json(true), R"({"g_vol":{"enabled":true,"value":0.3}})");
  // A muted volume keeps its level in the record it writes.
  setting_set_enabled("g_vol", false);
  EXPECT_EQ(setting_values_to_json(true), R"({"g_vol":{"enabled":false,"value":0.3}})");
  // A disabled setting whose default is 0 reads 0 and is not written.
  setting_set_value("g_zero", 1);
  setting_set_enabled("g_zero", false);
  // Only 0.000005 away from the default 0.8, which counts as equal. Enabling the setting again
  // leaves that difference as the only one, so nothing is written.
  setting_set_value("g_vol", 0.800005);
  setting_set_enabled("g_vol", true);
  EXPECT_EQ(setting_values_to_json(true), "{}");
}

TEST_F(SettingsJsonTest, ReadingSetsTheGroupsMembersPartByPart) {
  setting_set_value("g_vol", 0.4);
  setting_set_enabled("g_vol", false);
  struct Case {
    const char* what;
    const char* text;
    bool global;
    const char* g_vol;
    const char* u_level;
  };
  // Every case starts from g_vol at 0.4 and disabled, and u_level at its default 2. A bare 0.6
  // therefore leaves enabled false, and a lone enabled flag leaves 0.4. A boolean is stored as
  // true, not turned into 1.
  const Case cases[] = {
      {"bare number sets the value only", R"({"g_vol":0.6})", true,
       R"({"enabled":false,"value":0.6})", R"({"enabled":true,"value":2})"},
      {"enabled alone keeps the value", R"({"g_vol":{"enabled":true}})", true,
       R"({"enabled":true,"value":0.4})", R"({"enabled":true,"value":2})"},
      {"null parts change nothing", R"({"g_vol":{"value":null,"enabled":null},"u_level":null})",
       true, R"({"enabled":false,"value":0.4})", R"({"enabled":true,"value":2})"},
      {"the other group is ignored", R"({"g_vol":0.1,"u_level":5})", false,
       R"({"enabled":false,"value":0.4})", R"({"enabled":true,"value":5})"},
      {"unknown members are ignored", R"({"nope":3,"u_level":{"value":1,"extra":9}})", false,
       R"({"enabled":false,"value":0.4})", R"({"enabled":true,"value":1})"},
      {"a text value is skipped", R"({"u_level":"lots","g_vol":{"value":[1],"enabled":true}})",
       false, R"({"enabled":false,"value":0.4})", R"({"enabled":true,"value":2})"},
      {"a boolean is a value", R"({"g_vol":{"value":true}})", true,
       R"({"enabled":false,"value":true})", R"({"enabled":true,"value":2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores both records before each case, so no case depends on the one before it.
    setting_set_value("g_vol", 0.4);
    setting_set_enabled("g_vol", false);
    setting_set_to_default("u_level");
    setting_values_from_json(c.text, c.global);
    EXPECT_EQ(rec("g_vol"), c.g_vol);
    EXPECT_EQ(rec("u_level"), c.u_level);
  }
  // A text that is no JSON object reads as none.
  setting_set_value("g_vol", 0.4);
  // Covers broken text, a JSON list, a number and undefined. Each must leave the record as it was,
  // not reset it to the default.
  for (const Value& bad : {Value("{not json"), Value("[1,2]"), Value(3), Value()}) {
    setting_values_from_json(bad, true);
    EXPECT_EQ(rec("g_vol"), R"({"enabled":false,"value":0.4})");
  }
}

TEST_F(SettingsJsonTest, WrittenTextReadsBackToTheSameRecords) {
  setting_set_value("g_vol", 0.35);
  setting_set_enabled("g_vol", false);
  setting_set_value("u_level", 5);
  setting_set_value("u_dev", 0);
  // Both texts are taken before the defaults go back in; afterwards there would be nothing left to
  // write.
  const std::string user = setting_values_to_json(false);
  const std::string global = setting_values_to_json(true);
  // With the defaults in between, the values checked below can only have come from the two texts.
  for (const char* id : {"g_vol", "u_level", "u_dev"}) setting_set_to_default(id);
  setting_values_from_json(user, false);
  setting_values_from_json(global, true);
  EXPECT_EQ(rec("g_vol"), R"({"enabled":false,"value":0.35})");
  EXPECT_EQ(rec("u_level"), R"({"enabled":true,"value":5})");
  EXPECT_EQ(rec("u_dev"), R"({"enabled":true,"value":0})");
}

TEST_F(SettingsJsonTest, TheResetsFollowTheirFlags) {
  struct Case {
    Value toast, user, global;
    bool g_reset, u_reset;
    bool toast_shown;
  };
  // Left undefined, the group flags count as true and the notice as false. With both groups false
  // the per-user one is reset all the same: u_level goes from 4 back to 2 while g_vol keeps 0.1.
  const Case cases[] = {
      {undefined, undefined, undefined, true, true, false},
      {true, true, true, true, true, true},
      {false, false, true, true, false, false},
      {false, true, false, false, true, false},
      {false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    // Removes the notice of the previous case, so the count below belongs to this one.
    instance_destroy(o_ql_infostream_object());
    setting_set_value("g_vol", 0.1);
    setting_set_value("u_level", 4);
    settings_reset_all(c.toast, c.user, c.global);
    EXPECT_EQ(setting_get_value("g_vol") == Value(0.8), c.g_reset);
    EXPECT_EQ(setting_get_value("u_level") == Value(2), c.u_reset);
    // Fatal on purpose: with no instance the lambda below would not run, and its checks would pass
    // unseen.
    ASSERT_EQ(instance_number(o_ql_infostream_object()), c.toast_shown ? 1 : 0);
    if (c.toast_shown) {
      with<o_ql_infostream>(o_ql_infostream_object(), [](o_ql_infostream& toast) {
        EXPECT_EQ(toast.text, Value("Your settings have been reset."));
        EXPECT_EQ(toast.text_color, Value(16777215));
      });
    }
  }
  setting_set_value("g_vol", 0.1);
  setting_set_value("g_zero", 1);
  setting_set_value("u_dev", 0);
  // Works by the developer mark across both groups: g_zero returns to 0 and u_dev to 1, while the
  // unmarked g_vol keeps its 0.1.
  settings_reset_developer();
  EXPECT_EQ(setting_get_value("g_vol"), Value(0.1));
  EXPECT_EQ(setting_get_value("g_zero"), Value(0));
  EXPECT_EQ(setting_get_value("u_dev"), Value(1));
}

}  // namespace
