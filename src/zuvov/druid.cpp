/*
 * Drives the druid, a fighter who turns into a bear after a run of direct hits, and registers his
 * type and relics. Setup stores a hit counter and a prepared bear buff on the instance; the damage
 * hook counts up and calls druid_enter_bear_form, which applies that buff and the relic effects
 * tied to the change. No separate flag marks the form: being a bear means carrying the "b_bear"
 * buff, which the hit counter and the Bear Arms handler both test. Bear Down is a second way in,
 * through the killed hook, and it tracks its charge in instance variables. Setup must have run
 * before either way is taken.
 */
#include "src/zuvov/druid.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/text/glossary.h"
#include "src/zuvov/dude_literal.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kDruid("druid");
const Value kBearBuff("b_bear");
// Compared with the distance between the two fighters' positions; their radii are not taken into
// account.
constexpr double kBearHugRange = 600;

// Reads the ability's numbers from the druid type's synergy, so bear_form_ability is the one place
// to tune them and init_druid_dude must have run first.
Value bear_form_variable(const char* name) { return dude_synergy_get_variable_value(kDruid, name); }

double number_of(const Value& instance, const char* name) {
  return real(variable_instance_get(instance, name));
}

// Puts the whole bear buff together once, with the relics owned at this moment. A Bear Grill or
// the toughness of a Bear Back gained later takes effect only at the next setup.
Value druid_setup(const Value& self, Args) {
  variable_instance_set(self, "druid_direct_hits", 0);
  variable_instance_set(self, "druid_direct_hits_max", bear_form_variable("num_hits"));
  const Value stats = struct_create({{"cleave", bear_form_variable("cleave")},
                                     {"damage", bear_form_variable("damage")},
                                     {"visual_scale_modifier", 0.45}});
  if (relic_owned("r_bear_grill")) {
    const Value grill = relic_get_variables("r_bear_grill");
    // Adds to the ability's share instead of replacing it: 0.3 + 0.2 gives 0.5. Lifesteal and crit
    // chance have no earlier entry in this struct, so they are simply set.
    struct_set(stats, "damage", real(stats["damage"]) + real(grill["damage"]));
    struct_set(stats, "lifesteal", grill["lifesteal"]);
    struct_set(stats, "crit_chance", grill["crit_chance"]);
  }
  // Just the toughness half of the relic belongs to the buff; its temporary health is granted at
  // the moment of entry, in druid_enter_bear_form.
  if (relic_owned("r_bear_back")) {
    struct_set(stats, "toughness", relic_get_variables("r_bear_back")["toughness"]);
  }
  // druid_enter_bear_form applies this struct as it stands, so any further stat bonus of the form
  // has to be in stats before this line.
  variable_instance_set(self, "bear_buff",
                        struct_create({{"id", kBearBuff},
                                       {"name", Value(dude_synergy_get_name(kDruid))},
                                       {"icon", dude_type_get_icon(kDruid)},
                                       {"dude_synergy", kDruid},
                                       {"stack_max", 1},
                                       {"sprite", asset_get_index("sp_dude_druid_bear")},
                                       {"duration", bear_form_variable("duration")},
                                       {"stats", stats}}));
  return undefined;
}

// Counts direct hits in Dude Form and starts the change within the handling of the hit that
// completes the run. With num_hits at 10, the tenth hit does it.
Value druid_deal_damage(const Value& self, Args args) {
  if (args.empty() || !static_cast<bool>(args[0]["direct_attack"])) return undefined;
  // Hits landed as a bear are not counted, so the form cannot extend itself, and a new run starts
  // only after the buff has ended.
  if (entity_has_buff(variable_instance_get(self, "combatant_id"), kBearBuff)) return undefined;
  const double hits = number_of(self, "druid_direct_hits") + 1;
  variable_instance_set(self, "druid_direct_hits", hits);
  if (real_ge(hits, number_of(self, "druid_direct_hits_max"))) {
    variable_instance_set(self, "druid_direct_hits", 0);
    // druid_enter_bear_form finds its fighter through the engine's self, so the druid is made self
    // for the call.
    with(self, [] { druid_enter_bear_form(); });
  }
  return undefined;
}

