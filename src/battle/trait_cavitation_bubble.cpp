/*
 * Implements two creature traits as hook functions that are registered with trait_define.
 * Cavitation Bubble is stateless: a damage hook rolls a chance and throws the opponents around the
 * point of the hit. Slashing Rampage is a small state machine kept in variables on the creature:
 * the setup hook seeds them, the step hook starts the rampage and launches one dash at a time, and
 * the dash-end hook deals the slash and closes the rampage. Setup must run first, since the other
 * two hooks read what it stores.
 */
#include "src/battle/trait_cavitation_bubble.h"

#include <vector>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/paths.h"
#include "src/core/random/chance.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

Value bubble_deal_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  // The chance is rolled before the direct_attack test, so even indirect damage uses up a random
  // number.
  if (!random_roll(self["variables"]["chance"]) || !static_cast<bool>(info["direct_attack"])) {
    return Value();
  }
  o_combatant* attacker = combatant_instance(info["source"]);
  if (!attacker) return Value();
  // Starts from the attacker's mid-height, for a target whose instance is gone: at z 10 and height
  // 80 the burst is at z 50. A target that still exists replaces all three coordinates.
  double bx = attacker->x, by = attacker->y, bz = attacker->z + attacker->height * 0.5;
  if (const o_combatant* t = combatant_instance(info["target"])) {
    bx = t->x;
    by = t->y;
    bz = t->z;
  }
  // Runs the effect and the sound with the attacker as the current instance.
  with(attacker->id.value(), [&] {
    eff_spawn_explosion(bx, by, bz, 0.7, make_color_rgb(0, 255, 255), false, 0);
    combatant_sound_play("sfx_explosion_cavitation");
  });
  with<o_combatant>(attacker->hostile_object, [&](o_combatant& d) {
    if (!real_gt(d.record_hp(), 0) || d.invulnerable) return;
    // Range is measured to the dude's edge: with a radius of 20, one at distance 310 is thrown and
    // one at 330 is not. The hit dude itself stands at the centre, so it is thrown too if it is
    // alive and not invulnerable.
    if (!real_lt(point_distance(bx, by, d.x, d.y), 300 + d.radius)) return;
    double direction = point_direction(bx, by, d.x, d.y);
    // Each dude rolls separately: on average half fly straight away from the burst, the rest
    // towards the arena centre, up to 30 degrees off to either side.
    if (random_roll(0.5)) {
      direction = point_direction(d.x, d.y, real(ARENA_CENTER_X), real(ARENA_CENTER_Y)) +
                  random_range(-30, 30);
    }
    d.get_thrown(direction);
  });
  return Value();
}

Value rampage_setup(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  if (!combatant_instance(inst)) return Value();
  const Value v = self["variables"];
  // Copies the trait's numbers onto the creature, so the step and dash-end hooks work from these
  // copies and the countdown belongs to this creature alone.
  trait_set_var(inst, "rampage_targets_remaining", v["num_zuvov"]);
  trait_set_var(inst, "rampage_damage", v["damage"]);
  trait_set_var(inst, "rampage_hp_threshold", v["hp_threshold"]);
  trait_set_var(inst, "rampaged", false);
  trait_set_var(inst, "rampaging", false);
  return Value();
}

// The farthest of six random draws (with repeats) among the living dudes; the earlier draw
// keeps a tie. Null when none lives.
o_combatant* rampage_pick(const o_combatant& rampager) {
  std::vector<o_combatant*> living;
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    if (real_gt(d.record_hp(), 0)) living.push_back(&d);
  });
  // Needed before any draw: with an empty list, size() - 1 would wrap round to a huge index.
  if (living.empty()) return nullptr;
  const auto draw = [&] { return living[static_cast<size_t>(irandom(living.size() - 1))]; };
  o_combatant* best = draw();
  double best_distance = point_distance(rampager.x, rampager.y, best->x, best->y);
  // Five more draws after the first favour distant dudes without always taking the farthest. With
  // four living, the farthest is among the six draws about 82 percent of the time (1 - 0.75^6).
  for (int i = 0; i < 5; ++i) {
    o_combatant* c = draw();
    const double d = point_distance(rampager.x, rampager.y, c->x, c->y);
    if (d > best_distance) {
      best = c;
      best_distance = d;
    }
  }
  return best;
}

