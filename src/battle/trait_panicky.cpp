// Panicky: once per battle, a creature at or under its hit-point threshold panics for a few
// seconds: under a speed buff it runs in a circle instead of fighting, and every 0.05 seconds it
// tramples the dudes its body overlaps, hurting and throwing them.

#include <string>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal_type.h"
#include "src/battle/combatant_traits.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

Value var(const Value& inst, std::string_view name) { return variable_instance_get(inst, name); }
void set_var(const Value& inst, std::string_view name, const Value& v) {
  variable_instance_set(inst, name, v);
}

// Builds the speed buff at round start and keeps it in the trait's variables, where panicky_step
// picks it up, so it has to run before a creature panics. The buff's duration comes from the same
// value that setup copies into panic_duration, which gives the speed and the panic equal lengths.
Value panicky_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "t_panicky"},
                            {"duration", v["duration"]},
                            {"color", 13158655},
                            {"stats", struct_create({{"speed", 0.4}})}}));
  return Value();
}

// Gives the creature its own copy of the tuning values and its own state, so creatures with the
// trait panic independently. panic_state goes from 0 (waiting) to 1 (panicking) to 2 (spent), and
// the step hook never leads back from 2. An argument that is not a combatant is ignored.
Value panicky_setup(const Value& self, Args a) {
  const Value inst = a.size() > 0 ? a[0] : Value();
  if (!combatant_instance(inst)) return Value();
  const Value v = self["variables"];
  set_var(inst, "panic_threshold", v["threshold"]);
  set_var(inst, "panic_duration", v["duration"]);
  set_var(inst, "panic_state", 0);
  set_var(inst, "panic_direction", random(360));
  set_var(inst, "panic_timer", 0);
  set_var(inst, "panic_trample_interval", 0.05);
  set_var(inst, "panic_trample_timer", 0);
  set_var(inst, "panic_damage_proportion", v["damage"]);
  // The turn rate ends up between -240 and -160 degrees a second, so a full circle takes 1.5 to
  // 2.25 seconds.
  const double rate = real(random_range(80, 120));
  set_var(inst, "panic_turn_speed", rate * real(choose({-2})));
  return Value();
}

// One trample pass: every dude on its feet whose body overlaps the owner's is, unless it resists
// the throw, hurt under the panic's scoreboard source and thrown along the owner's heading.
void panicky_trample(o_combatant& owner, double direction) {
  const Value inst = owner.id.value();
  const double px = owner.x, py = owner.y, pr = owner.radius;
  const double amount = owner.damage_realtime * real(var(inst, "panic_damage_proportion"));
  with<o_combatant>(owner.hostile_object, [&](o_combatant& d) {
    // A dude still flying from a throw is passed over, so the short trample interval does not hurt
    // it again on each pass.
    if (real_le(d.record_hp(), 0) || d.knocked_out || d.invulnerable || d.invisible ||
        real_gt(d.knock_speed, 0) || real_gt(d.stun_timer, 0) || d.dashing) {
      return;
    }
    // Touching is not enough: with radii 12 and 20, a distance of 31 counts and 32 does not.
    if (!real_lt(point_distance(d.x, d.y, px, py) - (d.radius + pr), 0)) return;
    // A throw resistance of 0.25 leaves a 0.75 chance to go on.
    if (!random_roll(1 - d.throw_resistance_realtime)) return;
    const Value target = d.id.value();
    deal_damage(target, inst, amount, undefined, "", undefined, undefined, PANIC_SCOREBOARD_SOURCE);
    // The hit may have ended the dude, so it is looked up again by the id saved before the damage.
    if (o_combatant* still = combatant_instance(target)) {
      still->get_thrown(direction + real(random_range(0, 10)));
    }
  });
}

Value panicky_step(const Value& self, Args a) {
  const Value inst = a.size() > 0 ? a[0] : Value();
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  const Value state = var(inst, "panic_state");
  if (state == Value(2)) return Value();
  if (state == Value(0)) {
    const Value hp_percent = f->combatant_struct["hp_percent"];
    // A stun or a throw only postpones the start: the state stays 0 and the test is made again on
    // the next step.
    if (real_gt(real(hp_percent), real(var(inst, "panic_threshold"))) ||
        real_gt(f->stun_timer, 0) || real_gt(f->knock_speed, 0)) {
      return Value();
    }
    set_var(inst, "panic_state", 1);
    buff_apply(f->combatant_id, self["variables"]["buff_struct"]);
    f->fixed_target_reset();
    const Value type = animal_type_get(f->combatant_struct["type"]);
    const Value thrown = type.is_struct_value() ? type["get_thrown_sound"] : Value();
    with(inst, [&] { combatant_sound_play(sound_fallback("sfx_horse_panic", thrown)); });
  }
  if (var(inst, "panic_state") != Value(1)) return Value();
  const double dt = real(SLOMO_SECONDS);
  const double timer = real(var(inst, "panic_timer")) + dt;
  set_var(inst, "panic_timer", timer);
  // The clock was advanced before the stun test below, so time spent stunned or thrown still
  // counts towards the panic. A dash target ends it early.
  if (real_ge(timer, real(var(inst, "panic_duration"))) || instance_exists(f->dash_target)) {
    set_var(inst, "panic_state", 2);
    return Value();
  }
  if (real_gt(f->stun_timer, 0) || real_gt(f->knock_speed, 0)) return Value();
  f->trait_behavior_override = true;
  // This timer starts at 0, so the first free step of the panic tramples at once.
  const double trample = real(var(inst, "panic_trample_timer")) - dt;
  set_var(inst, "panic_trample_timer", trample);
  if (real_le(trample, 0)) {
    set_var(inst, "panic_trample_timer", var(inst, "panic_trample_interval"));
    panicky_trample(*f, real(var(inst, "panic_direction")));
    f = combatant_instance(inst);  // a hit's hooks may have ended the owner
    if (!f) return Value();
  }
  // The heading turns after the trample pass, which used the old one. At -200 degrees a second and
  // a step of 0.02 seconds it changes by -4, so 2 becomes -2 and wraps to 358.
  double direction = real(var(inst, "panic_direction")) + real(var(inst, "panic_turn_speed")) * dt;
  if (direction > 360) direction -= 360;
  if (direction < 0) direction += 360;
  set_var(inst, "panic_direction", direction);
  // The target point is moved ahead again on each step, so the creature never arrives and keeps
  // circling.
  f->x_target = f->x + lengthdir_x(1000, direction);
  f->y_target = f->y + lengthdir_y(1000, direction);
  f->xscale = (direction > 90 && direction < 270) ? -1 : 1;
  f->move_towards_target();
  return Value();
}

}  // namespace

void trait_panicky_hooks(const Value& effects) {
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(panicky_round_start)));
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(panicky_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(panicky_step)));
}

}  // namespace skirmada
