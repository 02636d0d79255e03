/*
 * Builds one struct that maps text keys to sprite asset names and saves it as JSON. Four id lists
 * are walked in turn; for each id the definition is fetched, and name_keys adds its two text keys
 * to the shared struct. The struct is written out only after the last list.
 */
#include "src/text/skd_loctext_sprite_names.h"

#include <cstdint>
#include <initializer_list>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "src/battle/animal_type.h"
#include "src/files/json_files.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

void name_keys(const Value& map, const Value& thing, std::initializer_list<const char*> fields,
               const Value& sprite) {
  // Read once before the loop, so both keys of a thing get the same asset name.
  const Value name = Value(sprite_get_name(sprite));
  for (const char* field : fields) struct_set(map, string(thing[field]), name);
}

}  // namespace

void skd_loctext_sprite_names_export() {
  const Value map = struct_create();
  // Held in locals: each id array stays alive while it is walked.
  const Value relics = RELIC_IDS, trinkets = TRINKET_IDS, dudes = DUDE_TYPE_IDS,
              animals = ANIMAL_TYPE_IDS;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(relics)); ++i) {
    const Value relic = relic_get(relics.at(i));
    name_keys(map, relic, {"name", "description"}, relic["icon"]);
  }
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(trinkets)); ++i) {
    const Value trinket = trinket_get_info(trinkets.at(i));
    name_keys(map, trinket, {"name", "description"}, trinket["icon"]);
  }
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(dudes)); ++i) {
    // The id is used twice, for the definition and for the icon, since the icon is not read from
    // the definition as it is for relics and trinkets.
    const Value id = dudes.at(i);
    name_keys(map, dude_type_get(id), {"name", "name_plural"}, dude_type_get_icon(id));
  }
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(animals)); ++i) {
    const Value id = animals.at(i);
    name_keys(map, animal_type_get(id), {"name", "name_plural"}, animal_type_get_icon(id));
  }
  json_save(map, "localization/sprite_names.json", true);
}

}  // namespace skirmada
