/*
 * Keeps one shared marker over an enemy and tells the managers on its list when that enemy is lost
 * to them. micromanage_marker_attach joins a marker or sets up a pooled one, and on_end_step then
 * follows the target, decides when to leave and returns the marker to the pool. Leaving is one
 * way: once despawning is set, a fresh attach from the pool is what clears it. The managers list
 * is owned by the instance and emptied between uses, not destroyed.
 */
#include "src/combat/projectiles/o_micromanage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/o_combatant.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/manager_dude.h"

namespace skirmada {

using namespace engine;

namespace {

const Value kPool("i_microm");
constexpr double kGreen = 65280;
constexpr double kRed = 3670270;

}  // namespace

Value o_micromanage_register() {
  return object_register<o_micromanage>(
      "o_micromanage",
      {.vars = {ENGINE_VAR(o_micromanage, managers), ENGINE_VAR(o_micromanage, target),
                ENGINE_VAR(o_micromanage, despawn_timer), ENGINE_VAR(o_micromanage, spawn_timer),
                ENGINE_VAR(o_micromanage, spawn_maxtime), ENGINE_VAR(o_micromanage, despawning),
                ENGINE_VAR(o_micromanage, despawn_maxtime), ENGINE_VAR(o_micromanage, success),
                ENGINE_VAR(o_micromanage, unset_target),
                ENGINE_VAR(o_micromanage, emit_completion)}});
}

Value o_micromanage_object() { return object_of<o_micromanage>(); }

void o_micromanage::on_create() {
  sprite_index = assets_sprite_find("sp_micromanage_marker");
  managers = ds_list_create();
  target = noone;
  despawn_timer = 0;
  spawn_timer = 0;
  spawn_maxtime = 0.25;
  despawning = false;
  despawn_maxtime = 0.4;
  success = false;
  const Value self = id.value();
  // The bound functions look the marker up by id at each call, so a call after the marker is gone
  // does nothing.
  unset_target = method(self, [](const Value& s, Args) {
    if (auto* m = instance_get<o_micromanage>(s)) m->do_unset_target();
    return Value();
  });
  emit_completion = method(self, [](const Value& s, Args) {
    if (auto* m = instance_get<o_micromanage>(s)) m->do_emit_completion();
    return Value();
  });
}

void o_micromanage::do_unset_target() {
  despawning = true;
  // The size is read again on each pass, and managers that no longer exist are skipped. The list
  // is cleared after the loop, because choosing a target runs outside code while the ids are still
  // being read.
  for (double i = 0; i < ds_list_size(managers); ++i) {
    const Value manager = combatant_get_instance(ds_list_find_value(managers, i));
    if (!instance_exists(manager)) continue;
    with(manager, [] { manager_choose_micromanage_target(); });
  }
  ds_list_clear(managers);
}

void o_micromanage::do_emit_completion() {
  if (success) return;
  // Set before the interns are looked up, so the marker counts as successful even when there is no
  // intern display to tell.
  success = true;
  const Value interns = object_get_index("eff_intern");
  if (!object_exists(interns)) return;
  with(interns, [&](Instance& fx) {
    Value timers = fx.get("completion_timers");
    if (!timers.is_struct_value()) return;
    for (double i = 0; i < ds_list_size(managers); ++i) {
      const Value key = ds_list_find_value(managers, i);
      const std::string name = engine::string(key);
      const Value entry = struct_get(timers, name);
      // A flourish that began within the last 0.2 s is left to run: an entry of 0.1 stays, one of
      // 0.3 starts over at 0.
      if (entry.is_undefined() || entry > Value(0.2)) struct_set(timers, name, 0);
    }
  });
}

void o_micromanage::on_end_step() {
  if (o_combatant* t = instance_exists(target) ? combatant_instance(target) : nullptr) {
    x = t->x;
    y = t->y - t->z - t->height;
    depth = t->depth - 1;
    // Falling is tested before invulnerability, so an enemy that is both counts as a success. This
    // branch runs again on each End Step of the leave, and the success flag stops the completion
    // from repeating.
    if (real_le(t->record_hp(), 0)) {
      do_emit_completion();
      despawning = true;
    } else if (t->invulnerable && !despawning) {
      // The despawning test lets the managers choose again once, not on each frame of the leave.
      do_unset_target();
    }
  } else {
    // With the enemy gone, x and y keep their last values and the marker leaves from there.
    despawning = true;
  }
  if (ds_list_empty(managers)) despawning = true;
  if (!despawning) return;
  despawn_timer += real(SLOMO_SECONDS);
  if (despawn_timer > despawn_maxtime) {
    ds_list_clear(managers);
    instance_add_to_pool(id, kPool, true);
  }
}

double o_micromanage::drawn_scale() const {
  double scale = 0.65;
  if (despawning) {
    // Leaving takes precedence over the pop-in. The factor is capped at 1 until a sixth of the
    // time is left: 0.36 s into 0.4 s it is 0.6, which draws at 0.39.
    scale *= std::min(1.0, 6 * (1 - despawn_timer / despawn_maxtime));
  } else if (spawn_timer < spawn_maxtime) {
    scale *= ease_out_elastic_sf(0.5, 1, spawn_timer / spawn_maxtime);
  }
  return scale;
}

void o_micromanage::on_draw() {
  spawn_timer = std::min(spawn_timer + real(SLOMO_SECONDS), spawn_maxtime);
  const double scale = drawn_scale();
  // Without the UI frame clock the marker hangs still at the middle of its bob.
  const double t = TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0;
  // The bob swings 10 either way around a point 50 above the enemy's top, once in about 3.1 s.
  draw_sprite_ext(sprite_index, success ? 1 : 0, x, y - 50 + 10 * std::sin(2 * t), scale, scale, 0,
                  success ? kGreen : kRed, 1);
}

void o_micromanage::on_clean_up() {
  if (ds_exists(managers, ds_type_list)) ds_list_destroy(managers);
  // The handle is dropped so that nothing can use the destroyed list through it.
  managers = -1;
}

void micromanage_marker_attach(Instance& manager) {
  const Value pick = manager.get("micromanage_target");
  const Value combatant_id = manager.get("combatant_id");
  o_micromanage* joined = nullptr;
  with<o_micromanage>(o_micromanage_object(), [&](o_micromanage& m) {
    // Returning true goes on to the next marker, and returning false ends the search at the first
    // match.
    if (m.target != pick) return true;
    joined = &m;
    return false;
  });
  if (joined) {
    ds_list_add_unique(joined->managers, combatant_id);
    manager.set("micromanage_instance", joined->id.value());
    return;
  }
  auto* m = instance_get<o_micromanage>(
      instance_create_pooled(manager.x, manager.y, o_micromanage_object(), kPool));
  if (!m) return;
  m->target = pick;
  // A marker enters the pool with despawning set and its timer past the limit, so without these
  // resets it would leave again at once.
  m->despawning = false;
  m->success = false;
  m->despawn_timer = 0;
  m->spawn_timer = 0;
  ds_list_clear(m->managers);
  ds_list_add_unique(m->managers, combatant_id);
  manager.set("micromanage_instance", m->id.value());
}

}  // namespace skirmada
