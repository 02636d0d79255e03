#include "src/battle/o_gameplay.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/audio/music.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/pause.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/decals.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/meta/collectibles.h"

namespace skirmada {

using namespace engine;

Value o_gameplay_register() {
  return object_register<o_gameplay>("o_gameplay",
                                     {.vars = {ENGINE_VAR(o_gameplay, slomo_pulses)}});
}

Value o_gameplay_object() { return object_of<o_gameplay>(); }

void o_gameplay::on_create() {
  set_depth_default();
  MIND_SPIKE_SPRITES = struct_create();
  INSTANCE_TAUNT_EFFECTS = struct_create();
  INSTANCE_HEALING_EFFECTS = struct_create();
  INSTANCE_BODY_SPRITES = struct_create();
  NUM_GIBLETS = 0;
  NUM_BLOCK_INSTANCES = 0;
  KILL_SHOT = false;
  PAUSED = false;
  slomo_pulses = array_create(0);
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  ds_list_clear(BUFF_EXPIRATION_QUEUE);
  // The largest temporary health of this battle starts from nothing.
  TEMP_HEALTH_PER_BATTLE = 0;
  // The camera, then the floor under everything; each by its object's name, so that a program
  // that builds only part of the game gets what it registered.
  for (const char* name : {"o_gameplay_camera", "o_shadows"}) {
    if (const Value object = object_get_index(name); object_exists(object)) instance_create(object);
  }
}

void o_gameplay::on_begin_step() {
  instance_pools_resolve();
  qlpt_set_speed(SPD);
  combat_event_pools_resolve();
  constructor_pool_resolve(APPLIED_BUFFS_POOL, APPLIED_BUFFS_TO_POOL);
}

void o_gameplay::on_end_step() {
  global_buffs_process();
  buffs_process();
  if (struct_names_count(TYPES_NEEDING_BUFF_VALUE_REFRESH) > 0) {
    for (const std::string& type : struct_get_names_list(TYPES_NEEDING_BUFF_VALUE_REFRESH)) {
      global_buff_type_mark_entities_for_refresh(Value(type));
    }
    TYPES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  }
  if (struct_names_count(ENTITIES_NEEDING_BUFF_VALUE_REFRESH) > 0) {
    for (const std::string& id : struct_get_names_list(ENTITIES_NEEDING_BUFF_VALUE_REFRESH)) {
      entity_refresh_buff_values(Value(id));
    }
    ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  }
}

void o_gameplay::on_room_end() {
  INSTANCE_TAUNT_EFFECTS = struct_create();
  INSTANCE_HEALING_EFFECTS = struct_create();
  sonavel_clip_set_gain_mod(MUSIC_CLIP, 1);
  layersprite_delete_all();
  buffs_clear();
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  LIVING_ENEMY_INSTANCES_BY_TYPE = struct_create();
  ds_list_clear(BUFF_EXPIRATION_QUEUE);
}

void o_gameplay::on_clean_up() {
  instance_pools_clear();
  qlpt_set_speed(1);
  decals_cleanup();
}

}  // namespace skirmada
