// Charger: the set-up hook gives the fighter its charge state (charge_* fields, its own
// damaged_targets set and speed buff definition); the step hook counts the cooldown down while
// idle, starts a charge at a random conscious dude when it runs out (not while stunned or
// flying), and while charging overrides the fighter's own behaviour, runs one hit test every
// 0.05 seconds (at most one a frame) and runs straight on.

#include <string>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/conscious_dudes.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/directions.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

Value var(const Value& inst, std::string_view name) { return variable_instance_get(inst, name); }
void set_var(const Value& inst, std::string_view name, const Value& v) {
  variable_instance_set(inst, name, v);
}

Value charger_setup(const Value& self, Args a) {
  const Value inst = a.size() > 0 ? a[0] : Value();
  if (!combatant_instance(inst)) return Value();
  set_var(inst, "charge_cooldown", 8);
  // The first charge comes 2 to 10 seconds after setup, which spreads out several chargers that
  // start together. It reads charge_cooldown back, so that field must be set first.
  set_var(inst, "charge_cooldown_timer", random(real(var(inst, "charge_cooldown"))) + 2);
  set_var(inst, "charge_direction", 0);
  set_var(inst, "charge_timer", 0);
  set_var(inst, "charge_duration", 1.5);
  set_var(inst, "charge_damage_interval", 0.05);
  set_var(inst, "charge_damage_timer", 0);
  set_var(inst, "charge_damage", self["variables"]["damage"]);
  set_var(inst, "charging", false);
  set_var(inst, "damaged_targets", struct_create());
  // Lasts as long as a full charge, because charge_duration is read back from the line that set it
  // above. charger_step applies it once at the start of each charge.
  set_var(
      inst, "charge_speed_buff",
      struct_create({{"id", "trait_charger"},
                     {"duration", var(inst, "charge_duration")},
                     {"color", make_color_rgb(255, 200, 200)},
                     {"stack_max", 1},
                     {"stats", struct_create({{"speed", 1.0}, {"visual_scale_modifier", 0.1}})}}));
  return Value();
}

// One pass over the charger's opponents: each one overlapping it that can be hit and has not
// been tested in this charge is recorded, and thrown then damaged when its throw roll succeeds.
void charger_hit_test(o_combatant& charger) {
  // The charger's position, direction and damage are read once before the loop, so every opponent
  // in this pass is tested against the same values. At 50 dps the damage is 50 * 0.4 = 20.
  const Value inst = charger.id.value();
  const double cx = charger.x, cy = charger.y, cr = charger.radius;
  const double direction = real(var(inst, "charge_direction"));
  const double amount = charger.dps_realtime * real(var(inst, "charge_damage"));
  const Value damaged = var(inst, "damaged_targets");
  const Value source = trait_get("trait_charger")["scoreboard_source"];
  with<o_combatant>(charger.hostile_object, [&](o_combatant& d) {
    // Opponents skipped here are not recorded, so one that becomes hittable later in the same
    // charge can still be struck.
    if (real_le(d.record_hp(), 0) || d.knocked_out || d.invulnerable || d.invisible ||
        real_gt(d.knock_speed, 0) || real_gt(d.stun_timer, 0) || d.dashing) {
      return;
    }
    const std::string key = engine::string(d.combatant_id);
    if (struct_exists(damaged, key)) return;
    // The circles overlap when the distance is below the sum of the radii: with radii 20 and 40, a
    // distance of 55 gives -5 and counts, while 65 gives 5 and does not.
    if (!real_lt(point_distance(d.x, d.y, cx, cy) - (d.radius + cr), 0)) return;
    // Recorded before the roll, so a dude that resists is left alone for the rest of the charge.
    // Otherwise a test every 0.05 seconds over 1.5 seconds could give it up to about 30 rolls.
    struct_set(damaged, key, true);
    // A resistance of 0.25 leaves a 0.75 chance. Resisting the throw avoids the damage as well.
    if (!random_roll(1 - d.throw_resistance_realtime)) return;
    // Thrown along the charge, up to 15 degrees to either side, at one and a half times the dude's
    // own knock speed.
    d.get_thrown(direction + random_range(-15, 15), d.get_knock_speed() * 1.5);
    deal_damage(d.id.value(), inst, amount, undefined, "", undefined, false, source);
  });
}

