// The fantasy family's relics: the class sets of its five classes first (wizard, paladin, bard,
// warlock, cleric), then its eight family relics. Mana Collector, Sequined Vest, Jazz Flute,
// False Face, Emergency Ring and Snapback Sneakers act through their hooks; the healing routine
// reads Ring of Shielding and the merchant shop Heart Boxers.

#include <string>

#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics/relic_set_define.h"
#include "src/items/relics/relic_sets.h"
#include "src/items/relics/snapback_sneakers_particles.h"
#include "src/run/round_schedule.h"
#include "src/text/glossary.h"
#include "src/zuvov/bard.h"
#include "src/zuvov/fantasy_zuvov.h"
#include "src/zuvov/paladin.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/warlock.h"

namespace skirmada {

using namespace engine;

namespace {

// Gives the dude his own interval and a random starting timestamp from 0 up to that interval, so
// the dudes don't all gain their temporary health on the same frame. With interval 2 and a draw of
// 1.3, mana_collector_step first fires for him once the match timer reaches 3.3.
Value mana_collector_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value interval = self["variables"]["interval"];
  // The interval is stored on the dude, and the step hook reads it from there: a change to the
  // relic's variable after setup doesn't reach dudes already set up.
  variable_instance_set(args[0], "mana_collector_interval", interval);
  variable_instance_set(args[0], "mana_collector_timestamp", random(real(interval)));
  return undefined;
}

// Runs on each step of a dude and does nothing until his interval has passed since his last
// timestamp. It relies on mana_collector_setup having stored both values on the same instance.
Value mana_collector_step(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value me = args[0];
  const o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  if (!real_ge(now - real(variable_instance_get(me, "mana_collector_timestamp")),
               real(variable_instance_get(me, "mana_collector_interval")))) {
    return undefined;
  }
  // The wait restarts from the current time, not from the moment the pulse was due, so a late
  // frame delays the later pulses and missed ones aren't made up. Due at 3.3 but reached at 3.35,
  // the next comes no sooner than 5.35.
  variable_instance_set(me, "mana_collector_timestamp", now);
  const Value v = self["variables"];
  // The amount is a share of max HP: at 0.06, a dude with 200 max HP gets 12. The duration passed
  // is 0, which goes with the relic text's promise that the health lasts until it is depleted.
  buff_apply_temp_health_percent(f->combatant_id, "r_mana_collector", v["temp_health_percent"],
                                 v["temp_health_duration"], f->type, "r_mana_collector");
  return undefined;
}

// Works on the stat template passed in, not on a dude in battle, so the evasion is put in again
// whenever the templates are refreshed.
Value sequined_vest_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "evasion", self["variables"]["evasion_increase"]);
  }
  return undefined;
}

// Tries first to add to a buff the dude already has. Only when buff_add_stacks reports false is a
// new buff applied from the relic's buff_struct.
Value jazz_flute_evade(const Value& self, Args args) {
  if (args.empty()) return undefined;
  // This hook receives an event struct whose target is the dude who evaded, unlike the step and
  // throw hooks here, which receive the instance itself.
  const o_combatant* f = combatant_instance(args[0]["target"]);
  if (!f) return undefined;
  if (buff_add_stacks(f->combatant_id, "r_jazz_flute")) return undefined;
  buff_apply(f->combatant_id, self["variables"]["buff_struct"]);
  return undefined;
}

// Builds the buff from the relic's current variables and keeps it there for
// false_face_combat_start. This must run before combat starts, since until then buff_struct is the
// empty struct from the definition.
Value false_face_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_false_face"},
                            {"stack_max", 1},
                            {"global_type", "dude"},
                            {"duration", v["duration"]},
                            {"stats", struct_create({{"evasion", v["evasion_boost"]}})}}));
  return undefined;
}

Value false_face_combat_start(const Value& self, Args) {
  const Value v = self["variables"];
  // The frame flashes for the same duration as the buff, so the two stay in step when the variable
  // changes.
  gameplay_frame_flash("r_false_face", v["duration"]);
  global_buff_apply(v["buff_struct"]);
  return undefined;
}

