/*
 * Carries one change of user through a chain of numbered states, one state per step. The creation
 * event compares the current with the target user, of the console and of the service, and picks
 * the first state from that. The step event then moves on as saves, loaders and the credentials
 * request finish, and goes back to state 4 when a check changes who the user should be. The user
 * ids, the server number and the lost-credentials flag are globals shared with the rest of the
 * online code. The object ends by destroying itself, which is the signal its creator waits for.
 */
#include "src/online/o_tandry_user_transitioner.h"
#include "src/online/http_answer_max.h"
#include "src/platform/switch_layer.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/method.h"
#include "engine/io/dialog.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_private.h"
#include "src/files/async_manager_save.h"
#include "src/online/http_queries.h"
#include "src/online/o_tandry_loader.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_server.h"
#include "src/online/tandry_staff_credentials.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_users.h"
#include "src/online/utrans.h"
#include "src/platform/device_users.h"
#include "src/platform/platform_checks.h"
#include "src/platform/xbox_user_account.h"
#include "src/run/save_progress.h"
#include "src/startup/init_qlory.h"
#include "src/ui_kit/ql_infostream.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// The guest has no id of their own: an empty user id stands for the guest.
bool is_guest(const Value& user) { return string(user).empty(); }

// The older, object-based toasts go: a rejected user's notices must not outlive the sign-out.
void clear_old_toasts() { instance_destroy(o_ql_infostream_object()); }

}  // namespace

Value o_tandry_user_transitioner_register() {
  return object_register<o_tandry_user_transitioner>(
      "o_tandry_user_transitioner",
      {.depth = 10,
       .vars = {ENGINE_VAR(o_tandry_user_transitioner, state),
                ENGINE_VAR(o_tandry_user_transitioner, state_names),
                ENGINE_VAR(o_tandry_user_transitioner, progress),
                ENGINE_VAR(o_tandry_user_transitioner, highest_state),
                ENGINE_VAR(o_tandry_user_transitioner, kill_timer),
                ENGINE_VAR(o_tandry_user_transitioner, credentials_validation_id),
                ENGINE_VAR(o_tandry_user_transitioner, began_save),
                ENGINE_VAR(o_tandry_user_transitioner, device_target_user),
                ENGINE_VAR(o_tandry_user_transitioner, swapping_device_users),
                ENGINE_VAR(o_tandry_user_transitioner, swapping_existing_users),
                ENGINE_VAR(o_tandry_user_transitioner, first_boot),
                ENGINE_VAR(o_tandry_user_transitioner, user_change_async_message_id),
                ENGINE_VAR(o_tandry_user_transitioner, utrans_instances),
                ENGINE_VAR(o_tandry_user_transitioner, utrans_http_ids)}});
}
Value o_tandry_user_transitioner_object() { return object_of<o_tandry_user_transitioner>(); }

void tandry_user_transitioner_store_staff_credentials(const Value& status, const Value& contents,
                                                      const Value& item_id, const Value& crate_id) {
  // The tests run from left to right, so the number is taken only from a numeric value and the
  // buffer is looked up only for a handle of 0 or more. A failed download leaves the credentials
  // stored earlier as they are.
  if (status != Value(7) || !contents.is_numeric() || real(contents) < 0 ||
      !buffer_exists(real(contents))) {
    return;
  }
  tandry_staff_credentials_store(buffer_to_text(contents));
  // The download left its own copy of the body in the crate's local cache: a password has no
  // place in a file there.
  if (!string(item_id).empty()) tandry_storage_purge_item(crate_id, item_id);
}

