#include "src/zuvov/chef_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/bottle.h"
#include "src/combat/target_queries.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

double hp_fraction(const o_combatant& fighter) {
  const Combatant* r = fighter.record();
  return r ? real(r->hp_percent) : 0;
}

Value chef_setup(const Value&, Args) {
  o_combatant* chef = self_fighter("chef_setup");
  if (!chef) return undefined;
  chef->set("burgers", 0);
  chef->set("burgers_max", dude_synergy_get_variable_value("chef", "burger_cap"));
  if (relic_owned("r_mise_en_place")) chef->set("burgers", chef->get("burgers_max"));
  double healing = real(dude_synergy_get_variable_value("chef", "burger_healing"));
  chef->set("using_catering_truck", relic_owned("r_catering_truck"));
  chef->set("using_special_sauce", relic_owned("r_special_sauce"));
  chef->set("using_oregano", relic_owned("r_oregano"));
  if (relic_owned("r_mise_en_place")) {
    healing *= 1 + real(relic_get_variables("r_mise_en_place")["healing"]);
  }
  chef->set("burger_healing_amount", healing);
  CHEF_BURGERS_MAX = CHEF_BURGERS_MAX + chef->get("burgers_max");
  CHEF_BURGERS_TOTAL = CHEF_BURGERS_TOTAL + chef->get("burgers");
  return undefined;
}

Value chef_deal_damage(const Value&, Args args) {
  if (!args.empty() && static_cast<bool>(args[0]["direct_attack"])) chef_create_burger();
  return undefined;
}

}  // namespace

void init_chef_dude() {
  const std::string description = engine::string(
      "When he deals {0}, he prepares a Burger that {1} for {variables|burger_healing|percent} "
      "of his {2}. He can have {variables|burger_cap} Burgers prepared at a time, and he "
      "delivers them to {3} as needed.",
      keyword("Direct Damage"), keyword("Heals"), keyword_stat("damage"), keyword("Roster Zarav"));
  const Value synergy =
      struct_create({{"name", "Burger"},
                     {"glossary", array_of({Value("gt_direct_damage"), Value("gt_roster_dude"),
                                            Value("gt_heal"), Value("damage")})},
                     {"variables", struct_create({{"burger_healing", 0.7}, {"burger_cap", 4}})},
                     {"description", Value(description)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("chef"))},
       {"icon", asset_get_index(assets_dude_icon_name("chef"))},
       {"color", 8442110},
       {"tags", "employed"},
       {"get_thrown_sound", sound_fallback("sfx_dude_chef_thrown", "sfx_dude_finance_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_chef_recruit", "sfx_dude_finance_recruit")},
       {"roles", array_of({Value("healing")})},
       {"size", 1.5},
       {"hpmax", 1.2},
       {"attack_speed", 0.6},
       {"dps", 1},
       {"speed", 1.2},
       {"crit_chance", 0.05},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(chef_setup)},
       {"on_deal_damage", function_value(chef_deal_damage)}});
  struct_new<DudeType>(Value("chef"), Value("Chef Dude"), literal);
  BURGER_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("burger"), dude_synergy_get_name_tag("chef"), dude_type_get_icon("chef")));
}

void chef_create_burger() {
  o_combatant* chef = self_fighter("chef_create_burger");
  if (!chef) return;
  if (static_cast<bool>(chef->get("using_catering_truck"))) {
    buff_apply(chef->combatant_id, CATERING_TRUCK_BUFF);
  }
  if (chef->get("burgers") < chef->get("burgers_max")) {
    chef->set("burgers", chef->get("burgers") + Value(1));
    CHEF_BURGERS_TOTAL = CHEF_BURGERS_TOTAL + Value(1);
  } else {
    const Value target = get_most_injured_roster_dude();
    if (instance_exists(target)) chef_use_burger(target);
  }
  if (relic_owned("r_rush_order") && random_roll(relic_get_variables("r_rush_order")["chance"])) {
    chef_create_burger();
  }
}

