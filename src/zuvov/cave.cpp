/*
 * Saves up the damage a cave dude deals with direct attacks and spends it on thrown rocks. A hit
 * goes from cave_deal_damage to unga_generate, which calls bunga_perform once for each full
 * threshold, and bunga_throw then picks the foe, works out the damage and launches a pooled rock.
 * Relic hooks enter the same path at bunga_perform. The bank lives on the fighter, while the
 * Cairn's growing bonus lives in the relic's variables and so counts for all throws. unga_generate
 * and bunga_perform both act on self, so callers must make the thrower self first.
 */
#include "src/zuvov/cave.h"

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
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/healing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/combat/target_queries.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/arc_flight.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/meta/achievements.h"
#include "src/text/glossary.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Names used on every hit and flight, made once.
const engine::Value kCave("cave");
// init_cave_relics spells the relic ids out again as literals, and the two must match for the
// ownership checks to work.
const engine::Value kIBunga("i_bunga");
const engine::Value kRCairn("r_cairn");
const engine::Value kRSpareRock("r_spare_rock");
const engine::Value kRSkullDrum("r_skull_drum");
const engine::Value kRTrophyNecklace("r_trophy_necklace");
const engine::Value kRPyre("r_pyre");
const engine::Value kRCavePainting("r_cave_painting");

// The Spare Rock's reach beyond both bodies.
constexpr double kSpareRockReach = 500;

// Starts the fighter with an empty bank. unga_generate reads the 5 stored here, not the
// unga_required in the ability's variables, so a new value has to go into both.
Value cave_setup(const Value& self, Args) {
  with(self, [](Instance& cave) {
    cave.set("unga", 0);
    cave.set("unga_required", 5);
  });
  return Value();
}

// Passes on the amount of a direct attack and ignores all other damage. The amount is read out
// before the switch to the cave dude's scope.
Value cave_deal_damage(const Value& self, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return Value();
  const Value amount = args[0]["amount"];
  with(self, [&] { unga_generate(amount); });
  return Value();
}

// cave_bunga_damage_factor looks bunga_damage up by this name, so it sets the real strength of a
// throw.
Value unga_bunga_ability() {
  return dude_synergy_literal(
      "Unga Bunga",
      engine::string("First, {0} {1}. Then... he {2}.", keyword_variable("Cave Dude"),
                     keyword("Unga"), keyword("Bunga")),
      array_of({Value("gt_unga"), Value("gt_bunga")}),
      struct_create({{"unga_required", 5}, {"bunga_damage", 3}}));
}

}  // namespace

// Makes the scoreboard source for the rocks, then registers the type. The two sounds name a zombie
// sound as their fallback. In the colour red is the lowest byte: 194 + 177 * 256 + 158 * 65536 =
// 10400194.
void init_cave_dude() {
  // 1
  BUNGA_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("bunga"), Value(glossary_term_get_name_tag("gt_bunga")),
      asset_get_index("sp_scoreboard_bunga")));
  // 2
  const Value definition = struct_create(
      {{"sprite", dude_body_sprite("cave")},
       {"icon", dude_icon_sprite("cave")},
       {"color", 10400194},  // red 194, green 177, blue 158
       {"tags", "action"},
       {"get_thrown_sound", sound_fallback("sfx_dude_cave_thrown", "sfx_dude_zombie_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_cave_recruit", "sfx_dude_zombie_recruit")},
       {"roles", array_of({Value("single_target")})},
       {"best_run_required", 40},
       {"size", 1.5},
       {"hpmax", 1.2},
       {"attack_speed", 0.7},
       {"dps", 1.0},
       {"speed", 1.0},
       {"toughness", 0.1},
       {"synergies", array_of({unga_bunga_ability()})},
       {"on_setup", function_value(cave_setup)},
       {"on_deal_damage", function_value(cave_deal_damage)}});
  struct_new<DudeType>(kCave, Value("Cave Dude"), definition);
}

