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
// A ds_map from dude combatant id to the healing still pending in the Floofballs attached to
// that dude; made once at start-up by the Mutant's unit (-1 before), emptied at each battle start.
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

// Per-battle state that the battle set-up starts from its first value every battle.
inline engine::Value VICTORY_CASH_BONUS = engine::struct_create();  // extra cash lines
inline engine::Value INSTANCE_FORCEFIELDS = engine::struct_create();
inline engine::Value JUGGLER_ENEMIES_STRUCK = engine::struct_create();
inline engine::Value EXPLOITS_GENERATED = 0;
inline engine::Value EXPLOIT_TIMER = 0;
// A speed that a boss phase forces on the battle, or undefined.
inline engine::Value GAME_SPEED_OVERRIDE;
inline engine::Value NEW_RUN_INFO;
// The dude type that receives the lich's stored damage, and the ids of its dudes.
inline engine::Value LICH_TRANSFER_TARGET;
inline engine::Value LICH_TRANSFER_DUDE_IDS = engine::array_create(0);
inline engine::Value BITE_STICKS_AVAILABLE = 0;
inline engine::Value EXPLORERS_ON_TEAM = false;
inline engine::Value EXPLORER_CANTEEN_SIPS_TOTAL = 0;
inline engine::Value EXPLORER_CANTEEN_SIPS_MAX = 0;
inline engine::Value HACKERS_ON_TEAM = false;
inline engine::Value CHEFS_ON_TEAM = false;
inline engine::Value CHEF_BURGERS_MAX = 0;
inline engine::Value CHEF_BURGERS_TOTAL = 0;
// Enrage stacks given to the enemies so far.
inline engine::Value COMBAT_ENRAGE_STACKS = 0;
// Seconds until a consumable can be used again.
inline engine::Value CONSUMABLE_COOLDOWN_TIMER = 0;
// The battle clock on the interface's real seconds.
inline engine::Value MATCH_TIMER = 0;
inline engine::Value DUDE_INSPECTOR_PREVIOUS = engine::struct_create();
// The player's speed while a boss round forces normal speed (undefined otherwise); the room end
// puts it back.
inline engine::Value COMBAT_SPEED_PRIOR;
// The dudes still knocked out from earlier rounds, who sit this battle out.
inline engine::Value PREVIOUSLY_KNOCKED_OUT_ZUVOV = engine::array_create(0);
inline engine::Value PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP = engine::struct_create();

}  // namespace skirmada