void o_tandry_user_transitioner::on_create() {
  // 1.
  depth = 10;
  echo("Spawned Tandry user transitioner.");
  kill_timer = 0;
  state_names =
      array_of({"Saving", "Console Account Change Warning", "Console Account initialization",
                "Loading General Data", "Loading Tandry Data", "", "Validating Credentials",
                "Validating platform credentials", "", "Ready for game load"});
  progress = 0;
  // Must stay the index of the last entry in state_names, since the progress is the state divided
  // by it.
  highest_state = 9;
  credentials_validation_id = -1;
  began_save = false;
  // 2.
  device_target_user = DEVICE_TARGET_USER;
  // Nothing differing counts as a first boot. With the console user unchanged and the service user
  // going from "a" to "b", the first flag is false, the second true and first_boot false, so the
  // change starts at state 0 with saving.
  swapping_device_users = DEVICE_CURRENT_USER != device_target_user;
  swapping_existing_users = TANDRY_CURRENT_USER != TANDRY_TARGET_USER;
  TANDRY_SWAPPING_USERS = swapping_existing_users;
  first_boot =
      !static_cast<bool>(swapping_device_users) && !static_cast<bool>(swapping_existing_users);
  // 3.
  if (support_multi_user_profile()) {
    echo("Checking if we have a console platform account");
    if (static_cast<bool>(NO_PLATFORM_ACCOUNT)) {
      echo("No account, treating as a first boot");
      // Setting this skips the saving state below and, in state 4, the writing of the master file.
      first_boot = true;
      NO_PLATFORM_ACCOUNT = false;
    }
    if (on_switch()) {
      // The instance's copy is taken again because state 2 makes that copy the current console
      // user.
      DEVICE_TARGET_USER = SWITCH_MAINID;
      device_target_user = DEVICE_TARGET_USER;
    }
  }
  // 4.
  if (static_cast<bool>(first_boot)) {
    if (support_multi_user_profile()) {
      echo("Initializing console user account");
      state = 2;
    } else {
      state = 3;
    }
  } else {
    echo("This is not the first boot");
    state = 0;
  }
  // 5.
  utrans_setup();
  // -1 means that no warning dialog is open; state 1 opens one only then.
  user_change_async_message_id = -1;
}

void o_tandry_user_transitioner::on_async_dialog() {
  const Value event = async_load();
  // The answer is matched by the dialog's id, so the answer to another dialog cannot move the
  // state.
  if (event["id"] == user_change_async_message_id && event["status"] == Value(true)) {
    user_change_async_message_id = -1;
    state = 2;
  }
}