// Answers a dude's death by healing him back above 0 HP, provided the roll succeeds and he is a
// dude who isn't temporary.
Value emergency_ring_killed(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  // The roll comes before the target is checked, so a random draw is spent even on a dude who is
  // then turned away. Moving it would change the sequence of later rolls.
  if (!random_roll(v["survival_chance"])) return undefined;
  const Value me = args[0]["target"];
  o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  // HP above 0 means that he no longer needs saving, for instance because an earlier hook has
  // healed him. Temporary dudes are left to die.
  if (real_gt(real(f->combatant_struct["hp"]), 0) || f->temporary) return undefined;
  with(me, [&] {
    gameplay_frame_increment_counter("r_emergency_ring");
    combatant_sound_play("sfx_combat_emergency_ring_activate");
    // The heal comes before alive_refresh, so that his state is refreshed with the restored HP
    // already in place.
    heal(me, me, v["remaining_hp"], "r_emergency_ring");
    scoreboard_save_increment_relic(f->type, "r_emergency_ring");
    f->alive_refresh();
    buff_apply(f->combatant_id,
               struct_create({{"id", "r_emergency_ring"},
                              {"duration", v["duration"]},
                              {"stack_max", 1},
                              {"stats", struct_create({{"deflection", v["deflection"]}})}}));
    // Damage over time still running on him would be working against as little as 1 HP, so it is
    // removed as part of the rescue.
    dude_remove_damage_over_time(*f);
  });
  return undefined;
}

// Records where the dude stands when he is thrown, for sneakers_thrown_end to read when he lands.
// If he is thrown again before that, the newer spot replaces the older one.
Value sneakers_thrown(const Value&, Args args) {
  if (args.empty()) return undefined;
  const o_combatant* f = combatant_instance(args[0]);
  if (!f) return undefined;
  variable_instance_set(args[0], "throw_origin_x", f->x);
  variable_instance_set(args[0], "throw_origin_y", f->y);
  return undefined;
}

Value sneakers_thrown_end(const Value& self, Args args) {
  if (args.empty()) return undefined;
  if (!random_roll(self["variables"]["teleport_chance"])) return undefined;
  const Value me = args[0];
  o_combatant* f = combatant_instance(me);
  if (!f || !f->alive) return undefined;
  // Without a recorded throw there is nowhere to send him. Testing x is enough, because both
  // coordinates are written together.
  const Value ox = variable_instance_get(me, "throw_origin_x");
  if (ox.is_undefined()) return undefined;
  const double x2 = real(ox), y2 = real(variable_instance_get(me, "throw_origin_y"));
  with(me, [&] {
    // Must come before the position changes: f->x and f->y still hold the landing spot here, and
    // the particles need both ends of the jump.
    eff_snapback_sneakers_spawn_particles(f->x, f->y, x2, y2);
    f->x = x2;
    f->y = y2;
    f->z = 0;
    f->stun_timer = 0;
    f->z_speed = 0;
    f->knock_speed = 0;  // back on his feet where he stood, no slide left of the throw
    combatant_sound_play("sfx_combat_snapback_sneakers_activate");
    gameplay_frame_flash("r_snapback_sneakers");
  });
  return undefined;
}

}  // namespace

