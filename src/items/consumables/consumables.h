#pragma once
// The consumables: the registry of their definitions (ConsumableInfo, in consumable_info.h), the
// player's stock, using one up with the shared cooldown, empowerment, the shop price and whether
// the battle is in combat. The seven definitions are registered by init_consumables at start-up.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value CONSUMABLES = engine::struct_create();     // id -> ConsumableInfo
inline engine::Value CONSUMABLE_IDS = engine::array_create(0);  // in registration order
// The consumable title in the targeting panel (red 190, green 189, blue 81).
inline engine::Value CONSUMABLE_TITLE_COLOR = 5356990;
// The price discount that a consumable's discount relic gives.
inline engine::Value CONSUMABLE_RELIC_DISCOUNT = 0.5;

// Consumable id -> number owned in this run; an id whose count falls to 0 through use is removed.
inline engine::Value CONSUMABLES_OWNED = engine::struct_create();
// Seconds of the shared cooldown that a use in the battle room starts.
inline engine::Value CONSUMABLE_COOLDOWN_DURATION = 3;

// Run state kept with the run: whether a consumable was used up in a boss fight's combat, whether
// the merchant's free Dude Juice was taken, whether Dude Juice was used in this run; and, kept
// with the global save, whether Dude Juice was ever used.
inline engine::Value CONSUMABLES_USED_IN_BOSS_FIGHT = false;
inline engine::Value FREE_DUDE_JUICE_ACQUIRED = false;
inline engine::Value DUDE_JUICE_USED_THIS_RUN = false;
inline engine::Value DUDE_JUICE_USED = false;

// Registers the shared consumable texts and the seven consumables, in their fixed order.
void init_consumables();

// The definition registered under the id, or undefined.
engine::Value consumable_get(const engine::Value& consumable_id);
// The definition's own glossary array (not a copy).
engine::Value consumable_get_glossary_terms(const engine::Value& consumable_id);
engine::Value consumable_get_icon(const engine::Value& consumable_id);
// The name in the current language.
std::string consumable_get_name(const engine::Value& consumable_id);
// The description with colour tags: a description method's result (given the definition), or
// the key's text with its variable placeholders filled from the definition's variables.
std::string consumable_get_description(const engine::Value& consumable_id);
// Whether the consumable's button belongs in the hotbar of the current room: always when it
// shows in battle, else only at the ranch.
bool consumable_shows_in_hotbar(const engine::Value& consumable_id);

// True while the current room is the battle room and the battle is in combat (state 1).
bool in_battle();
// The usability check of the battle-only consumables: a method returning in_battle().
const engine::Value& consumable_battle_only_usable();
// Adds the count (default 1) to the consumable's stock and tells the UI "consumable_acquired".
void consumable_acquire(const engine::Value& consumable_id,
                        const engine::Value& count = engine::undefined);
// The number owned, 0 when none.
double consumable_get_num_owned(const engine::Value& consumable_id);
bool consumable_is_owned(const engine::Value& consumable_id);
// Uses one up: false when none is owned. In the battle room a use starts the shared cooldown
// (for consumables that use it), marks a boss fight's combat as one with a consumable used
// (never for the Pocket Dice), and with the Mobius Strip any consumable but the Pocket Dice may be
// spared (the relic flashes, aiming ends, false). Otherwise one is taken from the stock (the id
// removed at zero), the UI hears "consumable_used", aiming ends, and the result is true.
bool consumable_consume(const engine::Value& consumable_id);
// Whether the definition's empowerment relic is owned; false without one.
bool consumable_is_empowered(const engine::Value& consumable_id);
// The shop price, a whole number: 0 for Dude Juice until the free one was taken; else
// floor((5 x rounds past the tier's winning round + cost_modifier x ITEM_BASE_COST) x (1 - the
// relic discount when the discount relic is owned) x (1 + the tier's consumable cost mutator)).
double consumable_get_cost(const engine::Value& consumable_id);
// Empties the player's stock; the definitions stay.
void consumables_clear();

}  // namespace skirmada
