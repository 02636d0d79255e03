/*
 * Wipes a player's progress behind a confirmation dialog. The confirm button runs
 * reset_all_save_progress, which resets a guest on the spot but, for a signed-in user, first sends
 * the deletion of the cloud save and leaves the rest to the callback that receives its status. For
 * such a user the local progress is therefore touched only once the cloud copy is reported gone.
 */
#include "src/run/progress_reset.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/text/string_utils.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_item_deletion.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/save_progress.h"
#include "src/text/loctext.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// The deleter's status for an item deleted on the service and purged here.
constexpr double kDeletionSucceeded = 7;
constexpr const char* kCloudSaveCrate = "skd-saves";

}  // namespace

void progress_reset_confirmation_spawn() {
  // A guest passes even when offline, because his reset needs nothing from the service.
  if (tandry_is_logged_in() && !is_online()) {
    skd_infostream_spawn(loctext("progress_reset_failure_offline"));
    return;
  }
  // No callback is given here, so this button starts nothing of the reset.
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

// Neither asks nor checks the connection; progress_reset_confirmation_spawn does both before it
// gets here.
void reset_all_save_progress() {
  if (!tandry_is_logged_in()) {
    reset_local_save_progress();
    return;
  }
  // Captured by value in the callback, so the user the request was sent for can still be compared
  // with TANDRY_CURRENT_USER when the answer comes.
  const Value user = TANDRY_CURRENT_USER;
  const Value item = "*" + string(user);
  tandry_storage_send_item_deletion(kCloudSaveCrate, item, false,
                                    function_value([user](const Value&, Args a) {
                                      if (arg(a, 0) == Value(kDeletionSucceeded)) {
                                        // Another profile loaded since (the account signed
                                        // out or the player switched) is not the one to wipe.
                                        if (TANDRY_CURRENT_USER != user) {
                                          echo(
                                              "Cloud save deleted for a profile no longer "
                                              "loaded. Keeping the loaded one.");
                                          // Leaves before the reset, the flag and the room change,
                                          // which would act on the profile now loaded.
                                          return Value();
                                        }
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
