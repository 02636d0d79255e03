#include "src/combat/effects/eff_giblet.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value eff_giblet_register() {
  return object_register<eff_giblet>(
      "eff_giblet",
      {.vars = {ENGINE_VAR(eff_giblet, z), ENGINE_VAR(eff_giblet, z_speed),
                ENGINE_VAR(eff_giblet, scale), ENGINE_VAR(eff_giblet, knock_speed),
                ENGINE_VAR(eff_giblet, knock_direction), ENGINE_VAR(eff_giblet, rotation),
                ENGINE_VAR(eff_giblet, radius), ENGINE_VAR(eff_giblet, rotation_speed),
                ENGINE_VAR(eff_giblet, bounces)}});
}

Value eff_giblet_object() { return object_of<eff_giblet>(); }

void eff_giblet::on_create() {
  z = 0;
  z_speed = random_range(0.2, 0.3) * real(GRAVITY);
  scale = 1;
  image_index = irandom(std::max(0.0, image_number() - 1));
  knock_speed = random_range(400, 1600);
  knock_direction = random_range(0, 360);
  rotation = 0;
  radius = 60;
  rotation_speed = random_range(-360, 360) * 2;
  image_speed = 0;
  bounces = 0;
}

void eff_giblet::on_end_step() {
  const double dt = real(SLOMO_SECONDS);
  z = z + z_speed * Value(dt);
  z_speed = z_speed - GRAVITY_PER_FRAME;
  x += lengthdir_x(real(knock_speed) * dt, real(knock_direction));
  y += lengthdir_y(real(knock_speed) * dt, real(knock_direction));
  rotation = rotation + rotation_speed * Value(dt);
  depth = -y;
  if (z <= Value(0) && z_speed <= Value(0)) {
    if (random(1) > 0.5 && bounces <= Value(2)) {
      bounces = bounces + 1;
      z_speed = -z_speed * Value(0.9);
      knock_speed = knock_speed * Value(0.6);
    } else {
      explode();
    }
  }
}

void eff_giblet::explode() {
  NUM_GIBLETS = NUM_GIBLETS - 1;
  instance_add_to_pool(id, "giblets", true);
}

}  // namespace skirmada