Value bear_form_ability() {
  const std::string description = engine::string(
      "After he lands {variables|num_hits} {0} hits while in Dude Form, he shapeshifts into a "
      "Bear, gaining {variables|damage|percent} {1} and {variables|cleave|percent} {2} for "
      "{variables|duration} seconds.",
      keyword("Direct Damage"), keyword_stat("damage"), keyword_stat("cleave"));
  // Shares are stored as fractions and shown by the percent placeholder, so a damage of 0.3 reads
  // as 30 percent and a cleave of 2.0 as 200.
  return dude_synergy_literal(
      "Bear Form", description,
      array_of({Value("gt_direct_damage"), Value("cleave"), Value("damage")}),
      struct_create({{"num_hits", 10}, {"cleave", 2.0}, {"damage", 0.3}, {"duration", 3.0}}));
}

// ---- relics ----

Value bear_arms_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // Until this has run the entry is the empty struct from registration, so bear_arms_deal_damage
  // depends on a round start. A stack carries the relic's damage share and a visual scale of
  // 0.003, small beside the 0.45 of the bear form itself.
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "r_bear_arms"},
           {"stack_max", 0},
           {"duration", 0},
           {"stats", struct_create({{"damage", v["damage"]}, {"visual_scale_modifier", 0.003}})}}));
  return undefined;
}

Value bear_arms_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  // Both flags are needed: a crit that is not a direct attack gives no stack, nor does a direct
  // hit without a crit.
  if (!static_cast<bool>(hit["crit"]) || !static_cast<bool>(hit["direct_attack"])) {
    return undefined;
  }
  const o_combatant* source = combatant_instance(hit["source"]);
  // The form is recognised by its buff, so a crit landed in Dude Form earns nothing, and stacking
  // pauses whenever the bear buff runs out.
  if (!source || !entity_has_buff(source->combatant_id, kBearBuff)) return undefined;
  buff_apply(source->combatant_id, self["variables"]["buff_struct"]);
  return undefined;
}

Value bear_mace_deal_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  // A killing blow leaves no target worth a second strike, so it is turned away before the roll.
  if (!static_cast<bool>(hit["direct_attack"]) || static_cast<bool>(hit["killing_blow"])) {
    return undefined;
  }
  if (!random_roll(self["variables"]["chance"])) return undefined;
  // Narrows direct damage down to attack and cleave hits, so direct damage from other origins
  // cannot set off the strike.
  if (!damage_is_from_attack(hit) && !damage_is_from_cleave(hit)) return undefined;
  const o_combatant* source = combatant_instance(hit["source"]);
  const o_combatant* target = combatant_instance(hit["target"]);
  if (!source || !target) return undefined;
  // The share of health the target is missing scales the strike. At 30 % health x is 0.7, so a
  // damage of 20 strikes for 14. At full health x is 0 and no strike follows, even though the roll
  // was won.
  const double x = 1 - real(target->combatant_struct["hp_percent"]);
  if (!real_gt(x, 0)) return undefined;
  deal_damage(hit["target"], hit["source"], x * source->damage_realtime, -1, "", "r_bear_mace",
              true);
  return undefined;
}

Value bear_knuckle_refresh(const Value& self, Args args) {
  if (!args.empty())
    stat_template_stat_change(args[0], "crit_chance", self["variables"]["crit_chance"]);
  return undefined;
}

