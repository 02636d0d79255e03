#pragma once
// A second launch within one process, for the tests and benchmarks that run the real start-up more
// than once: the engine reset, the input tables, and what the program settles when it loads (the
// UI registry among it) as the program loads them (the
// start-up refuses to create an action twice, and a registry left by an earlier launch would hold
// that launch's frames), the instance pools and the battle's record pools emptied (the reset
// removes the instances they name without a clean-up event, and the new launch hands out the same
// ids again), the music selector's track and clip as the program loads them (else the new launch
// would take the last launch's track for its own and never start it), the state the program starts
// with and its start-up does not set again (the open popups, which name the last launch's frames,
// the repeat throttle's records, which are timed by the last launch's UI clock, what the last
// battle's end led to and the step of its reward chain, and the counts of calls and
// screens the checks read), the text tables as the program starts with them (the start-up registers
// every text again, and each text registered over its old self is taken out of the long tables
// first, which makes a second launch many times slower than the first), and the registration table
// run again.

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/audio/music.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combat_ui.h"
#include "src/combat/healing.h"
#include "src/combat/taunting.h"
#include "src/core/patterns/instance_pool.h"
#include "src/input/actions/icebox.h"
#include "src/input/actions/input_handler.h"
#include "src/meta/collectibles.h"
#include "src/online/remote_config.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/new_run_start.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_liminal_frame.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/ui/settings_list.h"
#include "src/startup/o_qlory_splash.h"
#include "src/startup/program_load.h"
#include "src/startup/registration_table.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/undead_zuvov.h"
#include "tests/input/input_tables_clear.h"

