#pragma once
// The battle's global state: the battle state machine's state, the kill-shot flag, the fighter
// counts, the floof-ball healing in flight and the enemy bookkeeping that hits update. The battle
// controller keeps them during a battle; the start-up gives them their first values.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// 0 intro, 1 combat, 2 victory pause, 3 victory screens, 4 loss pause, 5 loss screen.
inline engine::Value GAMEPLAY_STATE = engine::Value::int64(0);
// True while the blow that ends the combat is being dealt.
inline engine::Value KILL_SHOT = false;
// Whether the battle's enemies include the boss enemy type "vozezer".
inline engine::Value FIGHTING_VOZEZER = false;
// The fighters of the current battle, and the enemies still fighting.
inline engine::Value NUM_COMBATANTS = 0;
inline engine::Value NUM_ENEMIES_ACTIVE = 0;
// Live giblet effects: 0 at battle start, one more per thrown giblet, one less as each bursts.
inline engine::Value NUM_GIBLETS = 0;
// Block sprites requested and not yet given back: 0 at battle start; a block adds one, a body
// sprite showing the block sprite gives one back when it ends.
inline engine::Value NUM_BLOCK_INSTANCES = 0;
// A ds_map from dude combatant id to the healing still travelling to that dude in floof balls;
// made by the battle controller, -1 before.
inline engine::Value FLOOFBALL_HEALING = -1;
// Live impact effects: 0 at battle start, one more per impact shown, one less as each ends.
inline engine::Value NUM_HIT_INSTANCES = 0;
// The battle clock in slow-motion-scaled seconds.
inline engine::Value MATCH_TIMER_SLOMO = 0;
// The enemy bookkeeping of the battle: the combatant ids of the enemies still conscious (as keys)
// and the number still conscious per enemy type (the ids per type are in ANIMAL_IDS_BY_TYPE).
inline engine::Value ANIMALS_CONSCIOUS = engine::struct_create();
inline engine::Value NUM_ANIMALS_REMAINING_BY_TYPE = engine::struct_create();
// Combatant ids of the enemies whose mummy doom is due.
inline engine::Value MUMMY_DOOMS_TRIGGERED = engine::array_create(0);
// Extra copies of an intern's damage that managers store; raised by a manager relic.
inline engine::Value POSTMORTEM_STACKS = 0;
// The dude type intercepted like a lich (undefined unless a relic names one), and the dude type
// that wears the Bad Credit trinket (undefined when none does).
inline engine::Value UNHOLY_GRAIL_DUDE_TYPE;
inline engine::Value BAD_CREDIT_DUDE_TYPE;

}  // namespace skirmada
