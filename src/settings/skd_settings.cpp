/*
 * Builds the table of settings: the categories, and for each setting its kind, range, default and
 * choice texts. init_skd_settings empties the shared tables, fills them category by category
 * through volume, toggle_row and the setting_create calls, and hides the rows that do not fit the
 * device. It also gives many globals a starting value, which stands until settings_interpret
 * overwrites it. The ids tie the parts together: settings_interpret reads values by the same
 * strings and the settings file uses them as keys, so a renamed id no longer finds its saved
 * value.
 */
#include "src/settings/skd_settings.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "src/online/tandry_client.h"
#include "src/platform/platform_checks.h"
#include "src/settings/setting_queries.h"
#include "src/text/language_info.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double SLIDER = SettingType::SLIDER;
constexpr double TOGGLE = SettingType::TOGGLE;
constexpr double INCREMENT = SettingType::INCREMENT;
constexpr double SLIDER_TOGGLE = SettingType::SLIDER_TOGGLE;

// The maker's privacy page, named in the telemetry setting's description.
constexpr const char* PRIVACY_PAGE_ADDRESS = "https://qlory.com/privacy";

// Choice lists are flat: a value, then its text, then the next value. The values here must match
// the 0 and 1 that toggle_row sets as range.
Value off_on() { return array_of({0, "off", 1, "on"}); }
Value no_yes() { return array_of({0, "no", 1, "yes"}); }
// Shared by both bouncing rows, whose range of 0 to 2 must stay in line with these three values.
Value bouncing_terms() {
  return array_of({0, "svt_rarely", 1, "svt_intermittent", 2, "svt_always"});
}

// A volume: a slider from 0 to 1 in steps of 0.01 with a mute box, for all users.
void volume(const Value& id, const Value& name, const Value& category, const Value& def,
            const Value& description = "") {
  // As a SLIDER_TOGGLE the row mutes through the enabled flag and leaves the number alone: music
  // at 0.8 reads 0 while muted and 0.8 again afterwards. The choice list is empty because a slider
  // position has no text of its own.
  setting_create(id, name, true, category, description, SLIDER_TOGGLE, 0, 1, def, undefined, 0.01,
                 false, array_create(0));
}

// An on/off setting.
void toggle_row(const Value& id, const Value& name, bool all_users, const Value& category,
                const Value& def, const Value& description = "", bool dev_only = false,
                const Value& terms = undefined) {
  // The range 0 to 1 is what makes the row a switch, since toggling swaps min_value and max_value.
  // Rows that pass no terms get the off and on texts; a row with other wording passes its own
  // pairs for 0 and 1.
  setting_create(id, name, all_users, category, description, TOGGLE, 0, 1, def, undefined, 1,
                 dev_only, terms.is_undefined() ? off_on() : terms);
}

}  // namespace

