#include "src/battle/arena_modifiers.h"

#include <string>

#include "engine/core/method.h"
#include "engine/world/room.h"
#include "src/core/instances/asset_lookup.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_fill.h"

namespace skirmada {

using namespace engine;

const StructType& ArenaModifier::type_info() {
  static const StructType t(
      "ArenaModifier", nullptr,
      {ENGINE_FIELD(ArenaModifier, id), ENGINE_FIELD(ArenaModifier, icon),
       ENGINE_FIELD(ArenaModifier, name), ENGINE_FIELD(ArenaModifier, description),
       ENGINE_FIELD(ArenaModifier, glossary), ENGINE_FIELD(ArenaModifier, effects)},
      struct_factory<ArenaModifier>);
  return t;
}

ArenaModifier::ArenaModifier() : Struct(type_info()) {
  glossary = array_create(0);
  effects = struct_create();
}

ArenaModifier::ArenaModifier(const Value& modifier_id, const Value& icon_sprite,
                             const Value& english_name, const Value& english_description,
                             const Value& definition)
    : Struct(type_info()) {
  id = modifier_id;
  icon = icon_sprite;
  const std::string key = engine::string(id);
  if (const Value own = sprite_get_id_by_name("sp_" + key); !(own == Value(-1))) icon = own;
  const std::string name_key = "arenamod_name_" + key;
  const std::string desc_key = "arenamod_desc_" + key;
  const std::string en_name = english_name.is_string() ? english_name.str() : "";
  const std::string en_desc = english_description.is_string() ? english_description.str() : "";
  loctext_set_sort_key("arenamods");
  loctext_setup(name_key, en_name, undefined,
                "The name of the arena modifier with the description: " + en_desc);
  loctext_setup(desc_key, en_desc, undefined,
                "The description for the arena modifier with name: " + en_name);
  name = name_key;
  description = desc_key;
  const Value g = definition.is_struct_value() ? definition["glossary"] : Value();
  glossary = g.is_undefined() ? array_create(0) : g;
  const Value e = definition.is_struct_value() ? definition["effects"] : Value();
  effects = e.is_struct_value() ? e : struct_create();
  for (const auto& member : struct_get_names_list(effects)) {
    const Value f = struct_get(effects, member);
    if (f.is_method()) struct_set(effects, member, method(effects, f));
  }
  struct_set(ARENA_MODIFIERS, key, Value(this));
  array_push(ARENA_MODIFIER_IDS, id);
}

void init_arena_modifiers() {}

Value arenamod_get(const Value& id) {
  if (!id.is_string()) return undefined;
  return struct_get(ARENA_MODIFIERS, id.str());
}

Value arenamod_get_icon(const Value& id) {
  const Value m = arenamod_get(id);
  return m.is_struct_value() ? m["icon"] : Value();
}

std::string arenamod_get_name(const Value& id) {
  const Value m = arenamod_get(id);
  return m.is_struct_value() ? loctext(m["name"].str()) : std::string();
}

std::string arenamod_get_description(const Value& id) {
  const Value m = arenamod_get(id);
  if (!m.is_struct_value()) return std::string();
  const Value effects = m["effects"];
  const Value variables = effects.is_struct_value() ? effects["variables"] : Value();
  return skd_loctext_fill(m["description"].str(), variables, true);
}

Value arenamod_get_glossary_terms(const Value& id) {
  const Value m = arenamod_get(id);
  return m.is_struct_value() ? m["glossary"] : Value();
}

void arena_modifiers_clear() { ARENA_MODIFIERS_ACTIVE = array_create(0); }

bool arena_modifier_is_active(const Value& id) {
  return room() == room_battle() && array_contains(ARENA_MODIFIERS_ACTIVE, id);
}

void arenamod_trigger_effect_type(const Value& id, const Value& type, const Value& data) {
  const Value m = arenamod_get(id);
  if (!m.is_struct_value() || !type.is_string()) return;  // an unknown id is skipped
  const Value effects = m["effects"];
  if (!effects.is_struct_value()) return;
  const Value f = struct_get(effects, type.str());
  if (f.is_method()) f(data);
}

void arenamods_trigger_effect_type(const Value& type, const Value& data) {
  for (int i = 0; i < array_length(ARENA_MODIFIERS_ACTIVE); ++i) {
    arenamod_trigger_effect_type(ARENA_MODIFIERS_ACTIVE[i], type, data);
  }
}

void arenamods_push_stats() { arenamods_trigger_effect_type("on_stat_push"); }

}  // namespace skirmada
