/*
 * Builds a JSON-ready tree of the game's definitions and saves it. Each section of the document
 * comes from one maker function, which looks an id up in its registry and copies selected fields
 * into a new struct. The small helpers at the top let a maker read through absent records and
 * fields without stopping, so a gap in a definition becomes an undefined or empty field.
 * GameDataExport runs the makers over the id lists and registries, and game_data_export writes the
 * result.
 */
#include "src/tools/game_data_export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/io/file.h"
#include "src/battle/animal_type.h"
#include "src/battle/traits.h"
#include "src/combat/stats.h"
#include "src/files/json_files.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Answers undefined when the record is not a struct, which lets calls nest: with no effects on a
// definition, the inner call's undefined simply passes through the outer one.
Value member(const Value& record, const char* key) {
  return record.is_struct_value() ? record[key] : Value();
}

// Undefined and the null pointer both count as missing, so or_else and asset_name treat the two
// alike.
bool absent(const Value& v) { return v.is_undefined() || v.same(pointer_null); }

Value or_else(const Value& v, const Value& fallback) { return absent(v) ? fallback : v; }

// A sprite as the name its asset is known by; undefined (null in the document) without one.
Value asset_name(const Value& sprite) {
  if (absent(sprite)) return Value();
  // A string is taken to be the name already; anything else is resolved through sprite_get_name.
  if (sprite.is_string()) return sprite;
  return sprite_get_name(sprite);
}

// A definition without effects, or effects without variables, gives an empty struct, so the field
// is still an object in the document.
Value effects_variables(const Value& definition) {
  return or_else(member(member(definition, "effects"), "variables"), struct_create());
}

// A missing, non-array or empty synergies list gives undefined. The length test must come before
// at(0), which needs an element to read.
Value first_synergy(const Value& dude_type) {
  const Value synergies = member(dude_type, "synergies");
  if (!synergies.is_array() || array_length(synergies) == 0) return Value();
  return synergies.at(0);
}

