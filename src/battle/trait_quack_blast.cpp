/*
 * Makes a creature send a shockwave towards a random opponent whenever its own cooldown has run
 * out and it is not busy. Setup works out the cooldown's length and a random first wait and stores
 * both on the instance; the step hook counts down, picks the opponent and puts the creature into
 * its attack swing. Setup has to run first, since the step reads both values.
 */
#include "src/battle/trait_quack_blast.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/battle/traveling_shockwave_spawn.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

Value quack_setup(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  const o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  const Value ids = struct_get(ANIMAL_IDS_BY_TYPE, engine::string(f->type));
  // Larger groups quack less often per creature: with 8 of the type the cooldown is 5 + 0.8 = 5.8
  // seconds. A type without a list counts as 0.
  const double n = ids.is_array() ? static_cast<double>(array_length(ids)) : 0;
  const double duration = real(self["variables"]["cooldown_duration"]) + n * 0.1;
  trait_set_var(inst, "quack_blast_cooldown_duration", duration);
  // The random first wait, here 0.5 to 6.3 seconds, keeps creatures of one type from quacking in
  // unison.
  trait_set_var(inst, "quack_blast_cooldown", random(duration) + 0.5);
  return Value();
}

Value quack_step(const Value&, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* f = combatant_instance(inst);
  if (!f) return Value();
  const double cooldown = real(trait_var(inst, "quack_blast_cooldown")) - real(SLOMO_SECONDS);
  trait_set_var(inst, "quack_blast_cooldown", cooldown);
  if (real_gt(cooldown, 0)) return Value();
  // A busy creature does not lose its quack: the cooldown stays at or below zero and the blast
  // goes off on the first free step.
  if (real_gt(f->attack_timer, 0) || real_gt(f->swing_timer, 0) || real_gt(f->stun_timer, 0)) {
    return Value();
  }
  // Restarted before the opponents are counted, so a quack with too few of them still makes its
  // sound and costs a full cooldown.
  trait_set_var(inst, "quack_blast_cooldown", trait_var(inst, "quack_blast_cooldown_duration"));
  with(inst, [&] { combatant_sound_play("sfx_animal_canada_goose_thrown", 0.7); });
  std::vector<const o_combatant*> candidates;
  with<o_combatant>(f->hostile_object, [&](o_combatant& d) {
    if (d.alive && !d.invisible && real_gt(d.record_hp(), 0) && !d.invulnerable) {
      candidates.push_back(&d);
    }
  });
  if (candidates.size() <= 2) return Value();
  // irandom includes its upper bound, hence the - 1: four candidates give an index from 0 to 3.
  const o_combatant& picked = *candidates[static_cast<size_t>(irandom(candidates.size() - 1))];
  const double direction = point_direction(f->x, f->y, picked.x, picked.y);
  // The blast takes the place of a normal attack. Filling these timers also makes the busy test
  // above hold back another quack until they run down.
  f->attack_timer = f->attack_maxtime;
  f->swing_timer = f->swing_maxtime * 1.2;
  f->swing_direction = direction;
  // The heading is fixed at launch, so the wave goes to where the picked opponent stood.
  spawn_traveling_shockwave(f->x, f->y, f->team, 200, 5000, direction, 0.6, -5000);
  return Value();
}

}  // namespace

void trait_quack_blast_init() {
  const Value effects = struct_create({{"variables", struct_create({{"cooldown_duration", 5}})}});
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(quack_setup)));
  struct_set(effects, "on_step_owner", method(undefined, NativeFunction(quack_step)));
  trait_define("honk_blast", "sp_honk_blast", "Quack Blast",
               trait_description("Emits a powerful quack, creating a traveling shockwave that {0} "
                                 "Zarav in its path.",
                                 {keyword("Throws")}),
               {"gt_thrown"}, effects);
}

}  // namespace skirmada