void init_fantasy_relics() {
  init_wizard_relics();
  init_paladin_relics();
  init_bard_relics();
  init_warlock_relics();
  init_cleric_relics();
  // Shared by seven of the eight family relics; Heart Boxers builds its own requirement because it
  // adds a week.
  const Value fantasy = relic_set_family_requirement("fantasy");
  // In the texts, {variables|...} names a key of the variables struct below and {0}, {1} take the
  // keyword arguments in order. Renaming a key means changing the text and the hooks that read it
  // too.
  relic_set_define(
      "r_mana_collector", "Mana Collector",
      engine::string("All Zarav gain {0} equal to {variables|temp_health_percent|percent} of "
                     "their {1} every {variables|interval} seconds. This {2} lasts until it is "
                     "depleted.",
                     keyword("Temporary Health"), keyword_stat("hpmax"),
                     keyword("Temporary Health")),
      relic_set_icon("r_mana_collector", "sp_relic_mana_collector"), {"gt_temphealth", "hpmax"},
      {{"requirements", fantasy}},
      struct_create({{"interval", 2}, {"temp_health_percent", 0.06}, {"temp_health_duration", 0}}),
      {{"on_setup_dude", function_value(mana_collector_setup)},
       {"on_step_dude", function_value(mana_collector_step)}});
  // Has no hooks, so its numbers matter only where the variables are read. By its text, 40 points
  // of overhealing become 10 temporary health for 2 seconds.
  relic_set_define(
      "r_ring_of_shielding", "Ring of Shielding",
      engine::string("{variables|overheal_to_temp_health_percent|percent} of all {0} now gets "
                     "converted into {1} that lasts for {variables|temp_health_duration} seconds.",
                     keyword("Overhealing"), keyword("Temporary Health")),
      relic_set_icon("r_ring_of_shielding", "sp_relic_ring_of_shielding"),
      {"gt_overhealing", "gt_temphealth"}, {{"requirements", fantasy}},
      struct_create({{"overheal_to_temp_health_percent", 0.25}, {"temp_health_duration", 2}}));
  relic_set_define("r_sequined_vest", "Sequined Vest",
                   engine::string("All Zarav gain {variables|evasion_increase|percent} {0}.",
                                  keyword_stat("evasion")),
                   relic_set_icon("r_sequined_vest", "sp_relic_sequined_vest"), {"evasion"},
                   {{"requirements", fantasy}}, struct_create({{"evasion_increase", 0.05}}),
                   {{"on_stat_refresh", function_value(sequined_vest_refresh)}});
  // The buff carries its own copies of the duration and crit chance. The text shows the outer
  // variables while the hook applies buff_struct, so change 2 and 0.1 in both places.
  relic_set_define(
      "r_jazz_flute", "Jazz Flute",
      engine::string("When a Dude {0}, he gains {variables|crit_increase|percent} {1} for "
                     "{variables|duration} seconds.",
                     keyword("Evades"), keyword_stat("crit_chance")),
      relic_set_icon("r_jazz_flute", "sp_relic_jazz_flute"), {"evasion", "crit_chance"},
      {{"requirements", fantasy}},
      struct_create(
          {{"crit_increase", 0.1},
           {"duration", 2},
           {"buff_struct", struct_create({{"id", "r_jazz_flute"},
                                          {"stack_max", 1},
                                          {"duration", 2},
                                          {"stats", struct_create({{"crit_chance", 0.1}})}})}}),
      {{"on_evade_dude", function_value(jazz_flute_evade)}});
  relic_set_define(
      "r_false_face", "False Face",
      engine::string("All Zarav gain {variables|evasion_boost|percent} {0} for "
                     "{variables|duration} seconds when battle starts.",
                     keyword_stat("evasion")),
      relic_set_icon("r_false_face", "sp_relic_false_face"), {"evasion"},
      {{"requirements", fantasy}},
      struct_create({{"evasion_boost", 0.2}, {"duration", 8}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(false_face_round_start)},
       {"on_combat_start", function_value(false_face_combat_start)}});
  // remaining_hp is a plain number of hit points, while the chance and deflection are fractions
  // shown as percentages: a deflection of 1 reads as 100%.
  relic_set_define(
      "r_emergency_ring", "Emergency Ring",
      engine::string("When a Dude takes {0}, he has a {variables|survival_chance|percent} chance "
                     "to survive with {variables|remaining_hp} {1} and gain "
                     "{variables|deflection|percent} {2} for {variables|duration} seconds.",
                     keyword("Fatal Damage"), keyword("HP"), keyword_stat("deflection")),
      relic_set_icon("r_emergency_ring", "sp_relic_emergency_ring"),
      {"gt_fatal_damage", "gt_hp", "deflection"}, {{"requirements", fantasy}},
      struct_create(
          {{"remaining_hp", 1}, {"survival_chance", 0.15}, {"deflection", 1}, {"duration", 3}}),
      {{"on_dude_killed", function_value(emergency_ring_killed)}});
  relic_set_define(
      "r_snapback_sneakers", "Snapback Sneakers",
      engine::string("When a Dude lands after being {0}, he has a "
                     "{variables|teleport_chance|percent} chance to instantly recover from being "
                     "{1} and teleport back to where he was {2} from.",
                     keyword("Thrown"), keyword("Stunned"), keyword("Thrown")),
      relic_set_own_icon("r_snapback_sneakers"), {"gt_thrown", "gt_stun"},
      {{"requirements", fantasy}}, struct_create({{"teleport_chance", 0.3}}),
      {{"on_thrown_dude", function_value(sneakers_thrown)},
       {"on_thrown_end_dude", function_value(sneakers_thrown_end)}});
  // The week is computed as one more than ROUNDS_PER_SHOP, so it moves along when that schedule
  // constant changes.
  relic_set_define(
      "r_heart_boxers", "Heart Boxers",
      engine::string("Every time the {0} inventory gets {1}, there is a "
                     "{variables|free_restock_chance|percent} chance he gets charmed into letting "
                     "you {2} the shop for free.",
                     keyword_variable("Merchant Dude's"), keyword("Stocked"), keyword("Restock")),
      relic_set_own_icon("r_heart_boxers"), {"gt_stock", "gt_restock"},
      {{"requirements",
        struct_create({{"week", ROUNDS_PER_SHOP + Value(1)}, {"dude_tags", "fantasy"}})}},
      struct_create({{"free_restock_chance", 0.25}}));
}

}  // namespace skirmada
