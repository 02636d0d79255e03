/*
 * Registers the undead dude types and carries out the behaviour of the ghost, the necromancer and
 * the skeleton, plus the heal that follows a lifesteal. init_undead_dude_types has to run before a
 * battle, since the hooks and the variables they look up by name come from those registrations.
 * From then on the hooks drive the code: setup hooks put state on the instance as named variables,
 * and step and damage hooks read and change it. ghost_deal_damage leads to ghost_phase_shift,
 * while necromancer_step manages the skeleton slots, whose constructor does the spawning. Relic
 * ownership is tested at the moment an effect is due, not stored on the dude.
 */
#include "src/zuvov/undead_zuvov.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/area_damage.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_particle_bursts.h"
#include "src/combat/effects/eff_spooky_doll_particles.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/o_ground_pop.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/achievements.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/frankendude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/vampire_dude.h"
#include "src/zuvov/zombie_dude.h"

namespace skirmada {

using namespace engine;

// The static description is built on the first call and shared by all records after that. Its
// field list makes the members reachable by name, which listeners depend on: the vampire relics
// read args[0]["attacker"] and args[0]["amount"], so a renamed member has to be renamed there as
// well.
const StructType& LifestealInfo::type_info() {
  static const StructType t(
      "LifestealInfo", nullptr,
      {ENGINE_FIELD(LifestealInfo, attacker), ENGINE_FIELD(LifestealInfo, amount)},
      struct_factory<LifestealInfo>);
  return t;
}

const StructType& NecromancerSkeletonInfo::type_info() {
  static const StructType t("NecromancerSkeletonInfo", nullptr,
                            {ENGINE_FIELD(NecromancerSkeletonInfo, cooldown),
                             ENGINE_FIELD(NecromancerSkeletonInfo, cooldown_max),
                             ENGINE_FIELD(NecromancerSkeletonInfo, dude_id),
                             ENGINE_FIELD(NecromancerSkeletonInfo, instance)},
                            struct_factory<NecromancerSkeletonInfo>);
  return t;
}

namespace {

// These ids serve as lookup keys. The dude ids register a type and later find its synergy
// variables; the relic ids are used for the ownership test, for the relic's variables and as the
// source name of a buff or a hit. A changed spelling has to match the registration of the same id.
const Value kGhost("ghost");
const Value kNecromancer("necromancer");
const Value kSkeleton("skeleton");
const Value kPossessedUrn("possessed_urn");
const Value kHauntedMirror("haunted_mirror");
const Value kEctoplasmVial("ectoplasm_vial");
const Value kPhantasmCrystal("phantasm_crystal");
const Value kSpookyDoll("spooky_doll");
const Value kNecronomicon("necronomicon");
const Value kFlamingSkull("flaming_skull");

// Prefix for the per-type event. lifesteal_perform asks it for the hash of prefix plus type, so a
// vampire's heal reaches listeners of "on_lifesteal_vampire", such as the Shadow Skin relic.
CallbackEventName lifesteal_of("on_lifesteal_");

Value first_synergy_variable(const Value& type_id, const char* name) {
  return dude_synergy_get_variable_value(type_id, name);
}

double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// The Flaming Skull's tuning record; until the necrodude relics are registered it is missing,
// and its interval is then its registered value, 1 second.
double flaming_skull_interval() {
  // Both the record and its interval are checked by type before use, so a missing relic or a
  // non-numeric interval falls through to 1 instead of failing in real().
  const Value v = relic_get_variables(kFlamingSkull);
  const Value interval = v.is_struct_value() ? struct_get(v, "interval") : Value();
  return interval.is_numeric() ? real(interval) : 1;
}

// ---- Ghost --------------------------------------------------------------------------------------

Value ghost_setup(const Value& self, Args) {
  // The synergy variables are copied onto the instance here, so ghost_deal_damage and
  // ghost_phase_shift use this ghost's own numbers and a later change to the synergy does not
  // reach a ghost already set up.
  variable_instance_set(self, "phase_shift_chance", first_synergy_variable(kGhost, "chance"));
  variable_instance_set(self, "phase_shift_heal_percent",
                        first_synergy_variable(kGhost, "healing_percent"));
  variable_instance_set(self, "swap_target_instances", array_create(0));
  // Far enough in the past that the first doll effect passes the half-second test in
  // ghost_phase_shift: at match time 0 the difference is already 1000.
  variable_instance_set(self, "spooky_doll_fx_timestamp", -1000);
  return Value();
}

// Rolls for a Phase Shift on each hit that is a direct attack and not self-inflicted. Area ticks,
// relic damage and the like carry no direct_attack flag and stop here, so they cannot set off the
// ability. With the registered chance of 0.3, about three direct hits in ten lead to
// ghost_phase_shift.
Value ghost_deal_damage(const Value& self, Args args) {
  const Value info = arg(args, 0);
  if (static_cast<bool>(info["self_inflicted"]) || !static_cast<bool>(info["direct_attack"])) {
    return Value();
  }
  if (random_roll(variable_instance_get(self, "phase_shift_chance"))) ghost_phase_shift(self);
  return Value();
}

// The numbered slots take the keyword arguments in order, while the {variables|...} slots name
// keys of the struct at the end. ghost_setup fetches the same keys by name, so renaming one means
// changing the text, the struct and the setup together.
Value phase_shift_ability() {
  const std::string description = engine::string(
      "When he deals {0}, he has a {variables|chance|percent} chance to {1} the {2} between the "
      "most-injured {3} and the healthiest {4}. He then {5} them both for "
      "{variables|healing_percent|percent} of his {6}.",
      keyword("Direct Damage"), keyword("Equalize"), keyword("HP"), keyword("Roster Dude"),
      keyword("Roster Dude"), keyword("Heals"), keyword_stat("damage"));
  return dude_synergy_literal(
      "Phase Shift", description,
      array_of({Value("gt_direct_damage"), Value("gt_hp_equalizing"), Value("gt_roster_dude"),
                Value("gt_heal"), Value("damage")}),
      struct_create({{"chance", 0.3}, {"healing_percent", 1.0}}));
}

// The color entries are packed with red in the lowest byte, then green, then blue: 163 + 210 * 256
// + 202 * 65536 = 13292195. The two functions at the end of the struct are what connect the type
// to this code; without on_setup the damage hook would find no phase_shift_chance on the instance.
void init_ghost_dude() {
  const Value definition = struct_create({{"sprite", dude_body_sprite("ghost")},
                                          {"icon", dude_icon_sprite("ghost")},
                                          {"color", 13292195},  // red 163, green 210, blue 202
                                          {"tags", "undead"},
                                          {"roles", array_of({Value("healing"), Value("aoe")})},
                                          {"get_thrown_sound", "sfx_dude_ghost_thrown"},
                                          {"recruit_sound", "sfx_dude_ghost_recruit"},
                                          {"size", 0},
                                          {"hpmax", 1.2},
                                          {"attack_speed", 1.2},
                                          {"evasion", 0.1},
                                          {"dps", 1.0},
                                          {"speed", 1.5},
                                          {"synergies", array_of({phase_shift_ability()})},
                                          {"on_setup", function_value(ghost_setup)},
                                          {"on_deal_damage", function_value(ghost_deal_damage)}});
  struct_new<DudeType>(kGhost, Value("Ghost Dude"), definition);
}

// ---- Necromancer
// ---------------------------------------------------------------------------------

Value necromancer_setup(const Value& self, Args) {
  variable_instance_set(self, "skeletons", array_create(0));
  // The target count is a variable on the instance and is read again on each step, so raising it
  // during battle makes necromancer_step add the extra slots on its next run.
  variable_instance_set(self, "num_skeletons_to_spawn", 1);
  return Value();
}

// Keeps the necromancer's skeleton slots filled. First it adds slots until their number reaches
// the target, then it ages each one and drops those whose cooldown has run out. A dropped slot is
// not refilled at once: the loop at the top does that on the next step, so one mechanism serves
// both the first summoning and the replacements.
Value necromancer_step(const Value& self, Args) {
  const o_combatant* me = combatant_instance(self);
  if (!me) return Value();
  // The array is changed below and not written back to the instance, so this relies on the Value
  // referring to the instance's own array.
  const Value skeletons = variable_instance_get(self, "skeletons");
  while (array_length(skeletons) < number_of(self, "num_skeletons_to_spawn")) {
    array_push(skeletons,
               Value(struct_new<NecromancerSkeletonInfo>(Value(me->x), Value(me->y + 20))));
  }
  // Runs from the last slot to the first because array_delete shifts the later elements down;
  // going backwards, the slots still to be visited keep their index.
  for (double i = array_length(skeletons) - 1; i >= 0; --i) {
    auto* slot = struct_cast<NecromancerSkeletonInfo>(skeletons.at(i));
    // The time is taken off first and the cooldown then set back to its maximum while the skeleton
    // stands. That order matters: a new slot starts at 0 and would be deleted below if the reset
    // did not come between. Once the skeleton is knocked out the reset stops, so with a maximum of
    // 6 the slot lasts about 6 more seconds of battle time.
    slot->cooldown -= SLOMO_SECONDS;
    if (instance_exists(slot->instance)) {
      if (!dude_is_knocked_out(slot->dude_id)) {
        slot->cooldown = slot->cooldown_max;
      } else {
        // Clearing both ids makes the slot stop looking at the lost skeleton, so nothing that
        // happens to that instance later can reset the cooldown.
        slot->dude_id = "";
        slot->instance = -4;
      }
    }
    if (real_le(real(slot->cooldown), 0)) array_delete(skeletons, i, 1);
  }
  return Value();
}

Value skeledude_summoner_ability() {
  const std::string description = engine::string(
      "The {0} {1} a {2} when battle starts. When his {3} gets {4}, the {5} {6} a new one after "
      "{variables|cooldown_seconds} seconds.",
      keyword_variable("Necrodude"), keyword("Summons"), keyword_variable("Skeledude"),
      keyword_variable("Skeledude"), keyword("Knocked Out"), keyword_variable("Necrodude"),
      keyword("Summons"));
  return dude_synergy_literal("Skeledude Summoner", description,
                              array_of({Value("gt_summoned_zuvov"), Value("gt_knocked_out")}),
                              struct_create({{"cooldown_seconds", 6}}));
}

// cooldown_seconds from the ability is not copied in necromancer_setup; the slot constructor looks
// it up whenever a skeleton is made.
void init_necromancer_dude() {
  const Value definition =
      struct_create({{"sprite", dude_body_sprite("necromancer")},
                     {"icon", dude_icon_sprite("necromancer")},
                     {"color", 11888263},  // red 135, green 102, blue 181
                     {"tags", "undead"},
                     {"roles", array_of({Value("aoe"), Value("single_target")})},
                     {"get_thrown_sound", "sfx_dude_necro_thrown"},
                     {"recruit_sound", "sfx_dude_necro_recruit"},
                     {"best_run_required", 10},
                     {"size", 1},
                     {"hpmax", 1.2},
                     {"attack_speed", 0.65},
                     {"dps", 1.0},
                     {"speed", 0.8},
                     {"synergies", array_of({skeledude_summoner_ability()})},
                     {"on_setup", function_value(necromancer_setup)},
                     {"on_step", function_value(necromancer_step)}});
  struct_new<DudeType>(kNecromancer, Value("Necrodude"), definition);
}

// ---- Skeleton
// ------------------------------------------------------------------------------------

Value skeleton_setup(const Value& self, Args) {
  const double interval = flaming_skull_interval();
  variable_instance_set(self, "flaming_skull_maxtime", interval);
  // A random starting point spreads the burns of skeletons spawned together, which would otherwise
  // all tick on the same step.
  variable_instance_set(self, "flaming_skull_timer", random(interval));
  return Value();
}

Value skeleton_spawn(const Value& self, Args) {
  const o_combatant* me = combatant_instance(self);
  if (!me) return Value();
  eff_spawn_ground_pop(me->x, me->y, asset_get_index("sp_skeledude_pop"));
  eff_spawn_particle_burst(asset_get_index("sp_particle_skeledude"), me->x, me->y + 20,
                           me->height * 0.5);
  combatant_sound_play("sfx_combat_skeledude_spawn");
  return Value();
}

// Advances the burn timer and, when it reaches the interval, burns the surroundings and then the
// skeleton himself if the Flaming Skull is owned. At most one burn happens per step, however long
// the step was.
Value skeleton_step(const Value& self, Args) {
  const o_combatant* me = combatant_instance(self);
  if (!me) return Value();
  double timer = number_of(self, "flaming_skull_timer") + real(SLOMO_SECONDS);
  const double maxtime = number_of(self, "flaming_skull_maxtime");
  if (real_ge(timer, maxtime)) {
    // Subtracting the interval instead of setting 0 keeps the overshoot: with an interval of 1, a
    // timer of 1.01 goes on from 0.01, so the average rate does not depend on the step length.
    timer -= maxtime;
    variable_instance_set(self, "flaming_skull_timer", timer);
    // The timer has been stored by now, so it keeps cycling without the relic, and a relic gained
    // during battle takes effect at the skeleton's next tick.
    if (!relic_owned(kFlamingSkull)) return Value();
    const Value v = relic_get_variables(kFlamingSkull);
    // The burn is a share of maximum hit points, capped by what he has left. If the share comes to
    // 8 and he has 5, both the area damage and the hit on himself use 5.
    const double damage =
        std::min(real(me->record()->hp), real(v["damage_percent"]) * real(me->stats["hpmax"]));
    const Value burn = asset_get_index("sp_skeledude_burn");
    eff_spawn_body_backing(self, burn, 1.25, 0.35);
    deal_aoe_damage(self, damage, me->x, me->y, v["damage_radius"], burn, "sfx_fire_tick",
                    kFlamingSkull, undefined, undefined, 10);
    // Then the burn on himself: a hit he deals himself, self-inflicted and no direct attack.
    take_damage(self, self, damage, false, kFlamingSkull, false);
    return Value();
  }
  variable_instance_set(self, "flaming_skull_timer", timer);
  return Value();
}

void init_skeleton_dude() {
  const Value definition = struct_create({{"sprite", dude_body_sprite("skeleton")},
                                          {"icon", dude_icon_sprite("skeleton")},
                                          {"color", 15132390},  // red, green and blue 230
                                          {"tags", "undead"},
                                          {"get_thrown_sound", "sfx_dude_skele_thrown"},
                                          {"recruit_sound", "sfx_dude_skele_recruit"},
                                          {"size", 0},
                                          {"hpmax", 0.8},
                                          {"attack_speed", 1.0},
                                          {"dps", 0.6},
                                          {"speed", 1.0},
                                          {"temporary", true},
                                          {"on_setup", function_value(skeleton_setup)},
                                          {"on_spawn", function_value(skeleton_spawn)},
                                          {"on_step", function_value(skeleton_step)}});
  struct_new<DudeType>(kSkeleton, Value("Skeledude"), definition);
}

// ---- Phase Shift helpers
// -------------------------------------------------------------------------

double record_hp(const Value& instance) {
  const o_combatant* f = combatant_instance(instance);
  return f ? f->record_hp() : 0;
}

// Buffs are keyed by combatant_id, not by instance id, hence the lookup on the target. The callers
// test relic_owned first; this helper does not.
void apply_relic_buff(const Value& relic, const Value& target) {
  buff_apply(variable_instance_get(target, "combatant_id"),
             relic_get_variables(relic)["buff_struct"]);
}

}  // namespace

// ---- Registrar
// -----------------------------------------------------------------------------------

void init_undead_dude_types() {
  init_zombie_dude();
  init_vampire_dude();
  init_ghost_dude();
  // Has to follow init_ghost_dude, because the name tag is looked up from the ghost's registered
  // synergy.
  GHOST_HEAL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("ghost_heal"), Value(dude_synergy_get_name_tag(kGhost)), dude_icon_sprite("ghost")));
  init_frankendude();
  init_necromancer_dude();
  init_skeleton_dude();
}

