#pragma once
// The consumable and food registries. The definitions come with the consumables and food; until
// then both hold none.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value CONSUMABLES = engine::struct_create();     // id -> ConsumableInfo
inline engine::Value CONSUMABLE_IDS = engine::array_create(0);  // in definition order
inline engine::Value FOOD = engine::struct_create();            // food type id -> FoodType
inline engine::Value FOOD_IDS = engine::array_create(0);        // in definition order
// The price discount that a consumable's discount relic gives.
inline engine::Value CONSUMABLE_RELIC_DISCOUNT = 0.5;

// Consumable id -> number owned in this run.
inline engine::Value CONSUMABLES_OWNED = engine::struct_create();
// Seconds of the shared cooldown that a use in battle starts.
inline engine::Value CONSUMABLE_COOLDOWN_DURATION = 3;

// Adds the count (default 1) to the consumable's stock and tells the UI "consumable_acquired".
void consumable_acquire(const engine::Value& consumable_id,
                        const engine::Value& count = engine::undefined);
// Spends one of the consumable: false when none is owned. In the battle room a use starts the
// shared cooldown (for consumables that use it), and with the Mobius Strip any consumable but the
// Pocket Dice may be spared (the relic flashes, aiming ends, false). Otherwise one is taken from
// the stock, the UI hears "consumable_used", and the result is true.
bool consumable_consume(const engine::Value& consumable_id);
// Empties the player's stock; the definitions stay.
void consumables_clear();

// The consumables in use in the battle (each with an `update` method), and the id of the one
// being aimed (undefined when none). Using consumables comes with the consumables: until then
// none is active and none is aimed.
inline engine::Value CONSUMABLES_ACTIVE = engine::array_create(0);
inline engine::Value CONSUMABLE_TARGETING_MODE;
// The aimed point in room coordinates (a Vec2), undefined before the first aim.
inline engine::Value CONSUMABLE_TARGETING_POS;

void init_consumables();
// Whether a consumable is being aimed.
bool consumable_targeting_active();
// Ends the aiming of a consumable.
void consumable_targeting_clear();
// Sets the aimed point (the restricted target areas come with the consumables).
void consumable_targeting_set_pos(const engine::Value& x, const engine::Value& y);
// The consumable's definition in CONSUMABLES, or undefined.
engine::Value consumable_get(const engine::Value& consumable_id);
// While aiming, the aimed consumable's `targeting_draw_ground` method, when it has one.
void consumable_targeting_draw_ground();
// The smallest speed that an active consumable asks for, or undefined.
engine::Value active_consumables_get_speed_override();
// Empties CONSUMABLES_ACTIVE.
void active_consumable_clear();
void init_food_types();
// True when the player owns at least one of the consumable.
bool consumable_is_owned(const engine::Value& consumable_id);
// True when the consumable's definition has show_in_battle; otherwise only in the ranch room.
bool consumable_shows_in_hotbar(const engine::Value& consumable_id);
// The frame definition of one usable consumable's hotbar slot: the slot background with the
// shared cooldown shade and the consumable's icon. Its count, hotkey and use come with the
// consumables.
engine::Value consumable_usable_frame(const engine::Value& consumable_id,
                                      const engine::Value& = engine::undefined,
                                      const engine::Value& = engine::undefined);
// Adds the stat bonuses of every food a dude type has eaten to its stat template. Eating comes
// with the food; until then no type has eaten any, and nothing changes.
void food_stats_apply();

}  // namespace skirmada
