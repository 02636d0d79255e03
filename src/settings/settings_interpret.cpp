/*
 * Copies the effective setting values into the globals and subsystems that act on them. One pass
 * of settings_interpret notes some old globals, overwrites them, then compares old with new to
 * decide on the language, resolution and settings room steps, so each old value must be taken
 * before its global is written. The battle volume has two stages: the pass keeps the plain
 * setting, and combat_sound_adjust_gain derives the playing factor from it. The pass also stores
 * one setting itself, the resolution, when the screen mode switches.
 */
#include "src/settings/settings_interpret.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/graphics/display.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/battle/enemies/toddler_style.h"
#include "src/battle/gameplay_globals.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/platform/platform_checks.h"
#include "src/ranch/flyers.h"
#include "src/settings/setting_values.h"
#include "src/settings/skd_settings.h"
#include "src/settings/ui/settings_list.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

namespace {

Value get(const char* id) { return setting_get_value(id); }

// The frame rate of an "fps" value: the display's own for 0 and for a value that is no index of
// FPS_SETTING_VALUES (only a damaged file holds one).
double frame_rate_of(const Value& fps) {
  // A value within 0.00001 of a whole number counts as that index, so 2 gives 60 with the table
  // built in init_skd_settings. Entry 0 is never returned, because index 0 means the display's own
  // rate. The finite test comes first, so NaN and infinity also end at the display's rate.
  const double v = real(fps);
  const double i = std::round(v);
  const double n = FPS_SETTING_VALUES.is_array() ? array_length(FPS_SETTING_VALUES) : 0;
  if (std::isfinite(v) && std::fabs(v - i) <= 0.00001 && i >= 1 && i < n) {
    return real(FPS_SETTING_VALUES.at(i));
  }
  return real(DISPLAY_FREQUENCY);
}

}  // namespace

