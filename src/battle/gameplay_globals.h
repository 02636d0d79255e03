#pragma once
// The battle's global state: the battle state machine's state, the kill-shot flag, the fighter
// counts and the floof-ball healing in flight. The battle controller keeps them during a battle;
// the start-up gives them their first values.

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

}  // namespace skirmada