void chef_check_damage_response(const Value& target) {
  if (CHEF_BURGERS_TOTAL <= Value(0)) return;
  const o_combatant* hit = combatant_instance(target);
  if (!hit || real_gt(hp_fraction(*hit), 0.5)) return;
  const Value chefs = ds_list_create();
  const Value chef_ids = dude_type_get_dude_ids("chef");
  for (const Value& combatant_id : array_items(chef_ids)) {
    const o_combatant* chef = combatant_instance(combatant_get_instance(combatant_id));
    if (!chef || real_le(hp_fraction(*chef), 0)) continue;
    if (chef->get("burgers") > Value(0)) ds_list_add(chefs, chef->id.value());
  }
  if (!ds_list_empty(chefs)) {
    const Value chef = ds_list_get_random(chefs);
    with(chef, [&] { chef_use_burger(target); });
  }
  ds_list_destroy(chefs);
}

void chef_use_burger(const Value& target) {
  o_combatant* chef = self_fighter("chef_use_burger");
  o_combatant* fed = combatant_instance(target);
  if (!chef || !fed) return;
  chef->set("burgers", chef->get("burgers") - Value(1));
  CHEF_BURGERS_TOTAL = CHEF_BURGERS_TOTAL - Value(1);
  double amount = chef->damage_realtime * real(chef->get("burger_healing_amount"));
  const bool sauce = static_cast<bool>(chef->get("using_special_sauce"));
  if (sauce && random_roll(chef->crit_chance_realtime)) {
    amount *= chef->crit_damage_multiplier_realtime;
  }
  heal(target, chef->id.value(), amount, undefined, undefined, undefined, BURGER_SCOREBOARD_SOURCE);
  eff_spawn_healing(target, 16777215, assets_sprite_find("sp_burger"));
  if (relic_owned("r_waffle_fries")) {
    buff_apply(fed->combatant_id, relic_get_variables("r_waffle_fries")["buff_struct"]);
  }
  if (static_cast<bool>(chef->get("using_oregano"))) {
    buff_apply(fed->combatant_id, relic_get_variables("r_oregano")["buff_struct"]);
  }
  if (sauce) buff_apply(fed->combatant_id, relic_get_variables("r_special_sauce")["buff_struct"]);
  if (relic_owned("r_milkshake") && random_roll(relic_get_variables("r_milkshake")["chance"])) {
    gameplay_frame_flash("r_milkshake");
    bottle_throw(o_milkshake_object(), chef->id.value(), target);
  }
}

double oregano_apply(double value) {
  const Value here = room();
  if (!(here == room_get_index("rm_ranch")) && !(here == room_get_index("rm_battle"))) return value;
  if (relic_owned("r_oregano"))
    return value * (1 + real(relic_get_variables("r_oregano")["boost"]));
  return value;
}