// Run this before anything reads or loads a setting. LOCTEXT must already exist, and the language
// list and platform test names should be filled by then, because their choices are copied into
// rows here and later additions would not appear.
void init_skd_settings() {
  // All three tables start empty together, before the first row is created. A second call would
  // therefore drop the values held so far, and the settings file would have to be loaded again.
  SETTINGS = struct_create();
  SETTINGS_ORDER = array_create(0);
  SETTINGS_VALUES = struct_create();

  // Audio.
  const Value audio = setting_category_create("cat_audio", "Audio");
  // The range 0 to 1 lets settings_interpret pass the value on as a gain modifier without
  // conversion.
  volume("st_mastervolume", "Volume", audio, 0.5);
  volume("m", "Music Volume", audio, 0.8);
  volume("s", "Sound Effects Volume", audio, 1);
  volume("combat_sound", "Battle Volume Modifier", audio, 1,
         "Modifies the volume of sounds played by combatants during battle.");

  // Interface: the language offers every enabled language.
  const Value ui = setting_category_create("cat_ui", "Interface");
  // The default 14 is the automatic choice, which settings_interpret replaces with the language
  // inferred from the platform.
  setting_create_increment_lookup("lang", "Language", true, ui, undefined, 14);
  const Value languages = LOCTEXT->language_info;
  const double language_count = languages.is_array() ? array_length(languages) : 0;
  for (double i = 0; i < language_count; ++i) {
    // A skipped language leaves a gap in the values instead of moving the later ones up. If
    // language 3 is disabled, the values go from 2 to 4, so a stored number keeps meaning the same
    // language.
    if (!language_is_enabled(i)) continue;
    const Value info = languages.at(i);
    setting_add_value_text("lang", i, info["loc_tag"]);
  }
  toggle_row("dark_mode", "Dark UI Mode", true, ui, 0);
  // With the ends 0 and 1 and a step of 1, stepping in either direction swaps the two sizes,
  // because a step past one end lands on the other.
  setting_create("uisc", "UI Scale", true, ui,
                 "Makes many UI elements and text elements larger for easier readability.",
                 INCREMENT, 0, 1, 0, array_of({"mobile", 1, "steamdeck", 1}), 1, false,
                 array_of({0, "svt_ui_scale_normal", 1, "svt_ui_scale_large"}));
  // Set directly so that the global has a value before the first settings_interpret; the same
  // holds for the other globals assigned between the rows.
  ADAPTIVE_ICONS = false;
  toggle_row("adaptive_icons", "Adaptive Item Icons", true, ui, 0,
             "As you gain a large number of items, the icons in the right sidebar will shrink a "
             "bit so they don't crowd the gameplay space as much.");
  HEALTH_BARS_VISIBLE = true;
  toggle_row("healthbars", "Health Bars", true, ui, 1);
  HEALTHBAR_SORTING = true;
  toggle_row("healthbar_sorting", "Health Bar Sorting", true, ui, 1,
             "If enabled, health bars will sort by highest to lowest HP Percentage for ease of "
             "viewing.");
  toggle_row("popup_numbers", "Popup Combat Text", true, ui, 0,
             "Shows damage and healing numbers when combatants are hit or healed. WARNING: This "
             "will cause a dramatic performance hit in large battles.");
  KILL_FEED_ENABLED = true;
  toggle_row("kill_feed", "Kill Feed", true, ui, 0,
             "Shows a stream of kills during combat when combatants are defeated. Disable to "
             "improve performance.");
  // The opposite of the row below: its default of 1 requires the dismissal, so the global starts
  // as false.
  CAN_FIGHT_WHILE_SHOPPING = false;
  toggle_row("require_shop_dismiss", "Require Merchant Dismissal", true, ui, 1,
             "If this setting is enabled, you can't start a fight until you have dismissed the "
             "Merchant Dude.",
             false, no_yes());
  // The values are hundredths of the GUI height, so 10 scrolls a tenth of it per step. The lower
  // end is 1 because 0 would stop the wheel from scrolling.
  setting_create("scroll_speed", "Vertical Scrolling Speed", true, ui,
                 "Affects how fast UIs scroll when using a trackpad or mousewheel. If using a "
                 "trackpad, you may need to reduce this value.",
                 SLIDER, 1, 25, 25, undefined, 1);
  SPLASH_SCREEN_ENABLED = true;
  toggle_row("splash_screen", "Studio Splash Screen", true, ui, 1);

  // Display.
  const Value display = setting_category_create("cat_display", "Display");
  // The numbers are used directly in settings_interpret: 1 and 3 reset the resolution when
  // switched to, and 2 is the mode that wants a window border. Reordering the choices means
  // changing those tests too.
  setting_create("fs", "Screen Mode", true, display, "", INCREMENT, 0, 3, 1,
                 array_of({"steamdeck", 1}), 1, false,
                 array_of({0, "svt_windowed_mode", 1, "svt_windowed_max", 2, "svt_windowed_border",
                           3, "svt_fullscreen"}));
  // Value 0 must remain the automatic choice, since settings_interpret stores 0 here when the
  // screen mode switches to 1 or 3.
  setting_create_increment_lookup(
      "resolution", "Resolution", true, display, "", 0, undefined, false,
      array_of({0, "svt_resolution_automatic", 1, "svt_resolution_sd", 2, "svt_resolution_hd", 3,
                "svt_resolution_1440p", 4, "svt_resolution_4k"}));
  // Runs parallel to the texts of the row below: the setting stores an index into this array, so 4
  // means 120. A new rate needs an entry at the same index in both lists. Entry 0 only holds the
  // place of the automatic choice.
  FPS_SETTING_VALUES = array_of({0, 30, 60, 90, 120, 144});
  setting_create_increment_lookup(
      "fps", "FPS", true, display, undefined, 0, undefined, false,
      array_of({0, "svt_resolution_automatic", 1, "30", 2, "60", 3, "90", 4, "120", 5, "144"}));
  const double height = display_get_height();
  // A display that reports no height gives 0 here instead of a division by zero, and so counts as
  // not wide.
  const double aspect = height > 0 ? display_get_width() / height : 0;
  // The mobile value depends on the shape of the screen: 2400 by 1080 is about 2.22 and gives 1,
  // while 1920 by 1080 is about 1.78 and gives 0.
  setting_create("rc", "Screen Corners", true, display,
                 "Have a device with rounded screen corners? This will tuck in the UI to make "
                 "room!",
                 TOGGLE, 0, 1, 0, array_of({"mobile", aspect >= 2 ? 1 : 0}), 1, false,
                 array_of({0, "svt_pointy", 1, "svt_round"}));

  // Accessibility.
  const Value access = setting_category_create("cat_accessibility", "Accessibility");
  GORE = true;
  toggle_row("gore", "Gore", true, access, 1);
  TODDLER_STYLE = 1;
  setting_create("toddlers", "Toddler Style", true, access, "", INCREMENT, 0, 1, 1, undefined, 1,
                 false, array_of({0, "svt_teddybears", 1, "svt_toddlers"}));
  FULLSCREEN_FLASHES = true;
  toggle_row("fl", "Full-Screen Flashes", true, access, 1);
  COMBATANT_FLASHES_ENABLED = true;
  toggle_row("combat_flashes", "Combatant Flashes", true, access, 1,
             "Toggles whether combatants should flash white when taking damage.");
  CAMERA_SHAKE_ENABLED = true;
  toggle_row("camera_shake", "Camera Shake", true, access, 1);
  POPUP_ANIMATIONS_ENABLED = true;
  toggle_row("popup_animations", "UI Popup Animations", true, access, 1,
             "Disable to prevent UI windows from playing their bouncy animation when they "
             "appear.");
  // Starts at the top of the row's range, the same as its default.
  RANCH_BOUNCING = 2;
  setting_create("ranch_bouncing", "Ranch Bouncing", true, access,
                 "How much your Zarav should bounce around in the ranch. Reduce this setting if "
                 "you experience motion sickness in the Ranch.",
                 INCREMENT, 0, 2, 2, undefined, 1, false, bouncing_terms());
  VICTORY_BOUNCING = 2;
  // Holds as many entries as the row below has values, 0 to 2; keep the two in step when a level
  // is added or removed.
  VICTORY_BOUNCE_COOLDOWNS = array_of({10, 2, 0});
  setting_create("victory_bouncing", "Victory Bouncing", true, access,
                 "How much your Zarav bounce around in the arena after winning a battle. Reduce "
                 "this setting if you experience motion sickness in this scenario.",
                 INCREMENT, 0, 2, 2, undefined, 1, false, bouncing_terms());
  FARTS = true;
  toggle_row("s_farts", "Fart Sounds", true, access, 1,
             "We all do it, but not everyone wants to hear it.");

  // Privacy.
  const Value privacy = setting_category_create("cat_privacy", "Privacy");
  TELEMETRY_ENABLED = true;
  toggle_row("st_telemetry", "Telemetry", true, privacy, 1,
             std::string("Allows anonymous data collection about gameplay so we can continue to "
                         "improve and balance the game. To learn more, see ") +
                 PRIVACY_PAGE_ADDRESS + ".");

  // Developer: the server's default is the online client's, read once here.
  const Value dev = setting_category_create("developer", "Developer");
  const Value default_server = tandry_get_default_server();
  // The false after the name makes this a per-user setting, saved in the user group of the
  // settings file. The server, aspect and platform test rows pass true and are saved in the global
  // group.
  toggle_row("auto_win", "Auto-Win", false, dev, 0,
             "Automatically win all combat encounters to speed through choices.", true);
  // The default comes from the online client, so a reset returns to that server and not to a fixed
  // number. The row brings its own texts because 0 and 1 name two servers here, not off and on.
  toggle_row("server", "Tandry Database", true, dev, default_server,
             "The game will automatically reboot if you change this setting. Dev and Beta servers "
             "have totally separate data, so you may need to log back in to Tandry after "
             "switching servers.",
             true, array_of({0, "Dev Server", 1, "Beta Server"}));
  // The values are neither consecutive nor sorted, which works because a lookup stores the chosen
  // element and not its position. Picking the last entry, position 4, stores 5, the value
  // settings_interpret tests to round the corners.
  setting_create_increment_lookup(
      "aspect", "Aspect Ratio Test", true, dev, "", 0, undefined, true,
      array_of({0, "Dynamic (Default)", 3, "16:9 (Desktop Monitor)", 7, "5:1 (Ludicrous)", 13,
                "21:9 (Ultrawide)", 5, "19.5:9 (iPhone X)"}));
  START_WITH_DICE = false;
  toggle_row("starting_dice", "Start with Dice", false, dev, 0, "", true);
  DEBUG_HITBOXES_SHOWN = false;
  toggle_row("show_hitboxes", "Show Hitboxes", false, dev, 0,
             "Displays combatant hitboxes for debugging purposes.", true);
  ARENA_RING_VISIBLE = true;
  toggle_row("arena_ring", "Arena Ring Visuals", false, dev, 1, "", true);
  COMBAT_UI_VISIBLE = true;
  toggle_row("combat_ui", "Combat UI Visible", false, dev, 1,
             "Allows hiding all combat UI elements for marketing capture.", true);
  toggle_row("loctext_keys", "Display Localization Tags", false, dev, 0,
             "This will display the tags used for localization, instead of the text itself.", true,
             no_yes());

  // The platform test mode offers every system it can stand in for.
  const Value platform_terms = array_create(0);
  const double names = PLATFORMTEST_NAMES.is_array() ? array_length(PLATFORMTEST_NAMES) : 0;
  // Builds the flat list of pairs, with the index of the name as the value: two names A and B
  // become 0, A, 1, B. Without a names array the list stays empty.
  for (double i = 0; i < names; ++i) {
    array_push(platform_terms, i);
    array_push(platform_terms, PLATFORMTEST_NAMES.at(i));
  }
  setting_create_increment_lookup("platform_test", "Platform Test Mode", true, dev, "", 0,
                                  undefined, true, platform_terms);
  COLLECTIBLES_FORCE_VISIBLE = false;
  toggle_row("show_all_collectibles", "Show All Collectibles", false, dev, 0,
             "Reveals all collectibles even if they are not discovered.", true);

  // Settings that make no sense on this kind of device.
  if (!on_desktop()) {
    setting_hide("fs");
    setting_hide("aspect");
  } else {
    setting_hide("rc");
  }
}

// Hidden is tested first, so a hidden row stays unavailable to staff as well. The staff check is
// made only for developer-only settings; other visible settings are available to everyone.
bool setting_is_available_to_user(const Value& id) {
  if (setting_is_hidden(id)) return false;
  if (setting_is_dev_only(id) && !tandry_user_is_staff()) return false;
  return true;
}

}  // namespace skirmada
