/*
 * Gives a support fighter a small store of healing sips that are handed to dudes hurt below a
 * threshold. Set-up and step keep each explorer's own store and add it to team totals, which serve
 * as a quick test before anyone is searched. The damage response finds an explorer with a sip,
 * takes it, heals, and then runs the relics that follow a sip; the other relics act through hooks
 * on round start, set-up, step, killing blow and stat push. Relic buffs are built at round start
 * and must exist before they are applied. The sip rings are drawn once per count and cached as
 * surfaces.
 */
#include "src/zuvov/explorer_dude.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/surface.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_explorer_sips.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/combat/world_units.h"
#include "src/core/instances/instance_create.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/surface_utilities.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kExplorer("explorer");

// The ring has as many places as the canteen's max_sips of 2. A larger canteen would still show
// two sips unless this grows with it, and EXPLORER_SURFACES needs an entry for every count from 0
// up to this number.
constexpr double kRingSize = 512;
constexpr double kRingPlaces = 2;
constexpr double kSipDistance = 100;
// The Fountain of Youth's escape dashes to a dude farther than this when there is one.
constexpr double kFountainFar = 400;

o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Reads a number of the canteen ability by its key; the keys are those of the variables record in
// canteen_ability.
Value explorer_variable(const char* name) {
  return dude_synergy_get_variable_value(kExplorer, name);
}

// A fighter without a record counts as 0, which explorer_with_sip treats as fallen.
double hp_fraction(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? real(r->hp_percent) : 0;
}

// Set-up: the canteen (full with River Raft), its ring, and the fighter's share of the totals.
Value explorer_setup(const Value&, Args) {
  o_combatant* explorer = self_fighter("explorer_setup");
  if (!explorer) return undefined;
  explorer->set("canteen_sips", explorer_variable("starting_sips"));
  explorer->set("canteen_max_sips", explorer_variable("max_sips"));
  // Comes after both values are stored, since it copies the maximum over the starting count: 2
  // sips instead of 1.
  if (relic_owned("r_river_raft")) explorer->set("canteen_sips", explorer->get("canteen_max_sips"));
  explorer->set("canteen_interval", explorer_variable("interval"));
  // The first refill takes a whole interval, not an instant.
  explorer->set("canteen_cooldown", explorer->get("canteen_interval"));
  explorer->set("canteen_healing_amount", explorer_variable("healing_amount"));
  // The ring is an instance of its own that follows him through instance_target; the typed lookup
  // skips the link if the creation gave no such instance.
  const Value ring = instance_create(explorer->x, explorer->y, eff_explorer_sips_object());
  if (auto* r = instance_get<eff_explorer_sips>(ring)) r->instance_target = explorer->id.value();
  // Adding his share already here lets the damage response find sips before his first step has
  // run.
  EXPLORER_CANTEEN_SIPS_MAX = EXPLORER_CANTEEN_SIPS_MAX + explorer->get("canteen_max_sips");
  EXPLORER_CANTEEN_SIPS_TOTAL = EXPLORER_CANTEEN_SIPS_TOTAL + explorer->get("canteen_sips");
  return undefined;
}

// The refill: one sip per interval of combat, the countdown held while the canteen is full and
// its overshoot carried; then the fighter's share of this frame's totals.
Value explorer_step(const Value&, Args) {
  o_combatant* explorer = self_fighter("explorer_step");
  // In any other state the canteen does not refill and he adds nothing to the totals.
  if (!explorer || GAMEPLAY_STATE != Value(1)) return undefined;
  double cooldown = real(explorer->get("canteen_cooldown")) - real(SLOMO_SECONDS);
  double sips = real(explorer->get("canteen_sips"));
  const double max_sips = real(explorer->get("canteen_max_sips"));
  const double interval = real(explorer->get("canteen_interval"));
  // A full canteen keeps the countdown at its start, so the first refill after a sip is given
  // takes the full 3 seconds.
  if (real_ge(sips, max_sips)) cooldown = interval;
  // At most one sip per step. A countdown that ends at -0.1 restarts at 2.9; after a very long
  // step it may stay below zero, and the next step then gives another sip.
  if (real_le(cooldown, 0)) {
    sips = std::min(sips + 1, max_sips);
    cooldown += interval;
  }
  explorer->set("canteen_cooldown", cooldown);
  explorer->set("canteen_sips", sips);
  // Added after the refill, so the totals include a sip gained in this step.
  EXPLORER_CANTEEN_SIPS_MAX = EXPLORER_CANTEEN_SIPS_MAX + max_sips;
  EXPLORER_CANTEEN_SIPS_TOTAL = EXPLORER_CANTEEN_SIPS_TOTAL + sips;
  return undefined;
}

