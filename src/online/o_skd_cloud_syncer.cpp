/*
 * Runs one cloud sync as a state machine: it downloads the player's item, compares it with the
 * local progress, and then imports it, uploads, creates a new item or does nothing. Requests leave
 * from the step, and their callbacks move the state on, but only while a syncer of the same
 * account waits for that kind of answer. The minutes of the last upload are raised before the
 * answer is known and put back if the upload fails. Every route ends in the finished state, in
 * which the step destroys the instance.
 */
#include "src/online/o_skd_cloud_syncer.h"

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/data/paths.h"
#include "src/core/log/echo.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_item_sending.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_users.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui_kit/skd_confirmation.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kCrate = "skd-saves";

// The syncer waiting in the state for the account the answer was asked for, or nullptr: a
// storage answer is taken only by a syncer that waits for that kind of answer (one arriving
// after a time-out must not drive the next sync, nor another account's).
o_skd_cloud_syncer* waiting_syncer(int state, const Value& user) {
  o_skd_cloud_syncer* found = nullptr;
  with<o_skd_cloud_syncer>(o_skd_cloud_syncer_object(), [&](o_skd_cloud_syncer& s) {
    if (s.state == Value(state) && s.sync_user_id == user) found = &s;
  });
  if (!found) echo("Ignored a storage answer that no cloud syncer waits for.");
  return found;
}

// The upload did not reach the cloud: the last upload that did is the one before it.
void upload_failed(o_skd_cloud_syncer& s) {
  // Relies on the value saved when the upload was sent, so it may be called only for a syncer that
  // is awaiting an upload.
  CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = s.minutes_at_last_upload_before;
}

// An upload the service confirmed after its syncer had given up waiting (ten seconds): it drives
// no sync, but what it says of the cloud stands for the account it was sent for, so the next
// sync neither takes the player's own new item for another device's nor calls the upload lost.
void upload_confirmed_late(const Value& user, const Value& uploaded_minutes, const Value& iid) {
  // The globals below belong to the current account, so an answer for another one must not touch
  // them.
  if (user != TANDRY_CURRENT_USER) return;
  echo("A late answer confirms the upload of", uploaded_minutes, "minutes.");
  // The id is filled in only when none is known, so a late answer cannot replace a newer one.
  if (iid.is_string() && !iid.str().empty() && string(CLOUDSAVE_TANDRY_ITEM_ID).empty()) {
    CLOUDSAVE_TANDRY_ITEM_ID = iid;
  }
  // The counter only rises here: a late answer for 40 minutes lifts 30 to 40 but leaves 55 alone.
  if (real(uploaded_minutes) > real(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD)) {
    CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = uploaded_minutes;
  }
}

// In these rooms compare imports a newer cloud save without asking. Elsewhere it opens a dialog
// whose button leads to the transition room.
bool room_imports_at_once() {
  const Value r = room();
  return r == room_user_transition() || r == room_get_index("rm_save_and_exit") ||
         r == room_get_index("rm_saves_manager");
}

void open_dialog(const char* header, const char* body, const char* button, const Value& action) {
  const Value b(struct_new<SKDConfirmationButton>(Value(loctext(button)), undefined, action));
  spawn_skd_confirmation(Value(loctext(header)), Value(loctext(body)), struct_create(),
                         array_of({b}));
}

// Statuses 1 and 7 both leave an item to compare with, and 14 leads to creating one. Anything
// else, a missing status included, ends the sync without changing either side.
Value on_download(const Value& user, Args args) {
  // skd_cloud_syncer_advance is not told which syncer is meant, so an answer that nobody waits for
  // has to be dropped before it is called.
  if (!waiting_syncer(CloudSyncState::awaiting_download, user)) return undefined;
  const Value status = args.empty() ? Value() : args[0];
  if (status == Value(1)) {
    echo("No download required; we have the latest file from the server.");
    skd_cloud_syncer_advance(CloudSyncState::comparing);
  } else if (status == Value(7)) {
    echo("Successfully downloaded cloud save.");
    skd_cloud_syncer_advance(CloudSyncState::comparing);
  } else if (status == Value(8)) {
    echo("Failed to download cloud save.");
    skd_cloud_syncer_advance(CloudSyncState::finished);
  } else if (status == Value(14)) {
    echo("Item doesn't exist.");
    skd_cloud_syncer_advance(CloudSyncState::creating_item);
  } else {
    echo("Unplanned status outcome for downloading cloud save:", status);
    skd_cloud_syncer_advance(CloudSyncState::finished);
  }
  return undefined;
}