// The druid is the hit's target here and the attacker its source, so the two change places in the
// deal_damage call below.
Value bear_knuckle_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  if (!random_roll(self["variables"]["chance"])) return undefined;
  const o_combatant* source = combatant_instance(hit["source"]);
  const o_combatant* druid = combatant_instance(hit["target"]);
  // Damage from his own team, himself included, is not answered, and neither is a hit whose source
  // can no longer be resolved to a combatant.
  if (!source || !druid || real_eq(source->team, druid->team)) return undefined;
  // Scales with dps_realtime, whereas Bear Mace uses damage_realtime. At the relic's 2.0 a druid
  // with a dps of 12 counters for 24.
  deal_damage(hit["source"], hit["target"], real(self["variables"]["damage"]) * druid->dps_realtime,
              -1, "", "r_bear_knuckle", true);
  return undefined;
}

Value bear_hug_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // druid_enter_bear_form fetches this struct through the relic's variables when the roar goes
  // out, so the relic needs no damage or step handler. The round start has to come before the
  // first change of form, since the registered entry is empty.
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "r_bear_hug"},
           {"stack_max", 1},
           {"duration", v["duration"]},
           {"stats", struct_create({{"damage", v["damage"]}, {"toughness", v["toughness"]}})}}));
  return undefined;
}

// The charge's state is kept on the druid instance and not on the relic, so two druids on the
// field have separate cooldowns and separate lists of enemies hit.
Value bear_down_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  const Value v = self["variables"];
  variable_instance_set(me, "bear_down_cooldown", v["cooldown"]);
  variable_instance_set(me, "bear_down_damage", v["damage"]);
  // Far enough in the past for the relic to be ready at once: with the match timer at 0, 0 -
  // (-1000) is 1000, well above the cooldown of 10.
  variable_instance_set(me, "bear_down_timestamp", -1000);
  variable_instance_set(me, "bear_down_charging", false);
  variable_instance_set(me, "bear_down_enemies_damaged", struct_create());
  return undefined;
}

// Turns a fatal hit into a rescue: full heal, bear form and a charge at the farthest enemy.
// Returning early leaves the druid as the hit left him.
Value bear_down_killed(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0]["target"];
  auto* druid = combatant_instance(me);
  // Health above zero here means he has already been brought back some other way, so the cooldown
  // is not spent.
  if (!druid || real_gt(druid->record_hp(), 0)) return undefined;
  // Measured on the match timer: after a rescue at 42, a fatal hit at 50 is refused because 8 is
  // below 10, and one at 52 is accepted.
  if (real_lt(real(MATCH_TIMER_SLOMO) - number_of(me, "bear_down_timestamp"),
              number_of(me, "bear_down_cooldown"))) {
    return undefined;
  }
  // Written before the rescue begins, so a further call made while it is under way finds the
  // cooldown already running.
  variable_instance_set(me, "bear_down_timestamp", MATCH_TIMER_SLOMO);
  with(me, [&] {
    // The heal comes before the change of form, because the Bear Hug visit in
    // druid_enter_bear_form skips fighters without health; an unhealed druid would be passed over
    // by his own roar.
    heal_percent(me, me, 1.0, "r_bear_down", undefined, undefined, undefined, kDruid);
    druid->alive_refresh();
    druid_enter_bear_form();
    scoreboard_save_increment_relic(kDruid, "r_bear_down");
    gameplay_frame_increment_counter("r_bear_down", 1);
    // Stun and knockback are cleared before the dash starts, so he does not carry them into it.
    druid->stun_timer = 0;
    druid->knock_speed = 0;
    const Value far = get_farthest_enemy(druid->x, druid->y);
    // With no enemy to charge at, the heal and the form still stand, but the charging flag is not
    // raised and bear_down_step stays idle.
    if (instance_exists(far)) {
      druid->dash_start(far);
      variable_instance_set(me, "bear_down_charging", true);
    }
  });
  return undefined;
}

