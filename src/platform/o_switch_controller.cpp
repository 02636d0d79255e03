/*
 * Does the whole Switch set-up in one pass at creation, then spends its steps on a two-phase exit.
 * The first phase waits for the system's signal and starts the saves; the second asks on each step
 * whether save operations remain and completes the exit when there are none. switch_is_exiting is
 * the only field that carries over between steps and selects the phase. The account id and the
 * online answers go into globals.
 */
#include "src/platform/o_switch_controller.h"

#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_manager.h"
#include "src/input/actions/input_handler.h"
#include "src/online/tandry_client.h"
#include "src/platform/switch_layer.h"
#include "src/run/save_progress.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

Value o_switch_controller_register() {
  return object_register<o_switch_controller>(
      "o_switch_controller",
      {.persistent = true, .vars = {ENGINE_VAR(o_switch_controller, switch_is_exiting)}});
}

Value o_switch_controller_object() { return object_of<o_switch_controller>(); }

void o_switch_controller::on_create() {
  // 1-3: the controller-support applet.
  switch_layer_controller_support_set_defaults();
  // The restriction to one player holds only when MAX_PLAYERS is exactly 1.
  switch_layer_controller_support_set_singleplayer_only(MAX_PLAYERS == Value(1));
  switch_layer_controller_support_set_player_max(real(MAX_PLAYERS));
  switch_layer_controller_support_set_permit_joycon_dual(true);
  switch_layer_controller_support_set_show_explain_text(true);
  switch_layer_controller_support_set_explain_text("Player 1 (Main)", 1);
  switch_layer_controller_support_set_explain_text("Player 2", 2);
  switch_layer_controller_support_set_explain_text("Player 3", 3);
  switch_layer_controller_support_set_explain_text("Player 4", 4);
  switch_layer_controller_support_set_show_identification_colors(true);
  // 4-5
  switch_layer_theme_set(3);
  switch_layer_controller_set_supported_styles(31);
  switch_layer_controller_joycon_set_holdtype(1);
  // 6: asked again until an account is chosen.
  while (real(SWITCH_MAINID) < 0) {
    SWITCH_MAINID = switch_layer_accounts_select_account(true, false, false);
  }
  // 7-10
  switch_layer_save_data_unmount();
  switch_layer_save_data_mount(SWITCH_MAINID);
  switch_layer_exit_signal_listen();
  switch_is_exiting = false;
  echo("Listening for switch exit signal");
  // 11
  if (switch_layer_network_check()) {
    // The login is tried only if the account is open. Without a network neither global is touched,
    // so both keep the values they had.
    SWITCH_CAN_USE_INTERNET = switch_layer_accounts_is_user_open(SWITCH_MAINID) &&
                              switch_layer_accounts_login_user(SWITCH_MAINID);
    QUERIED_SWITCH_ONLINE_STATE = true;
  }
}

void o_switch_controller::on_step() {
  if (!static_cast<bool>(switch_is_exiting)) {
    if (switch_layer_exit_signal_received()) {
      echo("Game exit signal detected");
      // Setting the flag moves later steps to the second phase, so the forced save is started once
      // only.
      switch_is_exiting = true;
      with(o_async_manager_object(), [] { force_save_everything(); });
    }
    return;  // the step that sees the request does not yet wait for the saves
  }
  echo("Game is exiting");
  // Asked afresh on every step, so the exit is held back for as long as any save operation is
  // pending.
  if (!async_manager_has_save_operations()) {
    with(o_async_manager_object(), [] {
      switch_layer_save_data_commit();
      echo("Saving completed, shutting down");
    });
    // Comes after the commit, because the system may end the game once the exit has been handed
    // back.
    switch_layer_exit_signal_complete();
  } else {
    echo("Still saving");
  }
}

}  // namespace skirmada
