#include "src/screens/act_transition.h"

namespace skirmada {

void act_transition_spawn(const engine::Value& act) {
  engine::array_push(ACT_TRANSITIONS_SPAWNED, act.is_undefined() ? engine::Value(0) : act);
}

}  // namespace skirmada
