/*
 * Makes a fighter throw bouncing projectiles on critical direct hits and ties seven relics to him.
 * The two init functions register the type and the relics with their hooks. Setup stores the throw
 * count and the hit share on the fighter, and a qualifying hit then goes through ninja_deal_damage
 * to ninja_throw_shurikens, which spawns the projectiles and applies the throw buffs. The relics'
 * `variables` records are the shared state: round-start hooks build buff structs into them, and
 * the throw and damage code reads them later. Those hooks therefore have to run before the first
 * throw or hit that uses a buff.
 */
#include "src/zuvov/ninja.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/shuriken.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kNinja("ninja");

// Copies the per-fighter numbers onto the instance. The bounce count is not stored here, as
// ninja_throw_shurikens reads it afresh for each projectile.
Value ninja_setup(const Value& self, Args) {
  const Value v = ninja_synergy_variables();
  variable_instance_set(self, "shuriken_damage", v["shuriken_damage"]);
  double throws = real(v["num_shurikens"]);
  // Pocket Shurikens has no hook of its own and counts only here, so gaining it changes the throw
  // count when setup next runs. With the registered values the count is 1 + 1 = 2.
  if (relic_owned("pocket_shuriken")) {
    throws += real(relic_get_variables("pocket_shuriken")["num_shurikens"]);
  }
  variable_instance_set(self, "num_shurikens", throws);
  return undefined;
}

// Shuriken hits are no direct attacks, so a critical shuriken hit throws nothing further.
Value ninja_deal_damage(const Value&, Args args) {
  if (args.empty()) return undefined;
  // Both flags must be exactly true; a critical hit from another source, or a direct hit without a
  // crit, ends here.
  if (args[0]["crit"] == Value(true) && args[0]["direct_attack"] == Value(true)) {
    // The thrower is taken from the current self instance and not from the damage record, so this
    // hook must run with the fighter as self.
    ninja_throw_shurikens();
  }
  return undefined;
}

// The gap between two body circles on the ground, with height left out. Centres 340 apart with
// radii 20 and 30 give 290; overlapping bodies, and a fighter measured against himself, give a
// negative gap, which passes both range tests below.
double edge_distance(const o_combatant& a, const o_combatant& b) {
  return point_distance(a.x, a.y, b.x, b.y) - (a.radius + b.radius);
}

// --- The class relics -------------------------------------------------------------------------

template <Value (*Build)(const Value&)>
Value rebuild_buff(const Value& self, Args) {
  // Replaces the relic's whole buff struct with one built from the variables as they are now. A
  // variable changed after this shows in the buff only at the next rebuild.
  struct_set(self["variables"], "buff_struct", Build(self["variables"]));
  return undefined;
}

// Applied once per throw, so a volley of three applies it three times, each worth 0.01 crit chance
// for 1 second with the registered values.
Value ninja_stars_buff(const Value& v) {
  return struct_create({{"id", "ninja_stars"},
                        {"duration", v["duration"]},
                        {"stack_max", 0},
                        {"merge_seconds", 0.25},
                        {"independent", true},
                        {"stats", struct_create({{"crit_chance", v["bonus"]}})}});
}
// The id has to stay equal to the one ninja_throw_shurikens passes to buff_add_stacks. Four stacks
// of the registered 0.05 come to 0.2 attack speed.
Value turbo_team_buff(const Value& v) {
  return struct_create({{"id", "turbo_team"},
                        {"duration", v["duration"]},
                        {"stack_max", v["stack_max"]},
                        {"stats", struct_create({{"attack_speed", v["bonus"]}})}});
}
// The id is the relic's key, not its displayed name; one use of the ability applies this once,
// however many shurikens it throws.
Value mix_tape_buff(const Value& v) {
  return struct_create({{"id", "assassin_song"},
                        {"duration", v["duration"]},
                        {"stack_max", 0},
                        {"merge_seconds", 0.5},
                        {"independent", true},
                        {"stats", struct_create({{"damage", v["damage"]}})}});
}

// Makes a stat-refresh hook that passes one of the relic's variables to the stat template given as
// the first argument. The two names may differ, as with the stat hpmax fed from hp_boost.
Value stat_change_hook(const char* stat, const char* variable) {
  // The closure keeps its own string copies, so it does not depend on how long the caller's
  // pointers live. The amount is looked up on each call, not captured.
  const std::string s = stat, name = variable;
  return function_value([s, name](const Value& self, Args args) {
    if (!args.empty()) stat_template_stat_change(args[0], Value(s), self["variables"][name]);
    return undefined;
  });
}

