/*
 * Registers the Assassin dude and his seven relics and applies Toxin, the stacking debuff they
 * share. Toxin has one shared definition, built at registration and rewritten by the set-up hook
 * from the relics owned then, so later applications pick up the changed stats and stack limit.
 * Direct Damage hits, Alchemy Table, Plague Mask and Wrist Blade reach the target through one
 * application function, which credits whichever combatant is the current self. Hooks that are not
 * certain to run as the assassin therefore enter his scope first. Frog Bottle has its own timer,
 * stored on each assassin's instance.
 */
#include "src/zuvov/assassin.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/bottle.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kAssassin("assassin");
const Value kToxin("a_toxin");
// These relic ids must match the strings passed to class_relic_define in init_assassin_relics,
// since ownership and variables are looked up by them.
const Value kAlchemyTable("r_alchemy_table");
const Value kCobraJuice("r_cobra_juice");
const Value kScorpionStinger("r_scorpion_stinger");
const Value kNebulizer("r_nebulizer");

Value assassin_variable(const char* name) {
  return dude_synergy_get_variable_value(kAssassin, name);
}

// The relic's variable when the relic is owned, else 0.
Value owned_variable(const Value& relic_id, const char* name) {
  // The ownership test guards the lookup, and the 0 lets a caller put the stat in a struct
  // unconditionally, where it adds nothing.
  return relic_owned(relic_id) ? relic_get_variables(relic_id)[name] : Value(0);
}

// Set-up: the shared Toxin definition rewritten for the relics owned now.
Value assassin_setup(const Value&, Args) {
  // The whole stats struct is replaced rather than added to, so running the set-up again cannot
  // pile bonuses up. With Cobra Juice owned but not Scorpion Stinger it becomes damage -0.05,
  // miss_chance 0.03, vulnerability 0.
  struct_set(ASSASSIN_TOXIN_BUFF, "stats",
             struct_create({{"damage", -assassin_variable("toxin_amount")},
                            {"miss_chance", owned_variable(kCobraJuice, "miss_chance")},
                            {"vulnerability", owned_variable(kScorpionStinger, "vulnerability")}}));
  // Starts from the ability's base each time: 3 without Alchemy Table, 4 with it. The literal 1
  // equals that relic's num_stacks, which its description shows, so the two have to change
  // together.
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
  // Emptiness is tested after the first application, because that one may deal Nebulizer damage
  // and so change who is still alive.
  if (relic_owned(kAlchemyTable) && !ds_list_empty(LIVING_ENEMY_INSTANCES)) {
    assassin_apply_toxin(ds_list_get_random(LIVING_ENEMY_INSTANCES));
  }
  return Value();
}

// The variables here feed both the description's placeholders and the Toxin definition, which
// reads them by name through assassin_variable. Renaming one means changing both uses.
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

// The relics' hooks. Each runs bound to its relic's effects, so self["variables"] is the relic's.

// Frog Bottle, set-up: the first throw due on the assassin's first combat step (the clock starts
// one interval and a random share of 0.3 seconds past the timestamp).
Value frog_bottle_setup(const Value& self, Args args) {
  const Value assassin = arg(args, 0);
  if (!instance_exists(assassin)) return Value();
  const Value interval = self["variables"]["interval"];
  variable_instance_set(assassin, "frog_bottle_interval", interval);
  // With an interval of 5 and a draw of -0.2, the timestamp is -5.2. At clock 0 the elapsed time
  // is 5.2, more than 5, so a throw is due at once. The random share also keeps several assassins
  // from throwing in step.
  variable_instance_set(assassin, "frog_bottle_timestamp", random_range(-0.3, 0) - real(interval));
  return Value();
}

// Frog Bottle, each combat step: at most one throw, due once the battle clock is more than one
// interval past the timestamp, which then moves on by one interval.
Value frog_bottle_step(const Value&, Args args) {
  const Value assassin = arg(args, 0);
  if (!instance_exists(assassin)) return Value();
  const Value interval = variable_instance_get(assassin, "frog_bottle_interval");
  const Value stamp = variable_instance_get(assassin, "frog_bottle_timestamp");
  // Both values come from the set-up hook. An assassin without them simply never throws.
  if (!interval.is_numeric() || !stamp.is_numeric()) return Value();
  if (!real_gt(real(MATCH_TIMER_SLOMO) - real(stamp), real(interval))) return Value();
  // Adding the interval, rather than storing the current clock, keeps the rhythm from drifting
  // with step length: -5.2 becomes -0.2, so the next throw is due once the clock passes 4.8. It
  // happens before the cast, so a cast that finds no living enemy uses up its turn.
  variable_instance_set(assassin, "frog_bottle_timestamp", stamp + interval);
  with(assassin, [] { frog_bottle_cast(); });
  return Value();
}

