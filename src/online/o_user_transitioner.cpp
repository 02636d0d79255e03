/*
 * Leads the game through a change of player as a chain of states, each handled in the step event.
 * Waiting states start their work through the utrans helpers, or open a dialog, and move on once
 * that work or dialog is gone. The order carries the logic: the old user is saved while still
 * current, the service side then switches users, and only after that are the new user's files
 * loaded, synced and offered the guest's save. The last state prefetches the first menu sprites
 * and changes the room.
 */
#include "src/online/o_user_transitioner.h"

#include <cctype>
#include <string>

#include "engine/core/array.h"
#include "engine/core/gc.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_load.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/meta/achievement_progress.h"
#include "src/online/draw_login_backdrop.h"
#include "src/online/o_skd_guest_save_claimer.h"
#include "src/online/o_tandry_user_transitioner.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_telegrams.h"
#include "src/online/tandry_users.h"
#include "src/online/utrans.h"
#include "src/run/global_save.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/settings/settings_file.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/settings_reset.h"
#include "src/settings/skd_settings.h"
#include "src/startup/developer_mode.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/version.h"
#include "src/text/loctext.h"
#include "src/tools/custom_matchup.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Loaded before the first menu screen, so that its first frame does not wait for them.
constexpr const char* kPrefetchedSprites[] = {"sp_splash_logo_a", "sp_splash_logo_b",
                                              "sp_splash_logo_c", "sp_splash_logo_d",
                                              "sp_title_logo"};

// Builds a dialog button from a text key. The dialog is closed by the action itself, so each
// action passed here has to dismiss it.
Value button(const char* key, NativeFunction action) {
  return Value(struct_new<SKDConfirmationButton>(Value(loctext(key)), undefined,
                                                 function_value(std::move(action))));
}

}  // namespace

bool user_transition_things_changed(const Value& prior_version) {
  // A version that names no number cannot be compared, and counts as not older.
  if (!prior_version.is_string()) return false;
  // Only the first character is tested for a digit, after the empty text is ruled out. By the
  // header's formula "0.3.9" gives 3009, below the 4000 of 0.4.0, so it counts as older; "0.4.0"
  // itself does not.
  const std::string text = string(prior_version);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  return game_version_to_number(text) < game_version_to_number(kThingsChangedVersion);
}

Value o_user_transitioner_register() {
  // The two objects this one creates are registered along with it, so they exist before states 1
  // and 7 need them.
  o_tandry_user_transitioner_register();
  o_skd_guest_save_claimer_register();
  return object_register<o_user_transitioner>(
      "o_user_transitioner", {.depth = 1,
                              .vars = {ENGINE_VAR(o_user_transitioner, state),
                                       ENGINE_VAR(o_user_transitioner, state_names),
                                       ENGINE_VAR(o_user_transitioner, utrans_instances),
                                       ENGINE_VAR(o_user_transitioner, utrans_http_ids),
                                       ENGINE_VAR(o_user_transitioner, utrans_load_user_data)}});
}
Value o_user_transitioner_object() { return object_of<o_user_transitioner>(); }

void o_user_transitioner::on_create() {
  // 1.
  depth = 1;
  // 2.
  state = TANDRY_CURRENT_USER != TANDRY_TARGET_USER ? 0 : 1;
  // 3.
  utrans_setup();
  // Indexed by the state number; an empty name belongs to a state that only checks or waits.
  state_names = array_of({"Syncing Prior User", "Loading Tandry User", "Loading User Data", "", "",
                          "Syncing Tandry Files", "Awaiting Sync Outcome", "Claiming Guest Save",
                          "", "Syncing platform achievements", "Getting Email Address Count",
                          "Getting Telegrams", "Finished"});
  // The method finds the instance again by its id instead of holding a pointer, so a call after
  // the instance is gone does nothing.
  utrans_load_user_data = method(id.value(), NativeFunction([](const Value& self, Args) {
                                   if (auto* t = instance_get<o_user_transitioner>(self)) {
                                     t->load_user_data();
                                   }
                                   return Value();
                                 }));
}

