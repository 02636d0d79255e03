/*
 * Describes the cloud copy of a save, starts and steps the object that syncs it, and brings a
 * server copy back into the local files. One struct pairs the global and gameplay data, the other
 * is a flat summary with the version and progress. A sync attempt passes its checks and then hands
 * its options to a single syncer, whose state is moved on separately. The import validates the
 * whole body before it writes, so a failed download or a malformed body leaves the local files as
 * they were.
 */
#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/json_helpers.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"
#include "src/online/cloud_merging.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/run_save.h"
#include "src/run/save_files.h"
#include "src/startup/game_globals.h"
#include "src/startup/version.h"

namespace skirmada {

using namespace engine;

// The two member names are also the keys the import looks up in the parsed body, so they are part
// of the stored format.
CloudSaveContents::CloudSaveContents() : Struct(type_info()) {
  global_data = Value(struct_new<GlobalSaveContents>());
  save_data = Value(struct_new<GameplaySaveContents>());
}

const StructType& CloudSaveContents::type_info() {
  // Built once, on the first call, and shared by all instances. The constructor passes it to the
  // base class, so it cannot depend on a constructed object.
  static const StructType t(
      "CloudSaveContents", nullptr,
      {ENGINE_FIELD(CloudSaveContents, global_data), ENGINE_FIELD(CloudSaveContents, save_data)},
      struct_factory<CloudSaveContents>);
  return t;
}

// Fills the four declared fields from the current globals, then adds one extra member per
// platform, named after it and set to true. A platform listed twice just sets the same member
// again.
CloudSaveMap::CloudSaveMap() : Struct(type_info()) {
  minutes_played = MINUTES_PLAYED;
  round_number = WEEK;
  run_id = CURRENT_RUN_ID;
  version = BUILD_VERSION;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(PLATFORMS_PLAYED)); ++i) {
    set(string(PLATFORMS_PLAYED.at(i)), true);
  }
}

const StructType& CloudSaveMap::type_info() {
  static const StructType t(
      "CloudSaveMap", nullptr,
      {ENGINE_FIELD(CloudSaveMap, minutes_played), ENGINE_FIELD(CloudSaveMap, round_number),
       ENGINE_FIELD(CloudSaveMap, run_id), ENGINE_FIELD(CloudSaveMap, version)},
      struct_factory<CloudSaveMap>);
  return t;
}

// Tells whether this build may use a save of the given version, by the first two parts alone. A
// local 1.4 accepts 1.3 and 1.4.9 but refuses 1.5 and 2.0.
bool cloudsave_is_compatible(const Value& version) {
  const Value local = game_version_to_array(string(BUILD_VERSION));
  const Value cloud = game_version_to_array(string(version));
  // A part the version lacks counts as 0, so "2" compares like "2.0".
  auto part = [](const Value& a, int64_t i) {
    return i < static_cast<int64_t>(array_length(a)) ? a.at(i) : Value(0);
  };
  if (part(local, 0) > part(cloud, 0)) return true;
  // Without this test a local 1.9 would accept 2.3, since the second parts alone compare as 9
  // against 3.
  if (part(local, 0) != part(cloud, 0)) return false;
  return part(local, 1) >= part(cloud, 1);
}

std::string skd_cloud_save_tandry_name() { return "*" + string(TANDRY_CURRENT_USER); }

// Returns the syncer, or noone when the attempt is turned away.
Value skd_cloud_sync_attempt(const Value& force_in, const Value& minutes) {
  if (!tandry_is_logged_in()) return noone;
  if (!is_online()) return noone;
  bool force = static_cast<bool>(force_in);
  // The flag is used up only once the login and online checks have passed, so an attempt made
  // offline leaves it set for a later one.
  if (static_cast<bool>(FORCE_NEXT_SYNC_ATTEMPT)) {
    force = true;
    FORCE_NEXT_SYNC_ATTEMPT = false;
  }
  // Forcing skips the cooldown test but not the recording after it, so a forced sync also delays
  // the next ordinary one.
  if (!force && tandry_timestamp_on_cooldown("skd_sync", CLOUDSAVE_MINUTES_COOLDOWN)) return noone;
  tandry_timestamp_record("skd_sync", true);
  // The running syncer when there is one, else a new one.
  Value syncer = instance_find(o_skd_cloud_syncer_object(), 0);
  if (syncer == Value(noone)) syncer = instance_create_depth(0, 0, 0, o_skd_cloud_syncer_object());
  // A syncer that is already running takes the options of the latest attempt in place of its
  // earlier ones.
  if (auto* s = instance_get<o_skd_cloud_syncer>(syncer)) {
    s->force_upload_after_gameplay_minutes = minutes;
    s->force_syncing = force;
  }
  return syncer;
}