// Plague Mask, on any enemy's death: half its Toxin stacks, rounded up, applied again, each on a
// random living enemy, in the name of one conscious assassin drawn at random.
Value plague_mask_enemy_killed(const Value&, Args args) {
  const o_combatant* killed = combatant_instance(arg(args, 0)["target"]);
  if (!killed) return Value();
  // Stacks are read from the killed combatant's entity id. Three stacks give ceil(1.5) = 2
  // applications, one gives 1, and none gives 0, which ends the hook below.
  const double n = std::ceil(0.5 * entity_get_buff_stacks(killed->combatant_id, kToxin).number());
  if (real_le(n, 0) || ds_list_empty(LIVING_ENEMY_INSTANCES)) return Value();
  // This temporary list must be destroyed by hand, so nothing between here and ds_list_destroy may
  // return early.
  const Value assassins = ds_list_create();
  const Value ids = dude_type_get_dude_ids(kAssassin);
  for (const Value& id : array_items(ids)) {
    const Value instance = combatant_get_instance(id);
    const o_combatant* a = combatant_instance(instance);
    // Dudes without a battlefield instance or with no hit points left are passed over. If nobody
    // remains, no Toxin is passed on.
    if (a && real_gt(a->record_hp(), 0)) ds_list_add(assassins, a->id.value());
  }
  if (!ds_list_empty(assassins)) {
    const Value assassin = ds_list_get_random(assassins);
    with(assassin, [&] {
      // The enemy list is checked again before each draw, since an application can deal Nebulizer
      // damage and the last living enemy may fall midway.
      for (int i = 0; i < n && !ds_list_empty(LIVING_ENEMY_INSTANCES); ++i) {
        assassin_apply_toxin(ds_list_get_random(LIVING_ENEMY_INSTANCES));
      }
    });
  }
  ds_list_destroy(assassins);
  return Value();
}

// Wrist Blade, on an assassin's evade: a chance of Toxin on the attacker, from the assassin.
Value wrist_blade_evade(const Value& self, Args args) {
  const Value record = arg(args, 0);
  if (!random_roll(self["variables"]["chance"])) return Value();
  const Value assassin = record["target"], attacker = record["source"];
  // In an evade record the target is the one who evaded and the source is the attacker. An
  // assassin recorded as his own attacker is left alone, and a vanished attacker is caught inside
  // assassin_apply_toxin.
  if (attacker == assassin || !instance_exists(assassin)) return Value();
  with(assassin, [&] { assassin_apply_toxin(attacker); });
  return Value();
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
  // The type has to be constructed before the Toxin definition below, which looks up the type's
  // variables, name tag and icon by its id.
  struct_new<DudeType>(kAssassin, Value("Assassin Dude"), definition);
  ASSASSIN_TOXIN_BUFF =
      struct_create({{"id", kToxin},
                     {"name", dude_synergy_get_name_tag(kAssassin)},
                     {"icon", dude_type_get_icon(kAssassin)},
                     {"stack_max", assassin_variable("stack_max")},
                     {"duration", assassin_variable("duration")},
                     {"stats", struct_create({{"damage", -assassin_variable("toxin_amount")}})}});
}

// Must run with the assassin as self to credit him. Without a combatant as self the Toxin still
// lands, but Nebulizer has nobody to take its damage from and does nothing.
void assassin_apply_toxin(const Value& target) {
  if (!instance_exists(target)) return;
  const o_combatant* caster = self_instance_as<o_combatant>("assassin_apply_toxin");
  // Captured before entering the target's scope, because inside it self is the target and the
  // caster could no longer be found that way.
  const Value assassin = caster ? caster->id.value() : Value(noone);
  with(target, [&] {
    const o_combatant* t = combatant_instance(target);
    if (!t) return;
    const Value entity = t->combatant_id;
    buff_apply(entity, ASSASSIN_TOXIN_BUFF);
    eff_spawn_toxin(t->id.value());
    if (!relic_owned(kNebulizer)) return;
    // The limit is read from the shared definition, so owning Alchemy Table moves the Nebulizer
    // threshold from 3 stacks to 4 as well.
    if (!real_ge(entity_get_buff_stacks(entity, kToxin).number(),
                 real(ASSASSIN_TOXIN_BUFF["stack_max"]))) {
      return;
    }
    // The caster is looked up again by id rather than through the earlier pointer, and the extra
    // damage is dropped if he no longer resolves to a combatant.
    const o_combatant* a = combatant_instance(assassin);
    if (!a) return;
    // At the relic's value of 1 this equals the assassin's full current damage. It uses his
    // damage_realtime, not the target's, although the target is self here.
    deal_damage(target, assassin, relic_get_variables(kNebulizer)["damage"] * a->damage_realtime,
                -1, "", kNebulizer, false, undefined, true, undefined, false);
  });
}

// Expects the throwing assassin as self. It aims at one random living enemy and hands the flight
// and the landing to the bottle.
void frog_bottle_cast() {
  if (ds_list_empty(LIVING_ENEMY_INSTANCES)) return;
  const Value enemy = ds_list_get_random(LIVING_ENEMY_INSTANCES);
  const o_combatant* assassin = self_instance_as<o_combatant>("frog_bottle_cast");
  if (!assassin) return;
  bottle_throw(o_frog_bottle_object(), assassin->id.value(), enemy);
}

