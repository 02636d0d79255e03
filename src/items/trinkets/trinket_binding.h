#pragma once
// The run's binding of trinkets to dude types, one to one: who wields what, acquiring a won
// trinket (which may displace the one the dude type held), the trinkets still available and the
// random trinket offers of the reward screens.

#include "engine/core/value.h"

namespace skirmada {

// The dude type id that wields the trinket, or undefined when it is not bound.
engine::Value trinket_get_dude_type(const engine::Value& trinket_id);
// The stacks of the fedora: 0 when no dude type wields "tr_fedora", else the largest number of
// dudes of any one roster type less the wielding type's own.
double fedora_get_stacks();
// The trinket id that the dude type wields, or undefined.
engine::Value dude_type_get_trinket_id(const engine::Value& dude_type_id);
// Whether the trinket is bound to some dude type.
bool trinket_owned(const engine::Value& trinket_id);
// Binds the trinket to the dude type. The trinket the type wielded before (possibly this one) is
// unbound and loses its first entry in the item acquisition order; a trinket bound to another
// type is first unbound from it the same way, so that no two types share it. Then the owned
// list is recomputed, binding "tr_therapy" advances the achievement "safe_space", the trinket's
// entry joins the end of the item acquisition order, the callback bus is rebuilt, every dude's
// stats are recalculated (so stat hooks act at once) and the trinket is discovered.
void trinket_acquire(const engine::Value& trinket_id, const engine::Value& dude_type_id);
// A new array of the ids of TRINKET_IDS that are not bound, in registration order.
engine::Value trinkets_get_available();
// A new array of at most count (undefined: 3; truncated to a whole number) distinct unbound
// trinket ids drawn uniformly with the engine's generator, in drawing order; ids in the
// exclusion (when it is an array) are never drawn.
engine::Value trinkets_generate_options(const engine::Value& count = 3,
                                        const engine::Value& exclusion = engine::undefined);
// The options trinkets_generate_options draws, from a list that trinkets_get_available gave (left
// as it is): while no trinket is bound or unbound, one list serves every draw.
engine::Value trinkets_options_from(const engine::Value& unowned, const engine::Value& count = 3,
                                    const engine::Value& exclusion = engine::undefined);
// Empties the binding: new empty records and a new empty owned list. Neither the item
// acquisition order nor the callback bus is touched.
void trinkets_clear();

}  // namespace skirmada