Value on_created(const Value& user, const Value& uploaded_minutes, Args args) {
  const Value status = args.empty() ? Value() : args[0];
  o_skd_cloud_syncer* s = waiting_syncer(CloudSyncState::awaiting_upload, user);
  // The syncer has given up or ended. Only a success is worth keeping then, because a failure was
  // already accounted for when the wait ended.
  if (!s) {
    if (status == Value(7)) {
      upload_confirmed_late(user, uploaded_minutes, args.size() > 1 ? args[1] : Value(""));
    }
    return undefined;
  }
  if (status == Value(7)) {
    echo("Successfully created Tandry crate item.");
    skd_cloud_syncer_advance(CloudSyncState::finished);
    // The next compare recognises the item as this device's own by this id. Without it the ids
    // would differ and the cloud version would be taken.
    CLOUDSAVE_TANDRY_ITEM_ID = args.size() > 1 ? args[1] : Value("");
  } else {
    echo("Failed to create Tandry crate item.");
    upload_failed(*s);
    skd_cloud_syncer_advance(CloudSyncState::finished);
  }
  return undefined;
}

Value on_updated(const Value& user, const Value& uploaded_minutes, Args args) {
  const Value status = args.empty() ? Value() : args[0];
  o_skd_cloud_syncer* s = waiting_syncer(CloudSyncState::awaiting_upload, user);
  if (!s) {
    // An update keeps the item's id, so none is passed and only the minutes are considered.
    if (status == Value(7)) upload_confirmed_late(user, uploaded_minutes, undefined);
    return undefined;
  }
  if (status == Value(7)) {
    echo("Successfully updated Tandry crate item.");
  } else if (status == Value(14)) {
    echo("Can't update Tandry crate item because it doesn't exist.");
  } else if (status == Value(11)) {
    echo(
        "ERROR: Can't update Tandry crate item because our version is out of date due to an "
        "etag mismatch. This shouldn't happen because we are force-sending it.");
  } else {
    echo("Failed to update Tandry crate item.");
  }
  // Every outcome but success puts the old minutes back, including a missing item and an etag
  // mismatch. The sync ends in either case, without a second try.
  if (status != Value(7)) upload_failed(*s);
  skd_cloud_syncer_advance(CloudSyncState::finished);
  return undefined;
}

// A storage callback that hands the answer on with the account it was asked for.
Value answer_for(const Value& user, Value (*handle)(const Value&, Args)) {
  // The account is captured by value when the request is sent, so the answer stays tied to it even
  // if another one signs in. No syncer is captured, since it may be destroyed before the answer
  // comes.
  return function_value([user, handle](const Value&, Args args) { return handle(user, args); });
}

// An upload's callback, which also knows the minutes played that the upload carries.
Value upload_answer_for(const Value& user, const Value& minutes,
                        Value (*handle)(const Value&, const Value&, Args)) {
  // The minutes are captured as well, because MINUTES_PLAYED can move on while the upload is under
  // way.
  return function_value(
      [user, minutes, handle](const Value&, Args args) { return handle(user, minutes, args); });
}

}  // namespace

// Persistence lets a sync go on through a room change.
Value o_skd_cloud_syncer_register() {
  return object_register<o_skd_cloud_syncer>(
      "o_skd_cloud_syncer",
      {.persistent = true,
       .vars = {ENGINE_VAR(o_skd_cloud_syncer, state), ENGINE_VAR(o_skd_cloud_syncer, state_names),
                ENGINE_VAR(o_skd_cloud_syncer, force_syncing),
                ENGINE_VAR(o_skd_cloud_syncer, force_upload_after_gameplay_minutes),
                ENGINE_VAR(o_skd_cloud_syncer, timeout_timer),
                ENGINE_VAR(o_skd_cloud_syncer, minutes_at_last_upload_before),
                ENGINE_VAR(o_skd_cloud_syncer, sync_user_id)}});
}
Value o_skd_cloud_syncer_object() { return object_of<o_skd_cloud_syncer>(); }