// Banks the amount and throws once for each full threshold. With unga_required 5 and a real-time
// damage of 10 the threshold is 50: a bank of 30 and a hit of 80 make 110, which pays for two
// throws and leaves 10.
void unga_generate(const Value& amount) {
  auto* fighter = self_instance_as<o_combatant>("unga_generate");
  if (!fighter) return;
  // 1-2
  double unga = real(fighter->get("unga")) + real(amount);
  // Taken once per call, so a damage buff gained from a throw in the loop raises the price only
  // from the next hit on.
  const double threshold = real(fighter->get("unga_required")) * fighter->damage_realtime;
  fighter->set("unga", unga);
  // Without a positive threshold every hit would pay out without end: it is only banked.
  if (!real_gt(threshold, 0)) return;
  // 3: the bank is paid before each throw, so that a throw sees what is left.
  while (real_ge(unga, threshold)) {
    unga -= threshold;
    fighter->set("unga", unga);
    bunga_perform();
    // A throw may have changed the bank (a relic's hook); the loop goes on from what it holds.
    if (!instance_exists(fighter->id.value())) return;
    unga = real(fighter->get("unga"));
  }
}

// The undefined case covers a call made while the cave type has no registered value for the
// variable; the constant then stands in.
double cave_bunga_damage_factor() {
  const Value factor = dude_synergy_get_variable_value(kCave, "bunga_damage");
  return factor.is_undefined() ? kBungaDamageUnregistered : real(factor);
}

namespace {

// A random one of the (up to) three healthiest attackable foes; -4 when there is none.
Value bunga_pick_target() {
  // The queue is ranked by HP, and taking the maximum up to three times gives the healthiest foes.
  // With 900, 700, 400 and 100 HP the choice falls among the first three; with one or two foes,
  // among those.
  const Value queue = get_enemies_priority_by_hp();
  Value target = noone;
  if (!ds_priority_empty(queue)) {
    const Value list = ds_list_create();
    while (!ds_priority_empty(queue) && ds_list_size(list) < 3) {
      ds_list_add(list, ds_priority_delete_max(queue));
    }
    target = ds_list_get_random(list);
    ds_list_destroy(list);
  }
  // This stands outside the branch because an empty queue has to be freed as well.
  ds_priority_destroy(queue);
  return target;
}

// Makes one throw by any combatant, not just a cave dude. Without a target it returns before
// anything else happens: no relic buff, no roll and no rock.
void bunga_throw(o_combatant& thrower, double multiplier, bool extra_throw, const Value& relic_id) {
  // 1-3
  const Value target = bunga_pick_target();
  const Instance* t = instance_exists(target) ? instance_get(target) : nullptr;
  if (!t) return;
  // 4
  for (const Value& relic : {kRSkullDrum, kRTrophyNecklace}) {
    // The buffs go to whoever throws, so a dude throwing because of the Spare Rock collects them
    // too. Their structs are filled at round start; until then the relics hold empty ones.
    if (relic_owned(relic)) {
      buff_apply(thrower.combatant_id, relic_get_variables(relic)["buff_struct"]);
    }
  }
  // 5
  double damage = multiplier * thrower.damage_realtime * cave_bunga_damage_factor();
  // Size grows more slowly than damage: a multiplier of 3 gives 1 + 2 * 0.3 = 1.6, a multiplier of
  // 1 leaves 1.
  double scale = 1 + (multiplier - 1) * 0.3;
  // After two Cairn rescues the bonus is 0.2, so the damage is multiplied by 1.2 and the size by
  // 1.01.
  if (relic_owned(kRCairn)) {
    const double b = real(relic_get_variables(kRCairn)["bunga_boost_current"]);
    damage *= 1 + b;
    scale *= 1 + 0.05 * b;
  }
  // This roll goes into the HIGHEST_BUNGA record. The rock itself is given the damage without the
  // critical factor.
  const double crit =
      random_roll(thrower.crit_chance_realtime) ? thrower.crit_damage_multiplier_realtime : 1;
  HIGHEST_BUNGA = std::max(damage * crit, real(HIGHEST_BUNGA));
  auto* rock = instance_get<o_bunga>(
      instance_create_pooled(thrower.x, thrower.y, o_bunga_object(), kIBunga));
  // A pooled rock may still carry the values of an earlier flight, so the fields of the throw and
  // of the flight are all written again here.
  rock->finished = false;
  rock->caster = thrower.id.value();
  rock->relic_id = relic_id;
  rock->instance_target = target;
  rock->damage_amount = damage;
  rock->scale_modifier = scale;
  rock->z = 50;
  rock->xstart = rock->x;
  rock->ystart = rock->y;
  rock->percent_traveled = 0;
  // The landing point is the foe's position at the moment of the throw, shifted by up to 20 on
  // each axis so that rocks do not all land on one spot.
  rock->x_target = t->x + random_range(-20, 20);
  rock->y_target = t->y + random_range(-20, 20);
  rock->move_direction = point_direction(rock->x, rock->y, rock->x_target, rock->y_target);
  const double d = point_distance(rock->x, rock->y, rock->x_target, rock->y_target);
  // The order matters: the flight time fixes the upward speed that brings the rock from height 50
  // down to 0, and that speed then fixes how fast it must move to cover the distance d meanwhile.
  rock->flight_time = random_range(0.5, 0.6);
  rock->z_speed = get_zspeed_for_time(rock->flight_time, rock->z, 0, GRAVITY);
  rock->move_speed = get_movespd_dist_zspd_ht(d, rock->z, 0, rock->z_speed);
  // The share of the path covered per second: a flight of 0.5 seconds gives 2, so the path is
  // complete as the time runs out.
  rock->percent_per_second = 1 / rock->flight_time;

  // 7
  if (extra_throw || !(thrower.type == kCave) || !relic_owned(kRSpareRock)) return;
  // Reached only for a cave dude's throw that is not itself an extra one. That is what stops a
  // Spare Rock throw from setting off further ones.
  const Value chance = relic_get_variables(kRSpareRock)["chance"];
  const Value thrower_id = thrower.id.value();
  const double tx = thrower.x, ty = thrower.y, tr = thrower.radius;
  // Each dude in reach rolls on its own and, on a success, throws at once (as itself).
  with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
    // Leaves out the thrower and dudes without HP.
    if (d.id.value() == thrower_id || !real_gt(d.record_hp(), 0)) return;
    // The reach is measured between the edges of the bodies: with radii of 20 and 30 the centres
    // must be less than 550 apart. The roll comes second, so dudes out of reach use up no random
    // number.
    if (real_lt(point_distance(d.x, d.y, tx, ty), d.radius + tr + kSpareRockReach) &&
        random_roll(chance)) {
      // The helper picks his own target and uses his own damage and crit values, at multiplier 1.
      // The relic id is handed on, so a rock following a Pyre throw carries the Pyre's id as well.
      bunga_throw(d, 1, true, relic_id);
    }
  });
}

}  // namespace

