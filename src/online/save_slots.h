#pragma once
// Cloud saves: one storage item per service user in the crate "skd-saves", named by the user id,
// whose body is a CloudSaveContents (global save and run save side by side) and whose `map` is a
// CloudSaveMap (play time, round, run and version, and the platforms played), plus the global
// state of the cloud sync.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Minutes of play since the last upload after which a changed round justifies a new upload.
inline engine::Value CLOUDSAVE_GAMEPLAY_MINUTES_INTERVAL = 1;
// Minutes between two unforced sync attempts.
inline engine::Value CLOUDSAVE_MINUTES_COOLDOWN = 2;
inline engine::Value CLOUD_SAVING_PROMPT_SHOWN = false;  // not kept in any save
// Play minutes after which a signed-out player is invited to sign in for cloud saves.
inline engine::Value CLOUD_SAVING_PROMPT_PLAYTIME_MINUTES = 120;
inline engine::Value CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = 0;
// UI-clock second of the last accepted Sync Now; not saved.
inline engine::Value FORCE_SYNC_TIMESTAMP = -10;
// When true, the next sync attempt is forced; not saved.
inline engine::Value FORCE_NEXT_SYNC_ATTEMPT = false;
inline engine::Value CLOUDSAVE_TANDRY_ITEM_ID = "";  // "" when the profile has no cloud save
inline engine::Value SAVES_MANAGER_VIEWED = false;

// The body of a cloud save: new records of the global save and the run save.
class CloudSaveContents : public engine::Struct {
 public:
  engine::Value global_data;
  engine::Value save_data;
  CloudSaveContents();
  static const engine::StructType& type_info();
};

// The summary of a cloud save: minutes_played, round_number, run_id, version, then one true
// field per platform played.
class CloudSaveMap : public engine::Struct {
 public:
  engine::Value minutes_played;
  engine::Value round_number;
  engine::Value run_id;
  engine::Value version;
  CloudSaveMap();
  static const engine::StructType& type_info();
};

// Whether this build may load a save written by that version: the major, then the minor number.
bool cloudsave_is_compatible(const engine::Value& version);
// "*" followed by the current user's id.
std::string skd_cloud_save_tandry_name();

// Starts a sync when signed in and online and (unless forced) off the cool-down; the syncer,
// or noone. A running syncer is reused and its force values overwritten.
engine::Value skd_cloud_sync_attempt(
    const engine::Value& force = false,
    const engine::Value& force_upload_after_gameplay_minutes = engine::undefined);
// Moves every syncer to the state (its state + 1 when undefined).
void skd_cloud_syncer_advance(const engine::Value& new_state = engine::undefined);
// Replaces the local global save and run save with the downloaded cloud save and reloads both.
void skd_cloud_import_from_server();

// True while nobody is signed in, more than `minutes` have been played and the saves screen was
// never opened on this profile.
bool user_needs_to_view_cloud_ui(const engine::Value& minutes = 30);
// Once per loaded profile and run, invites a signed-out player with more than
// CLOUD_SAVING_PROMPT_PLAYTIME_MINUTES of play to sign in for cloud saves.
void skd_cloud_check_show_prompt();

}  // namespace skirmada
