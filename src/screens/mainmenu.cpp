/*
 * Assembles the main menu as nested struct definitions, hands the finished tree to tl_parse, and
 * runs the room object that decides when this happens. o_mainmenu::on_create settles the saved run
 * before the button column is chosen from WEEK, then starts the online and Steam work. While the
 * menu is up, the title's step turns the music's track position into beats and publishes them
 * through MAINMENU_PULSED_THIS_FRAME. The answer to the remote configuration request later sets
 * the telemetry and online switches.
 */
#include "src/screens/mainmenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/audio/music.h"
#include "src/audio/skd_audio.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/log/echo.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/meta/achievements.h"
#include "src/online/remote_config.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/run/global_save.h"
#include "src/run/progress_clear.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/run/tier_availability.h"
#include "src/screens/mainmenu_backdrop.h"
#include "src/screens/mainmenu_battle_display.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/version.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_confirmation.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kDevServerColor = 2203876;

Value pair(double a, double b) { return array_of({a, b}); }

Value callback(const char* event, bool persistent, NativeFunction f) {
  return struct_create(
      {{"event", event}, {"persistent", persistent}, {"callback", function_value(std::move(f))}});
}

// The left panel's fill, reaching past the screen's top, bottom and left edges, then its red
// discs in their order.
Value left_panel_draw(const Value& self, Args args) {
  const Value frame = args.empty() ? Value() : args[0];
  const TrellaneBox* e = _mainmenu_drawn_edge(frame);
  if (!e) return undefined;
  // The same two colours stand in MainMenuRedCircle's constructor and must match, or the discs
  // would stand out from the panel instead of forming its outline.
  const double c = static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781;
  draw_rectangle_color(-10, -10, real(e->right), GUIHEIGHT + 10, c, c, c, c, false);
  const Value circles = self["circles"];
  const Value draw_args[] = {frame};
  for (size_t i = 0; i < array_length(circles); ++i) {
    const Value circle = circles.at(static_cast<int64_t>(i));
    if (MainMenuRedCircle* red = struct_cast<MainMenuRedCircle>(circle)) {
      red->_draw(Args(draw_args, 1));
    } else {
      method_call(circle["draw"], Args(draw_args, 1));
    }
  }
  return undefined;
}

// The panel's discs: 40 random ones, then n + 2 evenly spaced never-fading ones from one step
// above the top edge to the bottom edge, n = ceil(GUIHEIGHT / 120) + 5.
Value left_panel_create(const Value& self, Args) {
  // Refers to the renderer's own array, so what is pushed here is what left_panel_draw walks; that
  // renderer must therefore stay first in the panel's "renderers". The random discs go in first
  // and are drawn beneath the fixed ones.
  const Value circles = self["renderers"].at(0)["circles"];
  for (int i = 0; i < 40; ++i) array_push(circles, Value(struct_new<MainMenuRedCircle>()));
  const double s = 60;
  // With GUIHEIGHT 1080, n is 9 + 5 = 14 and the loop makes 16 discs about 77 pixels apart. Their
  // radius of 60 to 90, which the wobble shrinks by at most a fifth, stays above half that
  // spacing, so neighbours overlap.
  const double n = std::ceil(GUIHEIGHT / (s * 2)) + 5;
  for (double i = -1; i <= n; ++i) {
    // The shared speed of 0.01 keeps the spacing while the discs drift down, and the final false
    // stops them from fading, which would open holes in the edge.
    array_push(circles,
               Value(struct_new<MainMenuRedCircle>(i / n, 0.01, random_range(s, s * 1.5), false)));
  }
  return undefined;
}

Value left_panel(const Value& title, const Value& column) {
  return struct_create(
      {{"name", "Main Menu Left"},
       {"size", pair(0.5, 0)},
       {"priority", 1},
       {"cells_type", "column"},
       {"cells_box", "edge"},
       {"cells_alignment", pair(1, 1)},
       {"renderers", array_of({ui_kit_custom_renderer(struct_create({{"circles", array_create(0)}}),
                                                      &left_panel_draw)})},
       {"on_create", function_value(&left_panel_create)},
       {"cells", array_of({title, column})}});
}

