#include "src/zuvov/time_dude.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/lists/ds_list.h"
#include "src/items/relics.h"
#include "src/screens/glossary.h"
#include "src/screens/roster_sidebar.h"
#include "src/screens/scoreboard_source_info.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_class_registrations.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_time_anomaly.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kTime("time");
const Value kRChronoTowel("r_chrono_towel");
const Value kRCausalChain("r_causal_chain");
const Value kRParticleAccelerator("r_particle_accelerator");
const Value kRPocketSingularity("r_pocket_singularity");

o_combatant* self_fighter() { return dynamic_cast<o_combatant*>(self_instance()); }

Value time_variables() { return dude_type_get(kTime)["synergies"].at(0)["variables"]; }

Value time_setup(const Value&, Args) {
  o_combatant* self = self_fighter();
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
  self->set("anomaly_timestamp", -real(vars["cooldown"]) + random(0.2));
  return undefined;
}

Value time_step(const Value&, Args) {
  o_combatant* self = self_fighter();
  if (!self) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  if (real_ge(now - real(self->get("anomaly_timestamp")), real(self->get("anomaly_cooldown"))) &&
      self->alive) {
    self->set("anomaly_timestamp", now);
    time_dude_create_anomaly(self->get("num_anomalies"));
  }
  return undefined;
}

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
  skd_loctext_setup("time_dude_anomaly_target", "Time Anomaly Target",
                    "This appears in the left sidebar of the Ranch next to the Dude Types who are "
                    "the targets of the Time Dude's Time Anomalies.");
  TIME_ANOMALY_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      Value("time_anomaly"), Value(dude_synergy_get_name_tag(kTime)), dude_type_get_icon(kTime)));
}

void time_dude_create_anomaly(const Value& count) {
  o_combatant* self = self_fighter();
  if (!self) return;
  const Value candidates = ds_list_create();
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
    if (ds_list_empty(candidates)) continue;
    created = true;
    const Value host_id = ds_list_get_random(candidates);
    o_dude* host = instance_get<o_dude>(host_id);
    auto* anomaly =
        instance_get<o_time_anomaly>(instance_create(self->x, self->y, o_time_anomaly_object()));
    if (!host || !anomaly) continue;
    anomaly->target_instance = host_id;
    anomaly->target_combatant_id = host->combatant_id;
    anomaly->caster = self->id.value();
    anomaly->duration = real(self->get("anomaly_duration"));
    ds_list_add(host->time_anomalies, anomaly->id.value());
    if (relic_owned(kRParticleAccelerator)) {
      buff_apply(host->combatant_id, relic_get_variables(kRParticleAccelerator)["buff_struct"]);
    }
  }
  if (created) combatant_sound_play("sfx_time_dude_anomaly_create");
  ds_list_destroy(candidates);
}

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

}  // namespace skirmada