// Holds the numbers that explorer_setup copies to the fighter. The threshold is taken from the
// same constant that the damage response tests, so the description and the rule cannot drift
// apart. A healing amount of 1.5 means one and a half times his damage per second.
Value canteen_ability() {
  return struct_create(
      {{"name", "Canteen"},
       {"glossary",
        array_of({Value("gt_roster_dude"), Value("gt_hp"), Value("gt_heal"), Value("dps")})},
       {"variables", struct_create({{"starting_sips", 1},
                                    {"max_sips", 2},
                                    {"hp_threshold", EXPLORER_HP_THRESHOLD},
                                    {"healing_amount", 1.5},
                                    {"interval", 3}})},
       {"description",
        engine::string(
            Value("When a {0} takes damage below {variables|hp_threshold|percent} {1}, the {2} "
                  "gives him a Sip from his Canteen to {3} him for "
                  "{variables|healing_amount|percent} of his {4}. His Canteen can hold "
                  "{variables|max_sips} sips and refills one sip every {variables|interval} "
                  "seconds."),
            Value(keyword("Roster Dude")), Value(keyword("HP")),
            Value(keyword_variable("Explorer Dude")), Value(keyword("Heal")),
            Value(keyword_stat("dps")))}});
}

// The explorer who gives the sip, in roster order: standing, with a sip left; nullptr for none.
o_combatant* explorer_with_sip() {
  // The order of this list decides who pays: with two explorers holding 2 sips each, the first
  // one's are used up before the second one's, unless a refill comes in between.
  const Value ids = dude_type_get_dude_ids(kExplorer);
  const int64_t n = static_cast<int64_t>(array_length(ids));
  for (int64_t i = 0; i < n; ++i) {
    o_combatant* e = combatant_instance(combatant_get_instance(ids.at(i)));
    // An explorer with no instance or no hit points is passed over even if his canteen still holds
    // sips.
    if (!e || real_le(hp_fraction(*e), 0)) continue;
    if (real_le(real(e->get("canteen_sips")), 0)) continue;
    return e;
  }
  return nullptr;
}

// Bandage: the living roster dude with the lowest hit-point fraction (the last met wins a tie).
Value bandage_target() {
  // Starting at 1 and accepting equality means that someone is picked even when everybody is at
  // full health. The result is noone if no roster dude is standing.
  double lowest = 1;
  Value chosen = noone;
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    if (!d.alive || !real_gt(d.record_hp(), 0)) return;
    const double fraction = hp_fraction(d);
    if (real_le(fraction, lowest)) {
      lowest = fraction;
      chosen = d.id.value();
    }
  });
  return chosen;
}

// Blow Gun: the dart buff on up to num_enemies living enemies, each picked at most once.
void blow_gun_darts() {
  // The list is a private copy because picking removes entries from it, and it has to be destroyed
  // at the end.
  const Value enemies = get_living_enemies_list_copy();
  const Value vars = relic_get_variables("r_blow_dart");
  // Fixed before the list shrinks: three darts against two living enemies become two.
  const double n = std::floor(std::min(real(vars["num_enemies"]), real(ds_list_size(enemies))));
  for (double i = 0; i < n; ++i) {
    if (ds_list_size(enemies) <= 0) break;
    const Value enemy = ds_list_get_random(enemies, true);
    if (const o_combatant* e = combatant_instance(enemy)) {
      buff_apply(e->combatant_id, vars["buff_struct"]);
    }
  }
  ds_list_destroy(enemies);
}

// ---- The explorer's relics -----------------------------------------------------------------

