// The twelve base trinkets, in their fixed order, then the further trinkets.

#include "src/items/trinkets/init_trinkets.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/trinkets/trinket_info.h"
#include "src/items/trinkets/trinkets.h"
#include "src/screens/gameplay_frames.h"
#include "src/screens/glossary.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

using Fields = std::initializer_list<std::pair<std::string_view, Value>>;

// The sprite named after the trinket's picture, else the shared fallback icon.
Value icon_of(const char* picture) {
  return sprite_fallback(Value(assets_trinket_icon_name(picture)),
                         asset_get_index("sp_famicon_fallback"));
}

// Registers one trinket: its options are the icon, the glossary and an effects record of the
// variables and hooks.
void define(const char* id, const char* name, const std::string& description, const char* picture,
            std::initializer_list<Value> glossary, const Value& variables, Fields hooks = {}) {
  const Value effects = struct_create(hooks);
  struct_set(effects, "variables", variables);
  const Value options = struct_create(
      {{"icon", icon_of(picture)}, {"glossary", array_of(glossary)}, {"effects", effects}});
  struct_new<TrinketInfo>(Value(id), Value(name), Value(description), options);
}

// A hook: a function of the effects record (self) and the event's one argument.
template <class F>
Value hook(F body) {
  return function_value([body](const Value& self, Args args) {
    body(self["variables"], args.size() > 0 ? args[0] : Value());
    return Value();
  });
}

Value get(const Value& fighter, std::string_view name) {
  return variable_instance_get(fighter, name);
}
void put(const Value& fighter, std::string_view name, const Value& v) {
  variable_instance_set(fighter, name, v);
}

Value scoreboard_source_of(const char* trinket_id) {
  return trinket_get_info(Value(trinket_id))["scoreboard_source"];
}

// Medical License: every `threshold` damage dealt becomes a heal of `healing_amount` on a random
// injured roster dude, checked every 0.1 seconds.
void define_medical_license() {
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "medical_license_cooldown", random(0.1));
    put(fighter, "medical_license_damage_stored", 0);
    put(fighter, "medical_license_threshold", vars["threshold"]);
    put(fighter, "medical_license_healing_amount", vars["healing_amount"]);
  });
  const Value dealt = hook([](const Value&, const Value& damage) {
    if (damage["self_inflicted"]) return;
    const Value source = damage["source"];
    put(source, "medical_license_damage_stored",
        get(source, "medical_license_damage_stored") + damage["amount"]);
  });
  const Value step = hook([](const Value&, const Value& fighter) {
    Value cooldown = get(fighter, "medical_license_cooldown") - SLOMO_SECONDS;
    if (cooldown <= 0) {
      cooldown += 0.1;
      const Value threshold = get(fighter, "medical_license_threshold");
      Value stored = get(fighter, "medical_license_damage_stored");
      while (stored >= threshold) {
        const Value target = get_random_living_dude_instance(false, true);
        if (instance_exists(target)) {
          heal(target, fighter, get(fighter, "medical_license_healing_amount"), undefined,
               undefined, undefined, undefined, undefined, "tr_medical_license");
        }
        stored -= threshold;
      }
      put(fighter, "medical_license_damage_stored", stored);
    }
    put(fighter, "medical_license_cooldown", cooldown);
  });
  define("tr_medical_license", "Medical License",
         engine::string("For every {variables|threshold} damage the {0} deals, he {1} a random "
                        "injured {2} for {variables|healing_amount}.",
                        keyword("Wielder"), keyword("Heals"), keyword("Roster Dude")),
         "medical_license", {"gt_wielder", "gt_heal", "gt_roster_dude"},
         struct_create({{"threshold", 100}, {"healing_amount", 15}}),
         {{"on_setup_wearer", setup}, {"on_deal_damage_wearer", dealt}, {"on_step_wearer", step}});
}

