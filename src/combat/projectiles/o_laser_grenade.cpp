/*
 * Throws a bouncing body that, once at rest, plays a timed sequence and has its caster shoot from
 * it. on_step integrates the motion and then acts on the state held by the StateManager: the
 * flight state ends when the bounces are used up, and the following ones run on their time limits.
 * on_end_step watches for the final state, rewinds the machine and pools the grenade. on_draw
 * shows what the step chose and wears down the shake that the step started.
 */
#include "src/combat/projectiles/o_laser_grenade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/easing_sf.h"
#include "src/items/relics.h"
#include "src/zuvov/trooper_dude.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("laser_grenade");
const Value kRBlazeOfGlory("r_blaze_of_glory");

// There is no null check: states must already hold a StateManager, which on_create sees to.
StateManager& machine(const Value& states) { return *struct_cast<StateManager>(states); }

// The caster fires the relic's bolts from the grenade; nothing once the caster is gone.
void fire(o_laser_grenade& g) {
  o_combatant* c = instance_exists(g.caster) ? combatant_instance(g.caster) : nullptr;
  if (!c) return;
  const Value vars = relic_get_variables(kRBlazeOfGlory);
  // The grenade's id is taken before the scope changes to the caster, and names the source of the
  // bolts.
  const Value grenade = g.id.value();
  with(c->id.value(), [&] {
    // A fractional count is cut down, so 3.7 gives three bolts.
    const double n = std::trunc(real(vars["num_lasers"]));
    for (double i = 0; i < n; ++i) {
      // The relic's damage is scaled by the caster's present factor: 20 at a factor of 1.5 deals
      // 30.
      trooper_fire_laser(c->id.value(), grenade, real(vars["laser_damage"]) * c->damage_realtime,
                         kRBlazeOfGlory);
    }
  });
}

}  // namespace

Value o_laser_grenade_register() {
  return object_register<o_laser_grenade>(
      "o_laser_grenade",
      {.vars = {ENGINE_VAR(o_laser_grenade, z), ENGINE_VAR(o_laser_grenade, z_speed),
                ENGINE_VAR(o_laser_grenade, move_speed),
                ENGINE_VAR(o_laser_grenade, move_direction), ENGINE_VAR(o_laser_grenade, bounces),
                ENGINE_VAR(o_laser_grenade, caster), ENGINE_VAR(o_laser_grenade, radius),
                ENGINE_VAR(o_laser_grenade, height_closed),
                ENGINE_VAR(o_laser_grenade, height_open), ENGINE_VAR(o_laser_grenade, height),
                ENGINE_VAR(o_laser_grenade, visual_scale_modifier),
                ENGINE_VAR(o_laser_grenade, subimage), ENGINE_VAR(o_laser_grenade, shake),
                ENGINE_VAR(o_laser_grenade, states)}});
}
Value o_laser_grenade_object() { return object_of<o_laser_grenade>(); }

void o_laser_grenade::on_create() {
  sprite_index = assets_sprite_find("sp_grenade");
  z = 0;
  z_speed = 0;
  move_speed = 0;
  move_direction = 0;
  bounces = 0;
  caster = noone;
  radius = 58;
  height_closed = 116;
  height_open = 148;
  height = height_closed;
  visual_scale_modifier = 1;
  subimage = 0;
  shake = 0;
  states = Value(struct_new<StateManager>());
  StateManager& s = machine(states);
  // States 0 and 6 get -1 because code ends them and not the clock: the last landing advances 0,
  // and End Step resets 6.
  s.set_maxtime(0, -1);
  s.set_maxtime(1, 0.2);
  s.set_maxtime(2, 0.25);
  s.set_maxtime(3, 0.25);
  s.set_maxtime(4, 0.2);
  s.set_maxtime(5, 0.1);
  s.set_maxtime(6, -1);
}

void o_laser_grenade::on_step() {
  const double s = real(SLOMO_SECONDS);
  // The clamp also holds the grenade down after it has come to rest, when gravity goes on lowering
  // z_speed.
  z = std::max(0.0, z + z_speed * s);
  z_speed -= real(GRAVITY_PER_FRAME);
  x += lengthdir_x(move_speed * s, move_direction);
  y += lengthdir_y(move_speed * s, move_direction);
  StateManager& m = machine(states);
  const bool entered = m.update(true);
  const double state = real(m.state);
  if (state == 0) {
    if (real_le(real(m.timer), 0.15)) {
      visual_scale_modifier = ease_out_cubic_sf(0.2, 1, real(m.timer) / 0.15);
    }
    height = height_closed;
    subimage = 0;
    // Requiring a speed that is not upward keeps a grenade thrown or bounced from height 0 from
    // counting as landed again.
    if (real_le(z, 0) && real_le(z_speed, 0)) {
      // Landings one to three raise the count to 3, and the fourth finds it above 2 and stops. The
      // count is cleared at once, ready for the next throw from the pool.
      if (real_gt(bounces, 2)) {
        bounces = 0;
        z_speed = 0;
        move_speed = 0;
        m.advance();
      } else {
        bounces += 1;
        // Falling at 500 it leaves the ground at 300, and a ground speed of 200 becomes 120, then
        // 72, then 43.2.
        z_speed = -0.6 * z_speed;
        move_speed *= 0.6;
      }
    }
  } else if (state == 2) {
    if (entered) shake = 8;
    visual_scale_modifier = 1;
    height = height_open;
    subimage = 1;
  } else if (state == 3) {
    // The entry flag limits this to one volley; without it the caster would fire on each step of
    // the state.
    if (entered) fire(*this);
  } else if (state == 4) {
    if (entered) shake = 8;
    height = height_closed;
    subimage = 0;
  } else if (state == 5) {
    subimage = 0;
    visual_scale_modifier = 1 - real(m.progress);
  }
  depth = -y;
}

void o_laser_grenade::on_end_step() {
  StateManager& m = machine(states);
  if (real(m.state) != 6) return;
  // Rewinding state and timer makes the next flight start with the scale-in. Other fields keep
  // their values in the pool.
  m.state = 0;
  m.timer = 0;
  instance_add_to_pool(id, kPool, true);
}

void o_laser_grenade::on_draw() {
  const double j1 = random_range(-shake, shake), j2 = random_range(-shake, shake);
  // The upward offset shrinks with the scale, so the base stays on the ground: 58 at full size,
  // 11.6 at scale 0.2.
  draw_sprite_ext(sprite_index, subimage, x + j1, y - z - radius * visual_scale_modifier + j2,
                  visual_scale_modifier, visual_scale_modifier, 0, 16777215, 1);
  const StateManager& m = machine(states);
  if (real(m.state) == 3 && real_le(real(m.timer), 0.15)) {
    const double u1 = random_range(0.9, 1), u2 = random_range(0.9, 1);
    blend_additive();
    // The height is still the open one here, so the flash sits 74 above the ground point; the
    // negative width mirrors it.
    draw_sprite_ext(assets_sprite_find("sp_laser_flash"), 0, x, y - z - height * 0.5, -(u1 * 1.2),
                    u2 * 1.2, 0, 16777215, 1);
    // Without this, whatever is drawn next would be additive too.
    blend_normal();
  }
  // A jolt of 8 dies away in 0.16 s at this rate.
  shake = std::max(0.0, shake - 50 * real(SLOMO_SECONDS));
}

}  // namespace skirmada
