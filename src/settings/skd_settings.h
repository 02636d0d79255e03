#pragma once
// The game's settings, as far as the game reads them before the settings subsystem exists: each
// setting's global with its default. The settings table, file and screens come with it.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/graphics/resolution.h"

namespace skirmada {

inline engine::Value SETTINGS = engine::struct_create();        // setting id -> setting
inline engine::Value SETTINGS_ORDER = engine::array_create(0);  // setting ids in order

// "splash_screen" ("Studio Splash Screen"): show the studio splash at start.
inline engine::Value SPLASH_SCREEN_ENABLED = true;
// Whether popups play their opening animations.
inline engine::Value POPUP_ANIMATIONS_ENABLED = true;
// "victory_bouncing": "svt_rarely" 0, "svt_intermittent" 1, "svt_always" 2 (default).
inline engine::Value VICTORY_BOUNCING = 2;
// Seconds between a fighter's victory hops for each option of VICTORY_BOUNCING.
inline engine::Value VICTORY_BOUNCE_COOLDOWNS = engine::array_of({10, 2, 0});
// The gore option: blood and giblets only while it is on.
inline engine::Value GORE = true;
// Whether hit fighters flash.
inline engine::Value COMBATANT_FLASHES_ENABLED = true;
// The gain factor of every combat sound.
inline engine::Value COMBAT_SOUND_MODIFIER = 1;
// "camera_shake" ("Camera Shake"): the battle camera shakes only while it is on.
inline engine::Value CAMERA_SHAKE_ENABLED = true;
// "arena_ring" ("Arena Ring Visuals"): the arena ring is drawn only while it is on.
inline engine::Value ARENA_RING_VISIBLE = true;
// "popup_numbers": popup texts are spawned only while it is on.
inline engine::Value POPUP_TEXT_ENABLED = false;
// "Screen Corners" on, or the phone aspect test: the interface is tucked in from the corners.
inline engine::Value ROUNDED_CORNERS = false;
// False suppresses the full-screen colour flashes.
inline engine::Value FULLSCREEN_FLASHES = true;
// The text scale of tooltip texts, set from the settings when they are applied.
inline engine::Value TOOLTIP_TEXT_SCALE = 1;
// The large interface option: 1 while it is on, else 0.
inline engine::Value LARGE_UI_MODE = 0;
// The negation of "require_shop_dismiss" ("Require Merchant Dismissal"): while false, an open
// merchant shop keeps the fight buttons from starting a battle.
inline engine::Value CAN_FIGHT_WHILE_SHOPPING = false;
// The share of the GUI height that one mouse-wheel step scrolls ("scroll_speed" / 100).
inline engine::Value MOUSEWHEEL_SCROLL_DISTANCE = 0.25;
// MOUSEWHEEL_SCROLL_DISTANCE x GUIHEIGHT.
inline double get_vertical_mousewheel_distance() {
  return MOUSEWHEEL_SCROLL_DISTANCE.number() * GUIHEIGHT;
}
// The developer setting "starting_dice": a new run starts with 5 more pocket dice.
inline engine::Value START_WITH_DICE = false;
// "healthbars" ("Health Bars"): the battle's health-bar column is shown only while it is on.
inline engine::Value HEALTH_BARS_VISIBLE = true;
// "combat_ui" ("Combat UI Visible"): the battle HUD's column, top-right panel and hotbar are
// shown only while it is on.
inline engine::Value COMBAT_UI_VISIBLE = true;
// "healthbar_sorting" ("Health Bar Sorting"): the vertical health bars sort by hit points.
inline engine::Value HEALTHBAR_SORTING = true;
// "kill_feed" ("Kill Feed"): the kill feed is shown only while it is on.
inline engine::Value KILL_FEED_ENABLED = true;

// Gives every setting global its default.
void init_skd_settings();

}  // namespace skirmada