// Baseball Bat: every `interval` seconds of match time, forced critical direct hits of a share
// of the wielder's damage per second on the nearest living enemies.
void define_baseball_bat() {
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "baseball_bat_dps", vars["dps"]);
    put(fighter, "baseball_bat_num_enemies", vars["num_enemies"]);
    put(fighter, "baseball_bat_interval", vars["interval"]);
    put(fighter, "baseball_bat_timestamp", random(real(vars["interval"])) + 0.1);
  });
  const Value step = hook([](const Value&, const Value& fighter) {
    const Value t = MATCH_TIMER_SLOMO;
    if (t - get(fighter, "baseball_bat_timestamp") < get(fighter, "baseball_bat_interval")) return;
    put(fighter, "baseball_bat_timestamp", t);
    o_combatant* self = combatant_instance(fighter);
    if (self == nullptr) return;
    const Value queue = ds_priority_create();
    with<o_combatant>(self->hostile_object, [&](o_combatant& enemy) {
      const Value record = enemy.combatant_struct;
      if (record["hp"] > 0) {
        ds_priority_add(queue, enemy.id.value(),
                        point_distance(self->x, self->y, enemy.x, enemy.y));
      }
    });
    const Value amount = get(fighter, "baseball_bat_dps") * self->dps_realtime;
    const Value source_info = scoreboard_source_of("tr_kinetic_shield");
    const double strikes = real(get(fighter, "baseball_bat_num_enemies"));
    for (double n = 0; n < strikes && !ds_priority_empty(queue); ++n) {
      deal_damage(ds_priority_delete_min(queue), fighter, amount, -1, "", undefined, true,
                  source_info, true, undefined, true);
    }
    ds_priority_destroy(queue);
  });
  define("tr_kinetic_shield", "Baseball Bat",
         engine::string("Every {variables|interval} seconds, the {0} strikes the nearest "
                        "{variables|num_enemies} enemies, dealing {1} equal to "
                        "{variables|dps|percent} of his {2} to each. This damage always {3}.",
                        keyword("Wielder"), keyword("Direct Damage"), keyword_stat("dps"),
                        keyword("Crits")),
         "baseball_bat", {"gt_wielder", "gt_direct_damage", "gt_critical_hit", "dps"},
         struct_create({{"dps", 0.25}, {"num_enemies", 4}, {"interval", 3}}),
         {{"on_setup_wearer", setup}, {"on_step_wearer", step}});
}

// Neckbrace: more max HP, and temporary health when a hit drops the wielder through the HP
// threshold, at most once per cooldown.
void define_neckbrace() {
  const Value refresh = hook([](const Value& vars, const Value& stat_template) {
    stat_template_stat_change(stat_template, "hpmax", vars["hpmax"]);
  });
  const Value setup = hook([](const Value& vars, const Value& fighter) {
    put(fighter, "neckbrace_timestamp", -vars["cooldown"]);
  });
  const Value taken = hook([](const Value& vars, const Value& damage) {
    const Value t = MATCH_TIMER_SLOMO;
    if (damage["killing_blow"]) return;
    if (!damage_info_passed_hp_threshold(damage, vars["threshold"])) return;
    const Value target = damage["target"];
    if (!(t - get(target, "neckbrace_timestamp") > vars["cooldown"])) return;
    put(target, "neckbrace_timestamp", t);
    buff_apply_temp_health_percent(get(target, "combatant_id"), "tr_neckbrace", vars["temp_health"],
                                   vars["duration"], get(target, "type"), undefined,
                                   "tr_neckbrace");
  });
  define("tr_neckbrace", "Neckbrace",
         engine::string("The {0} gains {variables|hpmax|percent} {1}. When he takes damage that "
                        "drops him below {variables|threshold|percent} {2}, he gains {3} for "
                        "{variables|temp_health|percent} of his {4} for {variables|duration} "
                        "seconds. {variables|cooldown} second {5}.",
                        keyword("Wielder"), keyword_stat("hpmax"), keyword("HP"),
                        keyword("Temporary Health"), keyword_stat("hpmax"), keyword("Cooldown")),
         "neckbrace", {"gt_wielder", "gt_temphealth", "gt_hp", "gt_cooldown", "hpmax"},
         struct_create({{"hpmax", 0.2},
                        {"cooldown", 4},
                        {"temp_health", 0.5},
                        {"duration", 4},
                        {"threshold", 0.3}}),
         {{"on_stat_refresh_wearer", refresh},
          {"on_setup_wearer", setup},
          {"on_take_damage_wearer", taken}});
}