// Expects state 1 to be over: the current user's id picks the progress files, and the developer
// flag was refreshed there. The settings are applied last, when everything that alters them has
// run.
void o_user_transitioner::load_user_data() {
  load_settings();
  load_global_progress(TANDRY_CURRENT_USER);
  load_progress(TANDRY_CURRENT_USER);
  if (static_cast<bool>(DEVELOPER_MODE)) {
    // Read once: a later transition would put the file over the editor's unsaved choices.
    if (!CUSTOM_MATCHUP_FILE_READ) custom_matchup_load();
  } else {
    // Comes after the settings file is read and before the settings are interpreted, so developer
    // values in the file take no effect for a normal player.
    settings_reset_developer();
  }
  settings_interpret();
  resolution_set();
}

void o_user_transitioner::things_changed_check() {
  if (tandry_is_logged_in() || !user_transition_things_changed(PRIOR_VERSION_PLAYED)) return;
  skd_cursor_spawn();
  // Opening the dialog does not block. The caller goes on to state 4, which holds the transition
  // until one of the two buttons has dismissed it.
  spawn_skd_confirmation(Value(loctext("things_changed_header")),
                         Value(loctext("things_changed_body")), struct_create(),
                         array_of({button("button_keep_save",
                                          [](const Value&, Args) {
                                            save_global_progress();
                                            skd_confirmation_dismiss();
                                            return Value();
                                          }),
                                   button("button_reset_save_confirm", [](const Value&, Args) {
                                     reset_local_save_progress();
                                     skd_confirmation_dismiss();
                                     return Value();
                                   })}));
}

// Runs in state 7 and may run for two steps. A branch that returns without raising the state has
// set CHECKED_GUEST_SAVE, so the next step falls through to the last line and reaches state 8.
void o_user_transitioner::guest_save_claim() {
  const bool signed_in = tandry_is_logged_in();
  // 1. No claim is offered after the player deleted their progress.
  if (static_cast<bool>(FRESHLY_DELETED_SAVE) && signed_in) {
    CHECKED_GUEST_SAVE = true;
    FRESHLY_DELETED_SAVE = false;
    return;
  }
  // 2.
  if (!static_cast<bool>(CHECKED_GUEST_SAVE) && signed_in && is_online()) {
    // Set before the file is looked at, so each outcome below, even a missing or empty guest file,
    // counts as checked and the claim is not offered again while the flag stands.
    CHECKED_GUEST_SAVE = true;
    const std::string guest_save = global_save_file_location(false, "");
    if (!async_manager_file_exists(Value(guest_save))) {
      state = real(state) + 1;
      return;
    }
    const Value guest = skd_json_load(guest_save);
    // A file that does not parse to a struct, or to one without members, holds nothing to claim.
    if (!is_struct(guest) || array_length(struct_get_names(guest)) == 0) {
      state = real(state) + 1;
      return;
    }
    const Value minutes_value = struct_get(guest, "minutes_played");
    const double minutes = minutes_value.is_numeric() ? real(minutes_value) : 0;
    // The guest must have played longer than this account and for more than a minute: 30 minutes
    // against 12 brings the offer, 12 against 12 or 1 against 0 does not. A missing or non-numeric
    // playtime counts as 0.
    if (minutes > real(MINUTES_PLAYED) && minutes > 1) {
      skd_cursor_spawn();
      spawn_skd_confirmation(
          Value(loctext("guest_claim_header")), Value(loctext("guest_claim_body")), struct_create(),
          array_of({button("guest_claim_button_no",
                           [](const Value&, Args) {
                             // By the time a button is pressed the state is normally 8, so
                             // refusing moves it straight to 9.
                             with<o_user_transitioner>(
                                 o_user_transitioner_object(),
                                 [](o_user_transitioner& t) { t.state = real(t.state) + 1; });
                             skd_confirmation_dismiss();
                             return Value();
                           }),
                    button("guest_claim_button_yes", [](const Value&, Args) {
                      // The claimer is created before the dialog goes, so state 8, which waits for
                      // both to be gone, never finds a gap between them.
                      instance_create_depth(0, 0, 0, o_skd_guest_save_claimer_object());
                      skd_confirmation_dismiss();
                      return Value();
                    })}));
      return;
    }
    echo("We are past the guest playtime so we'll skip guest save claiming.");
    state = real(state) + 1;
    return;
  }
  // 3.
  state = real(state) + 1;
}

