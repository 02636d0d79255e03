#include "src/run/progress_reset.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/core/text/string_utils.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_item_deletion.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/save_progress.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// The deleter's status for an item deleted on the service and purged here.
constexpr double kDeletionSucceeded = 7;
constexpr const char* kCloudSaveCrate = "skd-saves";

}  // namespace

void init_progress_reset_loctext() {
  skd_loctext_setup("progress_reset_confirm_header", "Start Over?",
                    "The header of the dialog that asks before all save progress is deleted.");
  skd_loctext_setup("progress_reset_confirm_body",
                    "This will permanently delete your save data, including your current run, "
                    "Collectibles, and Best Runs. Progress toward achievements will not be reset. "
                    "Are you sure you want to do this?",
                    "The body of the dialog that asks before all save progress is deleted.");
  skd_loctext_setup("progress_reset_failure_offline",
                    "Cannot clear cloud-synced progress while offline.",
                    "A toast when the player is signed in but the service cannot be reached.");
  skd_loctext_setup("cloudsave_delete_error",
                    "Server error: Could not delete cloud save. Please try again later.",
                    "A toast when the service could not delete the cloud save.");
}

void progress_reset_confirmation_spawn() {
  if (tandry_is_logged_in() && !is_online()) {
    skd_infostream_spawn(loctext("progress_reset_failure_offline"));
    return;
  }
  const Value cancel =
      Value(make_ref<SKDConfirmationButton>(loctext("button_nevermind"), Value(), Value(), "back"));
  const Value confirm = Value(make_ref<SKDConfirmationButton>(
      loctext("button_reset_save_confirm"), Value(), function_value([](const Value&, Args) {
        reset_all_save_progress();
        skd_confirmation_dismiss();
        return Value();
      })));
  spawn_skd_confirmation(loctext("progress_reset_confirm_header"),
                         loctext("progress_reset_confirm_body"), struct_create(),
                         array_of({cancel, confirm}));
}

void reset_all_save_progress() {
  if (!tandry_is_logged_in()) {
    reset_local_save_progress();
    return;
  }
  const Value item = "*" + string(TANDRY_CURRENT_USER);
  tandry_storage_send_item_deletion(kCloudSaveCrate, item, false,
                                    function_value([](const Value&, Args a) {
                                      if (arg(a, 0) == Value(kDeletionSucceeded)) {
                                        reset_local_save_progress();
                                        FRESHLY_DELETED_SAVE = true;
                                        room_goto(room_get_index("rm_user_transition"));
                                      } else {
                                        skd_infostream_spawn(loctext("cloudsave_delete_error"));
                                      }
                                      return Value();
                                    }));
}

}  // namespace skirmada