// Fills in the defaults: an undefined multiplier means 1, and an undefined extra_throw means a
// normal throw, which the Spare Rock may follow.
void bunga_perform(const Value& multiplier, const Value& extra_throw, const Value& relic_id) {
  o_combatant* thrower = self_instance_as<o_combatant>("bunga_perform");
  if (!thrower) return;
  bunga_throw(*thrower, multiplier.is_undefined() ? 1 : real(multiplier),
              !extra_throw.is_undefined() && static_cast<bool>(extra_throw), relic_id);
}

namespace {

// Each cave dude rolls once per knock-out; one that is up then throws.
Value pyre_knockout(const Value& self, Args) {
  const Value ids = dude_type_get_dude_ids(kCave);
  const Value chance = self["variables"]["chance"];
  for (double i = 0; i < array_length(ids); ++i) {
    // The roll comes before the check of his HP below, so a dude who is down also uses one up.
    if (!random_roll(chance)) continue;
    // Makes the cave dude self, which bunga_perform needs to find its thrower. The Pyre's id goes
    // along as the rock's source.
    with<o_combatant>(combatant_get_instance(ids.at(i)), [](o_combatant& cave) {
      if (real_gt(cave.record_hp(), 0)) bunga_perform(undefined, undefined, kRPyre);
    });
  }
  return Value();
}

// Drops the bonus gathered so far, so every round starts with throws at their normal strength.
Value cairn_round_start(const Value& self, Args) {
  self["variables"].set("bunga_boost_current", 0);
  return Value();
}

// The mark sits on the fighter, not on the relic, so each cave dude has a rescue of his own and
// gets it back when he is set up again.
Value cairn_setup(const Value&, Args args) {
  if (!args.empty()) with(args[0], [](Instance& cave) { cave.set("cairn_used", false); });
  return Value();
}

// Once per battle a fatal hit on a cave dude heals him in full and makes him throw a Bunga of
// the relic's multiplier, every Bunga of the battle stronger from then on.
Value cairn_killed(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value vars = self["variables"];
  // Inside the scope self is the cave dude who was hit, while vars still refers to the relic's
  // variables.
  with<o_combatant>(args[0]["target"], [&](o_combatant& cave) {
    // 1-2
    if (real_gt(cave.record_hp(), 0) || static_cast<bool>(cave.get("cairn_used"))) return;
    // Set before the heal and the throw, so that nothing they set off can use the rescue a second
    // time.
    cave.set("cairn_used", true);
    // 3-6
    scoreboard_save_increment_relic(kCave, kRCairn);
    // The cave dude is both healer and healed, and 1 stands for the whole of his health.
    heal_percent(cave.id.value(), cave.id.value(), 1, kRCairn);
    gameplay_frame_increment_counter(kRCairn);
    // Raised before the throw, so the rescue's own rock profits already. At a damage of 10 and a
    // bunga_damage of 3 the first rescue throws for 3 * 10 * 3 * 1.1 = 99. A second dude's rescue
    // lifts the shared bonus to 0.2.
    vars.set("bunga_boost_current", vars["bunga_boost_current"] + vars["bunga_boost"]);
    // 7
    bunga_perform(vars["bunga_damage_modifier"]);
  });
  return Value();
}

// The cave dudes on the roster, at most the relic's stack cap.
double cave_painting_count(const Value& vars) {
  // With a cap of 15, a roster of 4 cave dudes counts as 4 and one of 20 as 15.
  return std::min(real(vars["stack_max"]), roster_get_num_zuvov_of_type(kCave));
}

// Changes the hpmax of all dudes' templates in one go: 4 cave dudes give 0.01 * 4 = 0.04, and the
// cap allows 0.15.
Value cave_painting_push(const Value& self, Args) {
  const Value vars = self["variables"];
  stat_templates_change_all_zuvov("hpmax", vars["hpmax"] * cave_painting_count(vars), undefined);
  return Value();
}

// Uses the same count as the bonus, so the number on the frame and the effect cannot drift apart.
// The variables are fetched by relic id because self is not used in this callback.
Value cave_painting_counter(const Value&, Args) {
  gameplay_frame_set_counter(kRCavePainting,
                             cave_painting_count(relic_get_variables(kRCavePainting)));
  return Value();
}

}  // namespace

