/*
 * Loads another profile's progress over the current one, saves it there and then sends it to cloud
 * storage. The step handler drives the states, except for the move to 3, which the upload callback
 * makes, whether storage answers later, answers at once or the send never starts. The minutes
 * counter is raised before the send and restored by the callback on failure, so state 1 and the
 * callback have to be changed together.
 */
#include "src/online/o_skd_guest_save_claimer.h"

#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/online/o_user_transitioner.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_item_sending.h"
#include "src/online/tandry_user_key.h"
#include "src/run/global_save.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// A call without arguments becomes an undefined status, which matches no known code and so counts
// as a failed upload.
Value on_claim_uploaded(const Value&, Args args) {
  return o_skd_guest_save_claimer_on_claim_uploaded(args.empty() ? Value() : args[0]);
}

}  // namespace

Value o_skd_guest_save_claimer_register() {
  return object_register<o_skd_guest_save_claimer>(
      "o_skd_guest_save_claimer",
      {.vars = {ENGINE_VAR(o_skd_guest_save_claimer, tandry_id_to_copy),
                ENGINE_VAR(o_skd_guest_save_claimer, state),
                ENGINE_VAR(o_skd_guest_save_claimer, minutes_at_last_upload_before)}});
}
Value o_skd_guest_save_claimer_object() { return object_of<o_skd_guest_save_claimer>(); }

Value o_skd_guest_save_claimer_on_claim_uploaded(const Value& status) {
  if (status == Value(7)) {
    echo("Successfully updated Tandry crate item.");
  } else if (status == Value(14)) {
    echo("Can't update Tandry crate item because it doesn't exist.");
  } else if (status == Value(11)) {
    echo(
        "ERROR: Can't update Tandry crate item because our version is out of date due to an etag "
        "mismatch. This shouldn't happen because we are force-sending it.");
  } else {
    echo("Failed to update Tandry crate item.");
  }
  with<o_skd_guest_save_claimer>(
      o_skd_guest_save_claimer_object(), [&status](o_skd_guest_save_claimer& c) {
        // Status 7 alone keeps the raised counter. With 40 before the upload and 55 minutes
        // played, any other status puts 40 back.
        if (status != Value(7)) {
          CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = c.minutes_at_last_upload_before;
        }
        // Failures finish the claim too: state 0 has already saved the copied progress, so only
        // the upload is lost.
        c.state = 3;
      });
  return undefined;
}

void o_skd_guest_save_claimer::on_create() {
  // The source id has to be assigned after creation and before the first step, since this line
  // resets it and state 0 reads it.
  tandry_id_to_copy = "";
  state = 0;
  echo("Creating guest save claimer.");
}

void o_skd_guest_save_claimer::on_step() {
  switch (state.integer()) {
    case 0: {
      // The cloud item this profile knows, and what it last uploaded there, stay its own: the
      // source's id would make the next sync take the cloud copy over the copied save as if
      // another device had written it.
      const Value own_cloud_item = CLOUDSAVE_TANDRY_ITEM_ID;
      const Value own_last_upload = CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD;
      load_global_progress(tandry_id_to_copy);
      load_progress(tandry_id_to_copy);
      CLOUDSAVE_TANDRY_ITEM_ID = own_cloud_item;
      CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = own_last_upload;
      // Set between the loads and the saves, so that the loads cannot overwrite it and the saves
      // can store it.
      CHECKED_GUEST_SAVE = true;
      save_global_progress();
      save_progress();
      state = 1;
      return;
    }
    case 1: {
      minutes_at_last_upload_before = CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD;
      // Must come before the send: the callback may run inside that call, and its restore would be
      // undone by a later assignment.
      CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = MINUTES_PLAYED;
      const Value body = json_stringify(Value(struct_new<CloudSaveContents>()));
      const Value map(struct_new<CloudSaveMap>());
      const Value sent = tandry_storage_send_item_update(
          "skd-saves", TANDRY_CURRENT_USER, skd_cloud_save_tandry_name(), body, 0, true, undefined,
          undefined, map, undefined, undefined, undefined, undefined,
          function_value(&on_claim_uploaded));
      // An update that was never started (offline) calls nobody back: counted as failed, so the
      // claim still ends instead of waiting for ever.
      if (sent.is_numeric() && real(sent) < 0) o_skd_guest_save_claimer_on_claim_uploaded(8);
      // An answer given at once has already finished the claim.
      if (state == Value(1)) state = 2;
      return;
    }
    case 3:
      // A relative step, for example from 4 to 5, so it must run once per claim; the destroy below
      // ends the claim in this same step.
      with<o_user_transitioner>(o_user_transitioner_object(),
                                [](o_user_transitioner& t) { t.state = real(t.state) + 1; });
      if (room() == room_get_index("rm_saves_manager")) {
        room_restart();
        skd_infostream_spawn(loctext("save_copied_infostream"));
      }
      echo("Finished claiming guest save");
      instance_destroy(id.value());
      return;
    // State 2 lands here and idles until the callback sets 3.
    default:
      return;
  }
}

}  // namespace skirmada
