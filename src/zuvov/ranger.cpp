/*
 * Defines one dude type and seven relics, and supplies the callbacks through which they act in
 * battle. Setup copies tuned chances onto the dude's instance; each direct hit rolls them and may
 * fire volleys with that instance as self. A volley ranks enemies by distance in a priority queue,
 * takes the farthest for each arrow, rolls the arrow's kind from the owned relics and then hands
 * out buffs. The buffs are structs that round-start callbacks store in the relics' own variables,
 * so those callbacks have to run before the first hit or volley that reads them.
 */
#include "src/zuvov/ranger.h"

#include <algorithm>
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
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/arrow.h"
#include "src/combat/target_queries.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Used as the type's key, for synergy lookups and in the relics' requirements. The relic tags and
// the callback names ending in _ranger spell the word out themselves, so a rename has to reach
// them too.
const Value kRanger("ranger");
// The comparison is strict: 49 living enemies are all measured, while 50 switches to kSampledPicks
// random picks.
constexpr double kLookAtAllBelow = 50;
constexpr int kSampledPicks = 30;
// Compared with the gap between body edges, not centres: two dudes of radius 20 with centres 530
// apart have a gap of 490 and are in reach.
constexpr double kElvenAuraReach = 500;
// Finger Guard rolls until a roll fails; this bound only keeps a chance tuned to 1 from
// rolling for ever.
constexpr double kMostArrows = 1000;

// Whether the relic is owned and a roll on its `chance` succeeds.
bool relic_rolls(const char* relic) {
  // The ownership test comes first, so a relic that is not owned has no variables read and no roll
  // made.
  return relic_owned(relic) && random_roll(relic_get_variables(relic)["chance"]);
}

// Copies the tuning once, so the hit callback reads plain instance variables. These copies do not
// follow later changes to the synergy or relic until setup runs again.
Value ranger_setup(const Value& self, Args) {
  variable_instance_set(self, "arrow_chance", dude_synergy_get_variable_value(kRanger, "chance"));
  variable_instance_set(self, "arrow_damage",
                        dude_synergy_get_variable_value(kRanger, "arrow_damage"));
  // A chance of 0 stands in for a missing relic, which lets ranger_deal_damage roll without asking
  // about ownership.
  variable_instance_set(
      self, "hunters_blade_chance",
      relic_owned("r_hunters_blade") ? relic_get_variables("r_hunters_blade")["chance"] : Value(0));
  return undefined;
}

// The two rolls are independent, so one direct crit can fire two volleys. With chances 0.25 and
// 0.5, both fire on 0.125 of direct crits and at least one on 1 - 0.75 * 0.5 = 0.625. Hits not
// flagged direct_attack leave at once and cannot start a volley.
Value ranger_deal_damage(const Value& self, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  bool fired = false;
  if (random_roll(variable_instance_get(self, "arrow_chance"))) {
    fired = true;
    // ranger_fire_arrow takes its shooter from the current instance rather than an argument, so
    // self has to be switched first.
    with(self, [] { ranger_fire_arrow(); });
  }
  if (static_cast<bool>(args[0]["crit"]) &&
      random_roll(variable_instance_get(self, "hunters_blade_chance"))) {
    fired = true;
    with(self, [] { ranger_fire_arrow(); });
  }
  // Kept apart from the volleys so that a hit which fires both still plays one sound.
  if (fired) with(self, [] { combatant_sound_play("sfx_dude_ranger_arrow"); });
  return undefined;
}

// The keys chance and arrow_damage appear in the description's placeholders, in the variables
// struct and in the lookups of ranger_setup; renaming one means changing all three places.
Value magic_arrow_ability() {
  const std::string description = engine::string(
      "When he deals {0}, he has a {variables|chance|percent} chance to fire a Magic Arrow at a "
      "distant enemy for {variables|arrow_damage|percent} of his {1}.",
      keyword("Direct Damage"), keyword_stat("damage"));
  return dude_synergy_literal("Magic Arrow", description,
                              array_of({Value("gt_direct_damage"), Value("damage")}),
                              struct_create({{"chance", 0.25}, {"arrow_damage", 1.0}}));
}