// While the charging flag is up, looks for hostile fighters the druid touches in this step and
// damages those the charge has not hit yet.
Value bear_down_step(const Value&, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  auto* druid = combatant_instance(me);
  if (!druid || !static_cast<bool>(variable_instance_get(me, "bear_down_charging"))) {
    return undefined;
  }
  if (!instance_exists(druid->dash_target)) {
    // A dash whose target was lost (fallen, gone, unseen or untouchable) stops without its end
    // event: the charge is over all the same.
    variable_instance_set(me, "bear_down_enemies_damaged", struct_create());
    variable_instance_set(me, "bear_down_charging", false);
    return undefined;
  }
  // Entries made during the visit below stay with the druid from step to step, until the dash ends
  // or its target is lost.
  const Value damaged = variable_instance_get(me, "bear_down_enemies_damaged");
  // Worked out once before any hit lands, so every enemy struck in this step is dealt the same
  // amount. At 0.5, a dps of 12 gives 6.
  const double amount = number_of(me, "bear_down_damage") * druid->dps_realtime;
  // The hits land after the visit: a hit may end the dash or change the instances visited.
  const Value hits = array_create(0);
  with<o_combatant>(druid->hostile_object, [&](o_combatant& e) {
    const std::string key = engine::string(e.combatant_id);
    // Passing through an enemy can take several steps, so the combatant id is remembered and he is
    // struck once per charge. The mark is set during the visit, before his damage lands.
    if (struct_exists(damaged, key)) return;
    // Contact means the two circles overlap: with radii of 30 and 20, a distance of 49 counts and
    // one of 50 does not.
    if (!real_lt(point_distance(druid->x, druid->y, e.x, e.y), druid->radius + e.radius)) return;
    struct_set(damaged, key, true);
    array_push(hits, e.id.value());
  });
  for (const Value& enemy : array_items(hits)) {
    // An earlier hit in this list can remove a later enemy from the field, hence the check right
    // before the damage.
    if (instance_exists(enemy)) deal_damage(enemy, me, amount, -1, "", "r_bear_down", false);
  }
  return undefined;
}

// Forgets the enemies struck, so the next charge can hit them again. It does not ask whether the
// dash was a Bear Down charge; for another dash it just resets values that are already at rest.
Value bear_down_dash_end(const Value&, Args args) {
  if (args.empty()) return undefined;
  variable_instance_set(args[0], "bear_down_enemies_damaged", struct_create());
  variable_instance_set(args[0], "bear_down_charging", false);
  return undefined;
}

}  // namespace

// Shared by the hit counter and Bear Down. It needs the druid as self and the bear_buff that
// druid_setup has stored on him, and it does not check whether he is already a bear.
void druid_enter_bear_form() {
  auto* druid = self_instance_as<o_combatant>("druid_enter_bear_form");
  if (!druid) return;
  const Value me = druid->id.value();
  // The damage hook has already done this, but Bear Down can arrive in the middle of a run.
  // Without the reset, a druid rescued after 7 hits would need just 3 more once the form ends.
  variable_instance_set(me, "druid_direct_hits", 0);
  combatant_sound_play(sound_fallback("sfx_dude_druid_bear", "sfx_animal_bear_thrown"));
  buff_apply(druid->combatant_id, variable_instance_get(me, "bear_buff"));
  if (relic_owned("r_bear_hug")) {
    const Value hug = relic_get_variables("r_bear_hug")["buff_struct"];
    // The druid's position is copied first and serves as the fixed centre of the roar for the
    // whole visit.
    const double x = druid->x, y = druid->y;
    with<o_combatant>(o_dude_object(), [&](o_combatant& f) {
      // Fighters without health are passed over. Nothing excludes the druid himself, whose
      // distance is 0.
      if (real_gt(f.record_hp(), 0) && real_lt(point_distance(x, y, f.x, f.y), kBearHugRange)) {
        buff_apply(f.combatant_id, hug);
      }
    });
  }
  if (relic_owned("r_bear_back")) {
    const Value back = relic_get_variables("r_bear_back");
    // Granted anew on each entry, with its own duration from the relic; it is separate from the
    // bear buff, so the two can be tuned apart. At 0.3, a druid with 100 maximum health would gain
    // 30.
    buff_apply_temp_health_percent(druid->combatant_id, "r_bear_back", back["temp_health"],
                                   back["duration"], kDruid, "r_bear_back");
  }
}

