#include "src/combat/effects/eff_forcefield.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("ffield");

std::string key_of(const Value& fighter) {
  return std::to_string(static_cast<int64_t>(real(fighter)));
}

}  // namespace

Value eff_forcefield_register() {
  return object_register<eff_forcefield>(
      "eff_forcefield",
      {.vars = {ENGINE_VAR(eff_forcefield, instance_target), ENGINE_VAR(eff_forcefield, timer)}});
}
Value eff_forcefield_object() { return object_of<eff_forcefield>(); }

void eff_spawn_forcefield(const Value& fighter) {
  const o_combatant* f = instance_exists(fighter) ? combatant_instance(fighter) : nullptr;
  if (!f) return;
  const std::string key = key_of(f->id.value());
  if (instance_exists(struct_get(INSTANCE_FORCEFIELDS, key))) return;
  auto* e = instance_get<eff_forcefield>(
      instance_create_pooled(f->x, f->y, eff_forcefield_object(), kPool));
  if (!e) return;
  e->instance_target = f->id.value();
  e->timer = 0;
  e->depth = f->depth - 1;
  struct_set(INSTANCE_FORCEFIELDS, key, e->id.value());
}

void eff_forcefield::on_end_step() {
  timer += real(SLOMO_SECONDS);
  const o_combatant* f =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  if (!f || timer >= maxtime) {
    const std::string key = key_of(instance_target);
    if (struct_get(INSTANCE_FORCEFIELDS, key) == id.value())
      struct_remove(INSTANCE_FORCEFIELDS, key);
    instance_add_to_pool(id, kPool, true);
    return;
  }
  x = f->x;
  y = f->y - f->z - f->height / 2;
  depth = f->depth - 1;
}

void eff_forcefield::on_draw() {
  const double pop = std::min(1.0, timer / 0.15);
  const double fade = timer > maxtime - 0.5 ? (maxtime - timer) / 0.5 : 1;
  const double r = 160 * pop * (1 + 0.03 * std::sin(timer * 12));
  gpu_set_blendmode(bm_add);
  draw_set_alpha(0.35 * std::clamp(fade, 0.0, 1.0));
  draw_circle_colour(x, y, r, 16769184, 16744448, false);
  draw_set_alpha(1);
  gpu_set_blendmode(bm_normal);
}

}  // namespace skirmada
