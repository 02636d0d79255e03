#include "src/zuvov/cyborg_dude.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/dynamic_timers.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/screens/gameplay_frames.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRWifiAdapter("r_wifi_adapter");
const Value kRRetractableShield("r_retractable_shield");
const Value kExterminate("exterminate");
const Value kCyborg("cyborg");

o_combatant* self_fighter() { return dynamic_cast<o_combatant*>(self_instance()); }

Value cyborg_synergy_variables() { return dude_type_get(kCyborg)["synergies"].at(0)["variables"]; }

Value cyborg_setup(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  const Value vars = cyborg_synergy_variables();
  Value chance = vars["extermination_chance"];
  if (relic_owned(kRWifiAdapter)) chance = chance + relic_get_variables(kRWifiAdapter)["chance"];
  self->set("extermination_chance", chance);
  self->set("damage_boost_buff",
            struct_create({{"id", kExterminate},
                           {"icon", dude_type_get_icon(kCyborg)},
                           {"name", Value(dude_synergy_get_name(kCyborg))},
                           {"dude_synergy", kCyborg},
                           {"global_type", kCyborg},
                           {"stack_max", 0},
                           {"duration", 0},
                           {"stats", struct_create({{"visual_scale_modifier", 0.001},
                                                    {"damage", vars["damage_boost"]}})}}));
  return undefined;
}

Value cyborg_deal_damage(const Value&, Args args) {
  o_combatant* self = self_fighter();
  if (!self || args.empty()) return undefined;
  const Value info = args[0];
  if (!static_cast<bool>(info["direct_attack"])) return undefined;
  if (!random_roll(self->get("extermination_chance"))) return undefined;
  if (info["target"] != self->current_target) return undefined;
  cyborg_add_extermination_stack();
  return undefined;
}

}  // namespace

void init_cyborg_dude() {
  const std::string description = engine::string(
      "When a {0} deals {1} to his {2}, he has a {variables|extermination_chance|percent} chance "
      "to grant a stacking {variables|damage_boost|percent} {3} to all {4} for the rest of the "
      "battle.",
      keyword_variable("Cyborg Dude"), keyword("Direct Damage"), keyword("Primary Target"),
      keyword_stat("damage"), keyword_variable("Cyborg Zarav"));
  const Value synergy = struct_create(
      {{"name", "Extermination"},
       {"glossary",
        array_of({Value("gt_direct_damage"), Value("gt_primary_target"), Value("damage")})},
       {"variables", struct_create({{"damage_boost", 0.01}, {"extermination_chance", 0.25}})},
       {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("cyborg"))},
       {"icon", asset_get_index(assets_dude_icon_name("cyborg"))},
       {"color", 0x1111FF},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_cyborg_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_cyborg_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"size", 3},
       {"hpmax", 1.3},
       {"attack_speed", 0.7},
       {"dps", 1.2},
       {"speed", 1.8},
       {"crit_chance", 0.05},
       {"deflection", 0.2},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(cyborg_setup)},
       {"on_deal_damage", function_value(cyborg_deal_damage)}});
  struct_new<DudeType>(kCyborg, Value("Cyborg Dude"), literal);
}

void cyborg_add_extermination_stack() {
  o_combatant* self = self_fighter();
  if (!self) return;
  dynamic_icon_increment("cyborg_extermination", dude_type_get_icon(kCyborg), 1);
  global_buff_apply(self->get("damage_boost_buff"));
  if (!relic_owned(kRRetractableShield)) return;
  const Value vars = relic_get_variables(kRRetractableShield);
  const double total = global_buff_get_stacks(kCyborg, kExterminate);
  const double every = real(vars["num_stacks"]);
  if (every > 0 && real_eq(std::fmod(std::round(total), every), 0)) {
    gameplay_frame_flash(kRRetractableShield, vars["duration"]);
    global_buff_apply(vars["buff_struct"]);
  }
}

}  // namespace skirmada
