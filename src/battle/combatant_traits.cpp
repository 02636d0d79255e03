#include "src/battle/combatant_traits.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/battle/bosses.h"
#include "src/battle/enemies/cat_enemies.h"
#include "src/battle/enemies/gorilla_enemies.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/screens/glossary.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

std::string K(const char* word) { return keyword(word); }
std::string S(const char* stat_id) { return keyword_stat(stat_id); }
std::string V(const char* word) { return keyword_variable(word); }

Value vars(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  return struct_create({{"variables", struct_create(fields)}});
}

}  // namespace

std::string trait_description(const char* text, std::initializer_list<std::string> fills) {
  std::vector<Value> args;
  for (const std::string& f : fills) args.emplace_back(f);
  return string_fill(text, Args(args.data(), args.size()));
}

void trait_define(const char* id, const char* icon, const char* name,
                  const std::string& description, std::initializer_list<Value> glossary,
                  const Value& effects, const Value& stats) {
  const Value definition = struct_create({{"id", id},
                                          {"icon", asset_get_index(icon)},
                                          {"name", name},
                                          {"description", description},
                                          {"glossary", array_of(glossary)},
                                          {"effects", effects}});
  if (!stats.is_undefined()) struct_set(definition, "stats", stats);
  struct_new<TraitInfo>(definition);
}

void init_projectile_traits() {
  const Value hellfire = vars({{"chance", 0.2}});
  trait_projectile_hooks(hellfire, ProjectileTrait::hellfire);
  const Value starburst = vars({{"chance", 0.2}});
  trait_projectile_hooks(starburst, ProjectileTrait::starburst);
  const Value mud = vars(
      {{"chance", 0.3}, {"miss_chance", 0.15}, {"duration", 2}, {"buff_struct", struct_create()}});
  trait_projectile_hooks(mud, ProjectileTrait::mudslinger);
  trait_define("t_hellfire", "sp_trait_hellfire", "Hellfire",
               trait_description("The creature's {0} have a {variables|chance|percent} chance to "
                                 "launch a ball of Hellfire at a random Dude, damaging all Zarav "
                                 "near the impact area.",
                                 {V("Attacks")}),
               {}, hellfire);
  trait_define("t_starburst", "sp_trait_pounce", "Starburst",
               trait_description("The creature's {0} have a {variables|chance|percent} chance to "
                                 "launch a bursting star at a random Dude, damaging all Zarav "
                                 "near the impact area and {1} them.",
                                 {V("Attacks"), K("Throwing")}),
               {"gt_thrown"}, starburst);
  trait_define("trait_mudslinger", "sp_trait_mudslinger", "Mudslinger",
               trait_description("Its {0} have a {variables|chance|percent} chance to fling mud "
                                 "at a random Dude. All Zarav near the mud's impact area gain "
                                 "{variables|miss_chance|percent} {1} for {variables|duration} "
                                 "seconds.",
                                 {V("Attacks"), S("miss_chance")}),
               {"miss_chance"}, mud);
}

void trait_plagued_init() {
  const Value effects = vars({{"healing_reduction", 0.01},
                              {"stack_max", 10},
                              {"duration", 5},
                              {"buff_struct", struct_create()}});
  struct_set(effects, "on_round_start", method(undefined, [](const Value& self, Args) {
               const Value v = self["variables"];
               struct_set(
                   v, "buff_struct",
                   struct_create(
                       {{"id", "trait_plagued"},
                        {"name", trait_get_name("trait_plagued")},
                        {"icon", trait_get_icon("trait_plagued")},
                        {"stack_max", v["stack_max"]},
                        {"duration", v["duration"]},
                        {"stats", struct_create({{"healing_surge", -v["healing_reduction"]}})}}));
               return Value();
             }));
  struct_set(effects, "on_deal_damage_owner", method(undefined, [](const Value& self, Args a) {
               const Value info = a.size() > 0 ? a[0] : Value();
               if (static_cast<bool>(info["killing_blow"])) return Value();
               const Value buff = self["variables"]["buff_struct"];
               // Before the first round start that saw the trait, the definition is still
               // empty: there is nothing to apply yet.
               if (!struct_exists(buff, "id")) return Value();
               const o_combatant* target = combatant_instance(info["target"]);
               if (target) buff_apply(target->combatant_id, buff);
               return Value();
             }));
  trait_define("trait_plagued", "sp_trait_plagued", "Plagued",
               trait_description("Its {0} spread the Plague, reducing its target's {1} by "
                                 "{variables|healing_reduction|percent} for {variables|duration} "
                                 "seconds, stacking up to {variables|stack_max} times.",
                                 {V("Attacks"), S("healing_surge")}),
               {"healing_surge"}, effects);
}