// Registers one explorer relic: its icon (the named sprite, else the relic's stand-in), glossary,
// the explorer's requirement and, unless `effects` is undefined, its effects record of the
// variables and hooks; `frame_callbacks` when given. (The Bandage has no effects record and the
// Tinderbox has frame callbacks, which class_relic_define makes no room for.)
void explorer_relic(const char* id, const char* name, const std::string& description,
                    const char* icon_sprite, std::initializer_list<Value> glossary,
                    const Value& effects, const Value& frame_callbacks = undefined) {
  // Each relic built here asks for the explorer among the dude types, so a caller cannot leave
  // that requirement out.
  const Value options =
      struct_create({{"icon", relic_set_icon(id, icon_sprite)},
                     {"glossary", array_of(glossary)},
                     {"requirements", struct_create({{"dude_types", kExplorer}})}});
  // The key is left out altogether when there are no effects, rather than stored as undefined.
  if (!effects.is_undefined()) struct_set(options, "effects", effects);
  if (!frame_callbacks.is_undefined()) struct_set(options, "frame_callbacks", frame_callbacks);
  struct_new<RelicInfo>(Value(id), Value(name), Value(description), options);
}

// Puts the variables and the hooks side by side in one record. The hooks receive that record as
// self, which is why they find their numbers under self["variables"].
Value effects_of(const Value& variables,
                 std::initializer_list<std::pair<const char*, Value>> hooks = {}) {
  const Value effects = struct_create({{"variables", variables}});
  for (const auto& [hook, fn] : hooks) struct_set(effects, hook, fn);
  return effects;
}

// Builds the dart buff that blow_gun_darts applies. The reduction is kept positive for the
// description and turned negative here, so 0.05 becomes a damage stat of -0.05.
Value blow_dart_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set(
      "buff_struct",
      struct_create({{"id", "r_blow_dart"},
                     {"stack_max", vars["stack_max"]},
                     {"duration", vars["duration"]},
                     {"stats", struct_create({{"damage", -real(vars["damage_reduction"])}})}}));
  return undefined;
}

// Builds the block buff that the damage response puts on the dude who got the sip.
Value ancient_idol_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_ancient_idol"},
                          {"duration", vars["duration"]},
                          {"stack_max", vars["stack_max"]},
                          {"stats", struct_create({{"block_chance", vars["block_boost"]}})}}));
  return undefined;
}

// River Raft: travel credit from the explorer's position at set-up.
Value river_raft_setup(const Value& self, Args args) {
  o_combatant* explorer = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!explorer) return undefined;
  // The relic's 100 becomes 10 times PIXELS_PER_FOOT, the ground needed for one sip.
  explorer->set("raft_base_distance",
                real(self["variables"]["distance"]) * real(PIXELS_PER_FOOT) / 10);
  explorer->set("raft_x_previous", explorer->x);
  explorer->set("raft_y_previous", explorer->y);
  explorer->set("raft_distance_traveled", 0);
  return undefined;
}

// River Raft: every full raft distance travelled refills a sip (several in one step when it was
// long); what is travelled with a full canteen is spent for nothing.
Value river_raft_step(const Value&, Args args) {
  o_combatant* explorer = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!explorer) return undefined;
  // There is no stun test here, so ground covered in a throw or a dash counts as travel too.
  const double d = point_distance(real(explorer->get("raft_x_previous")),
                                  real(explorer->get("raft_y_previous")), explorer->x, explorer->y);
  if (d > 0) {
    double traveled = real(explorer->get("raft_distance_traveled")) + d;
    const double base = real(explorer->get("raft_base_distance"));
    double sips = real(explorer->get("canteen_sips"));
    const double max_sips = real(explorer->get("canteen_max_sips"));
    // With a base of 100 and 250 travelled, two sips are due and 50 stays banked; a canteen at 1
    // of 2 takes the first and the cap swallows the second. A base of zero would never use up the
    // distance, hence the first test.
    while (base > 0 && real_ge(traveled, base)) {
      traveled -= base;
      sips = std::min(sips + 1, max_sips);
    }
    explorer->set("raft_distance_traveled", traveled);
    // The team totals are not touched here; they take in the new count when explorer_step next
    // adds it.
    explorer->set("canteen_sips", sips);
  }
  explorer->set("raft_x_previous", explorer->x);
  explorer->set("raft_y_previous", explorer->y);
  return undefined;
}

