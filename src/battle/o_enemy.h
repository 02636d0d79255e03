#pragma once
// o_enemy: the enemy fighter. Its own create event sets the friend and foe objects after the
// fighter's; its destroy event takes it out of the living-enemy registries after the fighter's
// (every occurrence by type, dropping the type with its last instance; the first in the list).

#include "engine/core/value.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

class o_enemy : public o_combatant {
 public:
  void on_create() override;
  void on_destroy() override;
};

engine::Value o_enemy_register();
engine::Value o_enemy_object();

}  // namespace skirmada
