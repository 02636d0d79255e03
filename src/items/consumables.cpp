/*
 * Keeps the player's stock of consumables, looks up their definitions and holds the state of the
 * one being aimed. Stock and definitions are separate structs keyed by the same id:
 * CONSUMABLES_OWNED changes as things are gained and spent, while CONSUMABLES is only read here
 * apart from its reset. Gains and uses are announced as UI events after the stock has been
 * written, so a listener reads the new count.
 */
#include "src/items/consumables.h"

#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/core/geometry/vec2.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/screens/gameplay_frames.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_events.h"

namespace skirmada {

using namespace engine;

// Whatever was registered before this call is dropped, so it has to run ahead of the definitions;
// the struct and the id list are reset together to stay in step.
void init_consumables() {
  CONSUMABLES = struct_create();
  CONSUMABLE_IDS = array_create(0);
}

void init_food_types() {
  FOOD = struct_create();
  FOOD_IDS = array_create(0);
}

void food_stats_apply() {}

void consumable_acquire(const Value& consumable_id, const Value& count) {
  const std::string id = engine::string(consumable_id);
  const Value owned = struct_get(CONSUMABLES_OWNED, id);
  struct_set(CONSUMABLES_OWNED, id,
             (owned.is_undefined() ? Value(0) : owned) + (count.is_undefined() ? Value(1) : count));
  tl_event_emit(Value("consumable_acquired"));
}

bool consumable_consume(const Value& consumable_id) {
  const std::string id = engine::string(consumable_id);
  const Value owned = struct_get(CONSUMABLES_OWNED, id);
  // An id that was never gained is undefined, while one that was used up stays in the struct with
  // 0; both count as none owned.
  if (owned.is_undefined() || owned <= Value(0)) return false;
  if (engine::room() == room_battle()) {
    const Value info = consumable_get(consumable_id);
    // A missing definition or a missing uses_cooldown counts as using the cooldown; only a false
    // value skips it.
    const Value uses_cooldown = info.is_struct_value() ? info["uses_cooldown"] : Value(true);
    if (uses_cooldown.is_undefined() || static_cast<bool>(uses_cooldown)) {
      CONSUMABLE_COOLDOWN_TIMER = CONSUMABLE_COOLDOWN_DURATION;
    }
    // Comes after the cooldown is set, so a spared use still starts the cooldown; the stock is
    // left as it is and no consumable_used event goes out.
    if (relic_owned("mobius_strip") && id != "cons_pocket_dice" &&
        random_roll(relic_get_variables("mobius_strip")["non_consume_chance"])) {
      gameplay_frame_flash("mobius_strip");
      consumable_targeting_clear();
      return false;
    }
  }
  struct_set(CONSUMABLES_OWNED, id, owned - Value(1));
  tl_event_emit(Value("consumable_used"));
  return true;
}

void consumables_clear() { CONSUMABLES_OWNED = struct_create(); }

bool consumable_targeting_active() { return !CONSUMABLE_TARGETING_MODE.is_undefined(); }

void consumable_targeting_clear() { CONSUMABLE_TARGETING_MODE = engine::undefined; }

void consumable_targeting_set_pos(const Value& x, const Value& y) {
  CONSUMABLE_TARGETING_POS = Value(struct_new<Vec2>(x, y));
}

Value consumable_get(const Value& consumable_id) {
  if (!consumable_id.is_string()) return undefined;
  return struct_get(CONSUMABLES, consumable_id.str());
}

void consumable_targeting_draw_ground() {
  if (!consumable_targeting_active()) return;
  const Value info = consumable_get(CONSUMABLE_TARGETING_MODE);
  const Value draw = info.is_struct_value() ? info["targeting_draw_ground"] : Value();
  if (draw.is_method()) draw();
}

Value active_consumables_get_speed_override() { return undefined; }

void active_consumable_clear() { CONSUMABLES_ACTIVE = array_create(0); }

bool consumable_is_owned(const Value& consumable_id) {
  if (!consumable_id.is_string()) return false;
  const Value n = struct_get(CONSUMABLES_OWNED, consumable_id.str());
  return !n.is_undefined() && n > Value(0);
}

bool consumable_shows_in_hotbar(const Value& consumable_id) {
  const Value info = consumable_get(consumable_id);
  if (info.is_struct_value() && static_cast<bool>(struct_get(info, "show_in_battle"))) return true;
  return room() == room_ranch();
}

Value consumable_usable_frame(const Value& consumable_id, const Value&, const Value&) {
  const Value info = consumable_get(consumable_id);
  const Value icon = info.is_struct_value() ? struct_get(info, "icon") : Value();
  // The background is always the first renderer; the icon is appended only when the definition has
  // one.
  const Value renderers = array_of({hotbar_background_renderer()});
  if (!icon.is_undefined()) array_push(renderers, struct_create({{"sprite", icon}}));
  return struct_create({{"id", "consumable_usable_" + string(consumable_id)},
                        {"size", 150},
                        {"padding", 0.15},
                        {"renderers", renderers}});
}

}  // namespace skirmada