// ---- relics ----

Value ice_arrow_round_start(const Value& self, Args) {
  // The buff is rebuilt from the relic's current variables at round start, so changed numbers
  // reach it by the next round. As tuned it carries 0.2 vulnerability, a duration of 4 and a stack
  // limit of 1.
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_ice_arrow"},
                            {"duration", v["duration"]},
                            {"stack_max", v["stack_max"]},
                            {"stats", struct_create({{"vulnerability", v["vulnerability"]}})}}));
  return undefined;
}

Value ice_arrow_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  // A killing blow leaves no target worth debuffing, and direct attacks are not arrow hits.
  if (static_cast<bool>(hit["killing_blow"]) || static_cast<bool>(hit["direct_attack"])) {
    return undefined;
  }
  // The relic id on the hit separates icy damage from the dude's other indirect damage; without
  // this test any such hit would apply the buff.
  if (hit["relic_id"] != Value("r_ice_arrow")) return undefined;
  const Value target = hit["target"];
  // The target must still exist, because the lines below run as that instance and read its
  // combatant_id.
  if (!instance_exists(target)) return undefined;
  with(target, [&] {
    buff_apply(variable_instance_get(target, "combatant_id"), self["variables"]["buff_struct"]);
  });
  return undefined;
}

// Handles two of the relic's three variables; the third, chance, reaches the dude through
// ranger_setup instead.
Value hunters_blade_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  stat_template_stat_change(args[0], "crit_chance", self["variables"]["crit_chance"]);
  stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
  return undefined;
}

// The zeros stand where the Ice Arrow and Elven Aura buffs carry limits, in keeping with the
// relic's text of a stacking bonus for the rest of the battle.
Value eagle_amulet_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_eagle_amulet"},
                            {"stack_max", 0},
                            {"duration", 0},
                            {"stats", struct_create({{"crit_chance", v["crit_chance"]},
                                                     {"damage", v["damage"]}})}}));
  return undefined;
}

// The stacks value of 1 is a starting value: ranger_volley_buffs overwrites it with the arrow
// count before applying the buff.
Value elven_aura_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create(
                 {{"id", "r_elven_aura"},
                  {"duration", v["duration"]},
                  {"stacks", 1},
                  {"stack_max", v["stack_max"]},
                  {"stats", struct_create({{"evasion", v["evasion"]}, {"damage", v["damage"]}})}}));
  return undefined;
}

// After a volley of `fired` arrows: the Eagle Amulet's roll per arrow and the Elven Aura's
// stacks on the ranger and on up to num_zuvov nearby living dudes.
void ranger_volley_buffs(o_combatant& ranger, double fired) {
  // Each arrow rolls separately, so a volley of three at chance 0.3 can add anything from no
  // stacks to three, 0.9 on average.
  if (relic_owned("r_eagle_amulet")) {
    const Value v = relic_get_variables("r_eagle_amulet");
    for (double i = 0; i < fired; ++i) {
      if (random_roll(v["chance"])) buff_apply(ranger.combatant_id, v["buff_struct"]);
    }
  }
  if (!relic_owned("r_elven_aura")) return;
  const Value v = relic_get_variables("r_elven_aura");
  const Value buff = v["buff_struct"];
  // This writes into the relic's own struct, which every volley reuses, so the count has to be set
  // before the first buff_apply below. The count is not clamped here; the limit travels in the
  // buff as stack_max.
  struct_set(buff, "stacks", fired);
  buff_apply(ranger.combatant_id, buff);
  const Value near = ds_list_create();
  with<o_combatant>(o_dude_object(), [&](o_combatant& f) {
    // The ranger has already had his buff above, and a dude with 0.5 hp or less does not count as
    // living.
    if (&f == &ranger || !real_gt(f.record_hp(), 0.5)) return;
    const double gap = point_distance(f.x, f.y, ranger.x, ranger.y) - f.radius - ranger.radius;
    if (real_lt(gap, kElvenAuraReach)) ds_list_add(near, f.id.value());
  });
  // Limits the picks to the dudes found: with two in reach and num_zuvov at 3, the loop runs twice
  // and never draws from an empty list.
  const double picks = std::min(ds_list_size(near), real(v["num_zuvov"]));
  for (double i = 0; i < picks; ++i) {
    const Value chosen = ds_list_get_random(near, true);
    buff_apply(variable_instance_get(chosen, "combatant_id"), buff);
  }
  // The list is created after the Elven Aura early return, so this is the one place that has to
  // release it.
  ds_list_destroy(near);
}

}  // namespace