void init_druid_dude() {
  const Value definition = struct_create(
      {{"sprite", dude_body_sprite("druid")},
       {"icon", dude_icon_sprite("druid")},
       {"color", 1084902},  // red 230, green 141, blue 16
       {"tags", "fantasy"},
       {"get_thrown_sound",
        sound_fallback("sfx_dude_druid_thrown", "sfx_dude_construction_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_druid_recruit", "sfx_dude_construction_recruit")},
       {"roles", array_of({Value("single_target"), Value("aoe")})},
       {"size", 2.0},
       {"hpmax", 1.3},
       {"attack_speed", 1.0},
       {"crit_chance", 0.05},
       {"dps", 1.2},
       {"speed", 1.0},
       {"synergies", array_of({bear_form_ability()})},
       {"on_setup", function_value(druid_setup)},
       {"on_deal_damage", function_value(druid_deal_damage)}});
  // The definition ties the two hooks together: on_setup creates the counter and the buff that
  // on_deal_damage relies on.
  struct_new<DudeType>(kDruid, Value("Druid Dude"), definition);
  // The bear is drawn about the druid's own origin.
  const Value reference = dude_body_sprite("druid");
  const Value bear = asset_get_index("sp_dude_druid_bear");
  // If either sprite is missing, the bear keeps its own origin. The offset is changed on the
  // sprite asset itself, so doing it once at registration covers every druid drawn with it.
  if (sprite_exists(reference) && sprite_exists(bear)) {
    sprite_set_offset(bear, sprite_get_xoffset(reference), sprite_get_yoffset(reference));
  }
}

