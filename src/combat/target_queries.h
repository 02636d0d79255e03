#pragma once
// Questions about the battlefield that abilities, relics, trinkets, traits and consumables ask:
// the nearest or farthest enemy, the foe whose hit points best match an amount, the most injured
// roster dude, random living fighters, and the living enemies ranked by distance or hit points.
// The random conscious dude is get_random_conscious_dude_instance (conscious_dudes.h).
// A fighter counts as living when its record's hp is above 0. Single answers are an instance id
// or -4 (no instance); a list or priority queue answered is new and the caller's to destroy.

#include "engine/core/value.h"
#include "src/combat/conscious_dudes.h"

namespace skirmada {

// A new list copying LIVING_ENEMY_INSTANCES in its order.
engine::Value get_living_enemies_list_copy();
// A new priority queue of the living enemies (invulnerable ones only when asked), by their
// centre distance from (x, y).
engine::Value get_nearest_enemies_priority(
    const engine::Value& x, const engine::Value& y,
    const engine::Value& include_invulnerable = engine::undefined);
// A new priority queue of the living enemies (invulnerable ones only when asked), by hp.
engine::Value get_enemies_priority_by_hp(
    const engine::Value& include_invulnerable = engine::undefined);
// The living enemy whose edge (less the extra margin) is nearest to (x, y); the first met keeps
// a tie.
engine::Value get_nearest_enemy(const engine::Value& x, const engine::Value& y,
                                const engine::Value& extra_margin = engine::undefined);
// The living enemy whose centre is farthest from (x, y); the last met wins a tie.
engine::Value get_farthest_enemy(const engine::Value& x, const engine::Value& y);
// The living foe of the calling fighter (self) whose hp is closest to amount; the first met
// keeps a tie.
engine::Value get_best_fit_hostile(const engine::Value& amount);
// The roster dude with the lowest hp fraction above 0; the last met wins a tie.
engine::Value get_most_injured_roster_dude();
// A random entry of LIVING_ENEMY_INSTANCES.
engine::Value get_random_enemy_instance();
// A random living roster dude (every dude with all_dudes), only hurt ones with injured_only.
engine::Value get_random_living_dude_instance(
    const engine::Value& all_dudes = engine::undefined,
    const engine::Value& injured_only = engine::undefined);
// A random living battle instance of the dude type's roster dudes.
engine::Value get_random_conscious_dude_instance_of_type(const engine::Value& type_id);

}  // namespace skirmada
