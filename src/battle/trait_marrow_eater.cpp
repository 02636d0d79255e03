/*
 * Registers two traits that strengthen creatures in the course of a battle. Marrow Eater works by
 * creature type: the round start prepares one global buff per type that has the trait, and a
 * knockout with no recovery applies them. Primal Rage works by single creature: its buff is
 * prepared at round start, set-up clears a flag on the instance, and the damage hook fires once
 * when HP passes the threshold. Both hand their data from hook to hook through the trait's
 * variables.
 */
#include "src/battle/trait_marrow_eater.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/trait_common.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// One global buff definition per present type that carries the trait, the same array reused.
Value marrow_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  const Value defs = v["buff_structs"];
  array_resize(defs, 0);
  // The keys are the type ids present, so a type with several animals still gives just one
  // definition.
  const Value present = struct_get_names(ANIMAL_IDS_BY_TYPE);
  for (const Value& type_id : array_items(present)) {
    const Value type = animal_type_get(type_id);
    // Ids with no type record are passed over before their traits are read.
    if (!type.is_struct_value() || !array_contains(type["traits"], "t_marrow_eater")) continue;
    // The definitions share one id and differ in global_type, which ties each to its creature
    // type. Each stack carries 0.02 damage and 0.1 speed, up to 10 stacks.
    array_push(defs, struct_create({{"id", "t_marrow_eater"},
                                    {"duration", 0},
                                    {"global_type", type_id},
                                    {"stack_max", v["stack_max"]},
                                    {"stats", struct_create({{"damage", v["damage"]},
                                                             {"speed", v["speed"]},
                                                             {"visual_scale_modifier", 0.02}})}}));
  }
  return Value();
}

Value marrow_post_knockout(const Value& self, Args a) {
  const o_combatant* dude = combatant_instance(trait_arg(a));
  // HP above 0 means the dude recovered from the knockout, so nothing is gained.
  if (!dude || real_gt(dude->record_hp(), 0)) return Value();
  const Value defs = self["variables"]["buff_structs"];
  // One knockout applies each prepared definition, so if two present types carry the trait, both
  // gain a stack. With no such type the array is empty and nothing happens.
  for (const Value& def : array_items(defs)) global_buff_apply(def);
  return Value();
}

// Puts a new definition in the trait's variables for rage_take_damage to apply. Icon and name are
// looked up from the registry, so they follow the trait's own.
Value rage_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "t_primal_rage"},
           {"icon", trait_get_icon("t_primal_rage")},
           {"name", trait_get_name("t_primal_rage")},
           {"color", 13158655},
           {"stack_max", 1},
           {"duration", 0},
           {"stats", struct_create({{"damage", v["damage"]}, {"visual_scale_modifier", 0.15}})}}));
  return Value();
}

Value rage_setup(const Value&, Args a) {
  const Value inst = trait_arg(a);
  // The damage hook reads this flag, so it has to exist before the first hit. Clearing it here
  // gives each newly set-up creature one rage.
  if (combatant_instance(inst)) variable_instance_set(inst, "primal_rage_used", false);
  return Value();
}

// The argument is the damage record, not an instance, so the creature is taken from its target
// field. The cheap threshold test comes first and ends the hook for most hits.
Value rage_take_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  const Value v = self["variables"];
  if (!damage_info_passed_hp_threshold(info, v["threshold"])) return Value();
  o_combatant* creature = combatant_instance(info["target"]);
  if (!creature) return Value();
  const Value inst = creature->id.value();
  if (static_cast<bool>(variable_instance_get(inst, "primal_rage_used"))) return Value();
  // Set before the effects below, so that any later hit passing the threshold stops at the check
  // above and the roar can't repeat.
  variable_instance_set(inst, "primal_rage_used", true);
  buff_apply(creature->combatant_id, v["buff_struct"]);
  // Runs the sound call with the creature as the current instance. The creature's thrown sound is
  // given as the fallback for the roar.
  with(inst, [&] {
    combatant_sound_play(
        sound_fallback("sfx_combat_primal_rage", creature->combatant_struct["get_thrown_sound"]),
        undefined);
  });
  const double cx = creature->x, cy = creature->y, cr = creature->radius;
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    // Measures between body edges: centres 480 apart with radii 50 and 40 leave 390, which is in
    // reach, while centres 490 apart leave exactly 400, which is not.
    if (!real_lt(point_distance(d.x, d.y, cx, cy) - (d.radius + cr), 400)) return;
    const double temp = combatant_get_temp_hp_value(d.combatant_id);
    // Takes away the full amount just read, and is skipped for those who have none.
    if (real_gt(temp, 0)) combatant_remove_temporary_hp(d.combatant_struct, temp);
  });
  return Value();
}

}  // namespace

void trait_marrow_eater_init() {
  // The hooks and the description both read these by name, so a key renamed here has to be renamed
  // in both. buff_structs starts as an empty array because marrow_round_start resizes it and
  // doesn't create it.
  const Value effects =
      struct_create({{"variables", struct_create({{"damage", 0.02},
                                                  {"speed", 0.1},
                                                  {"stack_max", 10},
                                                  {"buff_structs", array_create(0)}})}});
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(marrow_round_start)));
  struct_set(effects, "on_post_knockout", method(undefined, NativeFunction(marrow_post_knockout)));
  trait_define(
      "t_marrow_eater", "sp_trait_marrow_eater", "Marrow Eater",
      trait_description("When a Dude gets {0} and fails to recover, the creature gains "
                        "{variables|damage|percent} {1} and {variables|speed|percent} "
                        "{2} for the rest of the battle, stacking up to "
                        "{variables|stack_max} times.",
                        {keyword("Knocked Out"), keyword_stat("damage"), keyword_stat("speed")}),
      {"gt_knocked_out", "damage", "speed"}, effects);
}

void trait_primal_rage_init() {
  // threshold is a share of HP and damage a share of damage: 0.3 and 0.2 stand for 30 and 20
  // percent in the text. buff_struct is only a placeholder that rage_round_start replaces.
  const Value effects = struct_create(
      {{"variables",
        struct_create({{"damage", 0.2}, {"threshold", 0.3}, {"buff_struct", struct_create()}})}});
  struct_set(effects, "on_round_start", method(undefined, NativeFunction(rage_round_start)));
  struct_set(effects, "on_setup_owner", method(undefined, NativeFunction(rage_setup)));
  struct_set(effects, "on_take_damage_owner", method(undefined, NativeFunction(rage_take_damage)));
  trait_define(
      "t_primal_rage", "sp_trait_primal_rage", "Primal Rage",
      trait_description("When this creature's {0} drops below "
                        "{variables|threshold|percent}, it emits a roar that destroys "
                        "the {1} of nearby Zarav and then gains "
                        "{variables|damage|percent} {2} for the rest of the battle.",
                        {keyword("HP"), keyword("Temporary Health"), keyword_stat("damage")}),
      {"gt_hp", "gt_temphealth", "damage"}, effects);
}

}  // namespace skirmada
