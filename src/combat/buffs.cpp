#include "src/combat/buffs.h"

namespace skirmada {

engine::Value entity_get_buff_stacks(const engine::Value& /*combatant_id*/,
                                     const engine::Value& /*buff_id*/) {
  return 0;
}

}  // namespace skirmada