void trait_stable_init() {
  const Value effects = struct_create();
  struct_set(effects, "on_setup_owner", method(undefined, [](const Value&, Args a) {
               if (o_combatant* f = combatant_instance(a.size() > 0 ? a[0] : Value())) {
                 f->throw_immune = true;
                 f->stun_immune = true;
               }
               return Value();
             }));
  trait_define("trait_stable", "sp_trait_stable", "Stable",
               trait_description("Its low center of gravity prevents it from being {0} or {1}.",
                                 {K("Thrown"), K("Stunned")}),
               {"gt_thrown", "gt_stun"}, effects);
}

void trait_knife_init() {
  const double piercing = 0.15;
  trait_define(
      "t_knife", "sp_trait_knife", "Knife Wielder",
      trait_description("The creature has a knife, so it gains {variables|piercing|percent} {0}.",
                        {S("piercing")}),
      {"piercing"}, vars({{"piercing", piercing}}), struct_create({{"piercing", piercing}}));
}

namespace {

// Food Thief, between Stable and Knife Wielder.
void creature_traits_first() {
  trait_define("t_food_thief", "sp_trait_food_thief", "Food Thief",
               trait_description("The creature cannot be {0}, and it fixates on attacking Zarav "
                                 "who have eaten food.",
                                 {K("Taunted")}),
               {"gt_taunt"}, vars({{"food_dude_types", array_create(0)}}),
               struct_create({{"taunt_resistance", 1}}));
}

// From Shotgun Shell to Sharp Horn, between Knife Wielder and Charger.
void creature_traits_second() {
  trait_define("t_shotgun_shell", "sp_trait_shotgun_shell", "Shotgun Shell",
               trait_description("It occasionally emits blasts from its shell that damage and {0} "
                                 "Zarav who are beside it.",
                                 {K("Throw")}),
               {"gt_thrown"}, undefined);
  trait_define("t_phased", "sp_trait_phased", "Phased",
               trait_description("When it {0}, it has a {variables|chance|percent} chance to "
                                 "teleport to a random Dude and {1} him instantly.",
                                 {V("Attacks"), V("Attack")}),
               {}, vars({{"chance", 0.2}}));
  trait_define("t_hangry", "sp_trait_hangry", "Hangry",
               trait_description("When battle starts, the creature rampages around the "
                                 "battlefield, damaging Zarav it passes through and {0} them.",
                                 {K("Throwing")}),
               {"gt_thrown"}, undefined);
  trait_define("t_huge", "sp_trait_stable", "Huge",
               trait_description("This creature is so big it cannot possibly be {0} or {1}.",
                                 {K("Thrown"), K("Stunned")}),
               {"gt_thrown", "gt_stun"}, undefined);
  trait_define("t_trample", "sp_trait_trample", "Trample",
               trait_description("When the creature walks over Zarav, it damages them for "
                                 "{variables|damage|percent} of its {0} and {1} them briefly.",
                                 {S("dps"), K("Stuns")}),
               {"dps", "gt_stun"}, vars({{"damage", 0.2}}));
  trait_define("t_bite_instinct", "sp_trait_bite_instinct", "Bite Instinct",
               trait_description("When a Dude gets {0} and lands near the creature, it "
                                 "reflexively {1} him immediately.",
                                 {K("Thrown"), V("Attacks")}),
               {"gt_thrown"}, undefined);
  trait_define("t_tail_whip", "sp_trait_tail_whip", "Tail Whip",
               trait_description("The creature's {0} have a {variables|chance|percent} chance to "
                                 "{1} its {2} directly at another creature of the same type.",
                                 {V("Attacks"), K("Throw"), K("Primary Target")}),
               {"gt_thrown", "gt_primary_target"}, vars({{"chance", 0.2}}));
  trait_define("t_marrow_eater", "sp_trait_marrow_eater", "Marrow Eater",
               trait_description("When a Dude gets {0} and fails to recover, the creature gains "
                                 "{variables|damage|percent} {1} and {variables|speed|percent} "
                                 "{2} for the rest of the battle, stacking up to "
                                 "{variables|stack_max} times.",
                                 {K("Knocked Out"), S("damage"), S("speed")}),
               {"gt_knocked_out", "damage", "speed"},
               vars({{"damage", 0.02},
                     {"speed", 0.1},
                     {"stack_max", 10},
                     {"buff_structs", array_create(0)}}));
  trait_define("t_primal_rage", "sp_trait_primal_rage", "Primal Rage",
               trait_description("When this creature's {0} drops below "
                                 "{variables|threshold|percent}, it emits a roar that destroys "
                                 "the {1} of nearby Zarav and then gains "
                                 "{variables|damage|percent} {2} for the rest of the battle.",
                                 {K("HP"), K("Temporary Health"), S("damage")}),
               {"gt_hp", "gt_temphealth", "damage"},
               vars({{"damage", 0.2}, {"threshold", 0.3}, {"buff_struct", struct_create()}}));
  trait_define("t_toxic_secretion", "sp_trait_toxic_secretion", "Toxic Secretion",
               trait_description("When it takes damage, the creature applies "
                                 "{variables|vulnerability|percent} {0} to the attacker for "
                                 "{variables|duration} seconds, stacking up to "
                                 "{variables|stack_max} times.",
                                 {S("vulnerability")}),
               {"vulnerability"},
               vars({{"vulnerability", 0.01},
                     {"stack_max", 10},
                     {"duration", 8},
                     {"buff_struct", struct_create()}}));
  const double horn_piercing = 0.15;
  trait_define("t_sharp_horn", "sp_trait_sharp_horn", "Sharp Horn",
               trait_description("This creature's attacks gain {variables|piercing|percent} {0}.",
                                 {S("piercing")}),
               {"piercing"}, vars({{"piercing", horn_piercing}}),
               struct_create({{"piercing", horn_piercing}}));
}

// From Cavitation Bubble to Snap, after Charger and before the cat traits.
void creature_traits_third() {
  trait_define("trait_cavitation_bubble", "sp_trait_shotgun_shell", "Cavitation Bubble",
               trait_description("Its {0} have a {variables|chance|percent} chance to cause an "
                                 "explosion that {1} all nearby Zarav.",
                                 {V("Attacks"), K("Throws")}),
               {"gt_thrown"}, vars({{"chance", 0.05}}));
  trait_define("trait_tripod", "sp_trait_stable", "Tripod",
               trait_description("Its tail makes it so stable that it cannot be {0} or {1}.",
                                 {K("Thrown"), K("Stunned")}),
               {"gt_thrown", "gt_stun"}, undefined);
  trait_define("trait_slashing_rampage", "sp_trait_toxic_secretion", "Slashing Rampage",
               trait_description("When its {0} drops below {variables|hp_threshold|percent}, it "
                                 "{1} rapidly between {variables|num_zuvov} random Zarav, "
                                 "slashing them for {variables|damage|percent} of its {2}.",
                                 {K("HP"), K("Dashes"), S("dps")}),
               {"gt_hp", "gt_dash", "dps"},
               vars({{"num_zuvov", 5}, {"damage", 0.6}, {"hp_threshold", 0.5}}));
  trait_define("trait_pinch", "sp_trait_pinch", "Pinch",
               trait_description("When the creature deals {0}, it has a "
                                 "{variables|chance|percent} chance to latch onto its target for "
                                 "{variables|duration} seconds. While latched, it damages the "
                                 "target for {variables|dps|percent} of its {1} every "
                                 "half-second.",
                                 {K("Attack Damage"), S("dps")}),
               {"gt_attack_damage", "dps"},
               vars({{"chance", 0.1}, {"duration", 3}, {"dps", 0.75}}));
  trait_define("evasive", "sp_evasive", "Evasive",
               trait_description("Cannot be targeted by {0}.", {S("cleave")}), {"cleave"},
               undefined);
  const double quill_piercing = 0.1;
  trait_define("trait_quills", "sp_trait_quills", "Quills",
               trait_description("The creature gains {variables|piercing|percent} {0}, and it has "
                                 "a {variables|chance|percent} chance when receiving {1} to deal "
                                 "damage to the attacker for {variables|dps|percent} of its {2}.",
                                 {S("piercing"), K("Attack Damage"), S("dps")}),
               {"gt_attack_damage", "piercing", "dps"},
               vars({{"chance", 0.15}, {"dps", 0.3}, {"piercing", quill_piercing}}),
               struct_create({{"piercing", quill_piercing}}));
  trait_define("trait_snap", "sp_trait_snap", "Snap",
               trait_description("The creature's {0} removes fingers, reducing its target's {1} "
                                 "by {variables|damage|percent} for the rest of the battle, "
                                 "stacking up to {variables|stack_max} times.",
                                 {K("Attack Damage"), S("damage")}),
               {"gt_attack_damage", "damage"}, vars({{"damage", 0.01}, {"stack_max", 10}}));
}

// From Quack Blast to Panicky, after the cat and Vevizodaz traits.
void creature_traits_late() {
  trait_define("honk_blast", "sp_honk_blast", "Quack Blast",
               trait_description("Emits a powerful quack, creating a traveling shockwave that {0} "
                                 "Zarav in its path.",
                                 {K("Throws")}),
               {"gt_thrown"}, vars({{"cooldown_duration", 5}}));
  trait_define("t_hunter", "sp_trait_hunter", "Hunter",
               trait_description("Will sometimes seek out injured Zarav and {0} to them, "
                                 "attacking them for {variables|duration} seconds and becoming "
                                 "immune to {1} for the duration.",
                                 {K("Dash"), K("Taunts")}),
               {"gt_dash", "gt_taunt"},
               vars({{"cooldown_duration", 8}, {"duration", 2}, {"buff_struct", struct_create()}}));
  trait_define(
      "trait_venom", "sp_trait_toxic_secretion", "Venom",
      trait_description("The creature's {0} applies {variables|vulnerability|percent} "
                        "{1} to its target for the rest of the battle, stacking up to "
                        "{variables|stack_max} times.",
                        {K("Attack Damage"), S("vulnerability")}),
      {"gt_attack_damage", "vulnerability"},
      vars({{"vulnerability", 0.01}, {"stack_max", 10}, {"buff_struct", struct_create()}}));
  const Value peck = vars(
      {{"chance", 0.1}, {"miss_chance", 0.1}, {"duration", 2}, {"buff_struct", struct_create()}});
  trait_peck_hooks(peck);
  trait_define("trait_peck", "sp_trait_peck", "Peck",
               trait_description("The creature's {0} has a {variables|chance|percent} chance to "
                                 "apply {variables|miss_chance|percent} {1} to its target for "
                                 "{variables|duration} seconds.",
                                 {K("Attack Damage"), S("miss_chance")}),
               {"gt_attack_damage", "miss_chance"}, peck);
  const double dont_care = 0.8;
  trait_define("bloodthirsty", "sp_bloodthirsty", "Don't Care",
               trait_description("This creature has {variables|taunt_resistance|percent} {0}.",
                                 {S("taunt_resistance")}),
               {"taunt_resistance"}, vars({{"taunt_resistance", dont_care}}),
               struct_create({{"taunt_resistance", dont_care}}));
  const Value swarmer = vars({{"cooldown", 0},
                              {"cooldown_interval", 1.5},
                              {"range", 500},
                              {"run_speed_boost", 0.2},
                              {"attack_speed_boost", 0.02},
                              {"max_stacks", 10},
                              {"buff_struct", struct_create()},
                              {"type_ids", array_create(0)}});
  trait_swarmer_hooks(swarmer);
  trait_define("t_swarmer", "sp_trait_swarmer", "Swarmer",
               trait_description("Gains {variables|run_speed_boost|percent} {0} and "
                                 "{variables|attack_speed_boost|percent} {1} for each nearby "
                                 "creature of the same type, stacking up to "
                                 "{variables|max_stacks} times.",
                                 {S("speed"), S("attack_speed")}),
               {"speed", "attack_speed"}, swarmer);
  const Value panicky = vars(
      {{"threshold", 0.3}, {"duration", 4}, {"damage", 0.2}, {"buff_struct", struct_create()}});
  trait_panicky_hooks(panicky);
  trait_define("t_panicky", "sp_trait_panicky", "Panicky",
               trait_description("When its {0} drops below {variables|threshold|percent}, it "
                                 "panics and runs around, damaging all Zarav in its path for "
                                 "{variables|damage|percent} of its {1} and {2} them.",
                                 {K("HP"), S("damage"), K("Throwing")}),
               {"gt_hp", "gt_thrown", "damage"}, panicky);
}

void panic_scoreboard_source_init() {
  skd_loctext_setup("trait_panic_trample_sb", "Panicked Trample",
                    "This appears on the ending scoreboard as the label for damage taken by Zarav "
                    "when they get trampled by panicking horses.");
  PANIC_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("panic"), Value("trait_panic_trample_sb"), trait_get_icon("t_panicky")));
}

void trait_rotten_init() {
  const Value rotten = vars({{"chance", 0.2},
                             {"healing_reduction", 0.25},
                             {"duration", 3},
                             {"buff_struct", struct_create()}});
  trait_rotten_hooks(rotten);
  trait_define("t_rotten", "sp_trait_plagued", "Rotten",
               trait_description("Its {0} have a {variables|chance|percent} chance to create a "
                                 "Rot Cloud, reducing the {1} of Zarav caught within by "
                                 "{variables|healing_reduction|percent} for "
                                 "{variables|duration} seconds.",
                                 {V("Attacks"), S("healing_surge")}),
               {"healing_surge"}, rotten);
}

}  // namespace

void init_combatant_traits() {
  // A start-up builds the registry from empty.
  TRAITS = struct_create();
  loctext_set_sort_key("combatant_traits");
  init_gorilla_traits();
  init_projectile_traits();
  trait_plagued_init();
  trait_stable_init();
  creature_traits_first();
  trait_knife_init();
  creature_traits_second();
  trait_charger_init();
  creature_traits_third();
  init_cat_traits();
  init_vevizodaz_traits();
  creature_traits_late();
  panic_scoreboard_source_init();
  trait_rotten_init();
}

}  // namespace skirmada
