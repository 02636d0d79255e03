/*
 * Packs the pieces of a relic definition into the options record that the RelicInfo constructor
 * reads, and creates the relic from it.
 */
#include "src/items/relics/relic_set_define.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/assets/stand_ins.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/relics/relic_info.h"

namespace skirmada {

using namespace engine;

// The fallback is looked up on every call, even when the named sprite exists.
Value relic_set_icon(const char* relic_id, const char* icon_sprite) {
  return sprite_fallback(Value(icon_sprite), asset_get_index(assets_relic_fallback_name(relic_id)));
}

Value relic_set_own_icon(const char* relic_id) {
  return asset_get_index(assets_relic_icon_name(relic_id));
}

void relic_set_define(const char* id, const char* name, const std::string& description,
                      const Value& icon, std::initializer_list<Value> glossary, RelicFields options,
                      const Value& variables, RelicFields hooks, bool no_glossary) {
  const Value opts = struct_create({{"icon", icon}});
  if (!no_glossary) struct_set(opts, "glossary", array_of(glossary));
  // Written after the icon and glossary, so an option with either name takes its place; effects is
  // set later still and wins over an option of that name.
  for (const auto& [key, value] : options) struct_set(opts, std::string(key), value);
  const Value effects = struct_create({{"variables", variables}});
  // Hooks share the record with the variables, so no hook may be named "variables".
  for (const auto& [hook, fn] : hooks) struct_set(effects, std::string(hook), fn);
  struct_set(opts, "effects", effects);
  // The result is not kept: the constructor itself enters the relic into the registries.
  struct_new<RelicInfo>(Value(id), Value(name), Value(description), opts);
}

Value relic_set_family_requirement(const char* tag) { return struct_create({{"dude_tags", tag}}); }

}  // namespace skirmada
