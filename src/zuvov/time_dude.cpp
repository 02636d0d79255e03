/*
 * Registers the Time dude's type and relics and runs the fight logic behind them. At setup a dude
 * copies his ability's numbers, relic bonuses included, into fields on his own instance; the step
 * hook reads those fields and attaches anomalies to living dudes of the neighbouring types. The
 * link goes both ways: an anomaly holds its host and caster, and the host's time_anomalies list is
 * what the damage banking walks. The Rewinder keeps a rolling position history on the same
 * instance and detonates the dude's own anomalies when it saves him. Setup has to run before the
 * step and kill hooks, which read its fields.
 */
#include "src/zuvov/time_dude.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/lists/ds_list.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/class_relic_sets.h"
#include "src/zuvov/class_relics.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_time_anomaly.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kTime("time");
const Value kRChronoTowel("r_chrono_towel");
const Value kRCausalChain("r_causal_chain");
const Value kRParticleAccelerator("r_particle_accelerator");
const Value kRPocketSingularity("r_pocket_singularity");

// Takes the combatant from the current self scope. The callers return without effect when it is
// null, so they have to be run with a combatant as self.
o_combatant* self_fighter(const char* hook) { return self_instance_as<o_combatant>(hook); }

// Looks the numbers up through the registered type, so it needs init_time_dude to have run, and
// the Time Anomaly synergy has to stay first in the type's list.
Value time_variables() { return dude_type_get(kTime)["synergies"].at(0)["variables"]; }

// Copies the numbers onto the instance once, so a relic gained later does not change this dude's
// count or duration until setup runs again. Relics add to the base: 2 anomalies become 3 with the
// Chrono Towel, and 3 seconds become 5 with the Causal Chain.
Value time_setup(const Value&, Args) {
  o_combatant* self = self_fighter("time_setup");
  if (!self) return undefined;
  const Value vars = time_variables();
  self->set("anomaly_dude_types", roster_get_adjacent_dude_types(kTime));
  Value count = vars["num_anomalies"];
  if (relic_owned(kRChronoTowel))
    count = count + relic_get_variables(kRChronoTowel)["num_anomalies"];
  self->set("num_anomalies", count);
  self->set("anomaly_cooldown", vars["cooldown"]);
  Value duration = vars["duration"];
  if (relic_owned(kRCausalChain))
    duration = duration + relic_get_variables(kRCausalChain)["duration"];
  self->set("anomaly_duration", duration);
  // Backdates the last activation by almost a full cooldown. With a roll of 0.15 the stamp is -4 +
  // 0.15 = -3.85, so the 4 second wait ends when the match timer reaches 0.15. The random part
  // spreads the first activations of several Time dudes over 0.2 seconds.
  self->set("anomaly_timestamp", -real(vars["cooldown"]) + random(0.2));
  return undefined;
}

Value time_step(const Value&, Args) {
  o_combatant* self = self_fighter("time_step");
  if (!self) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  // The stamp moves only while he is alive, so a dude who was down past the end of his cooldown
  // activates on the first step after he is alive again.
  if (real_ge(now - real(self->get("anomaly_timestamp")), real(self->get("anomaly_cooldown"))) &&
      self->alive) {
    // Restarts from the current time and not from the due time, so a late frame shifts the later
    // activations: due at 4.15 but run at 4.16, the next is due at 8.16.
    self->set("anomaly_timestamp", now);
    time_dude_create_anomaly(self->get("num_anomalies"));
  }
  return undefined;
}

// Marks the roster neighbours with the target text, -1 standing for the prior type and 1 for the
// next. A side without a neighbour comes back undefined and is skipped.
Value time_stat_push(const Value&, Args) {
  const std::string text = loctext("time_dude_anomaly_target");
  const Value prior = roster_get_prior_dude_type(kTime);
  if (!prior.is_undefined()) dude_bonus_add_from_dude_type(prior, kTime, Value(text), -1);
  const Value next = roster_get_next_dude_type(kTime);
  if (!next.is_undefined()) dude_bonus_add_from_dude_type(next, kTime, Value(text), 1);
  return undefined;
}

}  // namespace

