/*
 * Builds the creature traits at start-up: for each one an effects record, a filled description
 * and, where it has them, plain stats go through trait_define into a new TraitInfo. An effects
 * record keeps its tuning numbers under "variables", where the text's {variables|...} fields name
 * them and hooks can read them through self. Hooks are attached to a record before its trait is
 * defined. init_combatant_traits empties the table and then runs the builders in a fixed order;
 * the panic scoreboard source relies on it, because it looks up the icon of a trait defined just
 * before.
 */
#include "src/battle/combatant_traits.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/stand_ins.h"
#include "src/battle/bosses.h"
#include "src/battle/enemies/cat_enemies.h"
#include "src/battle/enemies/gorilla_enemies.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/battle/trait_bite_instinct.h"
#include "src/battle/trait_cavitation_bubble.h"
#include "src/battle/trait_evasive.h"
#include "src/battle/trait_food_thief.h"
#include "src/battle/trait_hangry.h"
#include "src/battle/trait_huge.h"
#include "src/battle/trait_marrow_eater.h"
#include "src/battle/trait_pinch.h"
#include "src/battle/trait_quack_blast.h"
#include "src/battle/trait_quills.h"
#include "src/battle/trait_shotgun_shell.h"
#include "src/battle/trait_toxic_secretion.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// K, S and V only shorten the calls below: S takes a stat's id such as "piercing", while K and V
// take the word itself.
std::string K(const char* word) { return keyword(word); }
std::string S(const char* stat_id) { return keyword_stat(stat_id); }
std::string V(const char* word) { return keyword_variable(word); }

// Wraps the fields one level deep: {{"chance", 0.2}} becomes {variables: {chance: 0.2}}. The field
// names must match those in the description's {variables|...} fields and those the hooks read.
Value vars(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  return struct_create({{"variables", struct_create(fields)}});
}

}  // namespace

// The fills are positional, so the first replaces {0} and the second {1}. The vector owns the
// values that Args points at and has to live until string_fill returns.
std::string trait_description(const char* text, std::initializer_list<std::string> fills) {
  std::vector<Value> args;
  for (const std::string& f : fills) args.emplace_back(f);
  return string_fill(text, Args(args.data(), args.size()));
}

// Gathers the literal into one struct and hands it to TraitInfo's constructor. The new object is
// not kept here, so callers reach a trait afterwards by its id, as trait_get_icon("t_panicky")
// does below.
void trait_define(const char* id, const char* icon, const char* name,
                  const std::string& description, std::initializer_list<Value> glossary,
                  const Value& effects, const Value& stats) {
  const Value definition =
      struct_create({{"id", id},
                     {"icon", asset_get_index(assets_trait_fallback_name(icon))},
                     {"name", name},
                     {"description", description},
                     {"glossary", array_of(glossary)},
                     {"effects", effects}});
  // A trait without stats gets no "stats" key at all, rather than a key holding undefined.
  if (!stats.is_undefined()) struct_set(definition, "stats", stats);
  struct_new<TraitInfo>(definition);
}

