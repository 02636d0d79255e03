#pragma once
// The hacker dude's exploits, as far as every dude attack uses them: a dude that holds exploit
// charges spends them on its target after each attack. The exploits and their strike come with
// the hacker dude; until then no dude gains a charge and nothing is spent.

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// Seconds of the exploit timer per exploit: each time EXPLOIT_TIMER reaches it, every hacker
// still standing gains one exploit.
inline engine::Value EXPLOIT_MAXTIME = 4;

// On the attacking dude: when it holds exploits (above 0) and the target exists with hit points
// above 0, spends them on the target; otherwise nothing.
void exploit_use(o_combatant& attacker, const engine::Value& target);

}  // namespace skirmada