// Builds the damage stack for the whole type: global_type names the explorers, and fountain_killed
// passes the record to global_buff_apply instead of to one fighter.
Value fountain_round_start(const Value& self, Args) {
  const Value vars = self["variables"];
  vars.set("buff_struct",
           struct_create({{"id", "r_fountain_of_youth"},
                          {"stack_max", 0},
                          {"global_type", kExplorer},
                          {"duration", 0},
                          {"stats", struct_create({{"damage", vars["damage_boost"]}})}}));
  return undefined;
}

// With the last use set at -1000, the cooldown of 10 has long run out when the match starts. Each
// explorer carries his own time, so one escape does not block another's.
Value fountain_setup(const Value& self, Args args) {
  o_combatant* explorer = args.empty() ? nullptr : combatant_instance(args[0]);
  if (!explorer) return undefined;
  explorer->set("fountain_timestamp", -1000);
  explorer->set("fountain_cooldown", self["variables"]["cooldown"]);
  return undefined;
}

// Fountain of Youth: a felled explorer, his escape ready, is healed whole, every explorer gains a
// damage stack, and he dashes to another standing dude (one farther than 400 when there is one).
Value fountain_killed(const Value& self, Args args) {
  if (args.empty() || !args[0].is_struct_value()) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  const Value target = args[0]["target"];
  o_combatant* explorer = combatant_instance(target);
  if (!explorer) return undefined;
  // Measured on the match timer: after an escape at 50, a blow at 59 finds it not ready and one at
  // 60 does.
  if (real_lt(now - real(explorer->get("fountain_timestamp")),
              real(explorer->get("fountain_cooldown")))) {
    return undefined;
  }
  // Hit points left mean he has not been felled, and the escape is kept for later.
  if (real_gt(explorer->record_hp(), 0)) return undefined;
  // Written before the heal, so hooks that run during it cannot start a second escape.
  explorer->set("fountain_timestamp", now);
  scoreboard_save_increment_relic(kExplorer, "r_fountain_of_youth");
  heal_percent(target, target, 1, "r_fountain_of_youth");
  gameplay_frame_increment_counter("r_fountain_of_youth");
  // The heal may have run hooks that removed him, so the pointer is fetched anew before it is
  // used.
  explorer = combatant_instance(target);
  if (!explorer) return undefined;
  // Called after the heal so that it works from the restored hit points.
  explorer->alive_refresh();
  global_buff_apply(self["variables"]["buff_struct"]);
  // Two lists are filled in one pass: every other standing dude, and those beyond kFountainFar.
  // The far list is a subset of the first, so an empty first list means there is nobody to dash
  // to.
  const Value all = ds_list_create();
  const Value far = ds_list_create();
  const double ex = explorer->x, ey = explorer->y;
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    if (&d == explorer || !d.alive || !real_gt(d.record_hp(), 0)) return;
    ds_list_add(all, d.id.value());
    if (real_gt(point_distance(ex, ey, d.x, d.y), kFountainFar)) ds_list_add(far, d.id.value());
  });
  // A dude at any distance is drawn first and replaced by a far one if there is one. When he
  // stands alone he is still healed and the buff still applies, but he stays where he is.
  if (ds_list_size(all) > 0) {
    Value picked = ds_list_get_random(all);
    if (ds_list_size(far) > 0) picked = ds_list_get_random(far);
    if (instance_exists(picked)) {
      explorer->dash_start(picked);
      explorer->stun_timer = 0;
    }
  }
  // The lists are handles that are not released by going out of scope, so both are destroyed
  // whether or not he dashed.
  ds_list_destroy(all);
  ds_list_destroy(far);
  return undefined;
}

// Four explorers give 4 times 0.01, or 0.04; from fifteen on the cap of 0.15 holds.
double tinderbox_boost(const Value& vars) {
  const double n = roster_get_num_zuvov_of_type(kExplorer);
  return std::min(real(vars["max_boost"]), real(vars["healing_received"]) * n);
}

// Gives the boost to the templates of all the dudes, not just the explorers; the number is worked
// out afresh from the roster at each push.
Value tinderbox_push(const Value& self, Args) {
  stat_templates_change_all_zuvov("healing_surge", tinderbox_boost(self["variables"]));
  return undefined;
}

