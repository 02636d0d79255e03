/*
 * Marks the fighter passed to a set-up hook as immune to throws and stuns.
 */
#include "src/battle/trait_common.h"

#include "src/combat/o_combatant.h"

namespace skirmada {

using namespace engine;

Value trait_setup_unmovable(const Value&, Args a) {
  if (o_combatant* f = combatant_instance(trait_arg(a))) {
    f->throw_immune = true;
    f->stun_immune = true;
  }
  return Value();
}

}  // namespace skirmada