Value ranger_get_arrow_priority() {
  const Value queue = ds_priority_create();
  // Around the current instance: the ranger as a volley starts, the arrow as it bounces.
  const Instance* reference = self_instance_for("ranger_get_arrow_priority");
  if (!reference) return queue;
  // Position and radius are read by variable name because the current instance may be an arrow
  // rather than an o_combatant.
  const Value me = reference->id.value();
  const double sx = real(variable_instance_get(me, "x"));
  const double sy = real(variable_instance_get(me, "y"));
  const double sr = real(variable_instance_get(me, "radius"));
  auto add = [&](const Value& enemy) {
    // Ids that give no combatant are skipped, and invulnerable enemies are left out so that no
    // arrow is aimed at them.
    const o_combatant* e = combatant_instance(enemy);
    if (!e || e->invulnerable) return;
    // Centres 300 apart with radii 20 and 30 give a priority of 250. Overlapping bodies give a
    // negative one, which still sorts correctly as nearest.
    ds_priority_add(queue, enemy, point_distance(e->x, e->y, sx, sy) - e->radius - sr);
  };
  const double living = ds_list_size(LIVING_ENEMY_INSTANCES);
  if (living < kLookAtAllBelow) {
    for (double i = 0; i < living; ++i) add(ds_list_find_value(LIVING_ENEMY_INSTANCES, i));
  } else {
    // Sampling caps the work in large battles; the maximum is then the farthest of the enemies
    // picked, not of all the living.
    for (int i = 0; i < kSampledPicks; ++i) {
      const Value pick = get_random_enemy_instance();
      if (pick == Value(noone)) break;
      add(pick);
    }
  }
  return queue;
}

void ranger_fire_arrow() {
  auto* ranger = self_instance_as<o_combatant>("ranger_fire_arrow");
  // Leaves before the queue exists, so there is nothing to destroy, and no relic flashes or hands
  // out buffs.
  if (!ranger || ds_list_empty(LIVING_ENEMY_INSTANCES)) return;
  const Value queue = ranger_get_arrow_priority();
  double arrows = 1;
  if (relic_owned("r_finger_guard")) {
    // The count starts at the one guaranteed arrow: two successes and then a failure make three.
    // At chance 0.3 a volley averages about 1 / 0.7 = 1.43 arrows.
    const Value chance = relic_get_variables("r_finger_guard")["chance"];
    while (random_roll(chance) && arrows < kMostArrows) ++arrows;
    gameplay_frame_flash("r_finger_guard");
  }
  double fired = 0;
  // Stops when either the arrows or the enemies run out. Four arrows against two queued enemies
  // leave fired at 2, and that is the number the volley buffs use.
  for (; arrows > 0 && !ds_priority_empty(queue); --arrows) {
    // Taking the entry out of the queue is what sends the next arrow to the next farthest enemy.
    const Value enemy = ds_priority_delete_max(queue);
    fired += 1;
    // Pooled arrows may carry values from an earlier flight, so the flags and counters are reset
    // below before the relic rolls change them.
    auto* a = instance_get<o_ranger_arrow>(
        instance_create_pooled(ranger->x, ranger->y, o_ranger_arrow_object(), "i_arrow"));
    a->x = ranger->x;
    a->y = ranger->y;
    // Starts the arrow at half the ranger's height instead of at his feet.
    a->z = ranger->z + ranger->height / 2;
    a->finished = false;
    a->caster = ranger->id;
    a->target = enemy;
    a->bounces_remaining = 0;
    a->subimage = 0;
    a->icy = false;
    // The three kinds are rolled independently and can combine: at 0.3 each, an arrow is icy,
    // explosive and bouncing at once with a chance of 0.027.
    if (relic_rolls("r_ice_arrow")) a->icy = true;
    a->explosive = false;
    if (relic_rolls("r_explosive_arrow")) a->explosive = true;
    if (relic_rolls("r_rubber_arrow")) {
      a->bounces_remaining = real(relic_get_variables("r_rubber_arrow")["num_bounces"]);
    }
    // Has to follow all three rolls, since the image depends on their combined result.
    a->subimage = ranger_arrow_subimage(a->icy, a->explosive, a->bounces_remaining > 0);
  }
  ds_priority_destroy(queue);
  ranger_volley_buffs(*ranger, fired);
}