// The extra strike is a direct attack of his own, so it may chain and may throw shurikens.
Value shadow_dagger_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // Tested before the roll, so indirect damage such as a shuriken hit uses up no random number.
  if (!(info["direct_attack"] == Value(true))) return undefined;
  const Value v = self["variables"];
  if (!random_roll(v["chance"])) return undefined;
  const Value target = info["target"];
  const o_combatant* t = combatant_instance(target);
  // A target that is gone or has no hit points left stops the strike. This also ends a chain once
  // the target is dead.
  if (!t || !real_gt(real(t->combatant_struct["hp"]), 0)) return undefined;
  const o_combatant* ninja = combatant_instance(info["source"]);
  if (!ninja) return undefined;
  const Value me = ninja->id.value();
  // Uses his present damage and not the size of the triggering hit: 40 damage at a damage_percent
  // of 1.0 strikes for 40. If each roll wins with 0.2 and the target survives, a direct hit brings
  // 0.2 + 0.04 + ... = 0.25 further strikes on average.
  const double amount = ninja->damage_realtime * real(v["damage_percent"]);
  // The hook's own self is the relic, so the strike is dealt with the fighter as self and as
  // source.
  with(me, [&] { deal_damage(target, me, amount, undefined, undefined, "shadow_dagger", true); });
  return undefined;
}

// Builds both structs ahead of the hit: buff_struct goes to the dudes nearby, invis_buff to the
// fighter alone. They have separate durations, with 3 seconds of crit damage against 2 of
// invisibility as registered.
Value smoke_bomb_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  v.set("buff_struct",
        struct_create({{"id", "smoke_bomb"},
                       {"duration", v["duration"]},
                       {"stack_max", 1},
                       {"stats", struct_create({{"crit_damage", v["crit_damage"]}})}}));
  v.set("invis_buff", struct_create({{"id", "invis"},
                                     {"icon", relic_get_icon("smoke_bomb")},
                                     {"name", Value(glossary_term_get_name_tag("gt_invisible"))},
                                     {"invisible", true},
                                     {"stack_max", 1},
                                     {"duration", v["stealth_duration"]},
                                     {"stats", struct_create({{"speed", 0.5}})}}));
  return undefined;
}

Value smoke_bomb_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value info = args[0];
  // A killing blow also lowers his hit points, so it is ruled out before the threshold test;
  // otherwise a dying fighter could set off the smoke.
  if (info["killing_blow"] == Value(true)) return undefined;
  const Value v = self["variables"];
  if (!damage_info_passed_hp_threshold(info, v["hp_threshold"])) return undefined;
  const o_combatant* ninja = combatant_instance(info["target"]);
  if (!ninja) return undefined;
  // Makes the fighter self in place of the relic, since the sound call names no instance and plays
  // on self.
  with(ninja->id.value(), [&] {
    combatant_sound_play("sfx_combat_ninja_stealth");
    buff_apply(ninja->combatant_id, v["invis_buff"]);
    gameplay_frame_flash("smoke_bomb");
    eff_smoke_spawn_ground_ring(ninja->x, ninja->y, ninja->z + ninja->height * 0.5,
                                ninja->radius * 0.25, 0, 1000, 1.25, true);
    const Value buff = v["buff_struct"];
    // He is measured too when the loop reaches him, and his negative gap to himself passes, so he
    // gets the crit damage along with the others. A gap of exactly 300 counts here, whereas the
    // Turbo Team test leaves it out.
    with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
      if (real_le(edge_distance(d, *ninja), 300)) buff_apply(d.combatant_id, buff);
    });
  });
  return undefined;
}

}  // namespace

void init_ninja_dude() {
  // The numbered placeholders are filled here, while the `variables` ones name fields of the
  // synergy's record below and must match its keys.
  const std::string description = engine::string(
      "When the {0} lands a {1}, he throws a Shuriken that bounces around, damaging "
      "{variables|num_enemies} enemies for {variables|shuriken_damage|percent} of his {2}.",
      keyword_variable("Ninja Dude"), keyword("Direct Crit"), keyword_stat("damage"));
  // These three numbers are repeated in the fallback of ninja_synergy_variables; change both
  // together.
  const Value synergy = dude_synergy_literal(
      "Shuriken Throw", description, array_of({Value("gt_direct_crit"), Value("damage")}),
      struct_create({{"num_shurikens", 1}, {"num_enemies", 2}, {"shuriken_damage", 0.5}}));
  // The colour is packed with blue highest: 196 * 65536 + 134 * 256 + 147 = 12879507.
  const Value literal = struct_create({{"sprite", dude_body_sprite("ninja")},
                                       {"icon", dude_icon_sprite("ninja")},
                                       {"color", 12879507},  // red 147, green 134, blue 196
                                       {"tags", "warrior"},
                                       {"get_thrown_sound", "sfx_dude_ninja_thrown"},
                                       {"recruit_sound", "sfx_dude_ninja_recruit"},
                                       {"roles", array_of({Value("single_target")})},
                                       {"size", 1.0},
                                       {"hpmax", 1.2},
                                       {"attack_speed", 1.25},
                                       {"dps", 1.0},
                                       {"speed", 1.8},
                                       {"crit_chance", 0.1},
                                       {"evasion", 0.1},
                                       {"synergies", array_of({synergy})},
                                       {"on_setup", function_value(ninja_setup)},
                                       {"on_deal_damage", function_value(ninja_deal_damage)}});
  struct_new<DudeType>(kNinja, Value("Ninja Dude"), literal);
  // Has to follow the type's registration, because the ability's name tag is looked up by the
  // type's key.
  SHURIKEN_SCOREBOARD_SOURCE = Value(
      struct_new<ScoreboardSourceInfo>(Value("shuriken"), Value(dude_synergy_get_name_tag(kNinja)),
                                       relic_set_own_icon("ninja_stars")));
}

