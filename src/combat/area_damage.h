#pragma once
// Damage to every living foe of a source fighter inside an area: explosions, bursts, impacts,
// strikes, relic and trait blasts. The source and its allies are never hit.

#include "engine/core/value.h"

namespace skirmada {

// Hits the living instances of the source's hostile_object (alive, hit points above 0) whose body
// overlaps the area: the distance to the centre less their radius strictly below area_radius, or,
// with perspective, inside the arena's perspective ellipse of range area_radius + radius. With
// max_targets, at most that many are kept, picked at random (in the order of picking). With
// split_damage the damage is divided among those hit. Each target then takes its own hit, in
// list order: critical with force_crit, else by its own roll with the source's chance (0 when
// can_crit is false), multiplied by the source's crit factor plus the target's crit weakness.
// A landed hit shows the impact (hit_sprite, sp_hit by default, none for -1), plays `sound` on
// the target, and a knocked-out target is thrown away from the centre. A source that no longer
// exists does nothing.
void deal_aoe_damage(const engine::Value& source, const engine::Value& damage,
                     const engine::Value& center_x, const engine::Value& center_y,
                     const engine::Value& area_radius,
                     const engine::Value& hit_sprite = engine::undefined,
                     const engine::Value& sound = engine::undefined,
                     const engine::Value& relic_id = engine::undefined,
                     const engine::Value& scoreboard_source_info = engine::undefined,
                     const engine::Value& split_damage = engine::undefined,
                     const engine::Value& max_targets = engine::undefined,
                     const engine::Value& can_crit = engine::undefined,
                     const engine::Value& perspective = engine::undefined,
                     const engine::Value& force_crit = engine::undefined);

}  // namespace skirmada