// ---- Summoning
// -----------------------------------------------------------------------------------

NecromancerSkeletonInfo::NecromancerSkeletonInfo(const Value& x, const Value& y)
    : Struct(type_info()) {
  // Starting at 0 is enough, since necromancer_step ages the new slot in the same pass and lifts
  // it to cooldown_max if the skeleton stands. If no live instance came of the spawn, the slot is
  // dropped in that pass and another is tried on the next step.
  cooldown = 0;
  cooldown_max = first_synergy_variable(kNecromancer, "cooldown_seconds");
  // The relic is read once per slot, so gaining it shortens the wait only for skeletons made
  // afterwards. A reduction of 0.5 would turn 6 seconds into 3.
  if (relic_owned(kNecronomicon)) {
    cooldown_max *= Value(1) - relic_get_variables(kNecronomicon)["summon_cooldown_reduction"];
  }
  dude_id = dude_generate(kSkeleton)["id"];
  instance = dude_spawn(dude_id, x, y);
}

void skeledude_summon(const Value& x, const Value& y) {
  const Value dude = dude_generate(kSkeleton);
  dude_spawn(dude["id"], x, y);
}

// ---- Lifesteal
// -----------------------------------------------------------------------------------

void lifesteal_perform(const Value& attacker, const Value& amount) {
  if (!instance_exists(attacker)) return;
  o_combatant* a = combatant_instance(attacker);
  if (!a) return;
  with(attacker, [&](Instance&) {
    // The heal comes before the reports, so listeners that look at the attacker's hit points see
    // them after it. Shadow Skin's threshold test depends on this.
    heal(attacker, attacker, amount, undefined, undefined, undefined, LIFESTEAL_SCOREBOARD_SOURCE);
    // The record is borrowed from the pool and will be reused, so a listener that needs the
    // numbers beyond this frame has to copy them out.
    const Value record = constructor_get_pooled<LifestealInfo>(LIFESTEAL_POOL, LIFESTEAL_TO_POOL);
    auto* info = struct_cast<LifestealInfo>(record);
    info->attacker = attacker;
    info->amount = amount;
    // The order is fixed: the fighter's own hook, then the event for all dudes, then the one for
    // his type. The hook runs for either side, the two events and the running total only for team
    // 0.
    a->on_lifesteal(record);
    if (real_eq(a->team, 0)) {
      static const Value dude_event = "on_lifesteal_dude";
      gameplay_callback_emit(dude_event.str(), record);
      gameplay_callback_emit_hash(lifesteal_of.hash(a->type), record);
      LIFESTEAL_INCREMENTED += amount;
    }
  });
}