void o_skd_cloud_syncer::on_create() {
  state = Value::int64(CloudSyncState::downloading);
  state_names =
      array_of({"Downloading", "Awaiting Download", "Comparing", "Creating New Tandry Item",
                "Updating Tandry Item", "Awaiting Upload", "Finished"});
  force_syncing = false;
  // Undefined means that a forced sync has no minimum of played minutes.
  force_upload_after_gameplay_minutes = undefined;
  timeout_timer = 0;
  // Fixed for the life of this syncer. The step and the callbacks compare against it to notice a
  // change of account.
  sync_user_id = TANDRY_CURRENT_USER;
  echo("Cloud syncer created.");
}

void o_skd_cloud_syncer::on_step() {
  const double seconds = real(TRELLANEFRAMES->seconds_delta);
  // Tested before the switch in every step, so a sign-out also stops a sync that has not sent its
  // upload yet. The finished state set here is handled by the switch in the same step.
  if (state != Value(CloudSyncState::finished) &&
      (sync_user_id != TANDRY_CURRENT_USER || !tandry_user_has_credentials(sync_user_id))) {
    // The account signed out (or another one is current): its answers are no longer wanted, and
    // the save loaded now is not its save.
    echo("The account of this cloud sync is no longer signed in. Ending it.");
    if (state == Value(CloudSyncState::awaiting_upload)) upload_failed(*this);
    state = Value::int64(CloudSyncState::finished);
  }
  switch (static_cast<int>(state.integer())) {
    case CloudSyncState::downloading:
      // By name: the service answers with whichever item carries the player's name now, so a
      // save that another device deleted and made again is found under its new id.
      tandry_storage_send_item_download(kCrate, skd_cloud_save_tandry_name(),
                                        answer_for(sync_user_id, &on_download));
      // on_download accepts an answer only in the awaiting state, so the state must have moved on
      // before the answer arrives.
      skd_cloud_syncer_advance();
      timeout_timer = 0;
      return;
    case CloudSyncState::awaiting_download:
    case CloudSyncState::awaiting_upload:
      // Both waits share this timer, which is set back to zero with each request, so each gets its
      // own ten seconds.
      timeout_timer = real(timeout_timer) + seconds;
      if (real(timeout_timer) >= 10) {
        // No answer: the upload is not known to have reached the cloud.
        if (state == Value(CloudSyncState::awaiting_upload)) upload_failed(*this);
        skd_cloud_syncer_advance(CloudSyncState::finished);
      }
      return;
    case CloudSyncState::comparing:
      compare();
      return;
    case CloudSyncState::creating_item: {
      timeout_timer = 0;
      // The old value must be saved before the next line overwrites it, as it is what
      // upload_failed restores.
      minutes_at_last_upload_before = CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD;
      CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = MINUTES_PLAYED;
      const Value body = json_stringify(Value(struct_new<CloudSaveContents>()));
      const Value map(struct_new<CloudSaveMap>());
      tandry_storage_send_item_creation(
          kCrate, TANDRY_CURRENT_USER, body, undefined, undefined, map, undefined, undefined,
          undefined, TANDRY_CURRENT_USER, undefined,
          upload_answer_for(sync_user_id, MINUTES_PLAYED, &on_created));
      skd_cloud_syncer_advance(CloudSyncState::awaiting_upload);
      return;
    }
    case CloudSyncState::updating_item: {
      timeout_timer = 0;
      // Same order as for a new item: keep the old minutes, record the new ones, then send.
      minutes_at_last_upload_before = CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD;
      CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = MINUTES_PLAYED;
      const Value body = json_stringify(Value(struct_new<CloudSaveContents>()));
      const Value map(struct_new<CloudSaveMap>());
      tandry_storage_send_item_update(kCrate, TANDRY_CURRENT_USER, skd_cloud_save_tandry_name(),
                                      body, 0, true, undefined, undefined, map, undefined,
                                      undefined, undefined, undefined,
                                      upload_answer_for(sync_user_id, MINUTES_PLAYED, &on_updated));
      skd_cloud_syncer_advance(CloudSyncState::awaiting_upload);
      return;
    }
    // Reached in the finished state. Saving comes before the destruction because o_save_and_exit
    // takes the syncer's disappearance as the end of the sync.
    default:
      tl_destroy("sync_takeover");
      echo("Destroying cloud syncer");
      tandry_save_all();
      instance_destroy(id.value());
      // Starts the saves manager again after the sync, so it does not go on with what it set up
      // before.
      if (room() == room_get_index("rm_saves_manager")) room_restart();
      return;
  }
}