// The two properties are what _mainmenu_title_step remembers between steps. An undefined prior
// position marks the first step, and last_beat_time starts at the present so that the pulse by
// elapsed time waits a full beat instead of firing at once.
Value title_frame(const Value& sprite) {
  return struct_create(
      {{"name", "Title"},
       {"size", pair(-1, -1)},
       {"renderers", array_of({struct_create({{"sprite", sprite}, {"scale", 0.8}})})},
       {"animators", array_of({struct_create({{"id", "pulse"},
                                              {"fields", "scale"},
                                              {"type", "ease_out_cubic"},
                                              {"start_value", 1.05},
                                              {"end_value", 1},
                                              {"seconds", 0.2}})})},
       {"properties", struct_create({{"prior_track_seconds", undefined},
                                     {"last_beat_time", TRELLANEFRAMES->total_seconds}})},
       {"on_step", function_value(&_mainmenu_title_step)}});
}

Value dev_server_flag() {
  return struct_create(
      {{"name", "Dev Server Flag"},
       {"priority", 1},
       {"anchor", pair(1, 0)},
       {"origin", pair(1, 0)},
       {"size", pair(-1, -1)},
       {"padding", pair(30, 15)},
       {"renderers", array_of({background_renderer(0, kDevServerColor),
                               struct_create({{"text", "DEV SERVER"},
                                              {"font", FONT_HEADER},
                                              {"alignment", pair(1, 1)},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.75},
                                              {"color", kDevServerColor}})})}});
}

// The origin's x of 0 on the root's centre puts the left edge in the middle of the screen. The
// width is half of GUIWIDTH, not of the menu's capped width, so with GUIWIDTH 2400 the discs' area
// runs from 1200 to 2400.
Value right_backdrop() {
  return struct_create({{"size", pair(GUIWIDTH * 0.5, GUIHEIGHT)},
                        {"anchor", pair(0.5, 0.5)},
                        {"origin", pair(0, 0.5)},
                        {"priority", -2},
                        {"renderers", array_of({mainmenu_black_circles_renderer()})}});
}

}  // namespace

double mainmenu_width() {
  if (on_mobile()) return gui_width_mod();
  return std::min(GUIWIDTH, real(GUI_WIDTH_MAX));
}

Value title_sprite_get() {
  if (LOCTEXT->current_language == Value(8)) return asset_get_index("sp_title_logo_chinese");
  return asset_get_index("sp_title_logo");
}

// The offset of 40 is half the size of 80 because the origin is the button's centre, so the two
// change together. On iOS the undefined result is still pushed into the menu's attachments.
Value button_mainmenu_exit() {
  if (on_ios()) return undefined;
  return struct_create(
      {{"name", "Mainmenu Exit Button"},
       {"size", 80},
       {"priority", 2},
       {"anchor", pair(0, 0)},
       {"origin", pair(0.5, 0.5)},
       {"offset", pair(40, 40)},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    trigger_back_action();
                                    return Value();
                                  })}})},
       {"renderers",
        array_of({struct_create({{"sprite", asset_get_index("sp_ui_exit")},
                                 {"color", function_value([](const Value&, Args args) -> Value {
                                    const Value frame = args.empty() ? Value() : args[0];
                                    if (frame.is_struct_value() &&
                                        static_cast<bool>(frame["hover"])) {
                                      return 13887992;
                                    }
                                    return static_cast<bool>(DARK_UI_MODE) ? 2565927 : 2624925;
                                  })}})})}});
}

