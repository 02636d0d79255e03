#include "src/zuvov/construction.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/projectiles/o_tape_measure.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/relics.h"
#include "src/screens/glossary.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every toss, made once.
const Value kHammers("hammers");
const Value kSfxCombatHammerThrow("sfx_combat_hammer_throw");
// Enemies farther than this from the thrower are tossed at first.
constexpr double kFarDistance = 500;

Value construction_setup(const Value&, Args) {
  auto* self = dynamic_cast<o_combatant*>(self_instance());
  if (!self) return undefined;
  const Value vars = dude_type_get("construction")["synergies"].at(0)["variables"];
  self->set("taunt_radius", vars["radius"]);
  self->set("taunt_num_enemies", vars["num_enemies"] + Value(relic_owned("r_hammer_belt") ? 1 : 0));
  self->set("taunt_chance", vars["chance"]);
  self->set("taunt_duration", vars["duration"]);
  self->set("hammer_damage", vars["damage"]);
  return undefined;
}

Value construction_deal_damage(const Value&, Args args) {
  auto* self = dynamic_cast<o_combatant*>(self_instance());
  if (!self || !random_roll(self->get("taunt_chance"))) return undefined;
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  construction_throw_hammer(self->get("taunt_num_enemies"));
  return undefined;
}

// The Tape Measure's buff, rebuilt from its current variables at each round start.
Value tape_measure_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "r_tape_measure"},
           {"stack_max", v["stacks"]},
           {"duration", v["duration"]},
           {"stats", struct_create({{"damage", v["damage"]}, {"crit_chance", v["crit"]}})}}));
  return undefined;
}

}  // namespace

void init_construction_dude() {
  const std::string description = engine::string(
      "When he deals {0} he has a {variables|chance|percent} chance to toss a Hammer at a nearby "
      "enemy, damaging it for {variables|damage|percent} of his {1} and {2} it for "
      "{variables|duration} seconds.",
      keyword("Direct Damage"), keyword_stat("damage"), keyword("Taunting"));
  const Value synergy = struct_create(
      {{"name", "Hammer Toss"},
       {"glossary", array_of({Value("gt_direct_damage"), Value("gt_taunt"), Value("damage")})},
       {"description", Value(description)},
       {"variables", struct_create({{"chance", 0.2},
                                    {"radius", 1200},
                                    {"damage", 0.5},
                                    {"duration", 3},
                                    {"num_enemies", 1}})}});
  const Value literal =
      struct_create({{"sprite", asset_get_index(assets_dude_body_name("construction"))},
                     {"icon", asset_get_index(assets_dude_icon_name("construction"))},
                     {"color", 196603},
                     {"tags", "employed"},
                     {"get_thrown_sound",
                      sound_fallback("sfx_dude_construction_thrown", "sfx_dude_knight_thrown")},
                     {"recruit_sound",
                      sound_fallback("sfx_dude_construction_recruit", "sfx_dude_knight_recruit")},
                     {"roles", array_of({Value("tank")})},
                     {"size", 2.5},
                     {"hpmax", 2},
                     {"attack_speed", 1},
                     {"dps", 1},
                     {"speed", 1},
                     {"synergies", array_of({synergy})},
                     {"on_setup", function_value(construction_setup)},
                     {"on_deal_damage", function_value(construction_deal_damage)}});
  struct_new<DudeType>(Value("construction"), Value("Construction Dude"), literal);
  CONSTRUCTION_HAMMER_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("construction_hammer"), dude_synergy_get_name_tag("construction"),
      assets_sprite_find("sp_construction_hammer")));
}

void init_construction_relics() {
  class_relic_define(
      "r_tape_measure", "Tape Measure",
      engine::string("When the {0} deals damage, he has a {variables|chance|percent} chance to "
                     "toss a Tape Measure to a nearby Dude, granting {variables|damage|percent} "
                     "{1} and {variables|crit|percent} {2} for {variables|duration} seconds.",
                     keyword_dude("construction"), keyword_stat("damage"),
                     keyword_stat("crit_chance")),
      "sp_relic_tape_measure", {"damage", "crit_chance"}, class_relic_requirements("construction"),
      struct_create({{"chance", 0.1},
                     {"damage", 0.1},
                     {"crit", 0.1},
                     {"stacks", 1},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(tape_measure_round_start)},
       {"on_deal_damage_construction", function_value([](const Value&, Args args) {
          if (!args.empty()) tape_measure_throw(args[0]);
          return Value();
        })}});
}

void construction_throw_hammer(const Value& count) {
  o_combatant* thrower = dynamic_cast<o_combatant*>(self_instance());
  if (!thrower) return;
  const double num = count.is_undefined() ? 1 : real(count);
  const double radius = real(thrower->get("taunt_radius"));
  const Value near = ds_list_create();
  const Value far = ds_list_create();
  with<o_combatant>(thrower->hostile_object, [&](o_combatant& enemy) {
    if (!enemy.alive || !real_gt(enemy.record_hp(), 0)) return;
    const double d = point_distance(enemy.x, enemy.y, thrower->x, thrower->y);
    if (!real_lt(d, radius)) return;
    ds_list_add(near, enemy.id.value());
    if (real_gt(d, kFarDistance)) ds_list_add(far, enemy.id.value());
  });
  for (int i = 0; i < static_cast<int>(num); ++i) {
    if (ds_list_empty(near)) continue;
    const Value target = ds_list_get_random(ds_list_empty(far) ? near : far);
    combatant_sound_play(kSfxCombatHammerThrow);
    auto* h = instance_get<o_construction_hammer>(
        instance_create_pooled(thrower->x, thrower->y, o_construction_hammer_object(), kHammers));
    h->finished = false;
    h->x = thrower->x;
    h->y = thrower->y;
    h->caster = thrower->id.value();
    h->instance_target = target;
    h->z = thrower->z + thrower->height / 2;
  }
  ds_list_destroy(near);
  ds_list_destroy(far);
}

}  // namespace skirmada