Value rampage_step(const Value&, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  // Counts the dashes not yet launched. At 0 the step hook has nothing more to do, even while the
  // last dash is still under way.
  if (real_le(real(trait_var(inst, "rampage_targets_remaining")), 0)) return Value();
  if (real_gt(f->stun_timer, 0) || real_gt(f->knock_speed, 0)) return Value();
  // rampaged is set together with rampaging and is not cleared when the rampage ends, so healing
  // above the threshold and dropping again starts no second one.
  if (!static_cast<bool>(trait_var(inst, "rampaged")) &&
      real_le(real(f->combatant_struct["hp_percent"]),
              real(trait_var(inst, "rampage_hp_threshold")))) {
    trait_set_var(inst, "rampaging", true);
    trait_set_var(inst, "rampaged", true);
  }
  // An existing dash_target means a dash is in progress; waiting for it keeps the dashes one after
  // another.
  if (!static_cast<bool>(trait_var(inst, "rampaging")) || instance_exists(f->dash_target)) {
    return Value();
  }
  o_combatant* target = rampage_pick(*f);
  if (!target) {
    // With no living dude left, a count of 0 makes later steps return early.
    trait_set_var(inst, "rampage_targets_remaining", 0);
    return Value();
  }
  // Taken off at launch, so the count goes 5, 4, 3, 2, 1, 0 and is already 0 when the fifth dash
  // ends. rampage_dash_end relies on that to recognise the last one.
  trait_set_var(inst, "rampage_targets_remaining",
                real(trait_var(inst, "rampage_targets_remaining")) - 1);
  f->dash_start(target->id.value());
  return Value();
}

Value rampage_dash_end(const Value&, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  // Dashes made outside a rampage also reach this hook and must not slash.
  if (!f || !static_cast<bool>(trait_var(inst, "rampaging"))) return Value();
  const o_combatant* target = combatant_instance(f->current_target);
  if (!target) return Value();
  // A target that died during the dash takes no damage, but the check for the last dash below
  // still runs.
  if (real_gt(target->record_hp(), 0)) {
    // The type's hit sound: its list holds the one id the type names.
    const Value sound = array_get_safe(animal_type_get(f->type)["hit_sounds"], 0, "");
    // At 50 dps the slash deals 50 * 0.6 = 30. The trait id used for the scoreboard source must
    // match the one given to trait_define.
    deal_damage(target->id.value(), inst, f->dps_realtime * real(trait_var(inst, "rampage_damage")),
                undefined, sound, undefined, true,
                trait_get("trait_slashing_rampage")["scoreboard_source"]);
  }
  if (real_le(real(trait_var(inst, "rampage_targets_remaining")), 0)) {
    trait_set_var(inst, "rampaging", false);
  }
  return Value();
}

}  // namespace

void trait_cavitation_bubble_init() {
  // The description's placeholder names this same variable, so the text and the roll share one
  // number.
  const Value effects = struct_create({{"variables", struct_create({{"chance", 0.05}})}});
  struct_set(effects, "on_deal_damage_owner",
             method(undefined, NativeFunction(bubble_deal_damage)));
  trait_define("trait_cavitation_bubble", "sp_trait_shotgun_shell", "Cavitation Bubble",
               trait_description("Its {0} have a {variables|chance|percent} chance to cause an "
                                 "explosion that {1} all nearby Zarav.",
                                 {keyword_variable("Attacks"), keyword("Throws")}),
               {"gt_thrown"}, effects);
}

void trait_slashing_rampage_init() {
  // rampage_setup copies these values, so a change made later reaches only creatures set up
  // afterwards.
  const Value effects = struct_create(
      {{"variables", struct_create({{"num_zuvov", 5}, {"damage", 0.6}, {"hp_threshold", 0.5}})}});
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(rampage_setup)));
  struct_set(effects, "on_dash_end_owner", method(undefined, NativeFunction(rampage_dash_end)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(rampage_step)));
  trait_define("trait_slashing_rampage", "sp_trait_toxic_secretion", "Slashing Rampage",
               trait_description("When its {0} drops below {variables|hp_threshold|percent}, it "
                                 "{1} rapidly between {variables|num_zuvov} random Zarav, "
                                 "slashing them for {variables|damage|percent} of its {2}.",
                                 {keyword("HP"), keyword("Dashes"), keyword_stat("dps")}),
               {"gt_hp", "gt_dash", "dps"}, effects);
}

}  // namespace skirmada