// Bag of Nuts: a chance on direct damage to go nuts, a short attack-speed buff.
void define_bag_of_nuts() {
  const Value round_start = hook([](const Value& vars, const Value&) {
    vars.set("buff_struct",
             struct_create({{"id", Value("tr_bag_of_nuts")},
                            {"stack_max", 1},
                            {"color", 13158655},
                            {"duration", vars["duration"]},
                            {"stats", struct_create({{"attack_speed", vars["attack_speed"]},
                                                     {"visual_scale_modifier", 0.15}})}}));
  });
  const Value dealt = hook([](const Value& vars, const Value& damage) {
    if (damage["self_inflicted"]) return;
    // The roll comes first: a hit that is no direct attack spends it all the same.
    if (!random_roll(vars["chance"])) return;
    if (!damage["direct_attack"]) return;
    const Value source = damage["source"];
    gameplay_frame_flash("tr_bag_of_nuts", undefined, true);
    eff_spawn_overhead_sprite(source, trinket_get_icon("tr_bag_of_nuts"), 16777215, 1, 0.6);
    buff_apply(get(source, "combatant_id"), vars["buff_struct"]);
  });
  define("tr_bag_of_nuts", "Bag of Nuts",
         engine::string("The {0} has a {variables|chance|percent} chance when dealing {1} to go "
                        "nuts, gaining {variables|attack_speed|percent} {2} for "
                        "{variables|duration} seconds.",
                        keyword("Wielder"), keyword("Direct Damage"), keyword_stat("attack_speed")),
         "bag_of_nuts", {"gt_wielder", "gt_direct_damage", "attack_speed"},
         struct_create({{"chance", 0.05},
                        {"attack_speed", 0.5},
                        {"duration", 2},
                        {"buff_struct", struct_create()}}),
         {{"on_round_start", round_start}, {"on_deal_damage_wearer", dealt}});
}

