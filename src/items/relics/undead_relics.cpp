// The undead family's relics: the class sets of its seven classes first (ghost, vampire,
// frankendude, zombie, necrodude, mummy, lich), then its eight family relics. Living Hand has no
// hooks (the battle object summons its skeletons); the others raise the dudes' stats, raise a
// skeleton from every knocked-out dude, heal, throw daggers and curse cleaving attackers.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/healing.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_ritual_dagger.h"
#include "src/core/data/struct_fields.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/meta/achievements.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/frankendude.h"
#include "src/zuvov/lich.h"
#include "src/zuvov/mummy.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_zuvov.h"
#include "src/zuvov/vampire_dude.h"
#include "src/zuvov/zombie_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// The stat relics: each row of (stat, variable) changes every refreshed template.
Value change_stats(const Value& self, Args args,
                   std::initializer_list<std::pair<const char*, const char*>> rows) {
  // The stat name and the variable name are kept apart because they can differ: Rotting Steak
  // raises attack_speed from a variable called bonus, and Memento Mori raises healing_surge from
  // healing_bonus. A further stat on a relic needs just another row.
  if (args.empty()) return undefined;
  for (const auto& [stat, variable] : rows) {
    stat_template_stat_change(args[0], stat, self["variables"][variable]);
  }
  return undefined;
}

Value rotting_steak_refresh(const Value& self, Args args) {
  return change_stats(self, args, {{"attack_speed", "bonus"}, {"speed", "speed"}});
}
Value ritual_dagger_refresh(const Value& self, Args args) {
  return change_stats(self, args, {{"regeneration", "regeneration"}});
}
Value false_fangs_refresh(const Value& self, Args args) {
  return change_stats(self, args, {{"lifesteal", "lifesteal"}});
}
Value memento_mori_refresh(const Value& self, Args args) {
  return change_stats(self, args, {{"healing_surge", "healing_bonus"}});
}

// The tally starts empty each round; gravestone_knockout then counts in it the skeletons raised,
// keyed by the combatant id of the fallen dude.
Value gravestone_round_start(const Value&, Args) {
  DEBONE_TALLY = struct_create();
  return undefined;
}

Value gravestone_knockout(const Value&, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* fallen = combatant_instance(args[0]);
  // A skeleton raises no successor. Without this test each raised skeleton would leave another one
  // when knocked out, and the battle could go on without end.
  if (!fallen || fallen->type == Value("skeleton")) return undefined;
  // Generating makes the dude's record, spawning then puts an instance of it on the field by its
  // id. The skeleton appears one pixel below the fallen dude, so the two do not share exactly the
  // same spot.
  const Value skeleton = dude_generate("skeleton", undefined);
  dude_spawn(skeleton["id"], fallen->x, fallen->y + 1);
  gameplay_frame_increment_counter("gravestone");
  // Someone who is knocked out more than once in a round, as can happen when he is revived or
  // moved by Warp Deck, is counted once for each skeleton.
  struct_increment(DEBONE_TALLY, fallen->combatant_id, 1);
  return undefined;
}

Value sewing_kit_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // A hit that leaves nothing is fatal and gets no repair. The test comes before the roll, so no
  // chance is drawn for such a hit.
  if (real_le(real(info["new_hp_percent"]), 0)) return undefined;
  const Value v = self["variables"];
  if (!random_roll(v["heal_chance"])) return undefined;
  const Value dude = info["target"];
  // He is both healer and healed. Rounding up gives whole numbers and makes small hits count: at a
  // healing_percent of 1, damage of 7.2 heals 8 and damage of 0.3 still heals 1.
  heal(dude, dude, std::ceil(real(info["amount"]) * real(v["healing_percent"])), "sewing_kit");
  return undefined;
}