// The sidebar counter: how many explorers count towards the boost.
Value tinderbox_counter(const Value&, Args) {
  const Value vars = relic_get_variables("r_tinderbox");
  const double per = real(vars["healing_received"]);
  // Divides the capped boost by the share of one explorer, so the counter stops at 15 like the
  // boost. The small addition guards the floor: a quotient of 2.9999999 still shows 3. A share of
  // zero shows 0 instead of dividing by it.
  const double stacks = per > 0 ? std::floor(tinderbox_boost(vars) / per + 0.00001) : 0;
  gameplay_frame_set_counter("r_tinderbox", stacks);
  return undefined;
}
}  // namespace

// Registers the type with its two hooks and then the source that credits canteen heals. The source
// comes second because its name tag is looked up through the type's ability.
void init_explorer_dude() {
  const Value icon = asset_get_index(assets_dude_icon_name("explorer"));
  const Value definition = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("explorer"))},
       {"icon", icon},
       {"color", make_color_rgb(175, 150, 93)},
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_explorer_thrown", "sfx_dude_medic_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_explorer_recruit", "sfx_dude_medic_recruit")},
       {"roles", array_of({Value("healing")})},
       {"best_run_required", 19},
       {"size", 1},
       {"hpmax", 1.3},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"evasion", 0.05},
       {"synergies", array_of({canteen_ability()})},
       {"on_setup", function_value(explorer_setup)},
       {"on_step", function_value(explorer_step)}});
  struct_new<DudeType>(kExplorer, Value("Explorer Dude"), definition);
  CANTEEN_HEAL_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("canteen"), Value(dude_synergy_get_name_tag(kExplorer)), icon));
}

// Answers a hit on a dude with a sip and returns true if one was given, false if nothing happened.
// The cheap team-wide tests come first, then the target, then the search for a giver. The relics
// run after the heal, once per sip.
bool explorer_check_damage_response(const Value& damage_info) {
  // The team's total of sips is emptied in the battle object's begin step and filled again by
  // each explorer's own step: a hit taken before any explorer has stepped in the frame (a dude's
  // damage over time, ticking in a step that comes first) finds it at 0 and gets no sip. Once it
  // holds sips, which explorer still has one is asked of the explorers themselves, below.
  if (!static_cast<bool>(EXPLORERS_ON_TEAM) || real_le(real(EXPLORER_CANTEEN_SIPS_TOTAL), 0)) {
    return false;
  }
  const Value target = damage_info["target"];
  // A dude who lands exactly on the threshold still gets a sip, since just values above it are
  // turned away.
  if (real_gt(real(damage_info["new_hp_percent"]), real(EXPLORER_HP_THRESHOLD)) ||
      !instance_exists(target)) {
    return false;
  }
  o_combatant* explorer = explorer_with_sip();
  if (!explorer) return false;
  const Value explorer_id = explorer->id.value();
  // Paid before the heal, so anything the heal sets off sees the sip as gone.
  explorer->set("canteen_sips", real(explorer->get("canteen_sips")) - 1);
  // An explorer with 20 damage per second heals 30. The Bandage reuses this amount even if the
  // heal changes his stats.
  const double amount = explorer->dps_realtime * real(explorer->get("canteen_healing_amount"));
  heal(target, explorer_id, amount, undefined, undefined, undefined,
       CANTEEN_HEAL_SCOREBOARD_SOURCE);
  eff_spawn_healing(target, c_white, asset_get_index("sp_canteen_sip"));
  // The heal's hooks have run: the explorer is looked up again.
  explorer = combatant_instance(explorer_id);
  if (relic_owned("r_electrolytes") && explorer) {
    const Value vars = relic_get_variables("r_electrolytes");
    // One roll decides both the temporary health and the dash. The health is 3 times his damage
    // per second, so 60 at 20.
    if (random_roll(vars["chance"])) {
      if (const o_combatant* t = combatant_instance(target)) {
        buff_apply_temp_health(t->combatant_id, "r_electrolytes",
                               real(vars["temp_health_amount"]) * explorer->dps_realtime,
                               vars["duration"], kExplorer, "r_electrolytes");
      }
      // An explorer already dashing at something that exists keeps that dash rather than being
      // turned around.
      if (!instance_exists(explorer->dash_target)) explorer->dash_start(target);
    }
  }
  if (relic_owned("r_ancient_idol")) {
    // The dude is looked up again because the heal and Electrolytes have run since the sip was
    // chosen for him.
    if (const o_combatant* t = combatant_instance(target)) {
      buff_apply(t->combatant_id, relic_get_variables("r_ancient_idol")["buff_struct"]);
    }
  }
  if (relic_owned("r_bandage")) {
    // Picked after the sip has healed its target, so that dude may be passed over now, or may get
    // this second heal as well. The id is used for the healer because the explorer pointer may be
    // null here.
    const Value chosen = bandage_target();
    if (instance_exists(chosen)) heal(chosen, explorer_id, amount, "r_bandage");
  }
  if (relic_owned("r_blow_dart")) blow_gun_darts();
  return true;
}

