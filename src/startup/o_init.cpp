#include "src/startup/o_init.h"

#include <cmath>
#include <string>

#include "engine/core/date.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/graphics/surface.h"
#include "engine/io/debug.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/audio/skd_audio.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/battle/scoreboard_stats.h"
#include "src/battle/traits.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/tracelet.h"
#include "src/core/random/urand.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/skd_depths.h"
#include "src/graphics/visual_effects.h"
#include "src/input/actions/o_input.h"
#include "src/input/actions/skd_inputs.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/init_trinkets.h"
#include "src/meta/collectibles.h"
#include "src/online/skd_telemetry.h"
#include "src/online/tandry_client.h"
#include "src/platform/platform_checks.h"
#include "src/run/acts.h"
#include "src/run/ensemble_mode.h"
#include "src/run/game_modes.h"
#include "src/run/run_stats.h"
#include "src/run/tiers.h"
#include "src/screens/credits.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/startup/version.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_table.h"
#include "src/zuvov/dude_roles.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

Value o_init_register() { return object_register<o_init>("o_init"); }
Value o_init_object() { return object_of<o_init>(); }

Value room_startup() { return room_get_index("rm_init"); }
Value room_user_transition() { return room_get_index("rm_user_transition"); }

const std::vector<StartupRegistryCall>& startup_registry_calls() {
  static const std::vector<StartupRegistryCall> calls = {
      {"urand_init", urand_init},
      {"init_skd_audio", init_skd_audio},
      {"init_skd_music_synced_tracks", init_skd_music_synced_tracks},
      {"init_economy", init_economy},
      {"stats_init", stats_init},
      {"init_combatant_traits", init_combatant_traits},
      {"init_animal_types", init_animal_types},
      {"init_dude_roles", init_dude_roles},
      {"init_dude_families", init_dude_families},
      {"init_dude_types", init_dude_types},
      {"init_consumables", init_consumables},
      {"init_glossary", init_glossary},
      {"init_relics", init_relics},
      {"init_trinkets", init_trinkets},
      {"init_skd_settings", init_skd_settings},
      {"init_skd_loctext", init_skd_loctext},
      {"relic_groups_init", relic_groups_init},
      {"init_food_types", init_food_types},
      {"init_bosses", init_bosses},
      {"init_arena_modifiers", init_arena_modifiers},
      {"init_scoreboard_stats", init_scoreboard_stats},
      {"init_acts", init_acts},
      {"init_tiers", init_tiers},
      {"init_collectibles", init_collectibles},
      {"init_run_stats", init_run_stats},
      {"relics_echo_unused_icons", relics_echo_unused_icons},
      {"init_game_modes", init_game_modes},
      {"init_unlocks", init_unlocks},
      {"init_skd_achievements", init_skd_achievements},
      {"tandry_init_skd", tandry_init_skd},
      {"skd_telemetry_init", skd_telemetry_init},
  };
  return calls;
}

namespace {

// The seconds since the start of the current year: the start-up's seed.
void seed_from_date() { random_set_seed(date_get_second_of_year(date_current_datetime())); }

}  // namespace

void o_init::on_create() {
  // 1-4
  FONT_OUTLINE = Value();
  STEAM_INITIALIZATION_CHECKED = false;
  init_qlory(1, "zuvov");
  init_skd_inputs();
  instance_create(o_input_object());
  instance_create(o_ql_particle_master_object());
  // 5-11
  seed_from_date();
  gc_target_frame_time(200);
  window_set_cursor(-1);
  application_surface_enable(true);
  PREVIOUS_ROOM = room_startup();
  DISPLAY_FREQUENCY = std::ceil(display_get_frequency());
  game_set_speed(real(DISPLAY_FREQUENCY), gamespeed_fps);
  BUILD_VERSION = game_get_version();
  PRIOR_VERSION_PLAYED = BUILD_VERSION;
  // 12-14
  DEVELOPER_MODE = false;
  MINUTES_PLAYED = 0;
  IDLE_TIMER = 0;
  KILL_SHOT = false;
  FIGHTING_VOZEZER = false;
  // The battlefield grid names fighters by instance id; a relaunch hands the same ids out again.
  grid_clear();
  // Buffs are kept by combatant id and ended when the battle room ends; a relaunch that left a
  // battle mid-fight hands the same ids to new fighters, which must not find the old buffs.
  buffs_clear();
  // The stamp of the last knock-out pulse is read against the UI clock, which a launch starts at
  // zero: a stamp from a previous launch would shorten the first pulse of this one.
  DEATH_PULSE_TIMESTAMP = 0;
  // The credits' name colours alternate from teal at the first opening of a launch.
  CREDITS_NAME_INDEX = 0;
  GAMEPLAY_STATE = Value::int64(0);
  COLOR_OVERLAY_DEPTH = -1000000;
  CASH = 0;
  WEEK = 1;
  arena_update_dimensions(WEEK);
  FONT_REGULAR_BASE_SCALE = 1;
  FONT_HEADER_BASE_SCALE = 1;
  GRAVITY = 15000;
  // 15-18
  layersprites_init();
  init_depths();
  init_skd_depths();
  UI_CORNERS = 30;
  UI_GOLD_BORDER_WIDTH = 5;
  UI_INTERIOR_CORNERS = UI_CORNERS - UI_GOLD_BORDER_WIDTH;
  const double max_aspect = 13.0 / 6.0;
  const Value safe_aspect = RESOLUTION_SAFE_WIDTH / RESOLUTION_SAFE_HEIGHT;
  GUI_WIDTH_MAX = RESOLUTION_SAFE_WIDTH * (Value(max_aspect) / safe_aspect);
  DARK_UI_MODE = false;
  // The ensemble mode's globals as its file defines them: the unlock table below takes slots off
  // the starting flyers again at every launch.
  ensemble_mode_globals_reset();
  // 19-20: the registries, strictly in this order.
  seed_from_date();
  tracelet_tag_setup("startup", 2, false, false);
  for (const StartupRegistryCall& c : startup_registry_calls()) {
    tracelet("startup", std::string(c.name));
    c.call();
  }
  // 21
  ATTACK_DAMAGE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      "attack", "sb_attack", asset_get_index("sp_scoreboard_attack")));
  CLEAVE_DAMAGE_SCOREBOARD_SOURCE = Value(struct_new<ScoreboardSourceInfo>(
      "attack_cleave", stat_find("cleave")->name, asset_get_index("sp_scoreboard_cleave")));
  // 22-24
  loctext_export_english("localization/english.json", BUILD_VERSION);
  instance_create(o_persistent_controller_object());
  // An Xbox build first waits on its start screen for the pad of its main user.
  room_goto(on_xbox() ? room_get_index("rm_xbox_gamepad_init") : room_user_transition());
}

}  // namespace skirmada