namespace skirmada::testing {

// Tests that read back pixels of their own screens in the user-transition room: the room's
// backdrop (drawn by its transition object) is left out, so the screen behind them stays black.
inline void user_transition_backdrop_hide() {
  engine::with(engine::object_get_index("o_user_transitioner"),
               [](engine::Instance& i) { i.visible = false; });
}

// A fresh launch goes on from the user transition to the studio splash, whose black cover and
// logo would hide a test's own screen. Runs on to the splash room and takes the splash away: the
// room then draws nothing and leads nowhere. Whether the splash room was reached.
inline bool studio_splash_room_emptied(int max_frames = 300) {
  const engine::Value splash_room = engine::room_get_index("rm_qlory_splash");
  if (!engine::game_run_until([&] { return engine::room() == splash_room; }, max_frames)) {
    return false;
  }
  engine::instance_destroy(o_qlory_splash_object());
  return true;
}

// Runs the user transition of the room until it has loaded the user's settings, profile and run
// (its state past 2), or the room was left. Whether that happened within the frames.
inline bool user_transition_loaded(int max_frames = 300) {
  const engine::Value transition_room = engine::room_get_index("rm_user_transition");
  return engine::game_run_until(
      [&] {
        if (engine::room() != transition_room) return true;
        bool loaded = false;
        engine::with(engine::object_get_index("o_user_transitioner"), [&](engine::Instance& i) {
          loaded = engine::real(engine::variable_instance_get(i.id.value(), "state")) >= 3;
        });
        return loaded;
      },
      max_frames);
}

// Runs the user transition of the room to its end: the room left for the studio splash or the
// main menu. Whether that happened within the frames.
inline bool user_transition_finishing(int max_frames = 600) {
  const engine::Value transition_room = engine::room_get_index("rm_user_transition");
  return engine::game_run_until([&] { return engine::room() != transition_room; }, max_frames);
}

// Runs the user transition of the room up to its last state and ends it there, before it leaves
// for the splash or the menu: the player's files are loaded and the room stays, for a test that
// goes on to a room of its own. Whether the last state was reached within the frames.
inline bool user_transition_done_in_room(int max_frames = 600) {
  const engine::Value transition_room = engine::room_get_index("rm_user_transition");
  const engine::Value object = engine::object_get_index("o_user_transitioner");
  const bool reached = engine::game_run_until(
      [&] {
        if (engine::room() != transition_room) return true;
        bool last = false;
        engine::with(object, [&](engine::Instance& i) {
          last = engine::real(engine::variable_instance_get(i.id.value(), "state")) >= 12;
        });
        return last;
      },
      max_frames);
  if (engine::room() == transition_room) engine::instance_destroy(object);
  return reached;
}

// Runs the start-up into the user-transition room (at most 10 frames) and through its
// transition: the player's files are loaded and the room is left.
inline bool user_transition_entered() {
  return engine::game_run_until(
             [] { return engine::room() == engine::room_get_index("rm_user_transition"); }, 10) &&
         user_transition_finishing();
}

// The record pools of the battle as the program starts: no record free, none in use. A battle
// that a reset ended never gave back the records of its last frame.
inline void record_pools_clear() {
  for (const engine::Value& list :
       {DAMAGE_INFO_POOL, DAMAGE_INFO_TO_POOL, HEAL_INFO_POOL, HEAL_INFO_TO_POOL,
        DEFLECTION_INFO_POOL, DEFLECTION_INFO_TO_POOL, MISS_INFO_POOL, MISS_INFO_TO_POOL,
        EVASION_INFO_POOL, EVASION_INFO_TO_POOL, BLOCK_INFO_POOL, BLOCK_INFO_TO_POOL,
        TAUNT_INFO_POOL, TAUNT_INFO_TO_POOL, APPLIED_BUFFS_POOL, APPLIED_BUFFS_TO_POOL,
        LIFESTEAL_POOL, LIFESTEAL_TO_POOL}) {
    engine::ds_list_clear(list);
  }
}

// The text tables as the program starts with them: no text registered, no language chosen.
inline void loctext_tables_fresh() {
  const LocText fresh;
  LOCTEXT->keys = fresh.keys;
  LOCTEXT->text = fresh.text;
  LOCTEXT->info = fresh.info;
  LOCTEXT->tags = fresh.tags;
  LOCTEXT->show_keys = fresh.show_keys;
  LOCTEXT->sort_key_default = fresh.sort_key_default;
  LOCTEXT->current_language = fresh.current_language;
  LOCTEXT->language_info = fresh.language_info;
}

inline void fresh_launch() {
  engine::engine_reset();
  instance_pools_clear();
  record_pools_clear();
  input_tables_clear();
  // What the program settles when it loads, before the first room (the UI registry made anew).
  program_load();
  // No repeat throttled yet: the last launch's records are stamped with its UI clock, which the
  // line above starts again from 0, so they would hold this launch's repeats off until its clock
  // caught up with theirs.
  ICEBOX = engine::Value();
  MUSIC_ID = "";
  MUSIC_CLIP = -1;
  POPUP_TOOLTIP_STACK = engine::array_create(0);
  // What the program starts with, before the start-up signs anybody in or picks a server: the
  // files a test lays in the game folder before the start go where the start-up looks for them.
  TANDRY_CURRENT_USER = "";
  TANDRY_TARGET_USER = "";
  TANDRY_SERVER = 1;
  // No game cursor until the start-up makes one per player: a test without it points with the
  // mouse, not with the last launch's cursor.
  CURSOR = engine::array_create(0);
  // The battle speed a program starts with (a player's choice lasts the session only), and the
  // battle clocks before a first battle sets them.
  COMBAT_SPEED = 1;
  MATCH_TIMER = 0;
  MATCH_TIMER_SLOMO = 0;
  ROUND_END_SCREEN = engine::Value();
  VICTORY_UI_TLID_CURRENT = "";
  VICTORY_UI_ADVANCE_CALLS = 0;
  NEW_RUN_START_CALLS = 0;
  NEW_RUN_MODAL_SPAWNS = 0;
  MAINMENU_LIMINAL_FRAME_SPAWNS = 0;
  RUN_END_COLLECTIBLES_UI_SPAWNS = 0;
  REMOTE_CONFIG_REFRESH_CALLS = 0;
  SETTINGS_BODY_POPULATE_COUNT = 0;
  // The custom battle file, unread until a user transition in developer mode reads it.
  CUSTOM_MATCHUP_FILE_READ = false;
  loctext_tables_fresh();
  registration_table_run();
}

}  // namespace skirmada::testing