void init_time_dude() {
  // The numbered slots are filled here, while the {variables|...} parts stay in the text and name
  // fields of the synergy's variables struct below. Renaming a field there means renaming it here
  // too.
  const std::string description = engine::string(
      "Every {variables|cooldown} seconds, he attaches {variables|num_anomalies} {0} to the Zarav "
      "next to him on the {1}. The {2} detonate after {variables|duration} seconds.",
      keyword("Time Anomalies"), keyword("Roster"), keyword("Time Anomalies"));
  const Value synergy =
      struct_create({{"name", "Time Anomaly"},
                     {"glossary", array_of({Value("gt_time_anomalies"), Value("gt_roster")})},
                     {"variables", struct_create({{"damage", 0.2},
                                                  {"cooldown", 4},
                                                  {"duration", 3},
                                                  {"num_anomalies", 2},
                                                  {"anomaly_radius", 600}})},
                     {"description", Value(description)},
                     {"stat_push", function_value(time_stat_push)}});
  const Value literal = struct_create(
      {{"sprite", asset_get_index(assets_dude_body_name("time"))},
       {"icon", asset_get_index(assets_dude_icon_name("time"))},
       {"color", 0x13C9F7},
       {"tags", "scifi"},
       {"get_thrown_sound", sound_fallback("sfx_dude_time_thrown", "sfx_dude_ghost_thrown")},
       {"recruit_sound", sound_fallback("sfx_dude_time_recruit", "sfx_dude_ghost_recruit")},
       {"best_run_required", 60},
       {"positional", true},
       {"roles", array_of({Value("aoe")})},
       {"size", 1},
       {"hpmax", 1.3},
       {"attack_speed", 1},
       {"dps", 1},
       {"speed", 1},
       {"deflection", 0.1},
       {"synergies", array_of({synergy})},
       {"on_setup", function_value(time_setup)},
       {"on_step", function_value(time_step)}});
  struct_new<DudeType>(kTime, Value("Time Dude"), literal);
  // The key has to match the one time_stat_push looks up.
  skd_loctext_setup("time_dude_anomaly_target", "Time Anomaly Target",
                    "This appears in the left sidebar of the Ranch next to the Dude Types who are "
                    "the targets of the Time Dude's Time Anomalies.");
  // Has to follow the creation of the DudeType, because the name tag and the icon are both looked
  // up by the type's id.
  TIME_ANOMALY_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("time_anomaly"), Value(dude_synergy_get_name_tag(kTime)), dude_type_get_icon(kTime)));
}

void time_dude_create_anomaly(const Value& count) {
  o_combatant* self = self_fighter("time_dude_create_anomaly");
  if (!self) return;
  // A temporary list of instance ids owned by this function. Nothing between here and the destroy
  // call returns; an early exit added there would leak the list.
  const Value candidates = ds_list_create();
  // The types are the ones noted at setup, but their dudes are looked up afresh on each
  // activation, so those with no hp left drop out and revived ones count again.
  for (const Value& type : array_items(self->get("anomaly_dude_types"))) {
    for (const Value& combatant_id : array_items(dude_type_get_dude_ids(type))) {
      const o_combatant* host = combatant_instance(combatant_get_instance(combatant_id));
      if (host && host->record() && real_gt(real(host->record()->hp), 0)) {
        ds_list_add(candidates, host->id.value());
      }
    }
  }
  bool created = false;
  const double n = real(count);
  for (double k = 0; k < n; ++k) {
    // With no living target each pass ends here, created stays false and no sound is played.
    if (ds_list_empty(candidates)) continue;
    created = true;
    // The pick stays in the list, so one host can receive several anomalies in the same
    // activation. If a single target is alive, all 2 or 3 go to him.
    const Value host_id = ds_list_get_random(candidates);
    o_dude* host = instance_get<o_dude>(host_id);
    auto* anomaly =
        instance_get<o_time_anomaly>(instance_create(self->x, self->y, o_time_anomaly_object()));
    if (!host || !anomaly) continue;
    anomaly->target_instance = host_id;
    anomaly->target_combatant_id = host->combatant_id;
    // The Rewinder later matches on this id to find the dude's own anomalies, whichever hosts they
    // are attached to.
    anomaly->caster = self->id.value();
    anomaly->duration = real(self->get("anomaly_duration"));
    // This entry is what lets the host's hits reach the anomaly, since anomaly_store_damage looks
    // only at the host's list.
    ds_list_add(host->time_anomalies, anomaly->id.value());
    // Runs once per attached anomaly, so a host who receives two in one activation gets the buff
    // applied twice. The struct is the one built at round start by round_start_buff.
    if (relic_owned(kRParticleAccelerator)) {
      buff_apply(host->combatant_id, relic_get_variables(kRParticleAccelerator)["buff_struct"]);
    }
  }
  if (created) combatant_sound_play("sfx_time_dude_anomaly_create");
  ds_list_destroy(candidates);
}

