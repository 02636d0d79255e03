#pragma once
// The trinket registry (every trinket the game defines, by id and in definition order), the
// run's binding of trinkets to the dude types that wield them, and the read-only getters that
// show a trinket: name, icon, glossary terms and description.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TRINKETS = engine::struct_create();     // trinket id -> TrinketInfo
inline engine::Value TRINKET_IDS = engine::array_create(0);  // in definition order
// The binding, keyed by trinket: trinket id -> the id of the dude type that wields it. A
// trinket is owned exactly when it is a key here; this is what the run save stores.
inline engine::Value TRINKETS_EQUIPPED = engine::struct_create();
// The same binding keyed by dude type (dude type id -> trinket id); rebuilt, never saved.
inline engine::Value DUDE_TYPE_TRINKETS = engine::struct_create();
// The keys of TRINKETS_EQUIPPED, recomputed after every acquisition and load.
inline engine::Value TRINKET_IDS_OWNED = engine::array_create(0);
// The dude type that wields the vampiric tattoo trinket, set by the battle at its creation.
inline engine::Value FACE_TATTOO_TARGET;

// The trinket's definition in TRINKETS, or undefined. The getters below answer undefined, with a
// log line, for an id that names no trinket (a save of another version).
engine::Value trinket_get_info(const engine::Value& trinket_id);
// The display name in the current language.
engine::Value trinket_get_name(const engine::Value& trinket_id);
engine::Value trinket_get_icon(const engine::Value& trinket_id);
// The definition's `glossary`: the array itself, or undefined when it was defined without one.
engine::Value trinket_get_glossary_terms(const engine::Value& trinket_id);
// The description in the current language with its tuning values filled in, each value and
// glossary keyword in its colour tag; with plain set, the same text without any colour tag.
engine::Value trinket_get_description(const engine::Value& trinket_id, bool plain = false);

}  // namespace skirmada