void init_ninja_relics() {
  const std::string ninja = keyword_dude(kNinja);
  const std::string ability = keyword_ability(kNinja);
  // One requirements record serves all seven relics through `options`, so a change to it affects
  // each of them.
  const Value requirements = struct_create({{"dude_types", kNinja}});
  const RelicFields options = {{"requirements", requirements}};
  // The empty buff_struct is only a placeholder until the round-start hook fills it; the same goes
  // for the other buff structs registered below.
  relic_set_define(
      "ninja_stars", "Sharpened Stars",
      engine::string("For each {0} the {1} throws, he gains an {2} {variables|bonus|percent} {3} "
                     "for {variables|duration} second.",
                     keyword("Shuriken"), ninja, keyword("Independently Stacking"),
                     keyword_stat("crit_chance")),
      relic_set_own_icon("ninja_stars"), {"ninja", "gt_independent", "crit_chance"}, options,
      struct_create({{"bonus", 0.01}, {"duration", 1.0}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<ninja_stars_buff>)}});
  relic_set_define(
      "turbo_team", "Turbo Team",
      engine::string("The {0} gains {variables|hp_boost|percent} {1}. When he uses {2}, nearby "
                     "Zarav gain {variables|bonus|percent} {3} for {variables|duration} seconds, "
                     "stacking up to {variables|stack_max} times.",
                     ninja, keyword_stat("hpmax"), ability, keyword_stat("attack_speed")),
      relic_set_own_icon("turbo_team"), {"ninja", "hpmax", "attack_speed"}, options,
      struct_create({{"hp_boost", 0.2},
                     {"bonus", 0.05},
                     {"stack_max", 4},
                     {"duration", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(rebuild_buff<turbo_team_buff>)},
       {"on_stat_refresh_ninja", stat_change_hook("hpmax", "hp_boost")}});
  relic_set_define(
      "assassin_song", "Mix Tape",
      engine::string("The {0} gains {variables|evasion|percent} {1}. When he uses {2}, he gains "
                     "an {3} {variables|damage|percent} {4} for {variables|duration} seconds.",
                     ninja, keyword_stat("evasion"), ability, keyword("Independently Stacking"),
                     keyword_stat("damage")),
      relic_set_own_icon("assassin_song"), {"ninja", "gt_independent", "evasion", "damage"},
      options,
      struct_create(
          {{"evasion", 0.2}, {"duration", 3}, {"damage", 0.05}, {"buff_struct", struct_create()}}),
      {{"on_stat_refresh_ninja", stat_change_hook("evasion", "evasion")},
       {"on_round_start", function_value(rebuild_buff<mix_tape_buff>)}});
  // The hook does not check the source's type itself, so it relies on the `_ninja` hook name to
  // limit it to this fighter. The same holds for Smoke Bomb's damage hook.
  relic_set_define(
      "shadow_dagger", "Shadow Dagger",
      engine::string("When the {0} deals {1}, he has a {variables|chance|percent} chance to "
                     "instantly strike again, dealing {2} for {variables|damage_percent|percent} "
                     "of his {3}. {4}.",
                     ninja, keyword("Direct Damage"), keyword("Direct Damage"),
                     keyword_stat("damage"), keyword("Chained Effect")),
      relic_set_own_icon("shadow_dagger"), {"gt_direct_damage", "gt_chained", "damage"}, options,
      struct_create({{"chance", 0.2}, {"damage_percent", 1.0}}),
      {{"on_deal_damage_ninja", function_value(shadow_dagger_deal_damage)}});
  relic_set_define(
      "smoke_bomb", "Smoke Bomb",
      engine::string("The {0} becomes {1} for {variables|stealth_duration} seconds when he takes "
                     "damage that drops him below {variables|hp_threshold|percent} {2}. When this "
                     "occurs, nearby Zarav gain {variables|crit_damage|percent} {3} for "
                     "{variables|duration} seconds.",
                     ninja, keyword("Invisible"), keyword("HP"), keyword_stat("crit_damage")),
      relic_set_own_icon("smoke_bomb"), {"gt_invisible", "gt_hp", "crit_damage"}, options,
      struct_create({{"hp_threshold", 0.5},
                     {"crit_damage", 0.5},
                     {"stealth_duration", 2.0},
                     {"duration", 3.0},
                     {"buff_struct", struct_create()},
                     {"invis_buff", struct_create()}}),
      {{"on_round_start", function_value(smoke_bomb_round_start)},
       {"on_take_damage_ninja", function_value(smoke_bomb_take_damage)}});
  relic_set_define("pocket_shuriken", "Pocket Shurikens",
                   engine::string("The {0} throws {variables|num_shurikens} additional {1}.", ninja,
                                  keyword("Shuriken")),
                   relic_set_own_icon("pocket_shuriken"), {"ninja"}, options,
                   struct_create({{"num_shurikens", 1}}));
  // The extra bounce needs no hook, as each throw asks for this relic and adds its num_enemies;
  // only the crit damage goes through a stat refresh.
  relic_set_define(
      "book_of_shadows", "Book of Shadows",
      engine::string("The {0} gains {variables|crit_damage_bonus|percent} {1}, and his {2} now "
                     "bounce to {variables|num_enemies} additional enemy.",
                     ninja, keyword_stat("crit_damage"), keyword("Shurikens")),
      relic_set_own_icon("book_of_shadows"), {"ninja", "crit_damage"}, options,
      struct_create({{"num_enemies", 1}, {"crit_damage_bonus", 0.5}}),
      {{"on_stat_refresh_ninja", stat_change_hook("crit_damage", "crit_damage_bonus")}});
}