// Banks a share of the amount in the anomalies attached to the source. The share is not divided
// among them: a hit of 100 at 0.2 puts 20 into each of two anomalies, and with the Pocket
// Singularity the share is 0.4 and each gets 40. Both shares are read on every call, so this relic
// counts from the moment it is owned, unlike the bonuses fixed at setup.
void anomaly_store_damage(const Value& source, double amount) {
  const o_dude* host = instance_exists(source) ? instance_get<o_dude>(source) : nullptr;
  if (!host || !ds_exists(host->time_anomalies, ds_type_list)) return;
  const Value list = host->time_anomalies;
  const double n = ds_list_size(list);
  if (n <= 0) return;
  double share = real(time_variables()["damage"]);
  if (relic_owned(kRPocketSingularity))
    share += real(relic_get_variables(kRPocketSingularity)["damage"]);
  const double banked = amount * share;
  for (double i = 0; i < n; ++i) {
    if (auto* a = instance_get<o_time_anomaly>(ds_list_find_value(list, i)))
      a->stored_damage += banked;
  }
}

// Builds a new struct on each call. rewinder_setup depends on that, because rewinder_step later
// overwrites the entries one by one and they must not share storage.
Value TimeDudeRewindInfo(const Value& x, const Value& y, const Value& hp_percent) {
  return struct_create(
      {{"x", x}, {"y", y}, {"hp_percent", hp_percent.is_undefined() ? Value(1) : hp_percent}});
}

