#include "src/screens/mainmenu_buttons.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/room.h"
#include "src/graphics/draw_text_functions.h"
#include "src/meta/best_runs.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_users.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/tiers.h"
#include "src/screens/background_renderer.h"
#include "src/screens/credits.h"
#include "src/screens/mainmenu.h"
#include "src/screens/matchup_simulator.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/round_jumper.h"
#include "src/screens/skd_confirmation.h"
#include "src/screens/skd_text_buttons.h"
#include "src/screens/skd_ui_kit.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kLabelColor = 2624925;  // the dark red of the menu's labels

Value label(const Value& text, double scale) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE * scale},
                        {"color", kLabelColor},
                        {"alignment", array_of({1, 1})}});
}

Value action_of(void (*run)()) {
  return function_value([run](const Value&, Args) {
    run();
    return Value();
  });
}

Value mainmenu_button(const char* id, const char* text_key, void (*run)()) {
  return button_skd_mainmenu(id, loctext(text_key), action_of(run));
}

void go_to_best_runs() { room_goto(room_get_index("rm_best_runs")); }
void go_to_collections() { room_goto(room_get_index("rm_collections")); }

void continue_or_start() {
  CUSTOM_MATCHUP_MODE = false;
  play_game();
}

void abandon_and_start() {
  CUSTOM_MATCHUP_MODE = false;
  skd_confirmation_dismiss();
  new_run_start();
}
void go_to_settings() { room_goto(room_get_index("rm_settings")); }
void go_to_saves_manager() { room_goto(room_get_index("rm_saves_manager")); }

// The alert badge: a cream ring round a dark core with a swaying "!", drifting a little about
// the badge's centre.
Value alert_badge_draw(const Value&, Args a) {
  const Trellane* f = a.empty() ? nullptr : struct_cast<Trellane>(a[0]);
  if (!f) return undefined;
  const TrellaneBox* e = nullptr;
  if (const TrellaneVisual* v = struct_cast<TrellaneVisual>(f->visual)) {
    e = struct_cast<TrellaneBox>(v->edge);
  }
  if (!e) e = struct_cast<TrellaneBox>(f->edge);
  if (!e) return undefined;
  const double t = real(TRELLANEFRAMES->total_seconds);
  const double x = real(e->xcenter) + 5 * std::sin(2 * t);
  const double y = real(e->ycenter) + 5 * std::sin(2.3 * t);
  const double angle = 10 * std::sin(2.9 * t) + 10 * std::sin(5.6 * t);
  const double core = static_cast<bool>(DARK_UI_MODE) ? 263172 : 74;
  const double r = real(e->height) * 0.5;
  draw_circle_color(x, y, r, 13887992, 13887992, false);
  draw_circle_color(x, y, r - real(UI_GOLD_BORDER_WIDTH), core, core, false);
  font_set(FONT_OUTLINE, 1, 1);
  const double scale = text_get_scale_to_fit("!", real(e->width) * 0.8, real(e->height) * 0.8, 1);
  drawtext(x, y, "!", scale, angle, 2203876, 1);
  return undefined;
}
void go_to_achievements() { room_goto(room_get_index("rm_achievements")); }

// Cream while hovered, else white.
Value icon_tint() {
  return function_value([](const Value&, Args a) {
    const bool hover = !a.empty() && static_cast<bool>(a[0]["hover"]);
    return Value(hover ? 13887992.0 : 16777215.0);
  });
}

}  // namespace

void init_mainmenu_buttons_loctext() {
  const Value previous = LOCTEXT->sort_key_default;
  LOCTEXT->sort_key_default = "mainmenu";
  skd_loctext_setup("button_continue_run", "CONTINUE RUN",
                    "The main menu's large button that goes back into the run in progress.");
  skd_loctext_setup("button_new_run", "NEW RUN", "The main menu's button that starts a new run.");
  skd_loctext_setup("best_runs_header", "BEST RUNS",
                    "The main menu's button that shows the best runs recorded.");
  skd_loctext_setup("collectibles_my_collection_header", "MY COLLECTION",
                    "The main menu's button that opens the collection.");
  skd_loctext_setup("steam_not_init_header", "We got a Steam problem!",
                    "Header of the notice shown when the game was not started through Steam.");
  skd_loctext_setup("steam_not_init_body",
                    "By not booting up the game through Steam, you will be playing a different "
                    "save file than when booting the game through Steam, and you won't have "
                    "access to certain features like Steam Achievements or Steam Cloud. We "
                    "recommend booting the game through Steam to ensure no data is lost.",
                    "Body of the notice shown when the game was not started through Steam.");
  skd_loctext_setup("steam_not_init_button", "Oh... I SEE!",
                    "The button that closes the notice about the game not started through Steam.");
  skd_loctext_setup("mainmenu_run_summary", "ROUND {round} - TIER {tier}",
                    "The main menu's line about the run in progress: its round and its tier.");
  LOCTEXT->sort_key_default = previous;
}

Value mainmenu_current_run_summary_slug() {
  const Value values = struct_create({{"round", WEEK}, {"tier", TIER}});
  const Value text = label(loctext_fill("mainmenu_run_summary", values), 0.6);
  struct_set(text, "color", 16777215);
  return struct_create({{"name", "Mainmenu Run Summary"},
                        {"size", array_of({-1, -1})},
                        {"padding", array_of({30, 15})},
                        {"renderers", array_of({background_renderer(0), text})}});
}