void o_user_transitioner::leave() {
  gc_collect_all();
  for (const char* name : kPrefetchedSprites) {
    const Value sprite = asset_get_index(name);
    // A sprite name that is not found gives -1 and is passed over.
    if (sprite != Value(-1)) sprite_prefetch(sprite);
  }
  // With the splash switched off it counts as seen, which sends the player directly to the main
  // menu.
  if (!static_cast<bool>(SPLASH_SCREEN_ENABLED)) SPLASH_SCREEN_SEEN = true;
  room_goto(
      room_get_index(static_cast<bool>(SPLASH_SCREEN_SEEN) ? "rm_mainmenu" : "rm_qlory_splash"));
}

void o_user_transitioner::on_step() {
  const auto advance = [this] { state = real(state) + 1; };
  switch (static_cast<int>(real(state))) {
    case 0:
      if (utrans_can_begin()) {
        echo("Saving and syncing prior user because we're swapping users. Target user:",
             TANDRY_TARGET_USER, "and current user:", TANDRY_CURRENT_USER);
        // The user being left is still the current one here, since the switch comes in state 1.
        // The local files are written before the cloud sync is started, so the sync can take the
        // latest progress.
        save_progress();
        save_settings();
        if (tandry_is_logged_in()) utrans_add_instances(skd_cloud_sync_attempt(true, undefined));
      }
      if (utrans_is_finished()) advance();
      break;
    case 1:
      if (utrans_can_begin()) utrans_spawn_instances(o_tandry_user_transitioner_object());
      if (utrans_is_finished()) {
        // Refreshed once the new user is in place and before state 2, whose loading depends on the
        // developer flag.
        developer_mode_refresh();
        advance();
      }
      break;
    case 2:
      method_call(utrans_load_user_data, {});
      advance();
      break;
    case 3:
      things_changed_check();
      advance();
      break;
    case 4:
    // Both states wait for a dialog: 4 for the things-changed question, 6 for one left open by the
    // sync.
    case 6:
      if (!skd_confirmation_exists()) advance();
      break;
    case 5:
      // Follows the dialog of state 4, so a save the guest chose to reset is already reset when
      // the sync starts.
      if (utrans_can_begin()) utrans_add_instances(skd_cloud_sync_attempt(true, undefined));
      if (utrans_is_finished()) advance();
      break;
    case 7:
      guest_save_claim();
      break;
    case 8:
      if (!skd_confirmation_exists() && !instance_exists(o_skd_guest_save_claimer_object())) {
        advance();
      }
      break;
    case 9: {
      // Placed after the sync and the guest claim, so progress gained through them is submitted
      // too. Achievements still at 0 are left out.
      const Value ids = struct_get_names(ACHIEVEMENT_PROGRESS);
      for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
        if (achievement_progress_get_value(ids.at(i)) > 0)
          achievement_submit_to_platform(ids.at(i));
      }
      advance();
      break;
    }
    case 10:
      // When no count is needed nothing is added, and the finished test below decides alone. State
      // 11 works the same way.
      if (utrans_can_begin() && tandry_user_needs_email_address()) {
        utrans_add_http_requests(tandry_user_send_email_counter(true));
      }
      if (utrans_is_finished()) advance();
      break;
    case 11:
      if (utrans_can_begin() && tandry_is_logged_in() &&
          !tandry_user_is_subscribed_to_telegram(TANDRY_CURRENT_USER, "clarion")) {
        utrans_add_http_requests(tandry_telegram_send(true, undefined, undefined));
      }
      if (utrans_is_finished()) advance();
      break;
    default:
      leave();
      break;
  }
}

void o_user_transitioner::on_draw_gui() {
  draw_login_backdrop();
  skd_draw_spinner(GUI_XCENTER, GUI_YCENTER, 500);
}

}  // namespace skirmada