// The checks run from the most basic to the most specific: is there an item, can this build read
// it, does it state its minutes, which side is ahead, and is an upload due. Each failed check
// finishes the sync, so the later ones can rely on it.
void o_skd_cloud_syncer::compare() {
  const std::string iid = tandry_storage_get_item_iid_by_name(kCrate, skd_cloud_save_tandry_name());
  if (iid.empty()) {
    echo("Attempted to compare to the server's cloud save, but we have no IID for it.");
    skd_cloud_syncer_advance(CloudSyncState::finished);
    return;
  }
  const Value meta = tandry_storage_get_item_metadata(kCrate, iid);
  // Undefined, not 0, is the default here, so that missing minutes can be told apart from a save
  // with no playtime. A missing round counts as 0, and a missing version as that of this build.
  const Value server_minutes = get_path_value(meta, array_of({"map", "minutes_played"}), undefined);
  const Value server_round = get_path_value(meta, array_of({"map", "round_number"}), 0);
  const Value server_version = get_path_value(meta, array_of({"map", "version"}), BUILD_VERSION);
  // Comes before any import or upload, so an incompatible cloud save is neither loaded nor
  // overwritten.
  if (!cloudsave_is_compatible(server_version)) {
    if (!string(TANDRY_TARGET_USER).empty()) {
      skd_cursor_spawn();
      open_dialog("cloud_incompatible_header", "cloud_incompatible_body",
                  "cloud_incompatible_button_fine", function_value([](const Value&, Args) {
                    // Cleared before the room change, so the transition room starts without a
                    // target user.
                    TANDRY_TARGET_USER = "";
                    room_goto(room_user_transition());
                    skd_confirmation_dismiss();
                    return Value();
                  }));
    }
    skd_cloud_syncer_advance(CloudSyncState::finished);
    return;
  }
  if (server_minutes.is_undefined()) {
    echo(
        "Attempted to compare to the server's cloud save, but it has no 'playtime' in its map. "
        "Metadata:",
        meta);
    skd_cloud_syncer_advance(CloudSyncState::finished);
    return;
  }
  // With 50 minutes played here and 42 in the cloud this is 8. It is negative when the cloud is
  // ahead, but that case returns below before the value is used.
  const Value minutes_since = MINUTES_PLAYED - server_minutes;
  const bool server_ahead = server_minutes > MINUTES_PLAYED;
  // An item with another id is taken even if it has fewer minutes, because it is not the one this
  // device last knew. With the same id and equal minutes the local save stays.
  if (server_ahead || Value(iid) != CLOUDSAVE_TANDRY_ITEM_ID) {
    echo("Cloud save has more playtime than we do, so we take the cloud version.");
    if (room_imports_at_once()) {
      skd_cloud_import_from_server();
    } else {
      open_dialog("cloud_alert_updated", "cloud_alert_updated_body", "cloud_alert_button_reload",
                  function_value([](const Value&, Args) {
                    room_goto(room_user_transition());
                    skd_confirmation_dismiss();
                    return Value();
                  }));
    }
    skd_cloud_syncer_advance(CloudSyncState::finished);
    return;
  }
  const bool forced = static_cast<bool>(force_syncing);
  // An ordinary upload needs both enough minutes and a different round. A forced one ignores the
  // round: without a minimum it goes out even at 0 minutes, while with a minimum of 5 it does not
  // at 3.
  const bool upload =
      (minutes_since >= CLOUDSAVE_GAMEPLAY_MINUTES_INTERVAL && WEEK != server_round) ||
      (forced && (force_upload_after_gameplay_minutes.is_undefined() ||
                  minutes_since >= force_upload_after_gameplay_minutes));
  if (upload) {
    echo("Uploading, because", minutes_since,
         forced ? "gameplay minutes have passed since the last upload and we are force-syncing."
                : "gameplay minutes have passed since the last upload, and the round number has "
                  "changed.");
    // An item is known to exist at this point, so it is updated and not created.
    skd_cloud_syncer_advance(CloudSyncState::updating_item);
    return;
  }
  echo("Not uploading OR taking what the server has, because not enough has changed.");
  skd_cloud_syncer_advance(CloudSyncState::finished);
}

}  // namespace skirmada
