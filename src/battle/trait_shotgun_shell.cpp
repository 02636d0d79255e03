/*
 * Gives two traits their battle behaviour: a timed pair of side blasts, and a chance to teleport
 * to a dude on a hit. Each init function fills an effects record with hooks and hands it to
 * trait_define. The set-up hooks must run first on a creature, because the others read the timers
 * and stamps they put on its instance. The blast timer is counted down by the step hook and spent
 * by the attack hook, while the teleport hook answers damage events and needs no step.
 */
#include "src/battle/trait_shotgun_shell.h"

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/arena.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/conscious_dudes.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

Value shell_setup(const Value&, Args a) {
  const Value inst = trait_arg(a);
  if (!combatant_instance(inst)) return Value();
  trait_set_var(inst, "shotgun_shell_cooldown", 5);
  // The first wait is drawn between 1 and 6 seconds, so creatures that start together do not all
  // blast together.
  trait_set_var(inst, "shotgun_shell_timer", random(5) + 1);
  trait_set_var(inst, "shotgun_shell_damage", 0.2);
  return Value();
}

// The countdown follows the slowed battle clock and is not stopped at 0, so a creature that does
// not attack goes on into negative values. shell_attack treats 0 and anything below as ready.
Value shell_step(const Value&, Args a) {
  const Value inst = trait_arg(a);
  if (!combatant_instance(inst)) return Value();
  trait_set_var(inst, "shotgun_shell_timer",
                real(trait_var(inst, "shotgun_shell_timer")) - real(SLOMO_SECONDS));
  return Value();
}

Value shell_attack(const Value&, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  // A creature that is out of health or still being knocked back cannot blast. These tests and the
  // target test come before the timer is charged, so a refused attack leaves the blast ready for
  // the next one.
  if (!f || real_gt(real(trait_var(inst, "shotgun_shell_timer")), 0) ||
      !real_gt(f->record_hp(), 0) || real_gt(f->knock_speed, 0)) {
    return Value();
  }
  const o_combatant* target = combatant_instance(f->current_target);
  if (!target) return Value();
  // The cooldown is added to the timer instead of replacing it, so overdue time counts towards the
  // next wait: a timer of -0.4 plus a drawn cooldown of 5.2 leaves 4.8.
  trait_set_var(inst, "shotgun_shell_timer",
                real(trait_var(inst, "shotgun_shell_timer")) +
                    real(vary(trait_var(inst, "shotgun_shell_cooldown"), 0.1)));
  const double dir = point_direction(f->x, f->y, target->x, target->y);
  const double damage = f->dps_realtime * real(trait_var(inst, "shotgun_shell_damage"));
  const Value source = trait_get("t_shotgun_shell")["scoreboard_source"];
  // Two passes, at -90 and +90 degrees from the line to the target. Each pass searches the dudes
  // afresh, so one who is in reach of both blasts and survives the first is thrown and damaged
  // twice.
  for (double offset = -90; offset <= 90; offset += 180) {
    double blast = dir + offset;
    const double bx = f->x + lengthdir_x(f->radius, blast);
    const double by = f->y + lengthdir_y(f->radius, blast) * real(ARENA_RATIO);
    // Squashing the y offset by the arena ratio changes the angle, so the throw direction is
    // measured again from the real blast point. With a ratio of 0.5, a blast at 135 degrees really
    // lies at about 153.
    blast = point_direction(f->x, f->y, bx, by);
    eff_spawn_explosion(bx, by, f->z + f->height * 0.5, 1, 150, false, 0);
    with<o_combatant>(f->hostile_object, [&](o_combatant& d) {
      if (!real_gt(d.record_hp(), 0)) return;
      // The reach is measured to the dude's edge, not his centre: a centre 430 away with a radius
      // of 40 counts as 390 and is hit.
      if (!real_lt(point_distance(d.x, d.y, bx, by) - d.radius, 400)) return;
      d.get_thrown(blast + random_range(-30, 30), d.get_knock_speed());
      deal_damage(d.id.value(), inst, damage, -1, "", undefined, undefined, source);
    });
  }
  with(inst, [&] {
    combatant_sound_play(
        sound_fallback("sfx_combat_shotgun_turtle_blast", "sfx_combat_zombie_explode"));
  });
  return Value();
}

