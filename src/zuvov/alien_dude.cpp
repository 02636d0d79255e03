#include "src/zuvov/alien_dude.h"

#include "engine/world/instance.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/core/patterns/instance_pool.h"

namespace skirmada {

using namespace engine;

void alien_dude_cast_beam(const Value& alien, const Value& beamed) {
  const Instance* a = instance_get(alien);
  if (!a) return;
  auto* beam = instance_get<eff_tractor_beam>(
      instance_create_pooled(a->x, a->y, eff_tractor_beam_object(), "tractor_beams"));
  if (!beam) return;
  beam->on_create();
  beam->caster = alien;
  beam->target_instance = beamed;
}

}  // namespace skirmada
