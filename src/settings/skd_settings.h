#pragma once
// The game's settings table: six categories and 39 settings, registered once at start-up after
// the trinkets and before the texts, with the start values of the globals the settings drive
// (settings_interpret overwrites them from the values when it applies the settings).

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/settings/setting_info.h"
#include "src/settings/settings_interpret.h"

namespace skirmada {

// "adaptive_icons": the right sidebar's item icons shrink as items pile up.
inline engine::Value ADAPTIVE_ICONS = false;
// "healthbars" ("Health Bars"): the battle's health-bar column is shown only while it is on.
inline engine::Value HEALTH_BARS_VISIBLE = true;
// "healthbar_sorting" ("Health Bar Sorting"): the vertical health bars sort by hit points.
inline engine::Value HEALTHBAR_SORTING = true;
// "kill_feed" ("Kill Feed"): the kill feed is shown only while it is on.
inline engine::Value KILL_FEED_ENABLED = true;
// The opposite of "require_shop_dismiss": a fight may start while the merchant waits.
inline engine::Value CAN_FIGHT_WHILE_SHOPPING = false;
// "splash_screen" ("Studio Splash Screen"): show the studio splash at start.
inline engine::Value SPLASH_SCREEN_ENABLED = true;
// The frame rate of each "fps" value; 0 stands for the display's own rate.
inline engine::Value FPS_SETTING_VALUES = engine::array_of({0, 30, 60, 90, 120, 144});
// The gore option: blood and giblets only while it is on.
inline engine::Value GORE = true;
// "toddlers": 0 teddy bears, 1 toddlers.
inline engine::Value TODDLER_STYLE = 1;
// False suppresses the full-screen colour flashes.
inline engine::Value FULLSCREEN_FLASHES = true;
// Whether hit fighters flash.
inline engine::Value COMBATANT_FLASHES_ENABLED = true;
// "camera_shake" ("Camera Shake"): the battle camera shakes only while it is on.
inline engine::Value CAMERA_SHAKE_ENABLED = true;
// Whether popups play their opening animations.
inline engine::Value POPUP_ANIMATIONS_ENABLED = true;
// "ranch_bouncing": 0 rarely, 1 intermittent, 2 always (default).
inline engine::Value RANCH_BOUNCING = 2;
// "victory_bouncing": "svt_rarely" 0, "svt_intermittent" 1, "svt_always" 2 (default).
inline engine::Value VICTORY_BOUNCING = 2;
// Seconds between a fighter's victory hops for each option of VICTORY_BOUNCING.
inline engine::Value VICTORY_BOUNCE_COOLDOWNS = engine::array_of({10, 2, 0});
// "s_farts": fart sounds play only while it is on.
inline engine::Value FARTS = true;
// "st_telemetry": anonymous gameplay telemetry is sent only while it is on.
inline engine::Value TELEMETRY_ENABLED = true;
// The developer setting "starting_dice": a new run starts with 5 more pocket dice.
inline engine::Value START_WITH_DICE = false;
// "show_hitboxes": the fighters' hitboxes are drawn.
inline engine::Value DEBUG_HITBOXES_SHOWN = false;
// "arena_ring" ("Arena Ring Visuals"): the arena ring is drawn only while it is on.
inline engine::Value ARENA_RING_VISIBLE = true;
// "combat_ui" ("Combat UI Visible"): the battle HUD's column, top-right panel and hotbar are
// shown only while it is on.
inline engine::Value COMBAT_UI_VISIBLE = true;
// "show_all_collectibles": every collectible shows as discovered.
inline engine::Value COLLECTIBLES_FORCE_VISIBLE = false;
// The large interface option: 1 while it is on, else 0.
inline engine::Value LARGE_UI_MODE = 0;

// Registers the whole table, gives the globals above their start values and hides the settings
// that make no sense on this kind of device. Starts from empty registries, so a second start-up
// in one process registers each setting once.
void init_skd_settings();
// Whether the current user may see the setting: not hidden, and not developer-only unless the
// signed-in user is staff.
bool setting_is_available_to_user(const engine::Value& id);

}  // namespace skirmada