// Defines the cave dude's relics. Hooks ending in _cave belong to his type, while on_knockout,
// on_round_start and on_stat_push name no type.
void init_cave_relics() {
  const std::string cave = keyword_dude(kCave);
  const std::string bunga = keyword("Bunga");
  const Value requirement = class_relic_requirements("cave");
  class_relic_define("r_thagomizer", "Thagomizer",
                     engine::string("{0} get {variables|crit_chance|percent} {1}! {2} {3} now hit "
                                    "{variables|num_enemies} extra enemy for "
                                    "{variables|damage|percent} of {4} damage. Damage split.",
                                    cave, keyword_stat("crit_chance"), cave, bunga, bunga),
                     "sp_relic_thagomizer", {"gt_bunga", "crit_chance"}, requirement,
                     struct_create({{"crit_chance", 0.1}, {"num_enemies", 5}, {"damage", 1.0}}),
                     {{"on_stat_refresh_cave", class_relic_stat_bonus("crit_chance")}});
  // The damage bonus comes through the refresh hook, while chance is rolled in bunga_throw for
  // each dude in reach.
  class_relic_define("r_spare_rock", "Spare Rock",
                     engine::string("{0} get {variables|damage|percent} {1}! Plus also... {2} {3}? "
                                    "Nearby Zarav have {variables|chance|percent} chance to {4}, "
                                    "too.",
                                    cave, keyword_stat("damage"), cave, bunga, bunga),
                     "sp_relic_spare_rock", {"gt_bunga", "damage"}, requirement,
                     struct_create({{"damage", 0.3}, {"chance", 0.2}}),
                     {{"on_stat_refresh_cave", class_relic_stat_bonus("damage")}});
  // buff_struct is empty until the round-start hook rebuilds it from the damage variable;
  // bunga_throw then hands it to the thrower.
  class_relic_define(
      "r_skull_drum", "Skull Drum",
      engine::string("Dude {0}? Dude gain stacking {variables|damage|percent} {1} for rest of "
                     "battle.",
                     bunga, keyword_stat("damage")),
      "sp_relic_skull_drum", {"gt_bunga", "damage"}, requirement,
      struct_create({{"damage", 0.03}, {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_skull_drum", "damage", 0, 0)}});
  class_relic_define(
      "r_pyre", "Pyre",
      engine::string("{0} get {variables|toughness|percent} {1}! Dude get {2}? Each {3} have "
                     "{variables|chance|percent} chance to {4}!",
                     cave, keyword_stat("toughness"), keyword("Knocked Out"), cave, bunga),
      "sp_relic_pyre", {"gt_knocked_out", "gt_bunga", "toughness"}, requirement,
      struct_create({{"toughness", 0.15}, {"chance", 0.1}}),
      {{"on_stat_refresh_cave", class_relic_stat_bonus("toughness")},
       {"on_knockout", function_value(pyre_knockout)}});
  class_relic_define(
      "r_trophy_necklace", "Trophy Necklace",
      engine::string("Dude {0}? Dude get {variables|toughness|percent} {1} for "
                     "{variables|duration} seconds. Stack {variables|stack_max} time.",
                     bunga, keyword_stat("toughness")),
      "sp_relic_trophy_necklace", {"gt_bunga", "toughness"}, requirement,
      struct_create({{"toughness", 0.05},
                     {"duration", 5},
                     {"stack_max", 4},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", class_relic_buff_rebuild("r_trophy_necklace", "toughness", -1, -1)}});
  // bunga_boost_current is running state kept among the relic's settings: cairn_round_start clears
  // it, cairn_killed raises it and bunga_throw reads it.
  class_relic_define(
      "r_cairn", "Cairn",
      engine::string("{0} take {1}? {2} live and {3} triple hard! Every {4} get "
                     "{variables|bunga_boost|percent} stronger until battle stop. It stack! {5} "
                     "do this one time per battle.",
                     cave, keyword("Fatal Damage"), cave, bunga, bunga, cave),
      "sp_relic_cairn", {"gt_fatal_damage", "gt_bunga"}, requirement,
      struct_create(
          {{"bunga_damage_modifier", 3}, {"bunga_boost", 0.1}, {"bunga_boost_current", 0}}),
      {{"on_round_start", function_value(cairn_round_start)},
       {"on_setup_cave", function_value(cairn_setup)},
       {"on_killed_cave", function_value(cairn_killed)}});
  // Defined through the general relic call because it also needs a frame callback, which renews
  // the counter when the roster changes. The class requirement is therefore passed among the
  // options.
  relic_set_define(
      "r_cave_painting", "Cave Painting",
      engine::string("{0} have friends! All Dude get {variables|hpmax|percent} {1} for every {2} "
                     "on {3}! Stack {variables|stack_max} time.",
                     cave, keyword_stat("hpmax"), cave, keyword("Team")),
      relic_set_icon("r_cave_painting", "sp_relic_cave_painting"), {"gt_team", "hpmax"},
      {{"requirements", requirement},
       {"frame_callbacks", struct_create({{"events", "dude_roster_change"},
                                          {"refresh", true},
                                          {"callback", function_value(cave_painting_counter)}})}},
      struct_create({{"hpmax", 0.01}, {"stack_max", 15}}),
      {{"on_stat_push", function_value(cave_painting_push)}});
}

}  // namespace skirmada
