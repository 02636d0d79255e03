#include "src/zuvov/pirate.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/taunting.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/screens/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPirate("pirate");
const Value kCutlass("r_cutlass");
const Value kHairOfTheDog("r_hair_of_the_dog");

// The battle-start taunt's reach: enemies whose body lies within it of the pirate's.
constexpr double kTauntRange = 800;

Value pirate_variable(const char* name) { return dude_synergy_get_variable_value(kPirate, name); }

// Set-up: the shared Rum buff built anew, and the pirate's drink count and timer.
Value pirate_setup(const Value& self, Args) {
  const Value variables = dude_type_get(kPirate)["synergies"].at(0)["variables"];
  const Value crit_chance =
      relic_owned(kCutlass) ? relic_get_variables(kCutlass)["crit_chance"] : Value(0);
  RUM_BUFF_STRUCT = struct_create({{"id", "b_rum"},
                                   {"icon", dude_type_get_icon(kPirate)},
                                   {"name", dude_synergy_get_name(kPirate)},
                                   {"dude_synergy", kPirate},
                                   {"duration", variables["duration"]},
                                   {"stack_max", 1},
                                   {"stats", struct_create({{"evasion", variables["evasion"]},
                                                            {"crit_chance", crit_chance}})}});
  variable_instance_set(self, "num_rum_drinks", 0);
  variable_instance_set(self, "rum_cooldown_maxtime", pirate_variable("interval"));
  variable_instance_set(self, "rum_cooldown", 0);
  return Value();
}

Value pirate_combat_start(const Value&, Args) {
  taunt_enemies_in_range(kTauntRange, pirate_variable("num_enemies"),
                         pirate_variable("taunt_duration"), false, true);
  return Value();
}

// The Rum timer: a drink whenever it runs out, the overshoot kept, so drinks keep their rhythm.
Value pirate_step(const Value& self, Args) {
  Value cooldown = variable_instance_get(self, "rum_cooldown") - SLOMO_SECONDS;
  const bool drinks = real_le(cooldown.number(), 0);
  if (drinks) cooldown += variable_instance_get(self, "rum_cooldown_maxtime");
  variable_instance_set(self, "rum_cooldown", cooldown);
  if (drinks) drink_rum();
  return Value();
}

Value rum_ability() {
  return struct_create(
      {{"name", "Rum"},
       {"description",
        engine::string(
            Value("He {0} {variables|num_enemies} enemies for {variables|taunt_duration} "
                  "seconds when battle starts. Every {variables|interval} seconds, he takes a "
                  "drink of Rum to gain {variables|evasion|percent} {1} for "
                  "{variables|duration} seconds."),
            Value(keyword("Taunts")), keyword_stat("evasion"))},
       {"variables", struct_create({{"evasion", 0.2},
                                    {"interval", 5},
                                    {"duration", 3},
                                    {"num_enemies", 4},
                                    {"taunt_duration", 3}})},
       {"glossary", array_of({Value("gt_taunt"), Value("evasion")})}});
}

}  // namespace

void init_pirate_dude() {
  const Value definition = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("pirate"))},
       {"icon", asset_get_index(assets_dude_icon_name("pirate"))},
       {"color", make_color_rgb(255, 17, 108)},
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_pirate_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_pirate_recruit", "sfx_dude_ghost_recruit")},
       {"roles", array_of({Value("tank")})},
       {"size", 1},
       {"hpmax", 2},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"evasion", 0.1},
       {"crit_chance", 0.1},
       {"synergies", array_of({rum_ability()})},
       {"on_setup", function_value(pirate_setup)},
       {"on_combat_start", function_value(pirate_combat_start)},
       {"on_step", function_value(pirate_step)}});
  struct_new<DudeType>(kPirate, Value("Pirate Dude"), definition);
}

void drink_rum() {
  const auto* drinker = dynamic_cast<o_combatant*>(self_instance());
  if (!drinker) return;
  const Value rum = RUM_BUFF_STRUCT;
  const Value self = drinker->id.value();
  if (drinker->type == kPirate && relic_owned(kHairOfTheDog)) {
    const Value variables = relic_get_variables(kHairOfTheDog);
    Value drinks = variable_instance_get(self, "num_rum_drinks") + 1;
    const bool bonus = real_ge(drinks.number(), real(variables["interval"]));
    if (bonus) drinks -= variables["interval"];
    variable_instance_set(self, "num_rum_drinks", drinks);
    if (bonus) buff_apply(drinker->combatant_id, variables["buff_struct"]);
  }
  buff_apply(drinker->combatant_id, rum);
  eff_spawn_overhead_sprite(self, asset_get_index("sp_rum_overhead"), c_white, 0.4, 0.75);
}

void init_pirate_relics() {}

}  // namespace skirmada
