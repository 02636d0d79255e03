/*
 * Assembles trinket definitions and keeps the state their hooks need between events. A
 * definition's variables sit in the same effects record as its hooks, which is where a hook looks
 * them up when called. Distance progress is stored on the fighter instance, whereas last uses are
 * stored in those variables, keyed by dude.
 */
#include "src/items/trinkets/trinket_content.h"

#include "engine/core/array.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/assets/stand_ins.h"
#include "src/combat/world_units.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/trinkets/trinket_info.h"
#include "src/items/trinkets/trinkets.h"

namespace skirmada::trinket_content {

using namespace engine;

Value icon_of(const char* picture) {
  return sprite_fallback(Value(assets_trinket_icon_name(picture)),
                         asset_get_index(assets_trinket_fallback_name(picture)));
}

void define(const char* id, const char* name, const std::string& description, const Value& icon,
            std::initializer_list<Value> glossary, const Value& variables, Fields hooks,
            Fields extra_options) {
  const Value effects = struct_create(hooks);
  struct_set(effects, "variables", variables);
  const Value options =
      struct_create({{"icon", icon}, {"glossary", array_of(glossary)}, {"effects", effects}});
  // Extra options are written last, so one that reuses a key such as "icon" replaces the value set
  // above.
  for (const auto& [key, value] : extra_options) struct_set(options, key, value);
  struct_new<TrinketInfo>(Value(id), Value(name), Value(description), options);
}

Value scoreboard_source_of(const char* trinket_id) {
  return trinket_get_info(Value(trinket_id))["scoreboard_source"];
}

void distance_setup(const Value& fighter, const std::string& prefix, const Value& feet) {
  put(fighter, prefix + "_distance_traveled", 0);
  // The result is in the same unit as x and y: a feet value of 25 requires 2.5 times
  // PIXELS_PER_FOOT. A value of 0 makes distance_step give no rewards.
  put(fighter, prefix + "_distance_required", feet * PIXELS_PER_FOOT / Value(10));
  put(fighter, prefix + "_x_previous", get(fighter, "x"));
  put(fighter, prefix + "_y_previous", get(fighter, "y"));
}

Value last_use_in_battle(const Value& vars, const Value& dude) {
  const Value uses = vars["last_uses"];
  // Before the first use there may be no record at all, which reads as not used.
  return uses.is_struct_value() ? struct_get(uses, engine::string(dude)) : Value();
}

void remember_use_in_battle(const Value& vars, const Value& dude, const Value& now) {
  if (!vars["last_uses"].is_struct_value()) vars.set("last_uses", struct_create());
  struct_set(vars["last_uses"], engine::string(dude), now);
}

void forget_uses_in_battle(const Value& vars) { vars.set("last_uses", struct_create()); }

Value forget_uses_at_round_start() {
  return hook([](const Value& vars, const Value&) { forget_uses_in_battle(vars); });
}

}  // namespace skirmada::trinket_content
