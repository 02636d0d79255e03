#pragma once
// The battlefield that the fighter tests and the combat benchmark fight on, once the game's
// objects are registered and the first room entered: the stat table, the traits, enemy types,
// dude families and types, the relics, empty rosters, registries and scoreboard, the battle in
// its combat state at a 60th of a second a frame, the view and arena centred on 0, and the
// start-up's gravity.

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/audio/skd_audio.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/battle/traits.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/layer_sprites.h"
#include "src/items/relics.h"
#include "src/meta/collectibles.h"
#include "src/startup/game_globals.h"
#include "src/startup/registration_table.h"
#include "src/startup/view_globals.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_body.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

// Stands in for the battle object: each frame it advances the clocks and recycles the record and
// instance pools.
class o_test_battle : public engine::Instance {
 public:
  void on_begin_step() override {
    ql_delta_update();
    combat_event_pools_resolve();
    instance_pools_resolve();
  }
  void on_clean_up() override { instance_pools_clear(); }
};

inline void combat_battlefield_reset() {
  // Assets are looked up by name before any content is built, as at start-up.
  asset_lookup_init();
  COMPRESSOR_BUS = engine::audio_bus_create();
  STAT_TEMPLATES = engine::struct_create();
  stats_init();
  init_combatant_traits();
  init_animal_types();
  init_dude_families();
  init_dude_types();
  init_relics();
  layersprites_init();
  ZUVOV = engine::struct_create();
  DUDE_IDS_BY_TYPE = engine::struct_create();
  ANIMALS = engine::struct_create();
  ANIMAL_IDS_BY_TYPE = engine::struct_create();
  ZUVOV_ACTIVE = engine::struct_create();
  NUM_ZUVOV_ACTIVE = 0;
  NUM_ZUVOV_REMAINING_BY_TYPE = engine::struct_create();
  UNCONSCIOUS_ZUVOV_BY_ID = engine::struct_create();
  NUM_UNCONSCIOUS_ZUVOV = 0;
  NUM_REVIVABLE_ZUVOV = 0;
  GAMEPLAY_CALLBACKS = engine::struct_create();
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = engine::struct_create();
  COMBATANT_TYPE_HP_CHANGED = engine::struct_create();
  engine::ds_list_clear(LIVING_ENEMY_INSTANCES);
  LIVING_ENEMY_INSTANCES_BY_TYPE = engine::struct_create();
  UNCONSCIOUS_DUDE_SPRITES = engine::struct_create();
  SCOREBOARD_STATS = engine::struct_create();
  ENTITY_BUFFS = engine::struct_create();
  grid_clear();
  // The pools outlive a reset of the engine; the instances they name do not.
  instance_pools_clear();
  record_pools_clear();
  // No sound library, as before a start-up: what a fighter plays is silent and draws nothing
  // from the generator, whatever an earlier launch in the process set up.
  SONAVEL_SOUNDS = engine::Value();
  // No hit effect alive: one that the reset removed never counted itself out.
  NUM_HIT_INSTANCES = 0;
  NUM_BLOCK_INSTANCES = 0;
  GAMEPLAY_STATE = engine::Value::int64(1);
  KILL_SHOT = false;
  NUM_COMBATANTS = 0;
  NUM_ENEMIES_ACTIVE = 0;
  FLOOFBALL_HEALING = -1;
  WEEK = 2;
  CUSTOM_MATCHUP_MODE = false;
  VIEW_CENTER_X = 0;
  ARENA_CENTER_X = 0;
  ARENA_CENTER_Y = 0;
  arena_update_dimensions(2);
  SLOMO_SECONDS = 1.0 / 60;
  SPD = 1;
  GRAVITY = 15000;
  GRAVITY_PER_FRAME = GRAVITY * SLOMO_SECONDS;
  trellaneframes_unit_start();
}

}  // namespace skirmada::testing