void init_projectile_traits() {
  const Value hellfire = vars({{"chance", 0.2}});
  trait_projectile_hooks(hellfire, ProjectileTrait::hellfire);
  const Value starburst = vars({{"chance", 0.2}});
  trait_projectile_hooks(starburst, ProjectileTrait::starburst);
  // buff_struct starts as an empty placeholder, while the other three fields are the numbers the
  // text shows.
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

// The text speaks of a positive reduction of 0.01 and the buff negates it into healing_surge, so
// ten stacks come to -0.1. Each stack limit and duration is read from the same record as the
// text's numbers.
void trait_plagued_init() {
  const Value effects = vars({{"healing_reduction", 0.01},
                              {"stack_max", 10},
                              {"duration", 5},
                              {"buff_struct", struct_create()}});
  // The buff takes its name and icon from the registered trait, which does not exist yet while
  // this record is being built; that is why it is filled in at round start. Both hooks are made
  // with no bound self and read self["variables"], so they must be called with the effects record
  // as self.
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
  // Runs for a hit dealt by the creature and takes the hit's details from the first argument. The
  // checks go from the hit itself, to the buff definition, to the target, and each one that fails
  // ends the hook without applying anything.
  struct_set(effects, "on_deal_damage_owner", method(undefined, [](const Value& self, Args a) {
               const Value info = a.size() > 0 ? a[0] : Value();
               if (static_cast<bool>(info["killing_blow"])) return Value();
               const Value buff = self["variables"]["buff_struct"];
               // Before the first round start that saw the trait, the definition is still
               // empty: there is nothing to apply yet.
               if (!struct_exists(buff, "id")) return Value();
               // The target may no longer exist by now, in which case the lookup gives null and no
               // stack is applied.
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

// Works through two flags set once on the creature when it is set up, so it needs neither
// variables nor stats. Nothing in this hook clears them again.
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
  // One constant feeds both the number in the text and the stat that takes effect, so the two
  // cannot drift apart. Change it here and not in either struct.
  const double piercing = 0.15;
  trait_define(
      "t_knife", "sp_trait_knife", "Knife Wielder",
      trait_description("The creature has a knife, so it gains {variables|piercing|percent} {0}.",
                        {S("piercing")}),
      {"piercing"}, vars({{"piercing", piercing}}), struct_create({{"piercing", piercing}}));
}

namespace {

// Food Thief, between Stable and Knife Wielder.
void creature_traits_first() { trait_food_thief_init(); }

// From Shotgun Shell to Sharp Horn, between Knife Wielder and Charger.
void creature_traits_second() {
  // These builders run in the order listed, with Sharp Horn, which has no builder of its own,
  // defined in place at the end.
  trait_shotgun_shell_init();
  trait_phased_init();
  trait_hangry_init();
  trait_huge_init();
  trait_trample_init();
  trait_bite_instinct_init();
  trait_tail_whip_init();
  trait_marrow_eater_init();
  trait_primal_rage_init();
  trait_toxic_secretion_init();
  // Same pattern as Knife Wielder: the value goes into variables for the text and into stats for
  // the effect, and there are no hooks.
  const double horn_piercing = 0.15;
  trait_define("t_sharp_horn", "sp_trait_sharp_horn", "Sharp Horn",
               trait_description("This creature's attacks gain {variables|piercing|percent} {0}.",
                                 {S("piercing")}),
               {"piercing"}, vars({{"piercing", horn_piercing}}),
               struct_create({{"piercing", horn_piercing}}));
}

// From Cavitation Bubble to Snap, after Charger and before the cat traits.
void creature_traits_third() {
  trait_cavitation_bubble_init();
  trait_tripod_init();
  trait_slashing_rampage_init();
  trait_pinch_init();
  trait_evasive_init();
  trait_quills_init();
  trait_snap_init();
}

// From Quack Blast to Panicky, after the cat and Vevizodaz traits.
void creature_traits_late() {
  trait_quack_blast_init();
  trait_hunter_init();
  trait_venom_init();
  // A chance of 0.1 means about one qualifying hit in ten gives its target 0.1 miss chance for 2
  // seconds.
  const Value peck = vars(
      {{"chance", 0.1}, {"miss_chance", 0.1}, {"duration", 2}, {"buff_struct", struct_create()}});
  trait_peck_hooks(peck);
  trait_define("trait_peck", "sp_trait_peck", "Peck",
               trait_description("The creature's {0} has a {variables|chance|percent} chance to "
                                 "apply {variables|miss_chance|percent} {1} to its target for "
                                 "{variables|duration} seconds.",
                                 {K("Attack Damage"), S("miss_chance")}),
               {"gt_attack_damage", "miss_chance"}, peck);
  // The id "bloodthirsty" differs from the displayed name "Don't Care"; lookups have to use the
  // id. The 0.8 again serves both the text and the stats.
  const double dont_care = 0.8;
  trait_define("bloodthirsty", "sp_bloodthirsty", "Don't Care",
               trait_description("This creature has {variables|taunt_resistance|percent} {0}.",
                                 {S("taunt_resistance")}),
               {"taunt_resistance"}, vars({{"taunt_resistance", dont_care}}),
               struct_create({{"taunt_resistance", dont_care}}));
  // Tuning and working state share this record: cooldown, buff_struct and type_ids start at zero
  // or empty, and the rest are settings. By the text, ten or more creatures of the same type
  // nearby give the full 10 stacks, which is 10 x 0.2 = 2.0 run speed and 10 x 0.02 = 0.2 attack
  // speed.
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
  // Both fractions are relative: threshold to the creature's HP and damage to its damage stat.
  // With 1000 HP the panic needs it below 300, and with a damage stat of 50 a trampled Zarav takes
  // 10.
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

// Must run after t_panicky is defined, because the source takes that trait's icon. The label's
// text is set up first, and the source then refers to it by its id.
void panic_scoreboard_source_init() {
  skd_loctext_setup("trait_panic_trample_sb", "Panicked Trample",
                    "This appears on the ending scoreboard as the label for damage taken by Zarav "
                    "when they get trampled by panicking horses.");
  PANIC_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("panic"), Value("trait_panic_trample_sb"), trait_get_icon("t_panicky")));
}

// Shares Plagued's icon name and the stat it lowers, but under its own id and with a single larger
// reduction: 0.25 here against 0.1 for ten Plagued stacks.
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

// Running this again replaces the whole table, so trait records looked up before the call should
// not be held across it.
void init_combatant_traits() {
  // A start-up builds the registry from empty.
  TRAITS = struct_create();
  // Set before the first builder so that it is already in force when the traits' texts are made.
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
  // Has to stay below creature_traits_late, which defines the trait whose icon it reads.
  panic_scoreboard_source_init();
  trait_rotten_init();
}

}  // namespace skirmada
