#pragma once
// The battle's global state, as far as the sound and the battle effects read it: the battle
// state machine's state, the kill-shot flag and the counts of live giblets and block sprites. The
// battle controller keeps them during a battle.

#include "engine/core/value.h"

namespace skirmada {

// 0 intro, 1 combat, 2 victory pause, 3 victory screens, 4 loss pause, 5 loss screen.
inline engine::Value GAMEPLAY_STATE = engine::Value::int64(0);
// True while the blow that ends the combat is being dealt.
inline engine::Value KILL_SHOT = false;
// Live giblet effects: 0 at battle start, one more per thrown giblet, one less as each bursts.
inline engine::Value NUM_GIBLETS = 0;
// Block sprites requested and not yet given back: 0 at battle start; a block adds one, a body
// sprite showing the block sprite gives one back when it ends.
inline engine::Value NUM_BLOCK_INSTANCES = 0;

}  // namespace skirmada
