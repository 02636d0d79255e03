/*
 * Defines a trait that punishes attackers with a stacking debuff, and one that makes a creature
 * immovable. For the first, the round-start hook builds the debuff definition into the trait's
 * shared variables, and the damage hook applies it to whoever dealt the damage. Until a round
 * start has run, the damage hook does nothing. The second needs only a set-up hook, which comes
 * from the shared trait helpers.
 */
#include "src/battle/trait_toxic_secretion.h"

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// The icon and name come from the trait registry, which holds this trait only once it has been
// built, so the definition cannot be completed in the init function. Building it again each round
// also takes the name in the language of that moment. The numbers are copied from the variables,
// so a changed value reaches the debuff at the next round start.
Value toxic_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "t_toxic_secretion"},
                            {"icon", trait_get_icon("t_toxic_secretion")},
                            {"name", trait_get_name("t_toxic_secretion")},
                            {"stack_max", v["stack_max"]},
                            {"duration", v["duration"]},
                            {"stats", struct_create({{"vulnerability", v["vulnerability"]}})}}));
  return Value();
}

// Any fighter that hurts the creature, of either side, takes a stack; not the creature itself.
Value toxic_take_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  if (static_cast<bool>(info["self_inflicted"])) return Value();
  // Damage whose source is not a combatant, or no longer resolves to one, leaves no debuff.
  const o_combatant* source = combatant_instance(info["source"]);
  if (!source) return Value();
  const Value buff = self["variables"]["buff_struct"];
  // Before the first round start that saw the trait the definition is still empty.
  if (!struct_exists(buff, "id")) return Value();
  with(source->id.value(), [&] { buff_apply(source->combatant_id, buff); });
  return Value();
}

}  // namespace

void trait_toxic_secretion_init() {
  const Value effects =
      struct_create({{"variables", struct_create({{"vulnerability", 0.01},
                                                  {"stack_max", 10},
                                                  {"duration", 8},
                                                  {"buff_struct", struct_create()}})}});
  // This event name has no "owner" in it, so the hook is bound once per bus even when several
  // enemy types carry the trait. The damage hook below is bound once for each type.
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(toxic_round_start)));
  struct_set(effects, "on_take_damage_owner", method(undefined, NativeFunction(toxic_take_damage)));
  trait_define("t_toxic_secretion", "sp_trait_toxic_secretion", "Toxic Secretion",
               trait_description("When it takes damage, the creature applies "
                                 "{variables|vulnerability|percent} {0} to the attacker for "
                                 "{variables|duration} seconds, stacking up to "
                                 "{variables|stack_max} times.",
                                 {keyword_stat("vulnerability")}),
               {"vulnerability"}, effects);
}

void trait_tripod_init() {
  const Value effects = struct_create();
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(trait_setup_unmovable)));
  // The id does not start with "t_", so TraitInfo looks for the sprite "sp_trait_tripod" and keeps
  // the icon given here when there is none.
  trait_define("trait_tripod", "sp_trait_stable", "Tripod",
               trait_description("Its tail makes it so stable that it cannot be {0} or {1}.",
                                 {keyword("Thrown"), keyword("Stunned")}),
               {"gt_thrown", "gt_stun"}, effects);
}

}  // namespace skirmada
