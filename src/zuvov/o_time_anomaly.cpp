/*
 * Holds banked damage while circling a host, then pays it out to enemies, nearest first. on_step
 * runs timer up to duration and calls _time_anomaly_detonate; on_end_step places the anomaly by
 * its index in the host's time_anomalies, or forces the timer to its end once the host is gone. A
 * detonation either destroys the anomaly or re-arms it, and can feed the host's other anomalies
 * through their stored_damage. on_create leaves host and caster unset, so they have to be filled
 * in afterwards. The pop and the zap only show the burst and its links to the targets, and put
 * themselves back in their pools.
 */
#include "src/zuvov/o_time_anomaly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprite_memo.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/draw_electricity.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/text/numberstring.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/easing.h"
#include "src/graphics/easing_sf.h"
#include "src/items/relics.h"
#include "src/text/ql_fonts.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kRTimeTrigger("r_time_trigger");
const Value kRFossilizer("r_fossilizer");
const Value kRCausalChain("r_causal_chain");
const Value kRRewinder("r_rewinder");
const Value kPopPool("ip_anompop");
const Value kZapPool("anom_zap");

o_dude* host_of(const Value& id) {
  return instance_exists(id) ? instance_get<o_dude>(id) : nullptr;
}

// A target that is no combatant, or has no record, counts as having 0 hit points; the detonation
// then spends nothing on it.
double record_hp(const Instance* target) {
  const auto* f = dynamic_cast<const o_combatant*>(target);
  const Combatant* r = f ? f->record() : nullptr;
  return r ? real(r->hp) : 0;
}

}  // namespace

Value o_time_anomaly_register() {
  return object_register<o_time_anomaly>(
      "o_time_anomaly",
      {.vars = {
           ENGINE_VAR(o_time_anomaly, timer), ENGINE_VAR(o_time_anomaly, spawn_timer),
           ENGINE_VAR(o_time_anomaly, stored_damage), ENGINE_VAR(o_time_anomaly, radius),
           ENGINE_VAR(o_time_anomaly, emitter), ENGINE_VAR(o_time_anomaly, target_combatant_id),
           ENGINE_VAR(o_time_anomaly, target_instance), ENGINE_VAR(o_time_anomaly, caster),
           ENGINE_VAR(o_time_anomaly, rewinder_active), ENGINE_VAR(o_time_anomaly, x_target),
           ENGINE_VAR(o_time_anomaly, y_target), ENGINE_VAR(o_time_anomaly, z),
           ENGINE_VAR(o_time_anomaly, y_offset), ENGINE_VAR(o_time_anomaly, visual_scale_modifier),
           ENGINE_VAR(o_time_anomaly, duration), ENGINE_VAR(o_time_anomaly, directional_offset),
           ENGINE_VAR(o_time_anomaly, has_reset)}});
}
Value o_time_anomaly_object() { return object_of<o_time_anomaly>(); }

Value eff_anomaly_pop_register() {
  return object_register<eff_anomaly_pop>(
      "eff_anomaly_pop",
      {.vars = {ENGINE_VAR(eff_anomaly_pop, timer), ENGINE_VAR(eff_anomaly_pop, maxtime),
                ENGINE_VAR(eff_anomaly_pop, z), ENGINE_VAR(eff_anomaly_pop, rotation)}});
}
Value eff_anomaly_pop_object() { return object_of<eff_anomaly_pop>(); }

Value eff_anomaly_zap_register() {
  return object_register<eff_anomaly_zap>(
      "eff_anomaly_zap",
      {.vars = {ENGINE_VAR(eff_anomaly_zap, instance_target), ENGINE_VAR(eff_anomaly_zap, timer),
                ENGINE_VAR(eff_anomaly_zap, yflip_timer), ENGINE_VAR(eff_anomaly_zap, yflip),
                ENGINE_VAR(eff_anomaly_zap, z)}});
}
Value eff_anomaly_zap_object() { return object_of<eff_anomaly_zap>(); }

// --- The anomaly -------------------------------------------------------------------------------

void o_time_anomaly::on_create() {
  sprite_index = assets_sprite_find("sp_time_anomaly");
  timer = 0;
  // Kept apart from timer because a re-armed anomaly sets only timer back to 0; it stays on its
  // circle and does not fly in again.
  spawn_timer = 0;
  stored_damage = 0;
  radius = 40;
  emitter = combat_emitter_create();
  target_combatant_id = "";
  target_instance = noone;
  caster = noone;
  rewinder_active = false;
  x_target = x;
  y_target = y;
  z = 100;
  y_offset = 0;
  visual_scale_modifier = 1;
  duration = 1;
  directional_offset = random(360);
  has_reset = false;
}

void o_time_anomaly::on_step() {
  // Both timers stand still in these states, so no detonation starts from here, while on_end_step
  // goes on following the host.
  if (GAMEPLAY_STATE > Value(1)) return;
  const double s = real(SLOMO_SECONDS);
  timer = std::min(timer + s, duration);
  spawn_timer = std::min(spawn_timer + s, duration);
  if (real_ge(timer, duration)) _time_anomaly_detonate();
}