Value button_mainmenu_play() {
  const char* key = WEEK <= Value(1) ? "button_new_run" : "button_continue_run";
  return mainmenu_button("button_play", key, &continue_or_start);
}

void mainmenu_new_run_choice() {
  if (BEST_RUN >= Value(NEW_RUN_MODAL_BEST_ROUND)) {
    CUSTOM_MATCHUP_MODE = false;
    new_run_modal_spawn();
  } else if (WEEK <= Value(1)) {
    CUSTOM_MATCHUP_MODE = false;
    new_run_start();
  } else {
    spawn_skd_confirmation(
        loctext("confirmation_new_run_header"), loctext("confirmation_new_run_message"), undefined,
        array_of(
            {Value(struct_new<SKDConfirmationButton>(loctext("button_nevermind"))),
             Value(struct_new<SKDConfirmationButton>(loctext("button_scrap_it_new_run"), undefined,
                                                     action_of(&abandon_and_start)))}));
  }
}

Value button_mainmenu_new() {
  return mainmenu_button("button_new", "button_new_run", &mainmenu_new_run_choice);
}

Value button_main_menu_best_runs() {
  if (!BEST_RUNS.is_struct_value() || struct_names_count(BEST_RUNS) == 0) return undefined;
  return mainmenu_button("button_best_runs", "best_runs_header", &go_to_best_runs);
}

Value button_mainmenu_collections() {
  return mainmenu_button("button_collections", "collectibles_my_collection_header",
                         &go_to_collections);
}

Value _mainmenu_icon_buttons_row() {
  const Value settings = struct_create(
      {{"name", "Mainmenu Settings Button"},
       {"size", 80},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", action_of(&go_to_settings)}})},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_ui_settings")},
                                              {"color", icon_tint()}})})}});
  const Value saves = button_mainmenu_saves_manager();
  const Value row = struct_create({{"name", "Mainmenu Icon Buttons"},
                                   {"size", array_of({-1, -1})},
                                   {"priority", 2},
                                   {"anchor", array_of({0, 1})},
                                   {"origin", array_of({0, 1})},
                                   {"cells_gap", 20},
                                   {"cells", array_of({settings, saves})}});
  if (!static_cast<bool>(DEVELOPER_MODE)) return row;
  // Developers get a row of their own above: the round jumper and the achievements room.
  const Value achievements = struct_create(
      {{"name", "Mainmenu Achievements Button"},
       {"size", 80},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", action_of(&go_to_achievements)}})},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_collectible_star")},
                                              {"color", icon_tint()}})})}});
  // And the matchup simulator, through its tier chooser.
  const Value simulator = struct_create(
      {{"name", "Mainmenu Matchup Simulator Button"},
       {"size", 80},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", action_of(&matchup_simulator_spawn_selector)}})},
       {"renderers",
        array_of({struct_create({{"sprite", tier_get_icon(1)}, {"color", icon_tint()}})})}});
  const Value round_jumper = struct_create(
      {{"name", "Mainmenu Round Jumper Button"},
       {"size", 80},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", action_of(&round_jumper_spawn)}})},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_ui_round_jumper")},
                                              {"color", icon_tint()}})})}});
  struct_set(row, "cells_type", "column");
  struct_set(
      row, "cells",
      array_of({struct_create({{"name", "Mainmenu Developer Buttons"},
                               {"size", array_of({-1, -1})},
                               {"cells_gap", 20},
                               {"cells", array_of({round_jumper, achievements, simulator})}}),
                struct_create({{"size", array_of({-1, -1})},
                               {"cells_gap", 20},
                               {"cells", array_of({settings, saves})}})}));
  return row;
}

Value button_mainmenu_saves_manager() {
  const bool alert = user_needs_to_view_cloud_ui();
  const char* sprite = tandry_is_logged_in() ? "sp_ui_saves_tandry" : "sp_ui_saves_guest";
  const Value badge =
      alert ? struct_create({{"name", "Alert"},
                             {"size", array_of({0.5, 0.5})},
                             {"offset", array_of({30, 30})},
                             {"anchor", array_of({0, 0})},
                             {"origin", array_of({0.5, 0.5})},
                             {"attachment_box", "edge"},
                             {"renderers", array_of({ui_kit_custom_renderer(struct_create(),
                                                                            &alert_badge_draw)})}})
            : Value();
  return struct_create(
      {{"name", "Mainmenu Saves Button"},
       {"size", 80},
       {"priority", alert ? 1 : 0},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", action_of(&go_to_saves_manager)}})},
       {"renderers",
        array_of({struct_create({{"sprite", asset_get_index(sprite)}, {"color", icon_tint()}})})},
       {"attachments", array_of({badge})}});
}

Value button_credits() {
  return button_with_filigree_backing(
      function_value([](const Value&, Args) { return Value(loctext("button_credits")); }),
      static_cast<bool>(DARK_UI_MODE) ? 263172 : 74, action_of(&credits_spawn), false, 0, 1);
}

}  // namespace skirmada
