/*
 * Answers from the THING_TYPES memo first and otherwise walks the content registries in a fixed
 * order, storing the first hit, so a repeated question about a known id costs a single struct
 * read.
 */
#include "src/text/thing_kinds.h"

#include <string>

#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/combat/stats.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

Value thing_id_get_type(const Value& id) {
  if (!id.is_string()) return undefined;
  const std::string key = engine::string(id);
  Value kind = struct_get(THING_TYPES, key);
  if (!kind.is_undefined()) return kind;
  // The rows refer to the registries rather than copying them, so each scan sees their contents at
  // the time of the call.
  const struct {
    const Value& registry;
    const char* kind;
  } order[] = {{FOOD_TYPES, "food"},          {RELICS, "relic"},
               {DUDE_TYPES, "dude"},          {TRINKETS, "trinket"},
               {CONSUMABLES, "consumable"},   {STATS, "combatstat"},
               {ARENA_MODIFIERS, "arenamod"}, {TRAITS, "trait"}};
  for (const auto& row : order) {
    if (struct_exists(row.registry, key)) {
      kind = row.kind;
      struct_set(THING_TYPES, key, kind);
      break;
    }
  }
  // Without a match, kind still holds the undefined left by the failed memo lookup.
  return kind;
}

}  // namespace skirmada