void init_ranger_dude() {
  const Value definition =
      struct_create({{"tags", "fantasy"},
                     {"roles", array_of({Value("single_target"), Value("aoe")})},
                     {"sprite", dude_body_sprite("ranger")},
                     {"icon", dude_icon_sprite("ranger")},
                     {"color", 5434853},  // red 229, green 237, blue 82
                     {"get_thrown_sound", "sfx_dude_ranger_thrown"},
                     {"recruit_sound", "sfx_dude_ranger_recruit"},
                     {"size", 1.0},
                     {"hpmax", 1.2},
                     {"attack_speed", 1.2},
                     {"dps", 1.1},
                     {"speed", 1.3},
                     {"crit_chance", 0.05},
                     {"evasion", 0.1},
                     {"synergies", array_of({magic_arrow_ability()})},
                     {"on_setup", function_value(ranger_setup)},
                     {"on_deal_damage", function_value(ranger_deal_damage)}});
  struct_new<DudeType>(kRanger, Value("Ranger Dude"), definition);
  // Comes after the type is registered because the name tag is looked up through kRanger; index 0
  // is the single synergy in the definition.
  RANGER_ARROW_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("arrow"), Value(dude_synergy_get_name_tag(kRanger, 0)), dude_icon_sprite("ranger")));
}

