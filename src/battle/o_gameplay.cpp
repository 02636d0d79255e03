#include "src/battle/o_gameplay.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/audio/music.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/pause.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/decals.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/ql_particle_tracker.h"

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
  // The camera, then the floor under everything; each by its object's name, so that a program
  // that builds only part of the game gets what it registered.
  for (const char* name : {"o_gameplay_camera", "o_shadows"}) {
    if (const Value object = object_get_index(name); object_exists(object)) instance_create(object);
  }
}

void o_gameplay::on_begin_step() {
  instance_pools_resolve();
  qlpt_set_speed(SPD);
}

void o_gameplay::on_room_end() {
  INSTANCE_TAUNT_EFFECTS = struct_create();
  INSTANCE_HEALING_EFFECTS = struct_create();
  sonavel_clip_set_gain_mod(MUSIC_CLIP, 1);
  layersprite_delete_all();
}

void o_gameplay::on_clean_up() {
  instance_pools_clear();
  qlpt_set_speed(1);
  decals_cleanup();
}

}  // namespace skirmada