void settings_interpret() {
  // 1. Audio, always.
  sonavel_group_set_gain_modifier("sonavel_master", get("st_mastervolume"));
  sonavel_group_set_gain_modifier("sonavel_sounds", get("s"));
  sonavel_group_set_gain_modifier("sonavel_music", get("m"));
  COMBAT_SOUND_SETTING_MODIFIER = get("combat_sound");
  // Starts again from the full setting; the reduction for crowded battles returns with the next
  // combat_sound_adjust_gain.
  COMBAT_SOUND_MODIFIER = COMBAT_SOUND_SETTING_MODIFIER;

  // 2. Nothing else while the in-run audio popup is open.
  if (tl_exists("audio_settings_ui")) return;

  // 3-4. The globals, in the table's order.
  const Value dark_before = DARK_UI_MODE;
  POPUP_ANIMATIONS_ENABLED = get("popup_animations");
  DEBUG_HITBOXES_SHOWN = get("show_hitboxes");
  DARK_UI_MODE = get("dark_mode");
  COMBATANT_FLASHES_ENABLED = get("combat_flashes");
  TELEMETRY_ENABLED = get("st_telemetry");
  LARGE_UI_MODE = get("uisc");
  GORE = get("gore");
  POPUP_TEXT_ENABLED = get("popup_numbers");
  KILL_FEED_ENABLED = get("kill_feed");
  HEALTH_BARS_VISIBLE = get("healthbars");
  CAMERA_SHAKE_ENABLED = get("camera_shake");
  COMBAT_UI_VISIBLE = get("combat_ui");
  // The sense is inverted: the setting demands a dismissal, the global permits fighting without
  // one. A value of 1 therefore gives false.
  CAN_FIGHT_WHILE_SHOPPING = get("require_shop_dismiss") == Value(0);
  HEALTHBAR_SORTING = get("healthbar_sorting");
  COLLECTIBLES_FORCE_VISIBLE = get("show_all_collectibles");
  RANCH_BOUNCING = get("ranch_bouncing");
  VICTORY_BOUNCING = get("victory_bouncing");
  LOCTEXT->show_keys = get("loctext_keys");
  ARENA_RING_VISIBLE = get("arena_ring");
  PLATFORM_TEST_MODE = get("platform_test");
  ADAPTIVE_ICONS = get("adaptive_icons");
  FULLSCREEN_FLASHES = get("fl");
  // The row runs from 1 to 25, so its default of 25 gives 0.25, a quarter of the GUI height per
  // step.
  MOUSEWHEEL_SCROLL_DISTANCE = real(get("scroll_speed")) / 100;
  FARTS = get("s_farts");
  SPLASH_SCREEN_ENABLED = get("splash_screen");

  // 5. Interface scale.
  const bool large = static_cast<bool>(LARGE_UI_MODE);
  TOOLTIP_TEXT_SCALE = real(FONT_HEADER_BASE_SCALE) * (large ? 0.65 : 0.55);
  // 1.3 / 1.1 is the same ratio as 0.65 / 0.55 above, about 1.18, so tooltip text and interface
  // grow together; change both pairs together.
  UI_SCALE_RATIO = large ? 1.3 / 1.1 : 1.0;
  FLYER_WIDTH = large ? 1050 : 950;

  // 6. Language; the automatic choice (14) asks the platform.
  const Value language_before = LOCTEXT->current_language;
  // Taken before the language step so that step 13 can tell whether the header font changed during
  // this pass.
  const Value header_font_before = FONT_HEADER;
  Value language = get("lang");
  // Resolved before the comparison, so an automatic choice that yields the language already in use
  // causes no switch.
  if (language == Value(14)) language = LocText::infer_language();
  if (language != language_before) loctext_set_current_language(language);
  keyboard_layout_refresh();

  // 7-8. Frame rate.
  const Value mode_before = SCREEN_MODE;
  const Value aspect_before = SCREEN_ASPECT;
  const Value resolution_before = RESOLUTION_MODE;
  game_set_speed(frame_rate_of(get("fps")), gamespeed_fps);

  // 9. Display values, unless the screenshot tool drives the screen.
  if (!static_cast<bool>(AUTO_SCREENSHOTTING)) {
    SCREEN_MODE = std::min(3.0, real(get("fs")));
    // Runs before the resolution is read below, so the same pass already uses the reset value.
    // Going from mode 0 to 3 with resolution 2 stores 0, and RESOLUTION_MODE becomes 0 at once. A
    // switch to mode 0 or 2 keeps the chosen resolution.
    if (SCREEN_MODE != mode_before && (SCREEN_MODE == Value(3) || SCREEN_MODE == Value(1))) {
      setting_set_value("resolution", 0);
    }
    RESOLUTION_MODE = get("resolution");
    SCREEN_ASPECT = get("aspect");
    ROUNDED_CORNERS = static_cast<bool>(get("rc")) || SCREEN_ASPECT == Value(5);
  }

  // 10-11.
  TODDLER_STYLE = get("toddlers");
  toddler_style_refresh();
  START_WITH_DICE = get("starting_dice");
  // Needs ROUNDED_CORNERS from step 9; while the screenshot tool drives the screen, the earlier
  // value is used again.
  set_iphonex_insets(ROUNDED_CORNERS);

  // 12. Window and resolution.
  const bool view_changed = RESOLUTION_MODE != resolution_before || SCREEN_ASPECT != aspect_before;
  if (on_desktop(false)) {
    const bool border_wanted = SCREEN_MODE == Value(2);
    // The border is compared with the real window, not with an old global, so a window whose
    // border does not fit the mode is corrected even when no setting changed.
    if (view_changed || SCREEN_MODE != mode_before || window_get_showborder() != border_wanted) {
      resolution_set();
    }
  } else if (view_changed) {
    resolution_set();
  }

  // 13. The settings room follows the dark mode and the header font.
  if (room() == room_get_index("rm_settings")) {
    // A restart takes precedence: when the dark mode and the font both changed, the list is not
    // refilled separately.
    if (DARK_UI_MODE != dark_before) {
      room_restart();
    } else if (FONT_HEADER != header_font_before) {
      settings_body_populate();
    }
  }
}

void combat_sound_adjust_gain() {
  // The reduction grows evenly up to 500 combatants and then stops: 250 give a factor of 0.9, 500
  // or more give 0.8. It is computed from the setting, not from the previous modifier, so running
  // it every frame does not compound.
  const double t = std::min(1.0, real(NUM_COMBATANTS) / 500);
  COMBAT_SOUND_MODIFIER = (1 - 0.2 * t) * real(COMBAT_SOUND_SETTING_MODIFIER);
}

// With a share of 0.25 and a GUI height of 1080 this is 270.
double get_vertical_mousewheel_distance() { return real(MOUSEWHEEL_SCROLL_DISTANCE) * GUIHEIGHT; }

}  // namespace skirmada