// Runs when a dude has been healed by regeneration and may throw one dagger for that heal. The
// hook only aims and places the projectile; no damage is dealt here.
Value ritual_dagger_heal(const Value& self, Args args) {
  if (args.empty()) return undefined;
  if (!random_roll(self["variables"]["chance"])) return undefined;
  const Value thrower = args[0]["target"];
  const o_combatant* t = combatant_instance(thrower);
  // With no living enemy there is nothing to draw from the list, so this must be checked before
  // the random pick.
  if (!t || ds_list_size(LIVING_ENEMY_INSTANCES) == 0) return undefined;
  const Value enemy = ds_list_get_random(LIVING_ENEMY_INSTANCES);
  // The instance comes from a pool and may have been thrown before. That is why its finished flag
  // and position are written again below, along with the caster and target of this throw; a field
  // left out would keep its value from the last use.
  auto* dagger = instance_get<o_ritual_dagger>(
      instance_create_pooled(t->x, t->y, o_ritual_dagger_object(), "ritualdag"));
  if (!dagger) return undefined;
  dagger->finished = false;
  dagger->x = t->x;
  dagger->y = t->y;
  dagger->caster = thrower;
  dagger->instance_target = enemy;
  // It starts at half the thrower's height above his own z, so a dude who is off the ground throws
  // from where he is.
  dagger->z = t->z + t->height / 2;
  return undefined;
}

// Stores the finished curse among the variables for knucklebones_take_damage to apply. With a
// stack_max of 1 a second curse on the same attacker does not add a second stack.
Value knucklebones_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create({{"id", "knucklebones"},
                     {"duration", v["duration"]},
                     {"stack_max", 1},
                     {"stats", struct_create({{"cleave_reduction", v["cleave_reduction"]}})}}));
  return undefined;
}

// The curse lands on the source of the damage, not on the dude who took it. It needs three things:
// a successful roll, damage that came from cleave, and an attacker who still exists.
Value knucklebones_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  if (!random_roll(v["curse_chance"])) return undefined;
  // The roll above is made for every hit, cleaving or not. Since both tests must pass, their order
  // does not alter the odds: a cleave hit curses in 0.25 of cases.
  if (!damage_is_from_cleave(args[0])) return undefined;
  const o_combatant* attacker = combatant_instance(args[0]["source"]);
  if (!attacker) return undefined;
  // The buff and the flash run in the attacker's scope, so code that looks at the current instance
  // finds him and not the dude who was hit.
  with(attacker->id.value(), [&] {
    buff_apply(attacker->combatant_id, v["buff_struct"]);
    gameplay_frame_flash("knucklebones");
  });
  return undefined;
}

}  // namespace