// The other eight base trinkets, defined with their texts and tuning values; their hooks join
// them later.
void define_further_base_trinkets() {
  define("tr_wind_totem", "Black Belt",
         engine::string("The {0} gains {variables|evasion|percent} {1}. When he {2}, he has a "
                        "{variables|chance|percent} chance to strike back, dealing {3} equal to "
                        "{variables|dps|percent} of his {4}.",
                        keyword("Wielder"), keyword_stat("evasion"), keyword("Evades"),
                        keyword("Direct Damage"), keyword_stat("dps")),
         "black_belt", {"gt_wielder", "gt_direct_damage", "evasion", "dps"},
         struct_create({{"chance", 0.2}, {"evasion", 0.1}, {"dps", 1.0}}));
  define("tr_rocket_pants", "ADHD",
         engine::string("The {0} gains {variables|speed|percent} {1}. Every {variables|interval} "
                        "seconds, he {2} to the farthest enemy from himself.",
                        keyword("Wielder"), keyword_stat("speed"), keyword("Dashes")),
         "adhd", {"gt_wielder", "gt_dash", "speed"},
         struct_create({{"speed", 0.4}, {"interval", 4}}));
  define("tr_smart_medicine", "Inhaler",
         engine::string("When the {0} {1} any target, he has a chance equal to his {2} to also "
                        "{3} the most-injured {4} for the same amount.",
                        keyword("Wielder"), keyword("Heals"), keyword_stat("crit_chance"),
                        keyword("Heal"), keyword("Roster Dude")),
         "inhaler", {"gt_wielder", "gt_heal", "gt_roster_dude", "crit_chance"}, struct_create());
  define("tr_shovel", "Shovel",
         engine::string("The {0} gains a stacking {variables|cleave|percent} {1} during battle "
                        "for every {2} Dude on your {3}.",
                        keyword("Wielder"), keyword_stat("cleave"), keyword("Unconscious"),
                        keyword("Team")),
         "shovel", {"gt_wielder", "gt_unconscious", "gt_team", "cleave"},
         struct_create({{"cleave", 0.2}, {"buff_struct", struct_create()}}));
  define("tr_friendship_bracelet", "Friendship Bracelet",
         engine::string("When the {0} takes {1}, he survives by {2} his {3} with the Dude who has "
                        "the highest {4}. This has a {variables|cooldown} second {5}.",
                        keyword("Wielder"), keyword("Fatal Damage"), keyword("Equalizing"),
                        keyword("HP"), keyword("HP"), keyword("Cooldown")),
         "friendship_bracelet",
         {"gt_wielder", "gt_fatal_damage", "gt_hp_equalizing", "gt_hp", "gt_cooldown"},
         struct_create({{"cooldown", 2}}));
  define("tr_therapy", "Therapy",
         engine::string("While the {0} is above {variables|hp_max_threshold|percent} {1} he "
                        "gains {variables|toughness_max|percent} {2}. This benefit decreases to "
                        "{variables|toughness_min|percent} {3} as his {4} approaches "
                        "{variables|hp_min_threshold|percent}.",
                        keyword("Wielder"), keyword("HP"), keyword_stat("toughness"),
                        keyword_stat("toughness"), keyword("HP")),
         "therapy", {"gt_wielder", "gt_hp", "toughness"},
         struct_create({{"hp_max_threshold", 0.7},
                        {"hp_min_threshold", 0.2},
                        {"toughness_max", 0.3},
                        {"toughness_min", 0.1},
                        {"buff_struct", struct_create()}}));
  define("tr_receipts", "Receipts",
         engine::string("When the {0} lands a {1}, he has a {variables|chance|percent} chance to "
                        "{2} {variables|num_enemies} nearby enemies and gain "
                        "{variables|toughness|percent} {3} and {variables|lifesteal|percent} {4} "
                        "for {variables|duration} seconds, stacking up to {variables|stack_max} "
                        "times.",
                        keyword("Wielder"), keyword("Direct Crit"), keyword("Taunt"),
                        keyword_stat("toughness"), keyword_stat("lifesteal")),
         "receipts", {"gt_wielder", "gt_direct_crit", "gt_taunt", "toughness", "lifesteal"},
         struct_create({{"chance", 0.5},
                        {"toughness", 0.1},
                        {"lifesteal", 0.05},
                        {"stack_max", 2},
                        {"duration", 4},
                        {"num_enemies", 2},
                        {"buff_struct", struct_create()}}));
  define("tr_crazy_straw", "Crazy Straw",
         engine::string("The {0} gains {variables|lifesteal|percent} {1}. When he {2}, he gains "
                        "{variables|crit_chance|percent} {3} for {variables|duration} seconds, "
                        "stacking up to {variables|stack_max} times.",
                        keyword("Wielder"), keyword_stat("lifesteal"), keyword("Lifesteals"),
                        keyword_stat("crit_chance")),
         "crazy_straw", {"gt_wielder", "lifesteal", "crit_chance"},
         struct_create({{"lifesteal", 0.1},
                        {"duration", 3},
                        {"crit_chance", 0.05},
                        {"stack_max", 2},
                        {"buff_struct", struct_create()}}));
}

}  // namespace

void init_trinkets() {
  TRINKETS = struct_create();
  TRINKET_IDS = array_create(0);
  define_medical_license();
  define_baseball_bat();
  define_neckbrace();
  define_bag_of_nuts();
  define_further_base_trinkets();
  init_full_game_trinkets();
}

// The further trinkets come after the base ones; none is defined yet.
void init_full_game_trinkets() {}

}  // namespace skirmada