Value phased_setup(const Value&, Args a) {
  const Value inst = trait_arg(a);
  if (combatant_instance(inst)) trait_set_var(inst, "phased_timestamp", -1000);
  return Value();
}

// The argument is the damage record, not the creature, which is looked up from the record's
// source. The chance is rolled first, so a draw is used even for damage that turns out not to come
// from an attack.
Value phased_deal_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  const double now = real(MATCH_TIMER_SLOMO);
  if (!random_roll(self["variables"]["chance"]) || !damage_is_from_attack(info)) return Value();
  o_combatant* f = combatant_instance(info["source"]);
  if (!f) return Value();
  const Value inst = f->id.value();
  // The 0.1 second gap keeps teleports from chaining. The stamp is written before attack_target
  // below, so if that attack deals its damage at once and re-enters this hook, the gap is 0 and it
  // is refused.
  if (real_gt(f->stun_timer, 0) || real_le(f->record_hp(), 0) ||
      real_lt(now - real(trait_var(inst, "phased_timestamp")), 0.1)) {
    return Value();
  }
  const Value target_id = get_random_conscious_dude_instance();
  const o_combatant* target = combatant_instance(target_id);
  if (!target) return Value();
  trait_set_var(inst, "phased_timestamp", now);
  // The ghost has to be spawned before x and y change, while the creature is still at the place it
  // leaves.
  eff_spawn_teleport_ghost(inst);
  with(inst, [&] {
    combatant_sound_play(sound_fallback("sfx_combat_wherewolf_teleport", "sfx_warp_deck_teleport"));
  });
  f->flash = 1.5;
  const double d = point_direction(f->x, f->y, target->x, target->y);
  // Going on past the target along the line of approach lands the creature on his far side with
  // the two edges touching. From x 100 to a target at x 500 on the same y, with radii 40 and 50,
  // it arrives at 590 and then faces left.
  f->x = target->x + lengthdir_x(target->radius + f->radius, d);
  f->y = target->y + lengthdir_y(target->radius + f->radius, d);
  f->xscale = sign(target->x - f->x);
  // sign gives 0 when both share the same x, and a scale of 0 would leave the sprite without
  // width.
  if (real_eq(f->xscale, 0)) f->xscale = 1;
  f->attack_target(target_id);
  f->fixed_target_reset();
  return Value();
}

}  // namespace

void trait_shotgun_shell_init() {
  const Value effects = struct_create();
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(shell_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(shell_step)));
  struct_set(effects, "on_attack_owner", method(undefined, NativeFunction(shell_attack)));
  trait_define("t_shotgun_shell", "sp_trait_shotgun_shell", "Shotgun Shell",
               trait_description("It occasionally emits blasts from its shell that damage and {0} "
                                 "Zarav who are beside it.",
                                 {keyword("Throw")}),
               {"gt_thrown"}, effects);
}

void trait_phased_init() {
  // The hook and the description text both read this chance, so changing it here changes both.
  const Value effects = struct_create({{"variables", struct_create({{"chance", 0.2}})}});
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(phased_setup)));
  struct_set(effects, "on_deal_damage_owner",
             method(undefined, NativeFunction(phased_deal_damage)));
  trait_define("t_phased", "sp_trait_phased", "Phased",
               trait_description("When it {0}, it has a {variables|chance|percent} chance to "
                                 "teleport to a random Dude and {1} him instantly.",
                                 {keyword_variable("Attacks"), keyword_variable("Attack")}),
               {}, effects);
}

}  // namespace skirmada
