// The game-data export from the real start-up: the document's twelve sections against the
// registries they are built from, the records' members and fallbacks, and the file it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "src/battle/animal_type.h"
#include "src/battle/traits.h"
#include "src/combat/stats.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/tools/game_data_export.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

namespace {

// Checks the exported game data against the live registries it is built from. The first test runs
// the whole export, reads the written file back as text and compares each section's ids, order
// included, with its registry. The second calls the builders of single records directly and checks
// their members and their fallbacks for absent data. Most expected values are read from the
// registries, so new content usually needs no change here, while a new section or family member
// does. The tests share global state, the current language and the stat templates, and put back
// what they change.
std::string read_all(const char* name) {
  const double f = file_text_open_read(name);
  if (f < 0) return "";
  std::string text;
  while (!file_text_eof(f)) {
    // Reading a line drops its line break, so it is added again; the count of line breaks in the
    // first test depends on this.
    text += file_text_readln(f);
    text += "\n";
  }
  file_text_close(f);
  return text;
}

// Keeps the section's order, so one comparison with a registry's id list catches missing, repeated
// and misplaced records alike.
std::vector<std::string> ids_of(const Value& section) {
  std::vector<std::string> out;
  for (size_t i = 0; i < array_length(section); ++i) {
    out.push_back(string(section.at(static_cast<int64_t>(i))["id"]));
  }
  return out;
}

std::vector<std::string> strings_of(const Value& list) {
  std::vector<std::string> out;
  // Anything but an array gives an empty list, which then fails against a section that has
  // records.
  for (size_t i = 0; list.is_array() && i < array_length(list); ++i) {
    out.push_back(string(list.at(static_cast<int64_t>(i))));
  }
  return out;
}

class GameDataExportStartUp : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_)); }
  void TearDown() override {
    // The first test switches the language to 1. Resetting it here also covers a test that an
    // assertion ended early.
    LOCTEXT->current_language = 0;
    t::started_screen_close();
  }
  OffscreenPlatform platform_;
};

TEST_F(GameDataExportStartUp, TheFileHoldsEverySectionInItsRegistrysOrderAndIsReplacedWhole) {
  // An older file is removed first, so the text read below can only come from this export.
  file_delete(GAME_DATA_EXPORT_FILENAME);
  game_data_export();
  const std::string first = read_all(GAME_DATA_EXPORT_FILENAME);
  ASSERT_FALSE(first.empty());
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 100);  // indented, one member a line
  const Value doc = json_parse(first);
  ASSERT_TRUE(doc.is_struct_value());
  // The twelve members are the version, the eight lists compared in the loop below, traits, rediv
  // and strings. Adding a section means changing this number.
  EXPECT_EQ(struct_names_count(doc), 12);
  EXPECT_EQ(doc["version"], BUILD_VERSION);
  struct Section {
    const char* name;
    Value ids;
  };
  for (const Section& s :
       {Section{"zuvov", DUDE_TYPE_IDS}, Section{"stats", STAT_IDS},
        Section{"families", DUDE_TAG_IDS}, Section{"relics", RELIC_IDS},
        Section{"trinkets", TRINKET_IDS}, Section{"enemies", ANIMAL_TYPE_IDS},
        Section{"consumables", CONSUMABLE_IDS}, Section{"food", FOOD_TYPE_IDS}}) {
    ASSERT_TRUE(doc[s.name].is_array()) << s.name;
    // Two empty lists would compare equal, so each section must also hold something.
    EXPECT_GT(array_length(doc[s.name]), 0u) << s.name;
    EXPECT_EQ(ids_of(doc[s.name]), strings_of(s.ids)) << s.name;
  }
  // The trait and glossary sections by ascending id, every registry entry once.
  for (const auto& [name, registry] :
       {std::pair<const char*, Value>{"traits", TRAITS}, {"rediv", GLOSSARY_TERMS}}) {
    std::vector<std::string> want = strings_of(struct_get_names(registry));
    // A registry struct gives its names in its own order, while the export lists these two
    // sections by id, so the expected names are sorted before comparing.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(ids_of(doc[name]), want) << name;
    EXPECT_FALSE(want.empty()) << name;
  }
  // Every registered key, in registration order, with its English text.
  EXPECT_EQ(ids_of(doc["strings"]), strings_of(LOCTEXT->keys));
  for (size_t i = 0; i < array_length(doc["strings"]); ++i) {
    const Value s = doc["strings"].at(static_cast<int64_t>(i));
    ASSERT_EQ(s["language"], Value("en-US"));
    ASSERT_EQ(s["kind"], Value("string_lookup"));
    // The text is compared with the entry registered under the same key, so a text attached to the
    // wrong id is caught as well.
    ASSERT_EQ(s["text"], struct_get(LOCTEXT->info, s["id"].str())["text"]) << string(s["id"]);
  }
  // A second export in another language replaces the file with the same English document.
  LOCTEXT->current_language = 1;
  game_data_export();
  // Comparing the whole text shows both that the current language does not reach the export and
  // that the second write was not appended to the first.
  EXPECT_EQ(read_all(GAME_DATA_EXPORT_FILENAME), first);
}

