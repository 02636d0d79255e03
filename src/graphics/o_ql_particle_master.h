#pragma once
// o_ql_particle_master: the one persistent object that advances the particle systems updated by
// hand. Until the visual-effects toolkit registers such systems it has none to advance.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ql_particle_master : public engine::Instance {};

engine::Value o_ql_particle_master_register();
engine::Value o_ql_particle_master_object();

}  // namespace skirmada
