#pragma once
// The damage pipeline: every hit on a fighter goes through take_damage, reached through
// deal_damage (a direct hit of content), deal_attack_damage (a fighter's attack or cleave),
// damage over time, deflection and content code. One call runs, in order: entry (the hit's
// kinds), guards, avoidance (evasion, block, deflection, miss), vulnerability and toughness,
// the dude interceptors, temporary hit points and the hit-point change, the scoreboard, the
// DamageInfo with the take-damage events and hooks, the dealer's turn and lifesteal, the kill
// events and the knock-out aftermath.
//
// Result codes: 0 the hit landed and the target is still up, 1 it landed and took the target
// down, 2 blocked, 4 evaded, 5 no effect (no such target, a target already down or invulnerable,
// deflected, missed). 3 is never returned.
//
// Unavoidable hits (booked under the bless, pact, micromanage, mummy-doom or thrall source, or
// dealt with the relic "r_laughing_gas" or the trinket "tr_bad_credit") skip avoidance, the
// modifiers and the interceptors, and never make the target flash. Every call is re-entrant:
// hooks may start further hits before it returns, and it keeps no state between calls.

#include "engine/core/value.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/temporary_hp.h"

namespace skirmada {

class o_combatant;

// One hit of `damage` on the target by the source (an instance, none, or one that no longer
// exists). The booked damage is capped at the hit points before the hit; the record's amount is
// not. Toughness never turns a hit into a heal: the damage stops at 0.
engine::Value take_damage(const engine::Value& target, const engine::Value& source,
                          const engine::Value& damage,
                          const engine::Value& crit = engine::undefined,
                          const engine::Value& relic_id = engine::undefined,
                          const engine::Value& direct_attack = engine::undefined,
                          const engine::Value& scoreboard_source_info = engine::undefined,
                          const engine::Value& trinket_id = engine::undefined);
// A direct hit of content: 5 when the source or the target does not exist. The crit is rolled on
// the target with the source's chance (and made even when can_crit is false, so the generator
// advances alike); force_crit makes it critical without a roll. A critical hit is multiplied by
// the source's crit factor plus the target's crit weakness. A landed hit shows the impact
// (unless hit_sprite is -1; sp_hit by default), plays `sound` on the target (none for "") and
// throws a knocked-out target that is still there away from the source.
engine::Value deal_damage(const engine::Value& target, const engine::Value& source,
                          const engine::Value& damage,
                          const engine::Value& hit_sprite = engine::undefined,
                          const engine::Value& sound = engine::undefined,
                          const engine::Value& relic_id = engine::undefined,
                          const engine::Value& direct_attack = engine::undefined,
                          const engine::Value& scoreboard_source_info = engine::undefined,
                          const engine::Value& can_crit = engine::undefined,
                          const engine::Value& trinket_id = engine::undefined,
                          const engine::Value& force_crit = engine::undefined);
// One attack hit of the attacker: vary(damage_realtime, 0.1), times the cleave multiplier for a
// cleave, times the attacker's crit factor on a crit (no crit weakness); a direct attack under
// the attack or cleave source. A landed hit on a target that still exists shows the impact at
// 0.33/0.66 between the two, sized by the damage (capped from 30 up).
engine::Value deal_attack_damage(o_combatant& attacker, const engine::Value& target,
                                 const engine::Value& is_cleave = engine::undefined);
// Ends the kill shot that the fighter's fall began, once a knock-out listener has put him back on
// his feet: KILL_SHOT false, the camera's death blow and killer none, the hotbar back; his next
// final blow begins a kill shot of its own. Nothing while no kill shot frames this fighter.
void kill_shot_end_for(const engine::Value& fighter);
// Stuns the target: ignored for a stun-immune target or one at 0 hit points; otherwise amount is
// added to its stunned_counter and, when the counter reaches its stun resistance or amount is 0,
// its stun_timer becomes at least duration and the counter starts again.
void stun_target(const engine::Value& target, const engine::Value& amount = 1,
                 const engine::Value& duration = 0.5);

}  // namespace skirmada