void o_time_anomaly::on_end_step() {
  if (const o_dude* host = host_of(target_instance)) {
    const DsListView list(host->time_anomalies);
    const Value me = id.value();
    double index = -1;
    for (size_t i = 0; i < list.size() && index < 0; ++i) {
      if (list[i] == me) index = static_cast<double>(i);
    }
    const double count = static_cast<double>(list.size());
    // Three anomalies sit 120 degrees apart, so index 1 is at 120 plus 60 degrees for each second
    // of the host's timer. The shared timer keeps the spacing even whatever their ages.
    directional_offset = index * (count > 0 ? 360 / count : 360) + host->timer * 60;
    if (spawn_timer < 0.4) {
      const double p = spawn_timer / 0.4;
      x_target = ease_inout_cubic(p, xstart, host->x - xstart, 1);
      y_target = ease_inout_cubic(p, ystart, host->y - ystart, 1);
    } else {
      x_target = host->x;
      y_target = host->y;
    }
    // With a host radius of 50 the circle is 40 + 50 + 20 = 110 wide from its centre. The offset
    // is added during the flight as well, so the anomaly does not jump when the flight ends.
    const double d = radius + host->radius + 20;
    x_target += d * dcos(directional_offset);
    y_target += -d * dsin(directional_offset) * real(ARENA_RATIO) * 0.5;
    x = x_target;
    y = y_target;
    z = host->z + 100;
  } else {
    // The next on_step that gets past the state check detonates it where it last stood, with
    // whatever it has banked.
    timer = duration;
  }
  depth = -y;
}

void o_time_anomaly::on_draw() {
  const double s = ease_out_elastic_sf(0.5, 1, std::min(1.0, spawn_timer / 0.25));
  draw_sprite_ext(sprite_index, 0, x, y - z, s, s, 0, 16777215, 1);
  // Rounded up, so a bank of 0.2 is passed on as 1 and not as 0.
  font_set(FONT_OUTLINE, 1, 1);
  drawtext(x, y - z, numberstring_truncated(std::ceil(stored_damage), true), 0.5, 0, 16777215, 1);
}

void o_time_anomaly::_time_anomaly_detonate() {
  with(id.value(), [] { combatant_sound_play("sfx_time_dude_anomaly_detonate"); });
  // Decided before anything else because the list removal, the sharing and the ending below depend
  // on it. Without the relic no roll is made. A success gives another full duration, and nothing
  // here limits how often that can happen.
  bool destroy = true;
  if (relic_owned(kRTimeTrigger) && random_roll(relic_get_variables(kRTimeTrigger)["chance"])) {
    timer = 0;
    destroy = false;
  }
  if (o_dude* host = host_of(target_instance)) {
    if (relic_owned(kRFossilizer)) {
      buff_apply(host->combatant_id, relic_get_variables(kRFossilizer)["buff_struct"]);
    }
    bool removed = false;
    // Removed before the sharing so that the others can be counted; an anomaly that is re-armed
    // keeps its slot.
    if (destroy) removed = ds_list_delete_element(host->time_anomalies, id.value());
    if (relic_owned(kRCausalChain)) {
      // Taken from the full bank before enemies spend it, and not subtracted from it. A bank of
      // 300 and a factor of 0.5 give 150; with three others on the host, each existing one gains
      // 50.
      const double amount = stored_damage * real(relic_get_variables(kRCausalChain)["damage"]);
      const Value list = host->time_anomalies;
      const double n = ds_list_size(list);
      // The list still contains this anomaly unless it was just removed, so 4 entries with it or 3
      // without it both mean 3 others.
      const double others = removed ? n : n - 1;
      if (others > 0) {
        const double share = amount / others;
        for (double i = 0; i < n; ++i) {
          const Value other = ds_list_find_value(list, i);
          if (other == id.value() || !instance_exists(other)) continue;
          if (auto* a = instance_get<o_time_anomaly>(other)) a->stored_damage += share;
        }
      }
    }
  }
  Value source = TIME_ANOMALY_SCOREBOARD_SOURCE, relic;
  // has_reset is set at the end of an earlier detonation, so a first burst that wins its roll
  // still counts as the anomaly's own; later ones are credited to Time Trigger.
  if (has_reset) {
    source = undefined;
    relic = kRTimeTrigger;
  }
  const Value targets = get_nearest_enemies_priority(x, y);
  // The Rewinder's factor, read whether or not the relic is owned (0 while it is unregistered:
  // only the Rewinder sets rewinder_active).
  const Value factor = relic_get_variables(kRRewinder)["anomaly_damage"];
  const double rewind = factor.is_numeric() ? real(factor) : 0;
  // A bank of 500 against enemies with 200, 150 and 400 hit points deals 200, 150 and 150 and is
  // then empty. If the enemies run out first, a re-armed anomaly carries the rest into its next
  // round.
  while (!ds_priority_empty(targets) && stored_damage > 0) {
    const Value target = ds_priority_delete_min(targets);
    // An enemy gone before its turn is passed over without spending the bank.
    if (!instance_exists(target)) continue;
    eff_spawn_anomaly_zap(id.value(), target);
    // Measured before the Rewinder strikes, so both hits and the amount spent rest on the same
    // figure.
    const double hit = std::min(record_hp(instance_get(target)), stored_damage);
    if (rewinder_active) {
      // An extra on top of the bank: with a factor of 0.5, a hit of 200 adds 100 and the bank
      // still pays only the 200.
      deal_damage(target, caster, hit * rewind, -1, "", kRRewinder, false, undefined, false);
    }
    // The Rewinder's strike may already have killed or removed the target, so it is looked up
    // again. The bank pays for the hit in either case.
    if (instance_exists(target) && real_gt(record_hp(instance_get(target)), 0)) {
      deal_damage(target, caster, hit, -1, "", relic, false, source, false);
    }
    stored_damage = std::max(0.0, stored_damage - hit);
  }
  // The queue belongs to this method and is not freed by itself.
  ds_priority_destroy(targets);
  // Serves one detonation; a re-armed anomaly does not repeat it unless it is set again.
  rewinder_active = false;
  if (auto* pop = instance_get<eff_anomaly_pop>(
          instance_create_pooled(x, y, eff_anomaly_pop_object(), kPopPool))) {
    // Position and timer are set outright because a pooled pop may still hold its last place and a
    // finished timer.
    pop->x = x;
    pop->y = y;
    pop->z = z;
    pop->timer = 0;
    pop->depth = -y - 1;
  }
  if (destroy) {
    instance_destroy(id.value());
  } else {
    has_reset = true;
  }
}

