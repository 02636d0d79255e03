#pragma once
// The relic registry: every relic the game defines, owned or not, their ids in definition order
// and their groups. The relic definitions come with the relic model; until then the registry
// holds none and every group is empty.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value RELICS = engine::struct_create();        // relic id -> RelicInfo
inline engine::Value RELIC_IDS = engine::array_create(0);     // in definition order
inline engine::Value RELIC_GROUPS = engine::struct_create();  // group id -> array of relic ids
// The relics owned in this run (relic id -> true), and every relic id acquired, each once, in the
// order acquired. Acquiring comes with the relic model: until then both stay empty.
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
// The relic's tuning variables (its effects' `variables`), or undefined for an unknown relic.
engine::Value relic_get_variables(const engine::Value& relic_id);
// Builds the groups: "universal", "promoter", one per family of DUDE_TAG_IDS and one per dude
// type of DUDE_TYPE_IDS, and files every relic of RELIC_IDS in its groups.
void relic_groups_init();
// Echoes "Unused relic icon sprites:" and every "sp_relic_" sprite of the asset lookup that no
// relic uses as its icon.
void relics_echo_unused_icons();
// True when the relic is owned (relic_owned) or lent by an accepted scavenger offer. The
// scavenger comes with the relic model: until then no relic is lent.
bool relic_owned_or_loaned(const engine::Value& relic_id);

}  // namespace skirmada
