#pragma once
// o_all_zuvov: every fighter of the dudes' side, the friendly object of dudes and the hostile
// object of enemies. It has no events of its own.

#include "engine/core/value.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

class o_all_zuvov : public o_combatant {};

engine::Value o_all_zuvov_register();
engine::Value o_all_zuvov_object();

}  // namespace skirmada