Value charger_step(const Value&, Args a) {
  const Value inst = a.size() > 0 ? a[0] : Value();
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  const double dt = real(SLOMO_SECONDS);
  bool charging = static_cast<bool>(var(inst, "charging"));
  if (!charging) {
    // Runs only between charges. It keeps falling below 0 while the creature is stunned or flying,
    // so the charge starts on the first free step afterwards.
    const double cooldown = real(var(inst, "charge_cooldown_timer")) - dt;
    set_var(inst, "charge_cooldown_timer", cooldown);
    if (real_le(cooldown, 0) && real_le(f->stun_timer, 0) && real_le(f->knock_speed, 0)) {
      charging = true;
      set_var(inst, "charge_timer", 0);
      set_var(inst, "charge_damage_timer", 0);
      // Renewed before a target is sought: when no dude is found, the creature waits out a whole
      // new cooldown instead of trying again on the next step.
      set_var(inst, "charge_cooldown_timer", vary(var(inst, "charge_cooldown"), 0.15));
      set_var(inst, "charge_direction", 0);
      const Value target = get_random_conscious_dude_instance(true);
      const o_combatant* t = combatant_instance(target);
      if (!t) {
        charging = false;
      } else {
        // The direction is fixed here for the whole charge; the creature does not follow the dude
        // if it moves away.
        set_var(inst, "charge_direction", point_direction(f->x, f->y, t->x, t->y));
        // A fresh set forgets the dudes tested in the previous charge, so they can be struck
        // again.
        set_var(inst, "damaged_targets", struct_create());
        buff_apply(f->combatant_id, var(inst, "charge_speed_buff"));
      }
      set_var(inst, "charging", charging);
    }
  }
  // A charge that has just begun passes this point and already moves and tests for hits in the
  // same step.
  if (!charging) return Value();
  // Set before the checks for the end, so the step that ends the charge still overrides the normal
  // behaviour.
  f->trait_behavior_override = true;
  const double timer = real(var(inst, "charge_timer")) + dt;
  set_var(inst, "charge_timer", timer);
  // Reaching the duration, a dash, a stun or a throw ends the charge, with no hit test or movement
  // in that step.
  if (real_ge(timer, real(var(inst, "charge_duration"))) || instance_exists(f->dash_target) ||
      real_gt(f->stun_timer, 0) || real_gt(f->knock_speed, 0)) {
    set_var(inst, "charging", false);
    return Value();
  }
  const double hit_timer = real(var(inst, "charge_damage_timer")) - dt;
  set_var(inst, "charge_damage_timer", hit_timer);
  // The timer starts a charge at 0, so the first step tests at once. It is reset to the interval
  // rather than increased by it, so a step of 0.1 seconds still makes one test and the missed one
  // is not made up.
  if (real_le(hit_timer, 0)) {
    charger_hit_test(*f);
    set_var(inst, "charge_damage_timer", var(inst, "charge_damage_interval"));
  }
  const double direction = real(var(inst, "charge_direction"));
  // Aims 3000 ahead of the current position and is worked out anew each step, so the creature does
  // not arrive and stop. Direction 0 gives x + 3000 with y unchanged. Both targets must be set
  // before move_towards_target.
  f->x_target = f->x + lengthdir_x(3000, direction);
  f->y_target = f->y + lengthdir_y(3000, direction);
  f->xscale = get_xscale_for_direction(direction);
  f->move_towards_target();
  return Value();
}

}  // namespace

// charger_setup copies the damage factor onto each creature. The trait id must stay the same as
// the one charger_hit_test looks up for its scoreboard source.
void trait_charger_init() {
  const Value effects = struct_create({{"variables", struct_create({{"damage", 0.4}})}});
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(charger_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(charger_step)));
  trait_define("trait_charger", "sp_trait_primal_rage", "Charger",
               trait_description("The creature will sometimes charge across the battlefield, "
                                 "damaging Zarav it passes through and {0} them.",
                                 {keyword("Throwing")}),
               {"gt_thrown"}, effects);
}

}  // namespace skirmada