Value _mainmenu_title_step(const Value& self, Args) {
  if (MUSIC_CLIP == Value(-1) || !MUSIC_CLIP.is_struct_value()) return undefined;
  const Value playing = MUSIC_CLIP["playing_sound_id"];
  if (!audio_is_playing(playing)) return undefined;
  const Value track = MUSIC_CLIP["sonavel_sound_id"];
  // A track without an id string or an entry in MUSIC_BPM falls back to 80 bpm, a beat of 60 / 80
  // = 0.75 seconds.
  const Value bpm_entry = track.is_string() ? struct_get(MUSIC_BPM, track.str()) : Value();
  const double bpm = bpm_entry.is_undefined() ? 80 : real(bpm_entry);
  const double beat = 60 / bpm;
  const double t = audio_sound_get_track_position(playing);
  const Value properties = self["properties"];
  const Value prior = properties["prior_track_seconds"];
  // On the first step the previous position is taken as one frame earlier, so a title built in
  // mid-track pulses only if a beat falls within this frame.
  const double t0 = prior.is_undefined() ? t - real(TRELLANEFRAMES->seconds_delta) : real(prior);
  MAINMENU_PULSED_THIS_FRAME = false;
  const double now = real(TRELLANEFRAMES->total_seconds);
  // At 120 bpm a beat lasts 0.5 seconds: moving from 0.49 to 0.51 changes the beat number from 0
  // to 1 and pulses. Testing for a difference rather than an increase also catches a track that
  // jumps back to its start. The elapsed-time test keeps pulses coming when the reported position
  // does not move on.
  if (std::floor(t / beat) != std::floor(t0 / beat) ||
      now - real(properties["last_beat_time"]) > beat) {
    tl_play_animator(self["id"]);
    struct_set(properties, "last_beat_time", now);
    MAINMENU_PULSED_THIS_FRAME = true;
  }
  struct_set(properties, "prior_track_seconds", t);
  return undefined;
}

void mainmenu_spawn_ui() {
  const double w = mainmenu_width();
  const Value title = title_frame(title_sprite_get());
  const Value column_cells = array_create(0);
  // At WEEK 1 the summary and the new-run button are left out, and the column gets three entries
  // instead of five. WEEK is read while the column is built, so a later change shows only when the
  // menu is built again.
  if (WEEK != Value(1)) array_push(column_cells, mainmenu_current_run_summary_slug());
  array_push(column_cells, button_mainmenu_play());
  if (WEEK != Value(1)) array_push(column_cells, button_mainmenu_new());
  array_push(column_cells, button_main_menu_best_runs());
  array_push(column_cells, button_mainmenu_collections());
  const Value column = struct_create({{"name", "Main Button Column"},
                                      {"size", pair(-1, -1)},
                                      {"priority", 2},
                                      {"padding", array_of({0, pair(100, 0)})},
                                      {"cells_type", "column"},
                                      {"cells_gap", 30},
                                      {"cells_alignment", pair(1, 0)},
                                      {"cells", column_cells}});
  const Value exit = button_mainmenu_exit();
  const Value icons = _mainmenu_icon_buttons_row();
  const Value left = left_panel(title, column);
  const Value right = mainmenu_right_display();
  const Value attachments = array_create(0);
  if (TANDRY_SERVER == Value(0)) array_push(attachments, dev_server_flag());
  array_push(attachments, right_backdrop());
  array_push(attachments, exit);
  array_push(attachments, icons);
  tl_parse(struct_create(
      {{"id", "mainmenu_ui"},
       {"position", pair(GUI_XCENTER, GUI_YCENTER)},
       {"anchor", pair(0.5, 0.5)},
       {"origin", pair(0.5, 0.5)},
       {"size", pair(w, GUIHEIGHT)},
       {"padding", 60},
       {"selection_group", true},
       {"cells_box", "edge"},
       {"cells_alignment", pair(1, 1)},
       {"cells", array_of({left, right})},
       {"attachments", attachments},
       {"callbacks", array_of({callback("resolution_change", true,
                                        [](const Value&, Args) {
                                          // The size was fixed when the menu was built, so a new
                                          // resolution needs it computed again. The root's origin
                                          // is its centre, so the GUI centre serves directly as
                                          // its position.
                                          tl_set_size("mainmenu_ui", mainmenu_width(), GUIHEIGHT);
                                          tl_set_position("mainmenu_ui", GUI_XCENTER, GUI_YCENTER);
                                          return Value();
                                        }),
                               callback("os_resumed", false, [](const Value&, Args) {
                                 skd_cloud_sync_attempt();
                                 return Value();
                               })})}}));
}

Value o_mainmenu_register() { return object_register<o_mainmenu>("o_mainmenu"); }
Value o_mainmenu_object() { return object_of<o_mainmenu>(); }

