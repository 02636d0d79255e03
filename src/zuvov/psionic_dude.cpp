#include "src/zuvov/psionic_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/random/chance.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPsionic("psionic");

o_combatant* self_fighter() { return dynamic_cast<o_combatant*>(self_instance()); }

Value psionic_setup(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  self->set("mind_hijack_chance", dude_synergy_get_variable_value(kPsionic, "chance"));
  self->set("mind_hijack_num_enemies", dude_synergy_get_variable_value(kPsionic, "num_enemies"));
  self->set("mind_hijack_duration", dude_synergy_get_variable_value(kPsionic, "duration"));
  self->set("mind_hijack_speed", struct_create({{"id", "mind_hijack_speed"},
                                                {"stack_max", 1},
                                                {"duration", 1},
                                                {"stats", struct_create({{"speed", 1}})}}));
  return undefined;
}

Value psionic_combat_start(const Value&, Args) {
  if (!self_fighter()) return undefined;
  psionic_dude_cast_mind_hijack(dude_synergy_get_variable_value(kPsionic, "num_enemies_start"));
  return undefined;
}

Value psionic_take_damage(const Value&, Args args) {
  o_combatant* self = self_fighter();
  if (!self || args.empty()) return undefined;
  if (!damage_is_from_deflection(args[0])) return undefined;
  if (random_roll(self->get("mind_hijack_chance"))) psionic_dude_cast_mind_hijack();
  return undefined;
}

Value psionic_deflect(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  if (random_roll(self->get("mind_hijack_chance"))) psionic_dude_cast_mind_hijack();
  return undefined;
}

}  // namespace

void init_psionic_dude() {
  const std::string description = engine::string(
      "He {0} {variables|num_enemies_start} enemies when battle starts. When he {1} or takes {2}, "
      "he has a {variables|chance|percent} chance to {3} {variables|num_enemies} nearby enemies "
      "for {variables|duration} seconds.",
      keyword("Taunts"), keyword("Deflects"), keyword("Deflected Damage"), keyword("Taunt"));
  const Value synergy = struct_create(
      {{"name", "Mind Hijacker"},
       {"glossary",
        array_of({Value("gt_taunt"), Value("gt_deflected_damage"), Value("deflection")})},
       {"variables",
        struct_create(
            {{"chance", 0.05}, {"num_enemies", 2}, {"num_enemies_start", 5}, {"duration", 3}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("psionic"))},
       {"icon", asset_get_index(assets_dude_icon_name("psionic"))},
       {"color", 15979184},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_psionic_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_psionic_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("tank"), Value("control")})},
       {"size", 1},
       {"hpmax", 2},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"deflection", 0.3},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(psionic_setup)},
       {"on_combat_start", function_value(psionic_combat_start)},
       {"on_take_damage", function_value(psionic_take_damage)},
       {"on_deflect", function_value(psionic_deflect)}});
  struct_new<DudeType>(kPsionic, Value("Psionic Dude"), literal);
}

void psionic_dude_cast_mind_hijack(const Value& count) {
  o_combatant* self = self_fighter();
  if (!self) return;
  const Value n = count.is_undefined() ? self->get("mind_hijack_num_enemies") : count;
  const Value taunted =
      taunt_enemies_in_range(800, n, self->get("mind_hijack_duration"), true, true);
  const Value buff = self->get("mind_hijack_speed");
  for (const Value& target : array_items(taunted)) {
    const o_combatant* enemy = instance_get<o_combatant>(target);
    const Combatant* record = enemy ? enemy->record() : nullptr;
    if (record) buff_apply(record->id, buff);
  }
}

}  // namespace skirmada