void init_chef_relics() {
  const std::string k1 = keyword_dude("chef");
  const std::string k2 = keyword_dude("chef", undefined, true);
  const std::string k3 = keyword("Burger");
  const std::string k4 = keyword("Burgers");
  class_relic_define(
      "r_oregano", "Oregano",
      engine::string("The {0} increases the effects of the {1} meals by "
                     "{variables|boost|percent}, and his {2} now grant "
                     "{variables|attack_speed|percent} {3} for {variables|duration} seconds.",
                     k1, keyword_variable("Food Dude's"), k4, keyword_stat("attack_speed")),
      "sp_relic_oregano", {"chef", "attack_speed"}, class_relic_requirements("chef", 21),
      struct_create({{"attack_speed", 0.1},
                     {"stack_max", 1},
                     {"duration", 4},
                     {"boost", 1},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_oregano", "attack_speed", -1, -1)}});
  class_relic_define("r_mise_en_place", "Mise en Place",
                     engine::string("The {0} starts each battle with maximum {1}, and his {2} gain "
                                    "{variables|healing|percent} increased {3}.",
                                    k1, k4, k4, keyword("Healing")),
                     "sp_relic_mise_en_place", {"chef", "gt_heal"},
                     class_relic_requirements("chef"), struct_create({{"healing", 0.5}}));
  class_relic_define(
      "r_waffle_fries", "Waffle Fries",
      engine::string("{0} now come with a side of Waffle Fries, granting the target Dude "
                     "{variables|damage|percent} {1} for {variables|duration} seconds, stacking "
                     "up to {variables|stack_max} times.",
                     k4, keyword_stat("damage")),
      "sp_relic_waffle_fries", {"chef", "damage"}, class_relic_requirements("chef"),
      struct_create(
          {{"duration", 4}, {"damage", 0.05}, {"stack_max", 5}, {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_waffle_fries", "damage", -1, -1)}});
  class_relic_define(
      "r_rush_order", "Rush Order",
      engine::string("When the {0} prepares a {1}, he has a {variables|chance|percent} chance to "
                     "prepare an additional {2}. {3}.",
                     k1, k3, k3, keyword("Chained Effect")),
      "sp_relic_rush_order", {"chef", "gt_chained"}, class_relic_requirements("chef"),
      struct_create({{"chance", 0.3}}));
  CATERING_TRUCK_BUFF = undefined;
  const Value rebuild_truck = class_relic_buff_rebuild("r_catering_truck", "block_chance", 0, 0);
  class_relic_define(
      "r_catering_truck", "Catering Truck",
      engine::string("The {0} gains {variables|toughness|percent} {1}. When he prepares a {2}, "
                     "he gains a stacking {variables|block_chance|percent} {3} that lasts until "
                     "he {4}.",
                     k1, keyword_stat("toughness"), k3, keyword_stat("block_chance"),
                     keyword("Blocks")),
      "sp_relic_catering_truck", {"chef", "toughness", "block_chance"},
      class_relic_requirements("chef"),
      struct_create({{"toughness", 0.2}, {"block_chance", 0.1}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value([rebuild_truck](const Value& self, Args) {
          method_call_with(rebuild_truck, self, {});
          CATERING_TRUCK_BUFF = self["variables"]["buff_struct"];
          return Value();
        })},
       {"on_stat_refresh_chef", function_value([](const Value& self, Args args) {
          if (!args.empty()) {
            stat_template_stat_change(args[0], "toughness", self["variables"]["toughness"]);
          }
          return Value();
        })},
       {"on_block_chef", function_value([](const Value&, Args args) {
          if (!args.empty()) {
            buff_remove_all_with_id(variable_instance_get(args[0], "combatant_id"),
                                    "r_catering_truck");
          }
          return Value();
        })}});
  class_relic_define(
      "r_special_sauce", "Special Sauce",
      engine::string("The {0} from the {1} {2} can now {3}. In addition, his {4} grant "
                     "{variables|crit_chance|percent} {5} for {variables|duration} seconds.",
                     keyword("Healing"), k2, k4, keyword("Crit"), k4, keyword_stat("crit_chance")),
      "sp_relic_special_sauce", {"chef", "gt_heal", "gt_critical_hit", "crit_chance"},
      class_relic_requirements("chef"),
      struct_create({{"crit_chance", 0.1}, {"duration", 3}, {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_special_sauce", "crit_chance", 1, -1)}});
  class_relic_define(
      "r_milkshake", "Milkshake",
      engine::string("When the {0} delivers a {1}, he has a {variables|chance|percent} chance to "
                     "fling a Milkshake at the Dude, applying {2} to him and a nearby Dude for "
                     "{variables|temp_health|percent} of the {3} {4} for {variables|duration} "
                     "seconds.",
                     k1, k3, keyword("Temporary Health"), k2, keyword_stat("damage")),
      "sp_relic_milkshake", {"chef", "gt_temphealth", "damage"}, class_relic_requirements("chef"),
      struct_create({{"chance", 0.3}, {"temp_health", 1.5}, {"duration", 4}}));
}

}  // namespace skirmada
