#pragma once
// The kind of any content id: every kind of content shares one id space, and the help layer
// asks first of which kind an id is. The answer comes from the first registry that holds the id
// (food, relic, dude type, trinket, consumable, combat stat, arena modifier, enemy trait) and is
// remembered for the rest of the game.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Thing id -> kind name, added to the first time an id is found; never replaced or removed.
inline engine::Value THING_TYPES = engine::struct_create();

// "food", "relic", "dude", "trinket", "consumable", "combatstat", "arenamod" or "trait", the
// kind of the first registry in that order that has the id as a key; undefined (and nothing
// remembered) when none does.
engine::Value thing_id_get_type(const engine::Value& id);

}  // namespace skirmada