void o_time_anomaly::on_destroy() {
  // Covers an anomaly destroyed without detonating. After a normal detonation the id has already
  // left the list.
  if (o_dude* host = host_of(target_instance)) {
    ds_list_delete_element(host->time_anomalies, id.value());
  }
}

// Pairs with combat_emitter_create in on_create.
void o_time_anomaly::on_clean_up() { sonavel_emitter_cleanup(emitter, 8); }

// --- The pop -----------------------------------------------------------------------------------

void eff_anomaly_pop::on_create() {
  sprite_index = assets_sprite_find("sp_anomaly_pop");
  timer = 0;
  maxtime = 0.1;
  z = 30;
  depth = -y;
  rotation = random(360);
}

void eff_anomaly_pop::on_end_step() {
  // timer advances in on_draw, so the pop is drawn at full size once before it goes back to the
  // pool.
  if (real_ge(timer, maxtime)) instance_add_to_pool(id.value(), kPopPool, true);
}

void eff_anomaly_pop::on_draw() {
  timer = std::min(timer + real(SLOMO_SECONDS), maxtime);
  // Grows evenly from 0 to 1.5: halfway through, at 0.05 seconds, the scale is 0.75.
  const double s = 1.5 * lerp(0, 1, timer / maxtime);
  draw_sprite_ext(sprite_index, 0, x, y - z, s, s, rotation, 16777215, 1);
}

// --- The zap -----------------------------------------------------------------------------------

void eff_anomaly_zap::on_create() {
  // A zap that is given no target goes back to the pool at its first end step. The position is
  // zeroed below, so it has to be placed after creation.
  instance_target = noone;
  timer = 0;
  yflip_timer = random_range(0.02, 0.05);
  yflip = real(choose({Value(-1), Value(1)}));
  x = 0;
  y = 0;
  z = 0;
}

void eff_anomaly_zap::on_end_step() {
  const Instance* target =
      instance_exists(instance_target) ? instance_get(instance_target) : nullptr;
  if (!target) {
    instance_add_to_pool(id.value(), kZapPool, true);
    return;
  }
  // Counted only while the target exists; the zap lasts 0.25 slow-motion seconds at most.
  timer += real(SLOMO_SECONDS);
  if (real_ge(timer, 0.25)) {
    instance_add_to_pool(id.value(), kZapPool, true);
    return;
  }
  // Sorted midway between its two ends and one step in front: a target depth of -300 and a y of
  // 200 give -251.
  depth = mean({target->depth, -y}) - 1;
}

void eff_anomaly_zap::on_draw() {
  const auto* target = instance_exists(instance_target)
                           ? dynamic_cast<const o_combatant*>(instance_get(instance_target))
                           : nullptr;
  if (!target) return;
  const double tx = target->x;
  // Aims at the target's sprite origin, not its feet, and follows it as it moves or jumps.
  const double ty = target->y - target->z - target->y_offset * target->visual_scale_modifier;
  // Flipping the bolt every 0.04 to 0.07 seconds makes it flicker; the first flip comes sooner,
  // after 0.02 to 0.05.
  yflip_timer -= real(SLOMO_SECONDS);
  if (real_le(yflip_timer, 0)) {
    yflip_timer = random_range(0.04, 0.07);
    yflip = -yflip;
  }
  // The zap's own bolt pair: the lower drawn first, the upper over it.
  static SpriteMemo upper("sp_anomaly_zap_upper"), lower("sp_anomaly_zap_lower");
  draw_electricity(x, y - z, tx, ty, 16777215, yflip, upper.get(), lower.get());
}

}  // namespace skirmada