void mainmenu_remote_config_callback() {
  // Off first, so that an outdated build, which returns early, and a lost roll both end with
  // telemetry off.
  TELEMETRY_ALLOWED = false;
  const Value public_rate = remote_config_get_value("skirmada", "telemetry_rate_public", 0);
  const Value signed_in_rate =
      remote_config_get_value("skirmada", "telemetry_rate_authenticated", 0);
  Value min_version = remote_config_get_value("skirmada", "min_online_version", "0.0.0-rc.0");
  // A value of another type is replaced by the default, a version so low that it holds back no
  // ordinary build.
  if (!min_version.is_string()) min_version = "0.0.0-rc.0";
  // The minimum may be written with fewer parts than the build's version (without "-rc").
  if (game_version_compare_strings_filled(BUILD_VERSION, min_version) == -1) {
    echo("Version is out of date. Tandry disabled. GET OUTTA HERE!");
    // Only the off direction is handled here: a build that passes the check leaves the switch as
    // it was.
    TANDRY_WEB_FUNCTION_ENABLED = false;
    return;
  }
  if (random_roll(tandry_is_logged_in() ? signed_in_rate : public_rate)) TELEMETRY_ALLOWED = true;
}

void o_mainmenu::on_create() {
  SPD = 1;
  load_progress();
  // Must follow load_progress, which would otherwise bring the ended run back after the clearing.
  // Saving at once keeps the next load from returning it, and resetting the flag keeps a run
  // started later from being cleared on the next visit to the menu.
  if (static_cast<bool>(RUN_ENDED)) {
    progress_clear();
    save_progress();
    RUN_ENDED = false;
  }
  tiers_refresh_unlocked();
  mainmenu_spawn_ui();
  skd_cursor_spawn();
  spawn_colorfade(c_black, 1, 0, 0.5);
  depth = -1;
  NEW_RUN_INFO = undefined;
  collectibles_check_achievements();
  best_runs_check_achievements();
  // On iOS a sync after a battle or the ranch uploads what was played since the last sync.
  const double threshold = 0.2;
  bool force = false;
  if (on_ios() && (PREVIOUS_ROOM == room_get_index("rm_battle") ||
                   PREVIOUS_ROOM == room_get_index("rm_ranch"))) {
    force = tandry_timestamp_get_minutes_passed("skd_sync") > threshold;
  }
  skd_cloud_sync_attempt(force, threshold);
  skd_cloud_check_show_prompt();
  telemetry_send_all();
  // TELEMETRY_ENABLED decides whether the configuration is requested here at all, while
  // TELEMETRY_ALLOWED is the outcome of its roll. The minimum version is checked in the same
  // callback and so depends on this flag too.
  if (static_cast<bool>(TELEMETRY_ENABLED)) {
    remote_config_refresh("skirmada", 10, function_value([](const Value&, Args) {
                            mainmenu_remote_config_callback();
                            return Value();
                          }));
  }
  // Everything below is for Steam alone; set-up needed on other platforms has to go above this
  // return.
  if (!on_steam()) return;
  if (steam_layer_initialised()) {
    steam_layer_timeline_set_game_mode(3);
  } else if (steam_layer_present() && !static_cast<bool>(STEAM_INITIALIZATION_CHECKED) &&
             !skd_confirmation_exists()) {
    // Steam is in the build but did not start: the game was not launched through it.
    STEAM_INITIALIZATION_CHECKED = true;
    // Reached only when no other confirmation is open. If one is, STEAM_INITIALIZATION_CHECKED
    // stays unset and the notice gets another chance on the next visit to the menu; once set, it
    // keeps the notice from returning.
    spawn_skd_confirmation(loctext("steam_not_init_header"), loctext("steam_not_init_body"),
                           struct_create(),
                           array_of({Value(struct_new<SKDConfirmationButton>(
                               loctext("steam_not_init_button"), undefined, undefined, "back"))}));
  }
}

// Undoes in each frame any speed change made during the one before.
void o_mainmenu::on_begin_step() { SPD = 1; }

void o_mainmenu::on_room_end() { SPD = 1; }

// Frees the id "mainmenu_ui", without which the next visit's mainmenu_spawn_ui would register it a
// second time. The cover has an id of its own and is removed separately.
void o_mainmenu::on_clean_up() {
  tl_destroy("mainmenu_ui");
  tl_destroy("mainmenu_liminal_frame");
}

}  // namespace skirmada
