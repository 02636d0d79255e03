#pragma once
// o_tandry_user_transitioner: the service side of a user transition. The game-side transition
// creates one and waits until it has destroyed itself. On the way it saves everything of the
// user being left, follows a change of the console user, reloads the master file unless only the
// service user changes, makes the target user current and loads that user's file, signs out a
// user the platform does not allow online, checks the signed-in user's credentials with the
// service ("/api/version"), starts fetching the staff developer credentials for staff on the
// beta and live servers, and ends a quarter of a second (counted at room speed) after its last
// state.
//
// States: 0 saving, 1 console account change warning, 2 console account set-up, 3 loading the
// master file, 4 loading the user's file, 5 qualification, 6 credentials check, 7 platform
// credentials, 8 staff credentials, 9 ready. A first launch on a desktop runs 3 to 9; a switch
// of service user 0, 4, 5, ...; a console user change 0, 1, 2, 3, ...

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_user_transitioner : public engine::Instance {
 public:
  engine::Value state = 0;
  engine::Value state_names;
  engine::Value progress = 0;
  engine::Value highest_state = 9;
  engine::Value kill_timer = 0;
  engine::Value credentials_validation_id = -1;
  engine::Value began_save = false;
  engine::Value device_target_user;
  engine::Value swapping_device_users = false;
  engine::Value swapping_existing_users = false;
  engine::Value first_boot = false;
  engine::Value user_change_async_message_id = -1;
  engine::Value utrans_instances;
  engine::Value utrans_http_ids;

  void on_create() override;
  void on_step() override;
  void on_async_dialog() override;
};

// The staff credentials download's callback (the downloader's status, body, item id and
// crate): a status of 7 keeps the body in the secret store (src/online/tandry_staff_credentials.h)
// and drops the item from the crate's local cache; every other status does nothing. Uses
// nothing of any instance.
void tandry_user_transitioner_store_staff_credentials(const engine::Value& status,
                                                      const engine::Value& contents,
                                                      const engine::Value& item_id,
                                                      const engine::Value& crate_id);

engine::Value o_tandry_user_transitioner_register();
engine::Value o_tandry_user_transitioner_object();

}  // namespace skirmada
