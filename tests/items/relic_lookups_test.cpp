// What screens read of a relic after the real start-up: its name, icon, first group, glossary
// terms and description with and without colour markup, and the developer report's list of
// icon sprites no relic uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/core/instances/asset_lookup.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/relics/relic_info.h"
#include "src/startup/dev_config.h"
#include "tests/core/log/debug_capture.h"
#include "tests/items/consumables_fixture.h"

namespace skirmada::testing {
namespace {

using engine::struct_create;
using engine::Value;

class RelicLookups : public ::testing::Test {
 protected:
  void SetUp() override { consumables_launch(); }
  void TearDown() override { engine::engine_reset(); }
};

TEST_F(RelicLookups, DescriptionsKeepTheirMarkupUnlessPlainIsAsked) {
  // Caboose names a dude type, the roster and a stat, and shows its 0.3 as a percentage.
  const std::string marked = relic_get_description("caboose");
  const std::string plain = relic_get_description("caboose", true);
  EXPECT_NE(marked.find("[c:"), std::string::npos);
  EXPECT_NE(marked.find("[/c]"), std::string::npos);
  EXPECT_EQ(plain.find('['), std::string::npos) << plain;
  EXPECT_EQ(plain.rfind("The Dude Type at the end of your Roster gains 30%", 0), 0u) << plain;
  // Taking the tags out of the marked text by hand gives the same visible text.
  std::string stripped = marked;
  for (size_t at = stripped.find('['); at != std::string::npos; at = stripped.find('[')) {
    stripped.erase(at, stripped.find(']', at) - at + 1);
  }
  EXPECT_EQ(stripped, plain);
  // A changed variable shows at once: nothing is cached.
  const Value vars = relic_get_variables("caboose");
  vars.set("hp_bonus", 0.45);
  EXPECT_NE(relic_get_description("caboose", true).find("45%"), std::string::npos);
  vars.set("hp_bonus", 0.3);
  // A description without placeholders comes back as it stands.
  engine::struct_new<RelicInfo>(Value("t_bare"), Value("Bare"), Value("Does nothing at all."),
                                struct_create());
  EXPECT_EQ(relic_get_description("t_bare"), "Does nothing at all.");
  EXPECT_EQ(relic_get_description("t_bare", true), "Does nothing at all.");
  EXPECT_EQ(relic_get_description("t_never"), "");
}

TEST_F(RelicLookups, NameIconGroupAndGlossary) {
  EXPECT_EQ(relic_get_name("healthcare"), "Universal Healthcare");
  EXPECT_EQ(relic_get_name("keep_calm_poster"), "Brass Knuckles");
  EXPECT_EQ(relic_get_icon("caboose"), relic_get("caboose")["icon"]);
  EXPECT_EQ(relic_get_group("caboose"), Value("universal"));
  const Value terms = relic_get_glossary_terms("bonfire");
  ASSERT_EQ(engine::array_length(terms), 3);
  EXPECT_EQ(terms.at(0), Value("gt_family"));
  EXPECT_EQ(terms.at(2), Value("hpmax"));
  // A relic filed under no group has no first group.
  engine::struct_new<RelicInfo>(Value("t_loose"), Value("Loose"), Value("x"), struct_create());
  EXPECT_TRUE(relic_get_group("t_loose").is_undefined());
}

TEST_F(RelicLookups, TheIconReportListsIconSpritesNoRelicUses) {
  // The shipped configuration never prints the report.
  EXPECT_FALSE(dev_config());
  const Value saved = ASSET_LOOKUP;
  const char* names[] = {"sp_act_icon_field",       "sp_lock_icon",
                         "sp_ui_promoter_portrait", "sp_icon_dude_placeholder",
                         "sp_icon_anim_teddy",      "sp_famicon_action",
                         "sp_relic_caboose"};
  const Value sprites = struct_create();
  for (const char* name : names) {
    engine::struct_set(sprites, name, engine::asset_get_index(name));
  }
  // An "sp_ui_" sprite named with "icon" is never listed either.
  engine::struct_set(sprites, "sp_ui_icon_frame", engine::asset_get_index("sp_lock_icon"));
  ASSET_LOOKUP = struct_create({{"sprites", sprites}});
  engine::struct_new<RelicInfo>(Value("t_locked"), Value("Locked"), Value("x"),
                                struct_create({{"icon", engine::asset_get_index("sp_lock_icon")}}));
  const Value unused = relics_unused_icon_names();
  // The report lists them under its heading in a developer build, and says nothing otherwise.
  std::vector<std::string> shipped, developer;
  for (bool on : {false, true}) {
    DebugCapture capture;
    dev_config_stand_in(on);
    relics_echo_unused_icons();
    dev_config_stand_in(std::nullopt);
    for (const std::string& line : capture.lines) {
      (on ? developer : shipped).push_back(echo_message(line));
    }
  }
  ASSET_LOOKUP = saved;
  std::vector<std::string> got;
  for (const Value& n : engine::array_items(unused)) got.push_back(engine::string(n));
  // "icon" inside the name counts ("famicon" too); the relic's own sprite has none.
  EXPECT_EQ(got, (std::vector<std::string>{"sp_act_icon_field", "sp_famicon_action"}));
  EXPECT_TRUE(shipped.empty());
  const std::string run(19, '=');
  EXPECT_EQ(developer,
            (std::vector<std::string>{run + "  Unused relic icon sprites:  " + run + " ",
                                      "   sp_act_icon_field ", "   sp_famicon_action "}));
}

}  // namespace
}  // namespace skirmada::testing