Value ninja_synergy_variables() {
  const Value type = dude_type_get(kNinja);
  if (is_struct(type)) {
    const Value synergies = type["synergies"];
    // An empty or non-array synergy list also falls through to the defaults, so callers can read
    // the three fields without checks.
    if (synergies.is_array() && array_length(synergies) > 0) return synergies.at(0)["variables"];
  }
  return struct_create({{"num_shurikens", 1}, {"num_enemies", 2}, {"shuriken_damage", 0.5}});
}

void ninja_throw_shurikens() {
  auto* ninja = self_instance_as<o_combatant>("ninja_throw_shurikens");
  if (!ninja) return;
  combatant_sound_play("sfx_combat_shuriken_throw");
  // Read once before the loop and cut to a whole number: 2.7 gives two throws, and anything below
  // 1 gives none.
  const double throws = std::trunc(real(variable_instance_get(ninja->id, "num_shurikens")));
  for (double i = 0; i < throws; ++i) {
    // Without a living enemy no projectile is made, but the pass still grants its Sharpened Stars
    // buff. The target is drawn anew each time, so one volley can pick the same enemy twice.
    if (!ds_list_empty(LIVING_ENEMY_INSTANCES)) {
      const Value enemy = ds_list_get_random(LIVING_ENEMY_INSTANCES);
      auto* s = instance_get<o_shuriken>(
          instance_create_pooled(ninja->x, ninja->y, o_shuriken_object(), "shuriken"));
      const o_combatant* e = combatant_instance(enemy);
      // The instance comes from a pool and may carry values from an earlier flight, so position,
      // timer, finished flag and target are all set again.
      s->x = ninja->x;
      s->y = ninja->y;
      s->z = ninja->z + ninja->height * 0.5;
      s->timer = 0;
      s->finished = false;
      s->target = enemy;
      // With the registered values this is 2, or 2 + 1 = 3 with Book of Shadows.
      double strikes = real(ninja_synergy_variables()["num_enemies"]);
      if (relic_owned("book_of_shadows")) {
        strikes += real(relic_get_variables("book_of_shadows")["num_enemies"]);
      }
      s->num_enemies = strikes;
      s->direction = e ? point_direction(ninja->x, ninja->y, e->x, e->y) : 0;
      s->caster = ninja->id;
    }
    if (relic_owned("ninja_stars")) {
      buff_apply(ninja->combatant_id, relic_get_variables("ninja_stars")["buff_struct"]);
    }
  }
  // Outside the loop, so it runs once per call: three throws give three Sharpened Stars buffs but
  // one Turbo Team stack for each dude in range.
  if (relic_owned("turbo_team")) {
    const Value buff = relic_get_variables("turbo_team")["buff_struct"];
    with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
      if (!real_lt(edge_distance(d, *ninja), 300)) return;
      // First tries to add to a buff already on the dude; the full struct is applied only when
      // that reports failure.
      if (!buff_add_stacks(d.combatant_id, "turbo_team")) buff_apply(d.combatant_id, buff);
    });
  }
  if (relic_owned("assassin_song")) {
    buff_apply(ninja->combatant_id, relic_get_variables("assassin_song")["buff_struct"]);
  }
}

}  // namespace skirmada