TEST_F(GameDataExportStartUp, RecordsCarryKeysAssetNamesAndTheFirstSynergyOnly) {
  // A dude type with a synergy, and one without, when the game has one.
  Value with, without;
  for (size_t i = 0; i < array_length(DUDE_TYPE_IDS); ++i) {
    const Value id = DUDE_TYPE_IDS.at(static_cast<int64_t>(i));
    const Value syn = dude_type_get(id)["synergies"];
    const bool has = syn.is_array() && array_length(syn) > 0;
    // Keeps the first type of each sort. The one without a synergy may not exist, and its checks
    // further down are then skipped.
    if (has && with.is_undefined()) with = id;
    if (!has && without.is_undefined()) without = id;
  }
  ASSERT_FALSE(with.is_undefined());
  const Value type = dude_type_get(with);
  const Value synergy = type["synergies"].at(0);
  const Value d = DudeExportInfo(with);
  EXPECT_EQ(d["kind"], Value("dude"));
  EXPECT_EQ(d["name"], type["name"]);
  // The record carries the description as the synergy stores it, taken from index 0; later
  // synergies are not exported here.
  EXPECT_EQ(d["ability_description"], synergy["description"]);
  EXPECT_TRUE(d["variables"].is_struct_value());
  EXPECT_TRUE(d["links"].is_array());
  EXPECT_TRUE(d["sprite"].is_string());
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // icon name begins with sp_.
  EXPECT_EQ(string(d["icon"]).rfind("sp_", 0), 0u) << string(d["icon"]);
  EXPECT_EQ(d["family"], type["tags"].at(0));
  // The stats are a copy: a later change of the template does not reach the record.
  const Value stats = stat_template_get(with)["stats"];
  const Value before = stats["hpmax"];
  EXPECT_EQ(d["stats"]["hpmax"], before);
  // This writes to the live template that the rest of the game reads, so the old value has to be
  // put back afterwards. If the record shared the struct, its hpmax would show the extra 1000.
  stats.set("hpmax", real(before) + 1000);
  EXPECT_EQ(d["stats"]["hpmax"], before);
  stats.set("hpmax", before);
  if (!without.is_undefined()) {
    const Value n = DudeExportInfo(without);
    EXPECT_EQ(n["ability_name"], Value(""));
    EXPECT_EQ(n["ability_description"], Value(""));
    // Without a synergy the variables are an empty text, not an empty struct, while the links stay
    // an array. A reader of the export has to accept both forms.
    EXPECT_EQ(n["variables"], Value(""));
    EXPECT_EQ(array_length(n["links"]), 0u);
  }
  // Families have no kind.
  const Value f = FamilyExportInfo(DUDE_TAG_IDS.at(0));
  EXPECT_FALSE(struct_exists(f, "kind"));
  EXPECT_EQ(struct_names_count(f), 4);
  // A relic's first group.
  const Value relic = relic_get(RELIC_IDS.at(0));
  const Value r = RelicExportInfo(RELIC_IDS.at(0));
  EXPECT_EQ(r["relic_group"], relic["groups"].at(0));
  EXPECT_EQ(r["description"], relic["description"]);
  EXPECT_TRUE(r["variables"].is_struct_value());
  // The stat record keeps its icon member, null without one.
  for (size_t i = 0; i < array_length(STAT_IDS); ++i) {
    const Value s = StatExportInfo(STAT_IDS.at(static_cast<int64_t>(i)));
    // The member must be there even when the stat has no icon, so its presence is checked apart
    // from its value.
    ASSERT_TRUE(struct_exists(s, "icon"));
    EXPECT_TRUE(s["icon"].is_undefined() || s["icon"].is_string());
  }
  // Consumables whose description is computed get their fixed key, others their own key.
  for (size_t i = 0; i < array_length(CONSUMABLE_IDS); ++i) {
    const Value id = CONSUMABLE_IDS.at(static_cast<int64_t>(i));
    const Value c = ConsumableExportInfo(id);
    const Value given = consumable_get(id)["description"];
    // There are three outcomes. A description stored as text is exported as it is; a computed one
    // gets a fixed key for two known ids, for example consumable_meteor_description; any other
    // computed one is exported as an empty text.
    if (given.is_string()) {
      EXPECT_EQ(c["description"], given) << string(id);
    } else if (id == Value("lightning_potion") || id == Value("meteor")) {
      EXPECT_EQ(c["description"], Value("consumable_" + string(id) + "_description"));
    } else {
      EXPECT_EQ(c["description"], Value("")) << string(id);
    }
  }
  // Food names its main stat; traits and terms always carry variables and links.
  const Value food = FoodExportInfo(FOOD_TYPE_IDS.at(0));
  EXPECT_EQ(food["main_stat"], food_type_get(FOOD_TYPE_IDS.at(0))["main_stat"]);
  const Value names = struct_get_names(TRAITS);
  for (size_t i = 0; i < array_length(names); ++i) {
    const Value tr = TraitExportInfo(names.at(static_cast<int64_t>(i)));
    ASSERT_TRUE(tr["variables"].is_struct_value());
    ASSERT_TRUE(tr["links"].is_array());
  }
  const Value terms = struct_get_names(GLOSSARY_TERMS);
  for (size_t i = 0; i < array_length(terms); ++i) {
    const Value id = terms.at(static_cast<int64_t>(i));
    const Value g = RedivExportInfo(id);
    ASSERT_EQ(g["kind"], Value("rediv_term"));
    ASSERT_TRUE(struct_exists(g, "icon"));
    if (glossary_term_get(id)["dude_type"].is_undefined()) {
      // A term not tied to a dude type still has a variables struct, just an empty one, unlike the
      // empty text of a dude without a synergy.
      ASSERT_EQ(struct_names_count(g["variables"]), 0) << string(id);
    }
  }
}

}  // namespace