void o_tandry_user_transitioner::on_step() {
  // Taken before the state runs, so a change of state shows one step later: state 3 gives 3 / 9,
  // about 0.33.
  progress = real(state) / real(highest_state);
  switch (static_cast<int>(real(state))) {
    case 0:  // saving
      // The save is started in one step and only polled in the later ones; without began_save it
      // would start again in each step of the wait.
      if (!static_cast<bool>(began_save)) {
        force_save_everything();
        began_save = true;
      } else if (!async_manager_has_save_operations()) {
        // The file cache is cleared only after the pending saves have ended. Both service ids are
        // emptied with it, so the old console user's account is not carried over into the states
        // that follow.
        if (static_cast<bool>(swapping_device_users)) {
          _async_manager_cachefile_clear_all();
          tandry_set_current_user("");
          tandry_set_target_user("");
          state = 1;
        } else {
          // The master file stays loaded; only the user's data is reloaded.
          state = 4;
        }
      }
      break;
    case 1:  // console account change warning
      if (static_cast<bool>(first_boot) || support_multi_user_profile()) {
        // The dialog's id doubles as the mark that the warning is already shown, so waiting for
        // the answer opens no second one.
        state = 2;
      } else if (user_change_async_message_id == Value(-1)) {
        user_change_async_message_id =
            show_message_async(tandry_get_text("platform_account_change"));
      }
      break;
    case 2: {  // console account set-up
      // On Xbox this state runs again in each step until the identity check has ended, so what
      // stands before the ready test must bear repeating.
      DEVICE_CURRENT_USER = device_target_user;
      bool ready = true;
      if (on_xbox()) {
        // The statistics and save-data users of the Xbox belong to services its layer does not
        // offer: the account is ready once its identity is known and its privileges are asked.
        ready = false;
        if (!xbox_is_checking_identity()) {
          echo("Account change detected. Must reload.");
          xbox_check_listed_privileges(false);
          ready = true;
        }
      } else if (on_switch()) {
        // The new user's save data in place of the old one's (the layer opens and closes no
        // account: the account chosen is open).
        switch_layer_save_data_unmount();
        switch_layer_save_data_mount(DEVICE_CURRENT_USER);
        SWITCH_MAINID = DEVICE_CURRENT_USER;
      }
      if (ready) {
        // The server is settled before state 3 loads the first files, and the paths are built
        // again only when the server number has changed.
        const double server = tandry_check_server_to_connect();
        if (Value(server) != TANDRY_SERVER) {
          TANDRY_SERVER = server;
          tandry_init_file_paths();
        }
        state = 3;
      }
      break;
    }
    case 3:  // the master file and the crate metadata files
      if (utrans_can_begin()) utrans_spawn_instances(o_tandry_loader_object());
      if (utrans_is_finished()) state = 4;
      break;
    case 4:  // the user's service file
      if (utrans_can_begin()) {
        // State 6 can lead back here after the service rejected the user. The flag is lowered and
        // the credentials dropped before the loader is created, so the file is loaded without
        // them.
        if (static_cast<bool>(TANDRY_LOST_CREDENTIALS)) {
          TANDRY_LOST_CREDENTIALS = false;
          tandry_nuke_all_credentials();
        }
        tandry_set_current_user(TANDRY_TARGET_USER);
        utrans_spawn_instances(o_tandry_user_loader_object());
      }
      if (utrans_is_finished()) {
        if (!static_cast<bool>(first_boot)) tandry_save_master();
        state = 5;
      }
      break;
    case 5:  // qualification
      // After the logout the state goes back to 4, so the user who is the target by then is loaded
      // and tested here like any other.
      if (tandry_is_logged_in() && !platform_user_is_qualified_for_tandry(false)) {
        tandry_show_message(tandry_get_unqualifed_account_message(), 1);
        tandry_logout(TANDRY_CURRENT_USER);
        state = 4;
      } else {
        state = 6;
      }
      break;
    case 6:  // credentials check
      // The guest has no credentials to check, and offline there is nobody to ask. Otherwise one
      // step sends the request and later steps wait for its end.
      if (is_guest(TANDRY_CURRENT_USER) || !is_online()) {
        state = 7;
      } else if (credentials_validation_id == Value(-1)) {
        credentials_validation_id =
            tandry_http_request("/api/version", TANDRY_CURRENT_USER, "GET", "", "", "", undefined,
                                undefined, kHttpAnswerMaxRecord);
        // Nothing was sent (out of date, web functions off): there is nothing to wait for.
        if (credentials_validation_id == Value(-1)) state = 7;
      } else if (http_request_succeeded(credentials_validation_id) ||
                 http_request_failed(credentials_validation_id)) {
        // Reset so that a second pass through this state, for another user, sends a request of its
        // own.
        credentials_validation_id = -1;
        if (static_cast<bool>(TANDRY_LOST_CREDENTIALS)) clear_old_toasts();
        // Success and failure are treated alike. What decides is whether the target user has
        // changed meanwhile: if so that user is loaded from state 4, while a plain network error
        // goes on with the same user.
        state = TANDRY_TARGET_USER != TANDRY_CURRENT_USER ? 4 : 7;
      }
      break;
    case 7:  // platform credentials
      state = 8;
      break;
    case 8: {  // staff developer credentials, not waited for
      const double server = real(TANDRY_SERVER);
      if (tandry_user_is_staff() && (server == 1 || server == 2)) {
        const TandryConfig& config = tandry_config();
        // The callback captures nothing of this instance, so it may run after the transitioner has
        // destroyed itself.
        tandry_storage_send_item_download(
            config.staff_credentials_crate, config.staff_credentials_item,
            function_value([](const Value&, Args args) {
              tandry_user_transitioner_store_staff_credentials(arg(args, 0), arg(args, 1),
                                                               arg(args, 2), arg(args, 3));
              return Value();
            }));
      }
      state = 9;
      break;
    }
    default:  // ready
      kill_timer = real(kill_timer) + 1.0 / room_speed();
      // The small tolerance absorbs rounding in the sum: at 60 steps a second, fifteen additions
      // of 1/60 should give 0.25 but may end just below it, which would cost another step.
      if (real(kill_timer) >= 0.25 - 0.00001) instance_destroy(id.value());
      break;
  }
}

}  // namespace skirmada