void init_ranger_relics() {
  const std::string ranger = keyword_dude(kRanger);
  const std::string rangers = keyword_dude(kRanger, false, true);
  const std::string arrow = keyword_ability(kRanger);
  const std::string arrows = keyword("Magic Arrows");
  const Value req = struct_create({{"dude_types", kRanger}});
  // Has no callbacks: ranger_fire_arrow checks ownership and reads the chance itself.
  relic_set_define(
      "r_finger_guard", "Finger Guard",
      engine::string("When the {0} fires a {1}, he has a {variables|chance|percent} chance to "
                     "fire another one. {2}.",
                     ranger, arrow, keyword("Chained Effect")),
      relic_set_icon("r_finger_guard", "sp_relic_finger_guard"), {"ranger", "gt_chained"},
      {{"requirements", req}}, struct_create({{"chance", 0.3}}));
  // The empty buff_struct is a slot filled by ice_arrow_round_start and read when an icy hit
  // lands. The chance is rolled per arrow in ranger_fire_arrow.
  relic_set_define(
      "r_ice_arrow", "Ice Arrow",
      engine::string("The {0} {1} have a {variables|chance|percent} chance to become Icy, dealing "
                     "{variables|damage|percent} bonus damage and applying "
                     "{variables|vulnerability|percent} {2} to targets struck for "
                     "{variables|duration} seconds.",
                     rangers, arrows, keyword_stat("vulnerability")),
      relic_set_icon("r_ice_arrow", "sp_relic_ice_arrow"), {"ranger", "vulnerability"},
      {{"requirements", req}},
      struct_create({{"vulnerability", 0.2},
                     {"chance", 0.3},
                     {"stack_max", 1},
                     {"duration", 4},
                     {"damage", 1.0},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(ice_arrow_round_start)},
       {"on_deal_damage_ranger", function_value(ice_arrow_deal_damage)}});
  relic_set_define(
      "r_explosive_arrow", "Explosive Arrow",
      engine::string("{0} have a {variables|chance|percent} chance to become Explosive, damaging "
                     "up to {variables|num_enemies} enemies near the original target for "
                     "{variables|damage|percent} of the {1} {2}, split evenly among them.",
                     arrows, rangers, keyword_stat("damage")),
      relic_set_icon("r_explosive_arrow", "sp_relic_explosive_arrow"), {"ranger", "damage"},
      {{"requirements", req}},
      struct_create({{"chance", 0.3}, {"damage", 5.0}, {"num_enemies", 5}}));
  // The num_bounces value becomes the arrow's bounces_remaining, so 2 allows up to three targets
  // including the first.
  relic_set_define(
      "r_rubber_arrow", "Rubber Arrow",
      engine::string("{0} have a {variables|chance|percent} chance to become Rubber, allowing "
                     "them to bounce to {variables|num_bounces} additional targets.",
                     arrows),
      relic_set_icon("r_rubber_arrow", "sp_relic_rubber_arrow"), {"ranger"},
      {{"requirements", req}}, struct_create({{"chance", 0.3}, {"num_bounces", 2}}));
  // Split between two paths: hpmax and crit_chance go through the stat refresh, while chance is
  // copied to the dude at setup.
  relic_set_define(
      "r_hunters_blade", "Hunter's Blade",
      engine::string("The {0} gains {variables|hpmax|percent} {1} and "
                     "{variables|crit_chance|percent} {2}. When he lands a {3}, he has a "
                     "{variables|chance|percent} chance to fire a {4}.",
                     ranger, keyword_stat("hpmax"), keyword_stat("crit_chance"),
                     keyword("Direct Crit"), arrow),
      relic_set_icon("r_hunters_blade", "sp_relic_hunters_blade"),
      {"ranger", "gt_direct_crit", "hpmax", "crit_chance"}, {{"requirements", req}},
      struct_create({{"hpmax", 0.2}, {"crit_chance", 0.1}, {"chance", 0.5}}),
      {{"on_stat_refresh_ranger", function_value(hunters_blade_refresh)}});
  relic_set_define(
      "r_eagle_amulet", "Eagle Amulet",
      engine::string("When the {0} fires a {1}, he has a {variables|chance|percent} chance to "
                     "gain a stacking {variables|crit_chance|percent} {2} and "
                     "{variables|damage|percent} {3} for the rest of the battle.",
                     ranger, arrow, keyword_stat("crit_chance"), keyword_stat("damage")),
      relic_set_icon("r_eagle_amulet", "sp_relic_eagle_amulet"),
      {"ranger", "crit_chance", "damage"}, {{"requirements", req}},
      struct_create({{"chance", 0.3},
                     {"crit_chance", 0.01},
                     {"damage", 0.05},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(eagle_amulet_round_start)}});
  // The num_zuvov limit excludes the ranger, so 3 means up to four dudes buffed by one volley.
  relic_set_define(
      "r_elven_aura", "Elven Aura",
      engine::string("When the {0} fires a {1}, he and {variables|num_zuvov} nearby Zarav gain "
                     "{variables|evasion|percent} {2} and {variables|damage|percent} {3} for "
                     "{variables|duration} seconds, stacking up to {variables|stack_max} times.",
                     ranger, arrow, keyword_stat("evasion"), keyword_stat("damage")),
      relic_set_icon("r_elven_aura", "sp_relic_elven_aura"), {"ranger", "evasion", "damage"},
      {{"requirements", req}},
      struct_create({{"evasion", 0.05},
                     {"damage", 0.05},
                     {"num_zuvov", 3},
                     {"duration", 3},
                     {"stack_max", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(elven_aura_round_start)}});
}

}  // namespace skirmada
