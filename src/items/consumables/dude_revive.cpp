#include "src/items/consumables/dude_revive.h"

#include <algorithm>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/layer.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/layer_sprites.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_body.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_ranch_dude.h"
#include "src/zuvov/o_time_anomaly.h"

namespace skirmada {

using namespace engine;

Value dude_revive(const Value& combatant_id, const Value& share_arg, const Value& source_arg,
                  const Value& relic_id) {
  const Value share = share_arg.is_undefined() ? Value(0.5) : share_arg;
  const Value source = source_arg.is_undefined() ? Value(-4) : source_arg;
  const Value dude = dude_get(combatant_id);
  if (!dude.is_struct_value()) return false;
  if (dude["knockout_rounds"] > Value(0)) {
    dude_set_active(combatant_id);
    // He is no longer one a revive could bring back: the Dude Juice and its button read this
    // count in battle, where nothing recounts it until the next stat recalculation.
    if (!dude_is_temporary(combatant_id)) {
      NUM_REVIVABLE_ZUVOV = std::max(0.0, NUM_REVIVABLE_ZUVOV.number() - 1);
    }
  }
  dude.set("knockout_rounds", 0);
  if (!(share == Value(0))) combatant_hp_set_percent(dude, share);
  if (instance_exists(source)) {
    const Value type = variable_instance_get(source, "type");
    const Value amount = dude["stats"]["hpmax"] * share;
    if (relic_id.is_undefined()) {
      scoreboard_stat_increment(type, "healing_done", amount);
    } else {
      scoreboard_stat_increment_relic(type, "healing_done", amount, relic_id);
    }
  }
  // A battle room the game is already leaving (a revive from the round-end flow, whose room change
  // is taken once the event is over) is no fight to bring him back into.
  const int64_t next_room = room_goto_target();
  const bool leaving_battle =
      next_room != -1 && next_room != static_cast<int64_t>(room_battle().number());
  if (!(engine::room() == room_battle()) || leaving_battle) {
    with(o_ranch_dude_object(),
         [](Instance& d) { variable_instance_set(d.id.value(), "nearby_zuvov_populated", false); });
    return Value();
  }
  array_delete_element(PREVIOUSLY_KNOCKED_OUT_ZUVOV, combatant_id, true);
  struct_remove(PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP, engine::string(combatant_id));
  const Value old_instance = dude["instance"];
  if (o_combatant* f = instance_get<o_combatant>(old_instance);
      f && instance_exists(old_instance)) {
    f->stun_timer = 0;
    f->knock_speed = 0;
    f->z_speed = 0.1 * GRAVITY.number();
    f->knocked_out = false;
    f->alive_refresh();
    dude_remove_damage_over_time(*f);
    return Value();
  }
  double x = ARENA_CENTER_X.number() + random_range(-0.35, 0.35) * ARENA_WIDTH.number();
  double y = ARENA_CENTER_Y.number() + random_range(-0.35, 0.35) * ARENA_HEIGHT.number();
  const Value body = struct_get(UNCONSCIOUS_DUDE_SPRITES, engine::string(combatant_id));
  if (!body.is_undefined()) {
    x = layer_sprite_get_x(body.number());
    y = -layer_get_depth(ds_map_find_value(LAYERSPRITE_SPRITE_LAYERS, body));
    dude_body_despawn(combatant_id);
  }
  const Value spawned = dude_spawn(combatant_id, x, y);
  if (o_combatant* f = instance_get<o_combatant>(spawned)) f->z_speed = 0.1 * GRAVITY.number();
  buffs_respawn_effect_objects(combatant_id);
  // The time anomalies that were on his old fighter follow him to the new one.
  with<o_time_anomaly>(o_time_anomaly_object(), [&](o_time_anomaly& a) {
    if (a.target_combatant_id != combatant_id) return;
    a.target_instance = combatant_get_instance(combatant_id);
    if (auto* d = instance_exists(a.target_instance) ? instance_get<o_dude>(a.target_instance)
                                                     : nullptr) {
      ds_list_add(d->time_anomalies, a.id.value());
    }
  });
  // Enemies that were after his old fighter go after the new one.
  if (!old_instance.is_undefined() && !(old_instance == Value(-4))) {
    with<o_combatant>(o_combatant_object(), [&](o_combatant& enemy) {
      if (enemy.team == 1 && enemy.current_target == old_instance) enemy.current_target = spawned;
    });
  }
  return Value();
}

}  // namespace skirmada
