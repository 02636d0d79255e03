#pragma once
// o_skd_cloud_syncer: one pass of the cloud sync. It downloads the player's cloud save, compares
// its summary with the local progress and then uploads (creating the item when there is none),
// imports, or leaves both alone; every path ends in "Finished", where it saves the client's
// files and destroys itself. At most one exists (skd_cloud_sync_attempt). A pass whose account
// is no longer the one signed in (signed out while an answer was out) ends without touching the
// service or the save loaded by then.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

namespace CloudSyncState {
inline constexpr int downloading = 0;
inline constexpr int awaiting_download = 1;
inline constexpr int comparing = 2;
inline constexpr int creating_item = 3;
inline constexpr int updating_item = 4;
inline constexpr int awaiting_upload = 5;
inline constexpr int finished = 6;
}  // namespace CloudSyncState

class o_skd_cloud_syncer : public engine::Instance {
 public:
  engine::Value state;
  engine::Value state_names;
  engine::Value force_syncing = false;
  engine::Value force_upload_after_gameplay_minutes;
  engine::Value timeout_timer = 0;
  // CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD before the upload in flight; put back when that
  // upload fails, so that the saves screen never shows a failed upload as synced.
  engine::Value minutes_at_last_upload_before = 0;
  // The account whose save this pass syncs: the one signed in when it was made.
  engine::Value sync_user_id = "";

  void on_create() override;
  void on_step() override;

 private:
  void compare();
};

engine::Value o_skd_cloud_syncer_register();
engine::Value o_skd_cloud_syncer_object();

}  // namespace skirmada