// Registers the whole family; the hooks above do nothing until they are attached to a relic here.
// An entry in the variables struct is shared by the description and the hooks, so its name has to
// match in both.
void init_undead_relics() {
  init_ghost_relics();
  init_vampire_relics();
  init_frankendude_relics();
  init_zombie_relics();
  init_necrodude_relics();
  init_mummy_relics();
  init_lich_relics();
  // One requirement value and one skeleton keyword are prepared up front, because several
  // definitions below use them.
  const Value undead = relic_set_family_requirement("undead");
  const std::string skeledude = keyword_dude("skeleton");
  // Defined without a hook list, so its two variables are here for the text and for the code that
  // does the summoning.
  relic_set_define("living_hand", "Living Hand",
                   engine::string("{variables|num_skeledudes} {0} are {1} when battle starts, "
                                  "plus an additional {2} every {variables|interval} rounds.",
                                  keyword_dude("skeleton", true), keyword("Summoned"), skeledude),
                   relic_set_own_icon("living_hand"), {"gt_summoned_zuvov"},
                   {{"requirements", undead}},
                   struct_create({{"num_skeledudes", 2}, {"interval", 10}}));
  relic_set_define("rotting_steak", "Rotting Steak",
                   engine::string("All Zarav gain {variables|bonus|percent} {0} and "
                                  "{variables|speed|percent} {1}.",
                                  keyword_stat("attack_speed"), keyword_stat("speed")),
                   relic_set_own_icon("rotting_steak"), {"attack_speed", "speed"},
                   {{"requirements", undead}}, struct_create({{"bonus", 0.1}, {"speed", 0.3}}),
                   {{"on_stat_refresh", function_value(rotting_steak_refresh)}});
  // Its variables are empty: the skeleton raised per knock-out is not a tunable number, and the
  // tally lives in a global instead.
  relic_set_define(
      "gravestone", "Gravestone",
      engine::string("When a Dude gets {0}, his skeleton gets {1} as a {2} and continues "
                     "fighting for the rest of the battle.",
                     keyword("Knocked Out"), keyword("Summoned"), skeledude),
      relic_set_own_icon("gravestone"), {"gt_knocked_out", "gt_summoned_zuvov"},
      {{"requirements", undead}}, struct_create(),
      {{"on_round_start", function_value(gravestone_round_start)},
       {"on_knockout", function_value(gravestone_knockout)}});
  relic_set_define(
      "sewing_kit", "Sewing Kit",
      engine::string("All Zarav have a {variables|heal_chance|percent} chance when taking damage "
                     "to {0} for {variables|healing_percent|percent} of the damage taken if the "
                     "damage was not {1}.",
                     keyword("Heal"), keyword("Fatal")),
      relic_set_own_icon("sewing_kit"), {"gt_heal", "gt_fatal_damage"}, {{"requirements", undead}},
      struct_create({{"heal_chance", 0.15}, {"healing_percent", 1}}),
      {{"on_dude_take_damage", function_value(sewing_kit_take_damage)}});
  // The dagger hook is bound to healing that comes from regeneration, and the relic itself grants
  // 0.02 of that stat, so it supplies its own trigger even to dudes who have no regeneration
  // otherwise.
  relic_set_define(
      "ritual_dagger", "Ritual Dagger",
      engine::string("All Zarav gain {variables|regeneration|percent} {0}. When a Dude {1} "
                     "through {2}, he has a {variables|chance|percent} chance to throw a dagger at "
                     "a random enemy for {variables|dps|percent} of his {3} as {4}.",
                     keyword_stat("regeneration"), keyword("Heals"), keyword_stat("regeneration"),
                     keyword_stat("dps"), keyword("Direct Damage")),
      relic_set_icon("ritual_dagger", "sp_relic_ritual_dagger"),
      {"gt_heal", "gt_direct_damage", "regeneration", "dps"}, {{"requirements", undead}},
      struct_create({{"regeneration", 0.02}, {"chance", 0.2}, {"dps", 1}}),
      {{"on_stat_refresh", function_value(ritual_dagger_refresh)},
       {"on_heal_received_dude_sb_regeneration", function_value(ritual_dagger_heal)}});
  relic_set_define("false_fangs", "False Fangs",
                   engine::string("All Zarav gain {variables|lifesteal|percent} {0}.",
                                  keyword_stat("lifesteal")),
                   relic_set_own_icon("false_fangs"), {"lifesteal"}, {{"requirements", undead}},
                   struct_create({{"lifesteal", 0.05}}),
                   {{"on_stat_refresh", function_value(false_fangs_refresh)}});
  // buff_struct is empty until knucklebones_round_start fills it, so the damage hook depends on
  // the round hook having run. The 0.15 and the 4 seconds are copied into the buff at that point,
  // and a change to them later in the round shows only from the next one.
  relic_set_define(
      "knucklebones", "Knucklebones",
      engine::string("When a Dude takes damage from an enemy's {0}, he has a "
                     "{variables|curse_chance|percent} chance to curse the attacker, applying "
                     "{variables|cleave_reduction|percent} {1} for {variables|duration} seconds.",
                     keyword_stat("cleave"), keyword_stat("cleave_reduction")),
      relic_set_icon("knucklebones", "sp_relic_knucklebones"), {"cleave", "cleave_reduction"},
      {{"requirements", undead}},
      struct_create({{"curse_chance", 0.25},
                     {"cleave_reduction", 0.15},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(knucklebones_round_start)},
       {"on_dude_take_damage", function_value(knucklebones_take_damage)}});
  relic_set_define("r_memento_mori", "Memento Mori",
                   engine::string("All Zarav gain {variables|healing_bonus|percent} {0}.",
                                  keyword_stat("healing_surge")),
                   relic_set_icon("r_memento_mori", "sp_relic_memento_mori"), {"healing_surge"},
                   {{"requirements", undead}}, struct_create({{"healing_bonus", 0.1}}),
                   {{"on_stat_refresh", function_value(memento_mori_refresh)}});
}

}  // namespace skirmada
