#include "src/battle/o_gameplay.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/audio/music.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/core/patterns/instance_pool.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"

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
  slomo_pulses = array_create(0);
}

void o_gameplay::on_begin_step() { instance_pools_resolve(); }

void o_gameplay::on_room_end() {
  INSTANCE_TAUNT_EFFECTS = struct_create();
  INSTANCE_HEALING_EFFECTS = struct_create();
  sonavel_clip_set_gain_mod(MUSIC_CLIP, 1);
  layersprite_delete_all();
}

void o_gameplay::on_clean_up() { instance_pools_clear(); }

}  // namespace skirmada
