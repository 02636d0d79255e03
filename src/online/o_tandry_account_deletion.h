#pragma once
// The account deletion: the object o_tandry_account_deletion that holds the delete-account
// screen "tandry_account_deletion_ui" for as long as it exists and watches the one DELETE request
// of its confirm button; the answer moves the screen to the deleted page (204), to the page that
// waits for the e-mail confirmation (202), or back to the explanation with an error toast.
// Destroying the object brings the user manager back.

#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

// TandryAccountDeletionState.
inline constexpr int kDeletionExplanation = 0;
inline constexpr int kDeletionWaiting = 1;
inline constexpr int kDeletionDeleted = 2;
inline constexpr int kDeletionEmailPending = 3;

class o_tandry_account_deletion : public o_tandry_http_object {
 public:
  engine::Value ui_state = 0;
  engine::Value deletion_http_id = -1;

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_clean_up() override;
};

engine::Value o_tandry_account_deletion_register();
engine::Value o_tandry_account_deletion_object();

// "/api/auth/accounts/" and the user id as one escaped path segment.
std::string tandry_account_deletion_path(const engine::Value& user_id);

void tandry_account_deletion_ui_spawn();
void tandry_account_deletion_ui_despawn();
// Rebuilds the body of every deletion instance for its ui_state.
void tandry_account_deletion_spawn_body();
// Stores the state in every deletion instance that has another one and rebuilds its body.
void tandry_account_deletion_set_ui_state(const engine::Value& state);
engine::Value _button_tandry_account_deletion_confirm();
// Undefined where no web browser can be opened.
engine::Value _button_tandry_account_deletion_learn_more();
engine::Value _button_tandry_account_deletion_ok();

}  // namespace skirmada