void skd_cloud_syncer_advance(const Value& new_state_in) {
  with<o_skd_cloud_syncer>(o_skd_cloud_syncer_object(), [&](o_skd_cloud_syncer& s) {
    // Without an argument the state goes up by one, from 2 to 3 for example; with one it jumps
    // there. Asking for the current state changes and logs nothing.
    const Value new_state = new_state_in.is_undefined() ? s.state + 1 : new_state_in;
    if (s.state != new_state) {
      s.state = Value::int64(new_state.integer());
      // A state outside the list of names is still set; it is just logged with an empty name.
      const Value name = real(s.state) >= 0 && real(s.state) < array_length(s.state_names)
                             ? s.state_names.at(s.state.integer())
                             : Value("");
      echo("Cloud syncer state changed to", name);
    }
  });
}

void skd_cloud_import_from_server() {
  echo("Importing cloud save from Tandry server.");
  const std::string iid =
      tandry_storage_get_item_iid_by_name("skd-saves", skd_cloud_save_tandry_name());
  if (iid.empty()) {
    echo("  Error: No item ID found. Cannot import.");
    return;
  }
  const Value loaded = tandry_storage_load_item_body_sync("skd-saves", iid);
  // No stored body (missing or corrupt): nothing to import, and no file is written.
  if (!loaded.is_numeric()) {
    echo("  Error: Tandry crate body could not be loaded. Cannot import.");
    return;
  }
  const std::string text = buffer_to_text(loaded);
  // The text is a copy of its own, so the buffer can go now, and none of the returns below has to
  // free it.
  buffer_delete(real(loaded));
  // A body that does not parse holds nothing, which is not an empty record: it has no members
  // and ends at their check below.
  const Value contents = json_parse_or_undefined(text);
  if (contents.is_struct_value() && struct_is_empty(contents)) {
    echo("  Error: Tandry crate body didn't decode properly.");
    return;
  }
  // A body that parsed to something other than a record holds no save.
  if (!contents.is_struct_value() && !contents.is_undefined()) {
    echo("  Error: Tandry crate body didn't decode properly.");
    return;
  }
  const Value global = contents["global_data"];
  const Value save = contents["save_data"];
  if (global.is_undefined() || save.is_undefined()) {
    echo("  Error: Global or Save contents undefined. Cannot import.");
    return;
  }
  if (!global.is_struct_value() || !save.is_struct_value()) {
    echo("  Error: Global or Save contents undefined. Cannot import.");
    return;
  }
  echo("  Importing server data to replace local files.");
  // Merging happens just when the item is the one this device already has on record; otherwise the
  // server's global data is taken as it is. The merge reads the local progress from memory, so it
  // must come before the reload below. With 7 locally and 5 in the cloud towards a goal of 10, an
  // achievement keeps 7.
  if (Value(iid) == CLOUDSAVE_TANDRY_ITEM_ID) global_progress_merge(global);
  // Set before the file is written, so that the saved global data names the item it came from.
  global.set("tandry_item_id", iid);
  skd_save(global_save_file_location(), json_stringify(global));
  // The gameplay save is replaced whole, with no merge.
  skd_save(save_file_location(), json_stringify(save));
  // The game's state in memory is refreshed from the files just written, so both writes have to
  // precede the loads.
  load_global_progress();
  load_progress();
}

}  // namespace skirmada
