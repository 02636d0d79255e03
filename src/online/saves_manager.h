#pragma once
// The saves screen in the saves room: the current profile's save with its sync status, the sign-in
// or account panel, and the saves of the other profiles on this device, each as a card with its
// collectibles and play time and the actions that fit it (Copy to Mine, Sync Now).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Fades in from black, shows the cursor and builds the screen; the room's end removes it.
class o_saves_manager : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

engine::Value o_saves_manager_register();
engine::Value o_saves_manager_object();

// Marks the screen as viewed on this profile (saving the global save the first time), builds the
// root frame "saves_manager_ui" and fills its body.
void saves_manager_ui_spawn();
// Destroys "saves_manager_ui" with all its frames.
void saves_manager_ui_despawn();
// Empties "saves_manager_body" and fills it: title, sign-in or account panel, My Save with its
// notes, and the other profiles' cards (the guest's first, then the others by id).
void saves_manager_populate_body();
// The card of the profile's save (the empty id is the guest), or undefined for another profile
// without a usable save.
engine::Value _save_manager_save_slug(const engine::Value& tandry_id);
// The card's actions: ask to copy the button's profile, carry out the confirmed copy, and Sync
// Now. Each takes the pressed button's frame.
engine::Value save_manager_copy_action(const engine::Value& button);
engine::Value save_manager_copy_confirmed_action(const engine::Value& button);
engine::Value save_manager_sync_action();
// The room the saves screen lives in, and the service account room its buttons go to.
engine::Value room_saves_manager();
void saves_manager_goto_account_room();

}  // namespace skirmada