// Defines the explorer's relics. The ones with a fighter hook carry the suffix _explorer on it;
// Bandage, Blow Gun, Ancient Idol and Electrolytes take effect inside
// explorer_check_damage_response, which checks for them by these same ids.
void init_explorer_relics() {
  const std::string explorer = keyword_dude(kExplorer);
  const std::string explorers_own = keyword_dude(kExplorer, undefined, true);
  const std::string explorers = keyword_dude(kExplorer, true);
  const std::string canteen = keyword_ability(kExplorer);
  // Passing undefined leaves out the effects record; the second heal is done by the damage
  // response and needs no numbers of its own.
  explorer_relic("r_bandage", "Bandage",
                 engine::string("When the {0} uses {1}, he also uses a bandage to {2} the "
                                "most-injured {3} for the same amount.",
                                explorer, canteen, keyword("Heal"), keyword("Roster Dude")),
                 "sp_relic_bandage", {"explorer", "gt_heal", "gt_roster_dude"}, undefined);
  explorer_relic(
      "r_blow_dart", "Blow Gun",
      engine::string("When the {0} uses {1}, he also shoots {variables|num_enemies} enemies with "
                     "sedating darts, reducing their {2} by {variables|damage_reduction|percent} "
                     "for {variables|duration} seconds, stacking up to {variables|stack_max} "
                     "times.",
                     explorer, canteen, keyword_stat("damage")),
      "sp_relic_blowgun", {"explorer", "damage"},
      effects_of(struct_create({{"num_enemies", 3},
                                {"damage_reduction", 0.05},
                                {"stack_max", 3},
                                {"duration", 5},
                                {"buff_struct", struct_create()}}),
                 {{"on_round_start", function_value(blow_dart_round_start)}}));
  // The two hooks handle the travelling alone. The full canteen at the start comes from
  // explorer_setup, which checks for this id.
  explorer_relic("r_river_raft", "River Raft",
                 engine::string("The {0} starts the battle with a full {1}, and he refills a {2} "
                                "every {variables|distance} feet he travels.",
                                explorer, canteen, keyword("Sip")),
                 "sp_relic_river_raft", {"explorer"},
                 effects_of(struct_create({{"distance", 100}}),
                            {{"on_setup_explorer", function_value(river_raft_setup)},
                             {"on_step_explorer", function_value(river_raft_step)}}));
  explorer_relic(
      "r_ancient_idol", "Ancient Idol",
      engine::string("The {0} {1} now also grants {variables|block_boost|percent} {2} for "
                     "{variables|duration} seconds, stacking up to {variables|stack_max} times.",
                     explorers_own, canteen, keyword_stat("block_chance")),
      "sp_relic_ancient_idol", {"explorer", "block_chance"},
      effects_of(struct_create({{"block_boost", 0.1},
                                {"duration", 5},
                                {"stack_max", 2},
                                {"buff_struct", struct_create()}}),
                 {{"on_round_start", function_value(ancient_idol_round_start)}}));
  // Has variables but no hooks: the damage response reads chance, duration and temp_health_amount
  // straight from here.
  explorer_relic(
      "r_electrolytes", "Electrolytes",
      engine::string("When the {0} uses {1}, he has a {variables|chance|percent} chance to {2} "
                     "to the target Dude and grant him {3} for "
                     "{variables|temp_health_amount|percent} of the {4} {5} that lasts until "
                     "depleted.",
                     explorer, canteen, keyword("Dash"), keyword("Temporary Health"), explorers_own,
                     keyword_stat("dps")),
      "sp_relic_electrolytes", {"explorer", "gt_dash", "gt_temphealth", "dps"},
      effects_of(struct_create({{"chance", 0.3}, {"duration", 0}, {"temp_health_amount", 3}})));
  explorer_relic(
      "r_fountain_of_youth", "Fountain of Youth",
      engine::string("Upon taking {0}, the {1} {2} away and fully {3}, and all {4} gain a "
                     "stacking {variables|damage_boost|percent} {5} for the rest of the battle. "
                     "{variables|cooldown} second {6}.",
                     keyword("Fatal Damage"), explorer, keyword("Dashes"), keyword("Heals"),
                     explorers, keyword_stat("damage"), keyword("Cooldown")),
      "sp_relic_fountain_of_youth",
      {"gt_fatal_damage", "gt_dash", "gt_heal", "gt_cooldown", "damage"},
      effects_of(struct_create({{"healing_amount", 1},
                                {"damage_boost", 0.1},
                                {"cooldown", 10},
                                {"buff_struct", struct_create()}}),
                 {{"on_round_start", function_value(fountain_round_start)},
                  {"on_setup_explorer", function_value(fountain_setup)},
                  {"on_killed_explorer", function_value(fountain_killed)}}));
  // The boost goes through the stat hook and the displayed count through the frame callback; both
  // use tinderbox_boost, so they agree on the cap.
  explorer_relic(
      "r_tinderbox", "Tinderbox",
      engine::string("The {0} tells inspiring tales to your Zarav. All Zarav gain "
                     "{variables|healing_received|percent} {1} for every {2} on your {3}, up to "
                     "{variables|max_boost|percent}.",
                     explorer, keyword_stat("healing_surge"), explorer, keyword("Team")),
      "sp_relic_tinderbox", {"gt_team", "healing_surge"},
      effects_of(struct_create({{"max_boost", 0.15}, {"healing_received", 0.01}}),
                 {{"on_stat_push", function_value(tinderbox_push)}}),
      struct_create({{"events", "cash_spend"},
                     {"refresh", true},
                     {"callback", function_value(tinderbox_counter)}}));
}

