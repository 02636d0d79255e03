#pragma once
// The relic registry (every relic the game defines, owned or not, their ids in definition order,
// their tuning variables) and the run's ownership: the relics owned, the order
// of first acquisition, and acquiring, which runs a relic's pickup hook and hooks it into the
// gameplay callback bus.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value RELICS = engine::struct_create();     // relic id -> RelicInfo
inline engine::Value RELIC_IDS = engine::array_create(0);  // in definition order
// Relic id -> its tuning record, the very record its effects hold as `variables`.
inline engine::Value RELIC_VARIABLES = engine::struct_create();
// The relics owned in this run (relic id -> true; only the key counts), and every relic id
// acquired, each once, in the order first acquired.
inline engine::Value RELICS_OWNED = engine::struct_create();
inline engine::Value RELIC_ACQUISITION_ORDER = engine::array_create(0);

// Defines the universal relics, then each family's relic sets (none yet).
void init_relics();
// Whether the relic is owned in this run: a key of RELICS_OWNED.
bool relic_owned(const engine::Value& relic_id);
// Empties RELICS_OWNED and RELIC_ACQUISITION_ORDER, then rebuilds the callback bus.
void relics_clear();
// The relic's definition in RELICS, or undefined.
engine::Value relic_get(const engine::Value& relic_id);
// The relic's tuning record from RELIC_VARIABLES, or undefined for an unknown relic.
engine::Value relic_get_variables(const engine::Value& relic_id);
// The relic's description filled with its variables, values marked; with plain, the colour
// markup is then taken out. "" for an unknown relic.
std::string relic_get_description(const engine::Value& relic_id,
                                  const engine::Value& plain = engine::undefined);
// The `glossary` array of the relic's definition; undefined for an unknown relic.
engine::Value relic_get_glossary_terms(const engine::Value& relic_id);
// The relic's display name (the text of its name key), "" for an unknown relic.
std::string relic_get_name(const engine::Value& relic_id);
// The relic's `icon` sprite; undefined for an unknown relic.
engine::Value relic_get_icon(const engine::Value& relic_id);
// Developer report (only with dev_config): echoes the heading "Unused relic icon sprites:", then
// each sprite named with "icon" (not an "sp_icon_dude_", "sp_icon_anim_", "sp_icon_shop_" or
// "sp_ui_" sprite) that no relic uses as its icon.
void relics_echo_unused_icons();
// The names that report lists, in the order the engine lists a struct's member names.
engine::Value relics_unused_icon_names();
// True when the relic is owned (relic_owned) or lent by an accepted scavenger offer (listed in
// its `relics_to_borrow`).
bool relic_owned_or_loaned(const engine::Value& relic_id);
// Grants the relic: first acquisitions join RELIC_ACQUISITION_ORDER and the item acquisition
// order (promised scavenger relics kept behind it); it is owned, its "on_pickup" hook runs (with
// one undefined argument, before the bus is rebuilt), it is discovered, the bus and every dude's
// stats are rebuilt, and the UI hears "relic_acquire" ("consumable_purchased" too for the loaded
// dice). An id that names no relic (a save of another version) is logged and skipped.
void relic_acquire(const engine::Value& relic_id);
// Calls the member of the relic's effects of that name with the one argument; nothing when the
// member is missing or undefined, or the relic unknown (logged).
void relic_trigger_effect_type(const engine::Value& relic_id, const engine::Value& effect_name,
                               const engine::Value& argument = engine::undefined);
// The relic's "on_pickup" hook, with an undefined argument.
void relic_trigger_pickup(const engine::Value& relic_id);

}  // namespace skirmada