// Sorts by plain string comparison, so "item10" comes before "item2" and capitals before small
// letters. A registry that is not a struct gives no names, and its section ends up as an empty
// list.
std::vector<std::string> sorted_names(const Value& registry) {
  std::vector<std::string> out;
  if (!registry.is_struct_value()) return out;
  const Value names = struct_get_names(registry);
  for (size_t i = 0; i < array_length(names); ++i) {
    out.push_back(engine::string(names.at(static_cast<int64_t>(i))));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Keeps the order of ids and makes one record per entry, duplicates included. The section is set
// even when ids is not an array: the loop condition fails at once and an empty list is stored.
void append_each(const Value& document, const char* section, const Value& ids,
                 Value (*make)(const Value&)) {
  const Value list = array_create(0);
  for (size_t i = 0; ids.is_array() && i < array_length(ids); ++i) {
    array_push(list, make(ids.at(static_cast<int64_t>(i))));
  }
  document.set(section, list);
}

}  // namespace

Value DudeExportInfo(const Value& dude_type_id) {
  const Value r = struct_create({{"id", dude_type_id}, {"kind", "dude"}});
  const Value type = dude_type_get(dude_type_id);
  r.set("sprite", asset_name(member(type, "sprite")));
  r.set("icon", asset_name(member(type, "icon")));
  r.set("name", member(type, "name"));
  const Value synergy = first_synergy(type);
  const bool has_synergy = !synergy.is_undefined();
  // Index 0 asks for the same synergy that first_synergy picked, so name, description, variables
  // and links all describe one ability.
  r.set("ability_name", has_synergy ? Value(dude_synergy_get_name_tag(dude_type_id, 0)) : "");
  r.set("ability_description", has_synergy ? member(synergy, "description") : "");
  // Three shapes are possible here: the synergy's own variables, an empty struct when the synergy
  // has none, and an empty string when there is no synergy at all. A reader of the document has to
  // accept all of them.
  r.set("variables",
        has_synergy ? or_else(member(synergy, "variables"), struct_create()) : Value(""));
  r.set("links",
        has_synergy ? or_else(member(synergy, "glossary"), array_create(0)) : array_create(0));
  // Cloned so that the record holds its own stats and a change to the document cannot reach the
  // template.
  r.set("stats", variable_clone(member(stat_template_get(dude_type_id), "stats")));
  const Value tags = member(type, "tags");
  // Only the first tag is exported; a type without tags gets an empty string.
  r.set("family", tags.is_array() && array_length(tags) > 0 ? tags.at(0) : Value(""));
  return r;
}

Value StatExportInfo(const Value& stat_id) {
  const Value r = struct_create({{"id", stat_id}, {"kind", "stat"}});
  const Value stat = stat_get(stat_id);
  r.set("name", member(stat, "name"));
  r.set("description", member(stat, "description"));
  // Passed on as found: a stat without a glossary gets no empty array here, unlike the dude and
  // trait records.
  r.set("links", member(stat, "glossary"));
  r.set("icon", asset_name(member(stat, "icon")));
  return r;
}

Value FamilyExportInfo(const Value& family_id) {
  // The one record made without a kind; the section it sits in is what identifies it.
  const Value r = struct_create({{"id", family_id}});
  const Value family = dude_tag_get(family_id);
  r.set("icon", asset_name(member(family, "icon")));
  r.set("name", member(family, "name"));
  r.set("description", member(family, "description"));
  return r;
}

Value RelicExportInfo(const Value& relic_id) {
  const Value r = struct_create({{"id", relic_id}, {"kind", "relic"}});
  const Value relic = relic_get(relic_id);
  r.set("name", member(relic, "name"));
  r.set("description", member(relic, "description"));
  r.set("icon", asset_name(member(relic, "icon")));
  r.set("links", member(relic, "glossary"));
  r.set("variables", effects_variables(relic));
  const Value groups = member(relic, "groups");
  // The first group only, and undefined without one, where the dude record's family uses an empty
  // string.
  r.set("relic_group", groups.is_array() && array_length(groups) > 0 ? groups.at(0) : Value());
  return r;
}

Value TrinketExportInfo(const Value& trinket_id) {
  const Value r = struct_create({{"id", trinket_id}, {"kind", "trinket"}});
  const Value trinket = trinket_get_info(trinket_id);
  r.set("name", member(trinket, "name"));
  r.set("description", member(trinket, "description"));
  r.set("icon", asset_name(member(trinket, "icon")));
  r.set("variables", effects_variables(trinket));
  r.set("links", member(trinket, "glossary"));
  return r;
}

Value EnemyExportInfo(const Value& enemy_type_id) {
  const Value r = struct_create({{"id", enemy_type_id}, {"kind", "enemy"}});
  const Value type = animal_type_get(enemy_type_id);
  r.set("sprite", asset_name(member(type, "sprite")));
  r.set("icon", asset_name(member(type, "icon")));
  r.set("name", member(type, "name"));
  // Put in without variable_clone, so treat the finished document as read-only.
  r.set("traits", member(type, "traits"));
  return r;
}

Value ConsumableExportInfo(const Value& consumable_id) {
  const Value r = struct_create({{"id", consumable_id}, {"kind", "consumable"}});
  const Value consumable = consumable_get(consumable_id);
  r.set("name", member(consumable, "name"));
  r.set("icon", asset_name(member(consumable, "icon")));
  r.set("links", member(consumable, "glossary"));
  r.set("variables", member(consumable, "variables"));
  // A string in the definition wins. Failing that, two ids have a fixed text key, so "meteor"
  // without a string gives "consumable_meteor_description"; any other id is left with the empty
  // string.
  Value description = "";
  const Value given = member(consumable, "description");
  if (given.is_string()) {
    description = given;
  } else if (consumable_id == Value("lightning_potion")) {
    description = "consumable_lightning_potion_description";
  } else if (consumable_id == Value("meteor")) {
    description = "consumable_meteor_description";
  }
  r.set("description", description);
  return r;
}

Value FoodExportInfo(const Value& food_type_id) {
  const Value r = struct_create({{"id", food_type_id}, {"kind", "food"}});
  const Value food = food_type_get(food_type_id);
  r.set("name", member(food, "name"));
  r.set("icon", asset_name(member(food, "icon")));
  r.set("main_stat", member(food, "main_stat"));
  return r;
}

Value TraitExportInfo(const Value& trait_id) {
  const Value r = struct_create({{"id", trait_id}, {"kind", "enemy_trait"}});
  const Value trait = trait_get(trait_id);
  r.set("name", member(trait, "name"));
  r.set("icon", asset_name(member(trait, "icon")));
  r.set("description", member(trait, "description"));
  r.set("variables", effects_variables(trait));
  r.set("links", or_else(member(trait, "glossary"), array_create(0)));
  return r;
}

Value RedivExportInfo(const Value& term_id) {
  const Value r = struct_create({{"id", term_id}, {"kind", "rediv_term"}});
  const Value term = glossary_term_get(term_id);
  r.set("icon", asset_name(member(term, "icon")));
  r.set("name", member(term, "name"));
  r.set("description", member(term, "description"));
  r.set("links", member(term, "glossary"));
  // A term with no dude_type keeps the empty struct. A term with one takes the variables of that
  // type's first synergy, and those are undefined if the type has no synergies, since member
  // passes the undefined synergy through.
  Value variables = struct_create();
  const Value dude_type = member(term, "dude_type");
  if (!dude_type.is_undefined())
    variables = member(first_synergy(dude_type_get(dude_type)), "variables");
  r.set("variables", variables);
  return r;
}

Value StringExportInfo(const Value& key) {
  const Value r = struct_create({{"id", key}, {"kind", "string_lookup"}});
  const Value info = LOCTEXT->info;
  // The type tests come first because key.str() and the lookup are only reached when they hold. An
  // unknown key leaves entry undefined, and its text is then undefined too.
  const Value entry = info.is_struct_value() && key.is_string() && struct_exists(info, key.str())
                          ? struct_get(info, key.str())
                          : Value();
  r.set("text", member(entry, "text"));
  r.set("language", loctext_language_get_region_code(0));
  return r;
}

Value GameDataExport() {
  // The id lists, registries and LOCTEXT are read at the moment of the call, so start-up must have
  // filled them before this runs.
  const Value document = struct_create({{"version", BUILD_VERSION}});
  append_each(document, "zuvov", DUDE_TYPE_IDS, &DudeExportInfo);
  append_each(document, "stats", STAT_IDS, &StatExportInfo);
  append_each(document, "families", DUDE_TAG_IDS, &FamilyExportInfo);
  append_each(document, "relics", RELIC_IDS, &RelicExportInfo);
  append_each(document, "trinkets", TRINKET_IDS, &TrinketExportInfo);
  append_each(document, "enemies", ANIMAL_TYPE_IDS, &EnemyExportInfo);
  append_each(document, "consumables", CONSUMABLE_IDS, &ConsumableExportInfo);
  append_each(document, "food", FOOD_TYPE_IDS, &FoodExportInfo);
  // For registries that are structs keyed by id, not id arrays. Sorting the names keeps two
  // exports of the same content in the same order, which makes them comparable line by line.
  const auto sorted_section = [&](const char* section, const Value& registry,
                                  Value (*make)(const Value&)) {
    const Value list = array_create(0);
    for (const std::string& id : sorted_names(registry)) array_push(list, make(Value(id)));
    document.set(section, list);
  };
  sorted_section("traits", TRAITS, &TraitExportInfo);
  sorted_section("rediv", GLOSSARY_TERMS, &RedivExportInfo);
  append_each(document, "strings", LOCTEXT->keys, &StringExportInfo);
  return document;
}

void game_data_export() {
  // The target file lies inside this directory, so it has to exist before the save.
  if (!directory_exists("GameDataExport")) directory_create("GameDataExport");
  // The whole document is built before json_save is entered, so an error raised by a maker leaves
  // an earlier export untouched.
  json_save(GameDataExport(), GAME_DATA_EXPORT_FILENAME, true);
}

}  // namespace skirmada