// Returns the ring picture for a number of sips, drawing it when no usable one is cached. The
// count is floored and held between 0 and 2: 1.7 uses picture 1 and 5 uses picture 2.
double explorer_get_surface(double sips) {
  const double index = std::clamp(std::floor(sips), 0.0, kRingPlaces);
  const Value cached = EXPLORER_SURFACES.at(static_cast<int64_t>(index));
  // Surfaces are volatile and can vanish while their handle is still stored, so the handle is
  // tested each time and a lost picture is drawn again.
  if (cached.is_numeric() && surface_exists(real(cached))) return real(cached);
  const double surface = surface_create(kRingSize, kRingSize);
  array_set(EXPLORER_SURFACES, index, surface);
  surface_set_target(surface);
  // A new surface holds undefined pixels. Black is the right ground for additive drawing, because
  // it adds nothing to the sips; with no sips the picture stays plain black.
  draw_clear_alpha(c_black, 1);
  const double centre = kRingSize / 2;
  blend_additive();
  const Value sip = asset_get_index("sp_canteen_sip");
  // Two places give a step of 180 degrees, so the first sip sits at x 356 and the second at x 156,
  // both at the centre height of 256. Each is turned by a further 90 degrees from its direction.
  const double step = 360 / kRingPlaces;
  for (double k = 0; k < index; ++k) {
    const double direction = k * step;
    draw_sprite_ext(sip, 0, centre + lengthdir_x(kSipDistance, direction),
                    centre + lengthdir_y(kSipDistance, direction), 1, 1, direction + 90, c_white,
                    1);
  }
  // Blend mode and target are shared drawing state; left as they were set, later drawing would add
  // its colours or land on this surface.
  blend_normal();
  surface_reset_target();
  return surface;
}

// Frees the cached pictures and marks each slot with -1, which fails the existence test in
// explorer_get_surface, so the next request draws the ring anew.
void explorer_surfaces_clear() {
  for (double i = 0; i < array_length(EXPLORER_SURFACES); ++i) {
    surface_purge(EXPLORER_SURFACES.at(static_cast<int64_t>(i)));
    array_set(EXPLORER_SURFACES, i, -1);
  }
}

}  // namespace skirmada