void init_druid_relics() {
  const std::string druid = keyword_dude(kDruid);
  const std::string bear = keyword_ability(kDruid);
  // The seven relics below share this one requirement, so a change here reaches all of them.
  const Value req = struct_create({{"dude_types", kDruid}});
  // No handlers are attached: druid_setup reads these three numbers straight into the bear buff.
  // The damage here comes on top of the ability's own share.
  relic_set_define(
      "r_bear_grill", "Bear Grill",
      engine::string("{0} now grants an additional {variables|damage|percent} {1}, "
                     "{variables|crit_chance|percent} {2}, and {variables|lifesteal|percent} {3}.",
                     bear, keyword_stat("damage"), keyword_stat("crit_chance"),
                     keyword_stat("lifesteal")),
      relic_set_icon("r_bear_grill", "sp_relic_bear_grill"),
      {"druid", "damage", "crit_chance", "lifesteal"}, {{"requirements", req}},
      struct_create({{"lifesteal", 0.1}, {"damage", 0.2}, {"crit_chance", 0.1}}));
  // The empty buff_struct holds the place until the round start handler fills it from the damage
  // value beside it.
  relic_set_define("r_bear_arms", "Bear Arms",
                   engine::string("When the {0} lands a {1} while in {2}, he gains a stacking "
                                  "{variables|damage|percent} {3} for the rest of the battle.",
                                  druid, keyword("Direct Crit"), bear, keyword_stat("damage")),
                   relic_set_icon("r_bear_arms", "sp_relic_bear_arms"),
                   {"druid", "gt_direct_crit", "damage"}, {{"requirements", req}},
                   struct_create({{"damage", 0.05}, {"buff_struct", struct_create()}}),
                   {{"on_round_start", function_value(bear_arms_round_start)},
                    {"on_deal_damage_druid", function_value(bear_arms_deal_damage)}});
  relic_set_define(
      "r_bear_mace", "Bear Mace",
      engine::string("When the {0} deals {1}, he has a {variables|chance|percent} chance to "
                     "strike again, dealing {2} for up to {variables|damage|percent} of his {3}, "
                     "increasing as the target's {4} decreases.",
                     druid, keyword("Attack Damage"), keyword("Direct Damage"),
                     keyword_stat("damage"), keyword("HP Percentage")),
      relic_set_icon("r_bear_mace", "sp_relic_bear_mace"),
      {"gt_attack_damage", "gt_direct_damage", "gt_hp_percentage", "damage"},
      {{"requirements", req}}, struct_create({{"chance", 0.5}, {"damage", 1.0}}),
      {{"on_deal_damage_druid", function_value(bear_mace_deal_damage)}});
  relic_set_define(
      "r_bear_knuckle", "Bear Knuckle",
      engine::string("The {0} gains {variables|crit_chance|percent} {1}. When he takes damage "
                     "from an enemy, he has a {variables|chance|percent} chance to counterattack "
                     "for {variables|damage|percent} of his {2} as {3}.",
                     druid, keyword_stat("crit_chance"), keyword_stat("dps"),
                     keyword("Direct Damage")),
      relic_set_icon("r_bear_knuckle", "sp_relic_bear_knuckle"),
      {"gt_direct_damage", "crit_chance", "dps"}, {{"requirements", req}},
      struct_create({{"crit_chance", 0.1}, {"chance", 0.1}, {"damage", 2.0}}),
      {{"on_stat_refresh_druid", function_value(bear_knuckle_refresh)},
       {"on_take_damage_druid", function_value(bear_knuckle_take_damage)}});
  relic_set_define(
      "r_bear_hug", "Bear Hug",
      engine::string("When he enters {0}, the {1} lets out a roar that empowers nearby Zarav, "
                     "granting {variables|damage|percent} {2} and {variables|toughness|percent} "
                     "{3} for {variables|duration} seconds.",
                     bear, druid, keyword_stat("damage"), keyword_stat("toughness")),
      relic_set_icon("r_bear_hug", "sp_relic_bear_hug"), {"druid", "damage", "toughness"},
      {{"requirements", req}},
      struct_create({{"damage", 0.2},
                     {"toughness", 0.1},
                     {"duration", 3.0},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(bear_hug_round_start)}});
  // Works without handlers, like Bear Grill: toughness is read in druid_setup, while temp_health
  // and duration are read each time the form is entered.
  relic_set_define(
      "r_bear_back", "Bear Back",
      engine::string("{0} now grants {variables|toughness|percent} {1}, and the {2} gains {3} "
                     "for {variables|temp_health|percent} of his {4} for {variables|duration} "
                     "seconds when entering {5}.",
                     bear, keyword_stat("toughness"), druid, keyword("Temporary Health"),
                     keyword_stat("hpmax"), bear),
      relic_set_icon("r_bear_back", "sp_relic_bear_back"),
      {"druid", "gt_temphealth", "toughness", "hpmax"}, {{"requirements", req}},
      struct_create({{"duration", 3.0}, {"toughness", 0.2}, {"temp_health", 0.3}}));
  // The four handlers make one cycle: setup creates the fields, the killed hook starts the charge,
  // the step hook deals its damage, and the dash end hook clears it. They share field names on the
  // druid, so renaming one means changing all the handlers that use it.
  relic_set_define(
      "r_bear_down", "Bear Down",
      engine::string("When he takes {0}, the {1} fully {2}, enters {3}, and {4} to the farthest "
                     "enemy, damaging enemies in his path for {variables|damage|percent} of his "
                     "{5}. {variables|cooldown} second {6}.",
                     keyword("Fatal Damage"), druid, keyword("Heals"), bear, keyword("Dashes"),
                     keyword_stat("dps"), keyword("Cooldown")),
      relic_set_icon("r_bear_down", "sp_relic_bear_down"),
      {"druid", "gt_fatal_damage", "gt_heal", "gt_dash", "gt_cooldown", "dps"},
      {{"requirements", req}}, struct_create({{"damage", 0.5}, {"cooldown", 10.0}}),
      {{"on_setup_druid", function_value(bear_down_setup)},
       {"on_dash_end_druid", function_value(bear_down_dash_end)},
       {"on_killed_druid", function_value(bear_down_killed)},
       {"on_step_druid", function_value(bear_down_step)}});
}

}  // namespace skirmada
