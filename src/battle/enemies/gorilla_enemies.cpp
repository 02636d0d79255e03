// The gorilla family: three types sharing one body layout and hit sounds, and their two traits.
// Apes Together Strong keeps the Diamondbacks' global damage buff at one stack per living
// gorilla, recounted at the start of combat and at every enemy kill; Backhand's attack hits
// sometimes throw their target at twice its knock speed, away from the gorilla or (three times
// in ten) towards the arena centre, and the gorilla then lets go of it as its fixed target.

#include "src/battle/enemies/gorilla_enemies.h"

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/arena.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/o_enemy.h"
#include "src/battle/trait_common.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// Compares whole ids, so a new gorilla type counts towards the stacks only once it is added here.
bool is_gorilla_type(const Value& type) {
  if (!type.is_string()) return false;
  const std::string_view t = type.str();
  return t == "gorilla" || t == "gorilla_silverback" || t == "gorilla_diamondback";
}

// Sets the stacks to a fresh total instead of adding or removing one, so an extra run does no harm
// and the count falls to 0 with the last gorilla. Two Gorillas and one Diamondback give 3 stacks
// of 0.01 damage each, as the Diamondback counts itself. The variables arrive as the argument;
// self is ignored.
Value apes_buff_refresh(const Value&, Args a) {
  const Value vars = trait_arg(a);
  double count = 0;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    // The health test keeps out a gorilla that has no hit points left but whose instance is still
    // in the world when the kill hook runs.
    if (is_gorilla_type(e.type) && real_gt(e.record_hp(), 0)) count += 1;
  });
  global_buff_set_stacks(vars["buff_struct"], count, false);
  return Value();
}

// Replaces the empty buff_struct from init_gorilla_traits with a full definition. Damage per stack
// comes from the variables, while the scale change of 0.005 is fixed here.
Value apes_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "trait_apes_together"},
           {"duration", 0},
           {"stack_max", 0},
           {"global_type", "gorilla_diamondback"},
           {"stats", struct_create({{"damage", v["damage"]}, {"visual_scale_modifier", 0.005}})}}));
  return Value();
}

Value apes_recount(const Value& self, Args) {
  const Value v = self["variables"];
  // Before the first round start that saw the trait there is no definition to count into.
  if (!struct_exists(v["buff_struct"], "id")) return Value();
  const Value args[] = {v};
  // The refresh is reached through the variables record, so replacing that member changes what
  // both the combat start and the kill hook do.
  method_call(v["apes_buff_refresh"], Args(args, 1));
  return Value();
}

Value backhand_deal_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  // The roll comes before the other tests, so a hit that could not throw anyway still uses one.
  // With a chance of 0.25, one hit in four goes on to the checks below.
  if (!random_roll(self["variables"]["chance"])) return Value();
  if (static_cast<bool>(info["killing_blow"]) || !damage_is_from_attack(info)) return Value();
  o_combatant* target = combatant_instance(info["target"]);
  o_combatant* gorilla = combatant_instance(info["source"]);
  if (!target || !gorilla) return Value();
  // Only full resistance stops the throw here; a target at 0.95 passes. One that still has knock
  // speed is already being moved and is not thrown again.
  if (real_eq(target->throw_resistance_realtime, 1) || real_gt(target->knock_speed, 0)) {
    return Value();
  }
  double direction = point_direction(gorilla->x, gorilla->y, target->x, target->y);
  // This bearing starts from the target, not the gorilla, so it points the target itself at the
  // centre. Of the hits that could throw, 0.25 * 0.3 = 7.5 in 100 go that way and 17.5 in 100 go
  // straight away from the gorilla.
  if (random_roll(0.3)) {
    direction = point_direction(target->x, target->y, real(ARENA_CENTER_X), real(ARENA_CENTER_Y)) +
                random_range(-20, 20);
  }
  target->get_thrown(direction, target->get_knock_speed() * 2);
  // The fixed target is dropped only when it is the one just thrown; throwing somebody else leaves
  // it in place.
  if (gorilla->fixed_target.same(target->id.value())) gorilla->fixed_target_reset();
  return Value();
}

