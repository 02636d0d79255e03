#include "src/zuvov/hacker.h"

#include "engine/core/compare.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

using namespace engine;

void exploit_use(o_combatant& attacker, const Value& target) {
  const o_combatant* t = combatant_instance(target);
  if (!real_gt(attacker.exploits, 0) || !t || !real_gt(t->record_hp(), 0)) return;
  // The combined strike comes with the hacker dude, the only source of charges.
}

}  // namespace skirmada
