// The fighter's alive state and the knock-out of a dude fighter.

#include "engine/core/compare.h"
#include "engine/world/self_scope.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/camera.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_body.h"

namespace skirmada {

using namespace engine;

// Caches the record's liveness for code that tests only the flag, so it must run after the hit
// points change. A fighter without a record counts as dead.
void o_combatant::alive_refresh() {
  const Combatant* r = record();
  alive = r && r->hp > Value(0);
}

// The fighter must still have its record. The flag is raised before the callbacks so that a
// listener can clear it, which leads to the early return instead of the removal.
void o_combatant::get_knocked_out() {
  const SelfScope as_self(*this);
  const Value self = id.value();
  const Value record_id = record()->id;
  knocked_out = true;
  dude_knock_out(record_id);
  gameplay_callback_emit("on_knockout", self);
  gameplay_callback_emit("on_knockout_" + engine::string(type), self);
  gameplay_callback_emit("on_post_knockout", self);
  // A listener may have revived the fighter: a kill shot his fall began is over.
  if (!knocked_out) {
    dude_set_active(record_id);
    alive_refresh();
    kill_shot_end_for(self);
    refresh_draw_variables();
    return;
  }
  dude_unset_active(record_id);
  combat_check_ending();
  if (GAMEPLAY_STATE != Value(1)) {
    // The anchor keeps the place and size of a fighter whose instance is about to go.
    const Value anchor = instance_create(x, y, o_camera_anchor_object());
    if (auto* a = instance_get<o_camera_anchor>(anchor)) {
      a->height = height;
      a->radius = radius;
    }
  } else {
    check_spawn_emergency_dude_juice_tutorial();
  }
  // Brings the drawing variables up to date before the body is spawned from this fighter.
  refresh_draw_variables();
  dude_body_spawn(*this);
  buffs_despawn_effect_objects(combatant_id);
  instance_destroy(self);
}

}  // namespace skirmada
