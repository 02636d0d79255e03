#include "src/graphics/visual_effects.h"

namespace skirmada {

using namespace engine;

void eff_create_blood_splatter(const Value& /*x*/, const Value& /*y*/, const Value& /*scale*/) {}
void eff_blood_particles_spawn(const Value& /*x*/, const Value& /*y*/, const Value& /*amount*/,
                               const Value& /*scale*/) {}
void slomo_flash(const Value& /*duration*/, const Value& /*speed*/) {}

}  // namespace skirmada