namespace {

const Value kRRewinder("r_rewinder");

// Gives undefined for a hook called without arguments instead of reading past the end.
Value arg0(Args args) { return args.empty() ? Value() : args[0]; }

// Creates the fields that the step and kill hooks read. The history spans ten samples a tenth of a
// second apart, so one second; the relic's rewind_time feeds only the description here, so a
// change of the span has to be made in both places.
Value rewinder_setup(const Value& self, Args args) {
  const Value cooldown = self["variables"]["cooldown"];
  with<o_combatant>(arg0(args), [&](o_combatant& t) {
    t.set("rewind_cooldown", cooldown);
    // Far enough in the past that the first save is ready from the start: at match time 0 the
    // difference is 1000, well over the 8 second cooldown.
    t.set("rewind_timestamp", -1000);
    const double n = 10;
    t.set("rewind_num_entries", n);
    const Value history = array_create(0);
    // Filled to full length with the current position, so the last index is valid from the first
    // step on, and a dude killed within his first second returns to where he stood at setup.
    for (double i = 0; i < n; ++i) array_push(history, TimeDudeRewindInfo(t.x, t.y, 1));
    t.set("rewind_history", history);
    t.set("rewind_history_cooldown", 1 / n);
    t.set("rewind_history_timer", 0);
  });
  return undefined;
}

Value rewinder_step(const Value&, Args args) {
  with<o_combatant>(arg0(args), [](o_combatant& t) {
    double timer = real(t.get("rewind_history_timer")) - real(SLOMO_SECONDS);
    if (real_le(timer, 0)) {
      // Adding the interval keeps the overshoot: 0.004 left minus a 0.016 step gives -0.012, and
      // the next sample is due in 0.088. At most one sample is taken per step.
      timer += real(t.get("rewind_history_cooldown"));
      const Value history = t.get("rewind_history");
      const double last = real(t.get("rewind_num_entries")) - 1;
      // The oldest entry is taken off the end, put back at the front and overwritten with the
      // present state. The length stays at ten, index 0 is the newest sample and the last index
      // the oldest.
      const Value sample = history.at(last);
      array_delete(history, last, 1);
      array_insert(history, 0, sample);
      sample.set("x", t.x);
      sample.set("y", t.y);
      const Combatant* r = t.record();
      sample.set("hp_percent", r ? r->hp_percent : Value(0));
    }
    t.set("rewind_history_timer", timer);
  });
  return undefined;
}

// Saves a dude whose hp has run out. The hp is checked again because something else may have
// healed him by the time this runs, and the counters and the cooldown stamp are touched only after
// both checks pass. A save at match time 20 allows the next one from 28.
Value rewinder_killed(const Value&, Args args) {
  const Value target = arg0(args)["target"];
  if (!instance_exists(target)) return undefined;
  with<o_combatant>(target, [&](o_combatant& t) {
    const Combatant* r = t.record();
    if (!r || real_gt(real(r->hp), 0)) return;
    const double now = real(MATCH_TIMER_SLOMO);
    if (real_lt(now - real(t.get("rewind_timestamp")), real(t.get("rewind_cooldown")))) return;
    scoreboard_save_increment_relic(kTime, kRRewinder);
    gameplay_frame_increment_counter(kRRewinder);
    t.set("rewind_timestamp", now);
    // Clears the stun and any height or fall speed, so that he arrives standing on the ground and
    // able to act.
    t.stun_timer = 0;
    t.z = 0;
    t.z_speed = 0;
    const Value oldest = t.get("rewind_history").at(real(t.get("rewind_num_entries")) - 1);
    // Spawned before x and y change, while he is still at the spot where he fell.
    eff_spawn_teleport_ghost(t.id.value());
    t.x = real(oldest["x"]);
    t.y = real(oldest["y"]);
    heal_percent(t.id.value(), t.id.value(), 1, kRRewinder);
    const Value me = t.id.value();
    // Collected first and detonated afterwards, because a detonation can remove anomalies and that
    // must not happen while the instances are being walked.
    std::vector<o_time_anomaly*> mine;
    with<o_time_anomaly>(o_time_anomaly_object(), [&](o_time_anomaly& a) {
      if (a.caster == me) mine.push_back(&a);
    });
    for (o_time_anomaly* a : mine) {
      if (!instance_exists(a->id.value())) continue;
      // Raised before the detonation, so that the call below already runs with it set.
      a->rewinder_active = true;
      with(a->id.value(), [a] { a->_time_anomaly_detonate(); });
    }
  });
  return undefined;
}

// Makes a round start hook that rebuilds the relic's buff from its variables. Each pair is the
// stat to change and the variable that holds its amount; the two differ for the Fossilizer, whose
// anomaly_toughness feeds the toughness stat. A relic using this needs duration and stack_max
// among its variables.
Value round_start_buff(const char* relic, std::vector<std::pair<std::string, std::string>> stats) {
  const std::string id = relic;
  return function_value([id, stats](const Value& self, Args) {
    const Value v = self["variables"];
    const Value changes = struct_create();
    for (const auto& [stat, variable] : stats) changes.set(stat, v[variable]);
    v.set("buff_struct", struct_create({{"id", Value(id)},
                                        {"duration", v["duration"]},
                                        {"stack_max", v["stack_max"]},
                                        {"stats", changes}}));
    return Value();
  });
}

// A time relic: its requirement names the Time dude's type in a list.
void time_relic_define(const char* id, const char* name, const std::string& description,
                       const char* icon, std::initializer_list<Value> glossary,
                       const Value& variables, ClassRelicHooks hooks = {}) {
  class_relic_define(id, name, description, icon, glossary,
                     struct_create({{"dude_types", array_of({kTime})}}), variables, hooks);
}

}  // namespace

