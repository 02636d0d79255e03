#include "src/zuvov/assassin.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/bottle.h"
#include "src/core/lists/ds_list.h"
#include "src/items/relics.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kAssassin("assassin");
const Value kToxin("a_toxin");
const Value kAlchemyTable("r_alchemy_table");
const Value kCobraJuice("r_cobra_juice");
const Value kScorpionStinger("r_scorpion_stinger");
const Value kNebulizer("r_nebulizer");

Value assassin_variable(const char* name) {
  return dude_synergy_get_variable_value(kAssassin, name);
}

// The relic's variable when the relic is owned, else 0.
Value owned_variable(const Value& relic_id, const char* name) {
  return relic_owned(relic_id) ? relic_get_variables(relic_id)[name] : Value(0);
}

// Set-up: the shared Toxin definition rewritten for the relics owned now.
Value assassin_setup(const Value&, Args) {
  struct_set(ASSASSIN_TOXIN_BUFF, "stats",
             struct_create({{"damage", -assassin_variable("toxin_amount")},
                            {"miss_chance", owned_variable(kCobraJuice, "miss_chance")},
                            {"vulnerability", owned_variable(kScorpionStinger, "vulnerability")}}));
  struct_set(ASSASSIN_TOXIN_BUFF, "stack_max",
             assassin_variable("stack_max") + (relic_owned(kAlchemyTable) ? 1 : 0));
  return Value();
}

// After each hit the assassin deals: Toxin on the target of a Direct Damage hit, and with the
// Alchemy Table a second one on a random living enemy (the target again, maybe).
Value assassin_deal_damage(const Value&, Args args) {
  const Value info = arg(args, 0);
  if (!static_cast<bool>(info["direct_attack"])) return Value();
  assassin_apply_toxin(info["target"]);
  if (relic_owned(kAlchemyTable) && !ds_list_empty(LIVING_ENEMY_INSTANCES)) {
    assassin_apply_toxin(ds_list_get_random(LIVING_ENEMY_INSTANCES));
  }
  return Value();
}

Value toxic_slash_ability() {
  return struct_create(
      {{"name", "Toxic Slash"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("damage")})},
       {"variables", struct_create({{"toxin_amount", 0.05}, {"stack_max", 3}, {"duration", 5}})},
       {"description",
        engine::string(Value("His {0} injects Toxins into his target, reducing its {1} by "
                             "{variables|toxin_amount|percent} for {variables|duration} seconds, "
                             "stacking up to {variables|stack_max} times."),
                       Value(keyword("Direct Damage")), keyword_stat("damage"))}});
}

}  // namespace

void init_assassin_dude() {
  const Value definition = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("assassin"))},
       {"icon", asset_get_index(assets_dude_icon_name("assassin"))},
       {"color", make_color_rgb(78, 131, 231)},
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_assassin_thrown", "sfx_dude_paladin_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_assassin_recruit", "sfx_dude_paladin_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 1},
       {"hpmax", 1.2},
       {"attack_speed", 1.1},
       {"dps", 1.1},
       {"speed", 1.3},
       {"evasion", 0.05},
       {"synergies", array_of({toxic_slash_ability()})},
       {"on_setup", function_value(assassin_setup)},
       {"on_deal_damage", function_value(assassin_deal_damage)}});
  struct_new<DudeType>(kAssassin, Value("Assassin Dude"), definition);
  ASSASSIN_TOXIN_BUFF =
      struct_create({{"id", kToxin},
                     {"name", dude_synergy_get_name_tag(kAssassin)},
                     {"icon", dude_type_get_icon(kAssassin)},
                     {"stack_max", assassin_variable("stack_max")},
                     {"duration", assassin_variable("duration")},
                     {"stats", struct_create({{"damage", -assassin_variable("toxin_amount")}})}});
}

void assassin_apply_toxin(const Value& target) {
  if (!instance_exists(target)) return;
  const Value assassin = self_value();
  with(target, [&] {
    const o_combatant* t = combatant_instance(target);
    if (!t) return;
    const Value entity = t->combatant_id;
    buff_apply(entity, ASSASSIN_TOXIN_BUFF);
    eff_spawn_toxin(t->id.value());
    if (!relic_owned(kNebulizer)) return;
    if (!real_ge(entity_get_buff_stacks(entity, kToxin).number(),
                 real(ASSASSIN_TOXIN_BUFF["stack_max"]))) {
      return;
    }
    const o_combatant* a = combatant_instance(assassin);
    if (!a) return;
    deal_damage(target, assassin, relic_get_variables(kNebulizer)["damage"] * a->damage_realtime,
                -1, "", kNebulizer, false, undefined, true, undefined, false);
  });
}

void frog_bottle_cast() {
  if (ds_list_empty(LIVING_ENEMY_INSTANCES)) return;
  const Value enemy = ds_list_get_random(LIVING_ENEMY_INSTANCES);
  bottle_throw(o_frog_bottle_object(), self_value(), enemy);
}

void init_assassin_relics() {}

}  // namespace skirmada