// Relics with a hook table act through those hooks. Alchemy Table, Snake Oil and Nebulizer have
// none: the Toxin code above checks their ownership instead, so their ids and variable names are
// what connects them.
void init_assassin_relics() {
  const std::string assassin = keyword_dude(kAssassin);
  const std::string assassins = keyword_dude(kAssassin, false, true);
  const std::string toxin = keyword("Toxin");
  const Value requirement = class_relic_requirements("assassin");
  class_relic_define(
      "r_alchemy_table", "Alchemy Table",
      engine::string("{0} can now stack {variables|num_stacks} additional time. When the {1} "
                     "deals {2}, he also applies {3} to another random enemy.",
                     toxin, assassin, keyword("Direct Damage"), toxin),
      "sp_relic_alchemy_table", {"assassin", "gt_direct_damage"}, requirement,
      struct_create({{"num_stacks", 1}}));
  class_relic_define(
      "r_frog_bottle", "Frog Bottle",
      engine::string("At the start of battle and every {variables|interval} seconds, the {0} "
                     "throws a bottle of toxic frogs that applies {1} to "
                     "{variables|num_enemies} nearby enemies.",
                     assassin, toxin),
      "sp_relic_frog_bottle", {"assassin"}, requirement,
      struct_create({{"interval", 5}, {"num_enemies", 5}}),
      {{"on_setup_assassin", function_value(frog_bottle_setup)},
       {"on_step_assassin", function_value(frog_bottle_step)}});
  // The id differs from the displayed name. Code must use r_cobra_juice, while players see Snake
  // Oil. Its miss_chance reaches enemies through the Toxin stats written in assassin_setup.
  class_relic_define(
      "r_cobra_juice", "Snake Oil",
      engine::string("The {0} {1} now also applies {variables|miss_chance|percent} {2} per stack.",
                     assassins, toxin, keyword_stat("miss_chance")),
      "sp_relic_snake_oil", {"assassin", "miss_chance"}, requirement,
      struct_create({{"miss_chance", 0.03}}));
  class_relic_define(
      "r_nebulizer", "Nebulizer",
      engine::string("When the {0} applies {1} to an enemy who is already at full stacks, he "
                     "also damages the enemy for {variables|damage|percent} of his {2}.",
                     assassin, toxin, keyword_stat("damage")),
      "sp_relic_nebulizer", {"assassin", "damage"}, requirement, struct_create({{"damage", 1}}));
  // The killed hook carries no assassin suffix because it concerns the dying enemy, whoever struck
  // the blow. It has to find an assassin by itself.
  class_relic_define(
      "r_plague_mask", "Plague Mask",
      engine::string("The {0} gains {variables|hpmax|percent} {1}. When an enemy receives a {2}, "
                     "half of its {3} stacks get reapplied to other enemies at random.",
                     assassin, keyword_stat("hpmax"), keyword("Killing Blow"), toxin),
      "sp_relic_plague_mask", {"assassin", "gt_killing_blow", "hpmax"}, requirement,
      struct_create({{"hpmax", 0.3}}),
      {{"on_stat_refresh_assassin", class_relic_stat_bonus("hpmax")},
       {"on_enemy_killed", function_value(plague_mask_enemy_killed)}});
  // The two variables take separate routes: damage raises the assassin's own stat at each refresh,
  // while vulnerability is copied into the Toxin stats by assassin_setup.
  class_relic_define(
      "r_scorpion_stinger", "Scorpion Stinger",
      engine::string("The {0} gains {variables|damage|percent} {1}, and each stack of {2} now "
                     "applies {variables|vulnerability|percent} {3}.",
                     assassin, keyword_stat("damage"), toxin, keyword_stat("vulnerability")),
      "sp_relic_scorpion_stinger", {"assassin", "damage", "vulnerability"}, requirement,
      struct_create({{"damage", 0.3}, {"vulnerability", 0.05}}),
      {{"on_stat_refresh_assassin", class_relic_stat_bonus("damage")}});
  // The chance of 0.5 is what wrist_blade_evade reads from its bound self, so renaming it here
  // would break that roll.
  class_relic_define(
      "r_wrist_blade", "Wrist Blade",
      engine::string("The {0} gains {variables|evasion|percent} {1}. When he {2}, he has a "
                     "{variables|chance|percent} chance to apply {3} to the attacker.",
                     assassin, keyword_stat("evasion"), keyword("Evades"), toxin),
      "sp_relic_wrist_blade", {"assassin", "evasion"}, requirement,
      struct_create({{"evasion", 0.1}, {"chance", 0.5}}),
      {{"on_stat_refresh_assassin", class_relic_stat_bonus("evasion")},
       {"on_evade_assassin", function_value(wrist_blade_evade)}});
}

}  // namespace skirmada