// ---- Phase Shift
// ---------------------------------------------------------------------------------

void ghost_phase_shift(const Value& ghost) {
  if (!instance_exists(ghost)) return;
  o_combatant* g = combatant_instance(ghost);
  if (!g) return;
  with(ghost, [&](Instance&) {
    // 1-2
    Value targets = array_create(0);
    // Stored before the checks that can end the cast, so a cast that stops early leaves an empty
    // list on the ghost and not the pair from the time before. The later pushes go into this same
    // array.
    variable_instance_set(ghost, "swap_target_instances", targets);
    if (!g->alive || !real_gt(g->record_hp(), 0)) return;
    // 3-4
    combatant_sound_play("sfx_combat_ghost_ethereal");
    if (relic_owned(kPossessedUrn)) apply_relic_buff(kPossessedUrn, ghost);
    // 5: the most injured by fraction, the healthiest by hit points.
    double lowest = 1, highest = 0;
    // The lists hold everyone tied for the extreme. The lowest fraction starts at 1, so with the
    // whole roster at full health all of them tie as most injured and the choice is random.
    const Value injured = ds_list_create(), healthy = ds_list_create();
    with<o_combatant>(o_roster_dude_object(), [&](o_combatant& f) {
      const Combatant* r = f.record();
      if (!r || !real_gt(real(r->hp), 0)) return;
      const double fraction = real(r->hp_percent), hp = real(r->hp);
      const Value id = f.id.value();
      // A tie joins the list and a better value empties it first. Take dudes at 30/100, 60/200 and
      // 150/300: the fractions 0.3, 0.3 and 0.5 leave the first two in injured, and the hit points
      // 30, 60 and 150 leave the third in healthy.
      if (real_eq(fraction, lowest)) {
        ds_list_add(injured, id);
      } else if (real_lt(fraction, lowest)) {
        lowest = fraction;
        ds_list_clear(injured);
        ds_list_add(injured, id);
      }
      if (real_eq(hp, highest)) {
        ds_list_add(healthy, id);
      } else if (real_gt(hp, highest)) {
        highest = hp;
        ds_list_clear(healthy);
        ds_list_add(healthy, id);
      }
    });
    // 6
    if (!ds_list_empty(injured) && !ds_list_empty(healthy)) {
      const Value a = ds_list_get_random(injured);
      const Value b = ds_list_get_random(healthy);
      array_push(targets, a);
      array_push(targets, b);
      o_combatant* fa = combatant_instance(a);
      o_combatant* fb = combatant_instance(b);
      // Pooling both sums keeps the total: 30/100 and 150/300 give 180 / 400 = 0.45, so they end
      // at 45 and 135, still 180 together. It has to be worked out before either is changed, and
      // the heals have to come after, since setting a percentage would overwrite them.
      const double fraction =
          (record_hp(a) + record_hp(b)) / (real(fa->stats["hpmax"]) + real(fb->stats["hpmax"]));
      combatant_hp_set_percent(fa->combatant_struct, fraction);
      combatant_hp_set_percent(fb->combatant_struct, fraction);
      const Value amount =
          g->damage_realtime * variable_instance_get(ghost, "phase_shift_heal_percent");
      heal(a, ghost, amount, undefined, undefined, undefined, GHOST_HEAL_SCOREBOARD_SOURCE);
      heal(b, ghost, amount, undefined, undefined, undefined, GHOST_HEAL_SCOREBOARD_SOURCE);
      if (relic_owned(kHauntedMirror)) {
        apply_relic_buff(kHauntedMirror, a);
        apply_relic_buff(kHauntedMirror, b);
      }
      const Value pulse = asset_get_index("sp_ghost_phase_shift");
      // The ghost is left out here because he gets his own effect at the end of the cast in any
      // case.
      if (a != ghost) eff_spawn_ghost_fx(a, pulse);
      if (b != ghost) eff_spawn_ghost_fx(b, pulse);
    }
    // 7
    if (relic_owned(kEctoplasmVial)) {
      const Value vial = relic_get(kEctoplasmVial)["effects"]["variables"];
      const Value amount = g->damage_realtime * vial["temp_health"];
      // With nobody drawn the list is empty, so this loop and the ones for the next two relics do
      // nothing.
      for (double i = 0; i < array_length(targets); ++i) {
        buff_apply_temp_health(variable_instance_get(targets.at(i), "combatant_id"), kEctoplasmVial,
                               amount, vial["duration"], kGhost, kEctoplasmVial);
      }
    }
    // 8
    if (relic_owned(kPhantasmCrystal)) {
      for (double i = 0; i < array_length(targets); ++i) {
        apply_relic_buff(kPhantasmCrystal, targets.at(i));
      }
    }
    // 9
    if (relic_owned(kSpookyDoll)) {
      const Value doll = relic_get_variables(kSpookyDoll);
      // One roll decides for the whole cast, not one per target.
      if (random_roll(doll["chance"])) {
        const double radius = real(doll["damage_radius"]);
        // Limits the particles, not the buff. The time is stored after each successful roll, even
        // when the particles were held back, so rolls at 0, 0.4 and 0.8 seconds show them just
        // once.
        const bool particles =
            real_gt(real(MATCH_TIMER_SLOMO) - number_of(ghost, "spooky_doll_fx_timestamp"), 0.5);
        gameplay_frame_flash(kSpookyDoll);
        for (double i = 0; i < array_length(targets); ++i) {
          const o_combatant* t = combatant_instance(targets.at(i));
          if (!t) continue;
          with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
            // Measured from edge to edge: centres 120 apart with radii 30 and 20 leave a gap of
            // 70. An enemy within reach of both targets gets the buff once for each.
            const double gap = point_distance(e.x, e.y, t->x, t->y) - (e.radius + t->radius);
            if (real_lt(gap, radius)) buff_apply(e.combatant_id, doll["buff_struct"]);
          });
          if (particles) {
            eff_spawn_spooky_doll_particles(t->x, t->y, t->z + t->height * 0.5, t->radius);
          }
        }
        variable_instance_set(ghost, "spooky_doll_fx_timestamp", MATCH_TIMER_SLOMO);
      }
    }
    // 10
    ds_list_destroy(injured);
    ds_list_destroy(healthy);
    eff_spawn_ghost_fx(ghost);
  });
}

}  // namespace skirmada
