#include "src/graphics/visual_effects.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

void eff_create_blood_splatter(const Value& /*x*/, const Value& /*y*/, const Value& /*scale*/) {}
void eff_blood_particles_spawn(const Value& /*x*/, const Value& /*y*/, const Value& /*amount*/,
                               const Value& /*scale*/) {}
void spawn_popup_text(const Value&, const Value&, const Value&, const Value&, const Value&,
                      const Value&, const Value&) {}

void slomo_flash(const Value& duration, const Value& speed) {
  const Value controller = object_get_index("o_gameplay");
  if (!object_exists(controller)) return;
  with(controller, [&](Instance& battle) {
    const Value pulses = battle.get("slomo_pulses");
    if (!pulses.is_array()) return;
    array_push(pulses,
               struct_create({{"duration", duration.is_undefined() ? Value(0.25) : duration},
                              {"speed", speed.is_undefined() ? Value(0.25) : speed},
                              {"timer", 0}}));
  });
}

void eff_smoke_spawn_ground_ring(const Value&, const Value&, const Value&, const Value&,
                                 const Value&, const Value&, const Value&, const Value&,
                                 const Value&) {}

void eff_smoke_spawn_arc(const Value&, const Value&, const Value&, const Value&, const Value&,
                         const Value&, const Value&, const Value&, const Value&) {}

}  // namespace skirmada
