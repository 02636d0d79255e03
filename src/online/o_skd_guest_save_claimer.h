#pragma once
// o_skd_guest_save_claimer: copies one profile's save (the guest's unless `tandry_id_to_copy`
// names another profile) into the current profile and uploads it as the current user's cloud
// save, one state per frame: 0 copy, 1 upload, 2 wait for the storage answer, 3 finish. When it
// finishes it moves every user transition on by one state and, in the saves room, restarts the
// room with "Successfully copied save.". The source profile's files are left as they are.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_skd_guest_save_claimer : public engine::Instance {
 public:
  engine::Value tandry_id_to_copy = "";
  engine::Value state = 0;
  // CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD of this profile before the claim's upload; put back
  // when that upload fails, so that the saves screen never shows the copy as synced.
  engine::Value minutes_at_last_upload_before = 0;

  void on_create() override;
  void on_step() override;
};

engine::Value o_skd_guest_save_claimer_register();
engine::Value o_skd_guest_save_claimer_object();
// The storage client's answer to the claim's upload: logged by outcome, then every claimer
// finishes.
engine::Value o_skd_guest_save_claimer_on_claim_uploaded(const engine::Value& status);

}  // namespace skirmada
