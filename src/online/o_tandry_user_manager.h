#pragma once
// The user manager: the object o_tandry_user_manager, whose existence keeps the user manager
// screen shown, and that screen (TandryUserManager): the title logo, the active user's row with
// the log-out button, the add-e-mail invitation, the other accounts of this device and the guest
// for switching, and the buttons that log in another user and delete the account.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_user_manager : public engine::Instance {
 public:
  // The ids the screen lists: the current user, every other signed-in user, then "" (the guest).
  engine::Value users_array;
  // The e-mail count request started on creation, or -1 when none was sent.
  engine::Value email_check_http_request = -1;

  void on_create() override;
  void on_clean_up() override;

  // Whether several service accounts may be signed in at once: true on every platform.
  bool _platform_allows_multiple_tandry_account() const;
  // Rebuilds users_array and asks for the display names that are not cached.
  void tandry_user_manager_refresh_user_list();
};

engine::Value o_tandry_user_manager_register();
engine::Value o_tandry_user_manager_object();
// Back to the user manager from a screen it opened; when the credentials went while that screen
// was open (a rejected token forgets them), to the user transition instead, as a logout from the
// user manager leads.
void tandry_user_manager_return();

// Builds the screen "tandry_user_manager" for each user manager instance; removes it.
void tandry_user_manager_spawn();
void tandry_user_manager_despawn();
// The user list's cells in order, built for the user manager instance; undefined without one.
engine::Value _tandry_user_manager_user_list_contents();
// The active user's row: "Current User ID" and the log-out button.
engine::Value _tandry_user_manager_current_user_frame();
// "Guest" for "", else "@" and the id.
engine::Value _tandry_user_manager_user_text_display(const engine::Value& user_id);
// One other user's entry: a button that switches to that user.
engine::Value _tandry_user_manager_other_user(const engine::Value& user_id);

// The four actions' buttons; each undefined where it is not offered.
engine::Value _button_tandry_logout();
engine::Value _button_tandry_user_manager_add_email();
engine::Value _button_tandry_login();
engine::Value _button_tandry_user_manager_delete_account();

}  // namespace skirmada
