#pragma once
// The damage pipeline, as far as the combatant core calls it before the full pipeline exists:
// one hit on a fighter with its result code, one attack hit, stuns and the temporary hit points.
// Evasion comes before block (only dudes block, only direct attacks); a landed hit goes through
// combatant_hp_change and the two damage hooks. Deflection, misses, modifiers, interceptors,
// temporary hit points, lifesteal, the scoreboard, the kill events and the impact effects come
// with the damage pipeline.
//
// Result codes: 0 the hit landed, 1 it landed and brought the target's hit points to 0 (a
// killing blow), 2 blocked, 4 evaded, 5 no effect (no such target, or an invulnerable one).

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// True for the codes of a hit that dealt damage (0 and 1).
bool damage_succeeded(const engine::Value& code);
// One hit of `damage` on the target by the source (an instance id or undefined), with the
// record that the hooks receive (a DamageInfo struct: target, source, damage, crit, relic_id,
// direct_attack, scoreboard_source, trinket_id). A killing blow on an enemy takes it out of the
// living-enemy registries.
engine::Value take_damage(const engine::Value& target, const engine::Value& source,
                          const engine::Value& damage,
                          const engine::Value& crit = engine::undefined,
                          const engine::Value& relic_id = engine::undefined,
                          const engine::Value& direct_attack = engine::undefined,
                          const engine::Value& scoreboard_source_info = engine::undefined,
                          const engine::Value& trinket_id = engine::undefined);
// One attack hit of the attacker on the target: vary(damage_realtime, 0.1), times the cleave
// multiplier for a cleave; a critical hit (rolled on the target with the attacker's crit
// chance) times the attacker's crit multiplier; booked as a direct attack under the attack or
// cleave scoreboard source. Returns take_damage's code.
engine::Value deal_attack_damage(o_combatant& attacker, const engine::Value& target,
                                 const engine::Value& is_cleave = engine::undefined);
// Stuns the target: ignored for a stun-immune target or one at 0 hit points; otherwise amount is
// added to its stunned_counter and, when the counter reaches its stun resistance or amount is 0,
// its stun_timer becomes at least duration and the counter starts again.
void stun_target(const engine::Value& target, const engine::Value& amount = 1,
                 const engine::Value& duration = 0.5);
// The fighter's current temporary hit points; 0 while it has no buff record (none has one until
// the buffs exist).
double combatant_get_temp_hp_value(const engine::Value& combatant_id);

}  // namespace skirmada
