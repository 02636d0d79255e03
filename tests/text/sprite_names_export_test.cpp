// The sprite-name export from the real start-up: each relic's and trinket's name and description
// key, and each dude type's and enemy type's name and plural key, to its icon's asset name; the
// enemy keys as the toddler style left them; empty registries give an empty object.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/platform_sdl.h"
#include "src/battle/animal_type.h"
#include "src/battle/enemies/toddler_style.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/settings/skd_settings.h"
#include "src/text/skd_loctext_sprite_names.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

// Runs the export against the live registries and reads the written JSON file back, so the tests
// compare what landed on disk with what the registries hold. The registries and the toddler style
// are globals, so whatever a test changes in them has to be put back before the next one.
class SpriteNamesExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(platform_));
  }
  // Runs even after a failed assertion. The style test ends on style 0, so 1 is restored here,
  // with the refresh that every change of style in these tests is paired with.
  void TearDown() override {
    TODDLER_STYLE = 1;
    toddler_style_refresh();
    skirmada::testing::started_screen_close();
  }
  static std::string exported_text() {
    skd_loctext_sprite_names_export();
    // SKIRMADA_HOME must be set by now: building a std::string from a null pointer is undefined.
    const std::string path =
        std::string(std::getenv("SKIRMADA_HOME")) + "/localization/sprite_names.json";
    std::stringstream text;
    // A file that cannot be opened adds no characters, so a missing export comes back as an empty
    // string rather than an error here.
    text << std::ifstream(path).rdbuf();
    return text.str();
  }
  static Value exported() { return json_parse(exported_text()); }
  static std::string icon_name(const Value& sprite) { return sprite_get_name(sprite); }
  OffscreenPlatform platform_;
};

TEST_F(SpriteNamesExport, NameKeysOfEveryKindLeadToTheirIcons) {
  const std::string text = exported_text();
  EXPECT_NE(text.find("\n"), std::string::npos) << "pretty-printed";
  const Value map = json_parse(text);
  ASSERT_TRUE(map.is_struct_value());
  const Value relic = relic_get(RELIC_IDS.at(3));
  const Value trinket = trinket_get_info(TRINKET_IDS.at(0));
  for (const char* field : {"name", "description"}) {
    // The relic's field holds a text key, not display text. That key indexes the map, and the
    // value found must be the asset name of the relic's icon sprite.
    EXPECT_EQ(map[string(relic[field])], Value(icon_name(relic["icon"]))) << field;
    EXPECT_EQ(map[string(trinket[field])], Value(icon_name(trinket["icon"]))) << field;
  }
  const Value dude_id = DUDE_TYPE_IDS.at(static_cast<int64_t>(array_length(DUDE_TYPE_IDS)) - 1);
  const Value dude = dude_type_get(dude_id);
  const Value animal_id = ANIMAL_TYPE_IDS.at(1);
  const Value animal = animal_type_get(animal_id);
  for (const char* field : {"name", "name_plural"}) {
    // Dudes and animals get their icon through a query by id, and both the singular and the plural
    // key must lead to that one icon.
    EXPECT_EQ(map[string(dude[field])], Value(icon_name(dude_type_get_icon(dude_id)))) << field;
    EXPECT_EQ(map[string(animal[field])], Value(icon_name(animal_type_get_icon(animal_id))))
        << field;
  }
  // Only the singular and plural keys: no count forms, no dude descriptions.
  const std::string dude_name = string(dude["name"]);
  EXPECT_FALSE(struct_exists(map, dude_name + "_few"));
  EXPECT_FALSE(struct_exists(map, dude_name + "_many"));
  // Only a string can be a key, so a dude without a text description skips this check.
  if (dude["description"].is_string()) {
    EXPECT_FALSE(struct_exists(map, string(dude["description"])));
  }
}

TEST_F(SpriteNamesExport, TheToddlerKeysFollowTheStyleAndEmptyRegistriesGiveAnEmptyObject) {
  struct Case {
    double style;
    const char *present, *absent;
  };
  for (const Case& c : {Case{1, "enemy_toddler_name", "enemy_teddybear_name"},
                        Case{0, "enemy_teddybear_name", "enemy_toddler_name"}}) {
    TODDLER_STYLE = c.style;
    toddler_style_refresh();
    const Value map = exported();
    EXPECT_TRUE(struct_exists(map, c.present)) << c.present;
    EXPECT_TRUE(struct_exists(map, std::string(c.present) + "_plural")) << c.present;
    EXPECT_FALSE(struct_exists(map, c.absent)) << c.absent;
  }
  const Value relics = RELIC_IDS, trinkets = TRINKET_IDS, dudes = DUDE_TYPE_IDS,
              animals = ANIMAL_TYPE_IDS;
  // One empty array is assigned to all four registries, whose values were saved just above.
  RELIC_IDS = TRINKET_IDS = DUDE_TYPE_IDS = ANIMAL_TYPE_IDS = array_create(0);
  const Value map = exported();
  // Restored before the assertions, because a failing ASSERT returns from the test at once and
  // would leave the registries empty.
  RELIC_IDS = relics;
  TRINKET_IDS = trinkets;
  DUDE_TYPE_IDS = dudes;
  ANIMAL_TYPE_IDS = animals;
  ASSERT_TRUE(map.is_struct_value());
  EXPECT_TRUE(struct_get_names_list(map).empty());
}

}  // namespace