struct GorillaRow {
  const char* id;
  const char* name;
  // Filled by position. Size, stun resistance and starting week use -1 for unset: the Diamondback
  // has no size of its own, the plain Gorilla no stun resistance, and only the Diamondback a
  // starting week.
  double visual_scale, size, hpmax, dps, cleave, throw_targets, throw_resistance, stun_resistance,
      starting_week;
  const char* thrown_sound;
};

constexpr GorillaRow kGorillas[] = {
    {"gorilla", "Gorilla", 0.85, 2, 35, 6, 2, 4, 0.95, -1, -1, "sfx_animal_gorilla_thrown"},
    {"gorilla_silverback", "Silverback Gorilla", 1.1, 3, 100, 9, 3, 5, 0.97, 4, -1,
     "sfx_animal_silverback_thrown"},
    {"gorilla_diamondback", "Diamondback Gorilla", 1.35, -1, 500, 15, 5, 5, 0.99, 7, 100,
     "sfx_animal_diamondback_thrown"},
};

}  // namespace

void init_gorilla_enemies() {
  const double height_modifier = 0.9;
  for (const GorillaRow& g : kGorillas) {
    const Value d = enemy_definition(
        g.id, 502, 796,
        hit_sounds_preferred("sfx_combat_slap_large", {"sfx_swing_neutral", "sfx_impact_club"}),
        {{"left", 255},
         {"height_modifier", height_modifier},
         {"attack_speed", 0.7},
         {"throw_chance", 0.35},
         {"visual_scale", g.visual_scale},
         {"hpmax", g.hpmax},
         {"dps", g.dps},
         {"cleave", g.cleave},
         {"throw_targets", g.throw_targets},
         {"throw_resistance", g.throw_resistance},
         {"get_thrown_sound", g.thrown_sound}});
    if (g.size >= 0) struct_set(d, "size", g.size);
    if (g.stun_resistance >= 0) struct_set(d, "stun_resistance", g.stun_resistance);
    if (g.starting_week >= 0) struct_set(d, "starting_week", g.starting_week);
    const std::string_view id = g.id;
    // The plain Gorilla gets no traits member at all, yet it still counts towards the
    // Diamondbacks' stacks through its type id.
    if (id == "gorilla_silverback") struct_set(d, "traits", array_of({"trait_backhand"}));
    if (id == "gorilla_diamondback") {
      struct_set(d, "traits", array_of({"trait_apes_together", "trait_backhand"}));
    }
    enemy_type_define(g.id, g.name, d);
  }
}

void init_gorilla_traits() {
  // The empty buff_struct lets apes_recount look for an "id" before any round has started and
  // leave quietly when there is none.
  const Value apes_vars =
      struct_create({{"damage", 0.01},
                     {"apes_buff_refresh", method(undefined, NativeFunction(apes_buff_refresh))},
                     {"buff_struct", struct_create()}});
  const Value apes = struct_create({{"variables", apes_vars}});
  struct_set(apes, "on_round_start", method(undefined, NativeFunction(apes_round_start)));
  struct_set(apes, "on_combat_start", method(undefined, NativeFunction(apes_recount)));
  struct_set(apes, "on_enemy_killed", method(undefined, NativeFunction(apes_recount)));
  trait_define(
      "trait_apes_together", "sp_trait_apes_together", "Apes Together Strong",
      trait_description("Gains a stacking {variables|damage|percent} {0} for every {1} type enemy "
                        "active in the battle.",
                        {keyword_stat("damage"), keyword_variable("Gorilla")}),
      {"damage"}, apes);
  // The handler and the description both read this chance, but the three in ten for the arena
  // centre is a literal in backhand_deal_damage.
  const Value backhand = struct_create({{"variables", struct_create({{"chance", 0.25}})}});
  struct_set(backhand, "on_deal_damage_owner",
             method(undefined, NativeFunction(backhand_deal_damage)));
  trait_define(
      "trait_backhand", "sp_trait_snap", "Backhand",
      trait_description("Its {0} have a {variables|chance|percent} chance to {1} its {2} "
                        "an extreme distance.",
                        {keyword_variable("Attacks"), keyword("Throw"), keyword("Primary Target")}),
      {"gt_thrown", "gt_primary_target"}, backhand);
}

}  // namespace skirmada