// Hooks named with the _time suffix receive the dude, his stat template or the kill's details as
// their first argument. An empty buff_struct is a slot that the round start hook fills, so the
// buff must not be applied before that.
void init_time_relics() {
  const std::string time = keyword_dude(kTime);
  const std::string anomalies = keyword("Anomalies");
  const std::string anomaly = keyword("Anomaly");
  time_relic_define(
      "r_rewinder", "Rewinder",
      engine::string("When a {0} takes {1}, his {2} detonate to deal "
                     "{variables|anomaly_damage|percent} bonus damage, he fully {3}, and he "
                     "teleports to where he was {variables|rewind_time} second ago. "
                     "{variables|cooldown} second {4}.",
                     time, keyword("Fatal Damage"), anomalies, keyword("Heals"),
                     keyword("Cooldown")),
      "sp_relic_rewinder", {"gt_time_anomalies", "gt_fatal_damage", "gt_heal", "gt_cooldown"},
      struct_create({{"anomaly_damage", 2}, {"cooldown", 8}, {"rewind_time", 1}}),
      {{"on_setup_time", function_value(rewinder_setup)},
       {"on_step_time", function_value(rewinder_step)},
       {"on_killed_time", function_value(rewinder_killed)}});
  time_relic_define(
      "r_particle_accelerator", "Particle Accelerator",
      engine::string("When a {0} attaches an {1} to a Dude, that Dude gains "
                     "{variables|attack_speed|percent} {2} and {variables|speed|percent} {3} for "
                     "{variables|duration} seconds, stacking up to {variables|stack_max} times.",
                     time, anomaly, keyword_stat("attack_speed"), keyword_stat("speed")),
      "sp_relic_particle_accelerator", {"gt_time_anomalies", "attack_speed", "speed"},
      struct_create({{"attack_speed", 0.2},
                     {"speed", 0.2},
                     {"stack_max", 5},
                     {"duration", 2},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start",
        round_start_buff("r_particle_accelerator",
                         {{"attack_speed", "attack_speed"}, {"speed", "speed"}})}});
  const std::string time_anomalies = keyword("Time Anomalies");
  const std::string time_anomaly = keyword("Time Anomaly");
  // Needs no hook for the longer duration, which time_setup adds when a dude is set up.
  time_relic_define(
      "r_causal_chain", "Causal Chain",
      engine::string("{0} now last {variables|duration} additional seconds. When an {1} "
                     "detonates, {variables|damage|percent} of its {2} is copied and split across "
                     "all other {3} attached to its Dude.",
                     time_anomalies, anomaly, keyword("Stored Damage"), anomalies),
      "sp_relic_causal_chain", {"gt_time_anomalies", "gt_store"},
      struct_create({{"duration", 2}, {"damage", 0.2}}));
  time_relic_define(
      "r_pocket_singularity", "Pocket Singularity",
      engine::string("{0} copy {variables|damage|percent} additional damage.", time_anomalies),
      "sp_relic_pocket_singularity", {"gt_time_anomalies"}, struct_create({{"damage", 0.2}}));
  // Holds two toughness amounts: 0.2 for the Time dude himself, applied at stat refresh, and 0.04
  // for the buff that goes to the hosts.
  time_relic_define(
      "r_fossilizer", "Fossilizer",
      engine::string("The {0} gains {variables|toughness|percent} {1}, and his {2} grant "
                     "{variables|anomaly_toughness|percent} {3} for {variables|duration} seconds "
                     "to their Dude when they detonate, stacking up to {variables|stack_max} "
                     "times.",
                     time, keyword_stat("toughness"), anomalies, keyword_stat("toughness")),
      "sp_relic_fossilizer", {"gt_time_anomalies", "toughness"},
      struct_create({{"anomaly_toughness", 0.04},
                     {"stack_max", 5},
                     {"toughness", 0.2},
                     {"duration", 3},
                     {"buff_struct", struct_create()}}),
      {{"on_round_start", round_start_buff("r_fossilizer", {{"toughness", "anomaly_toughness"}})},
       // The Toughness its description gives the Time Dude himself, at every stat refresh of
       // his type, as the Chrono Towel gives its Max HP.
       {"on_stat_refresh_time", function_value([](const Value& self, Args args) {
          stat_template_stat_change(arg0(args), "toughness", self["variables"]["toughness"]);
          return Value();
        })}});
  time_relic_define(
      "r_time_trigger", "Time Trigger",
      engine::string("When a {0} detonates, it has a {variables|chance|percent} chance to reset "
                     "its timer and preserve its {1} instead of being destroyed.",
                     time_anomaly, keyword("Stored Damage")),
      "sp_relic_time_trigger", {"gt_time_anomalies", "gt_store"}, struct_create({{"chance", 0.2}}));
  // The extra anomaly is added in time_setup; only the Max HP needs a hook.
  time_relic_define(
      "r_chrono_towel", "Chrono Towel",
      engine::string("The {0} gains {variables|hpmax|percent} {1} and summons an additional {2}.",
                     time, keyword_stat("hpmax"), time_anomaly),
      "sp_relic_chrono_towel", {"gt_time_anomalies", "hpmax"},
      struct_create({{"hpmax", 0.3}, {"num_anomalies", 1}}),
      {{"on_stat_refresh_time", function_value([](const Value& self, Args args) {
          stat_template_stat_change(arg0(args), "hpmax", self["variables"]["hpmax"]);
          return Value();
        })}});
}

}  // namespace skirmada
