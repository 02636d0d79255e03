/*
 * Decides what one press of back or quit does on the service screens. Back tries the screens in a
 * fixed order and stops at the first one it can act on, ending with the sign-in menu, whose own
 * step depends on its current state. Leaving the menu without an account and quitting the game
 * both go through a confirmation dialog, and the buttons of that dialog carry the actual work as
 * functions. While such a dialog is open, the general back action does nothing.
 */
#include "src/online/tandry_back_actions.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/files/async_room_goto.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// Destroys the first instance of the named screen object; false when there is none.
bool destroy_first(const char* object_name) {
  const Value object = object_get_index(object_name);
  if (!object_exists(object)) return false;
  Value first;
  with(object, [&](Instance& i) {
    // Only the id is noted here, and returning false ends the loop at the first instance; the
    // destruction waits until the loop is over.
    first = i.id;
    return false;
  });
  if (first.is_undefined()) return false;
  instance_destroy(first);
  return true;
}

void spawn_guest_account_confirmation() {
  const Value offline = Value(struct_new<TandryConfirmationButton>(
      loctext("rst_guest_account_offline"), undefined, function_value([](const Value&, Args) {
        // The menu stays open beneath the dialog, so going on offline has to remove both. The
        // login button is given no function, as the menu it returns to is still there.
        with(o_tandry_login_menu_object(), [](Instance&) { instance_destroy(); });
        tandry_confirmation_dismiss();
        return Value();
      })));
  const Value login =
      Value(struct_new<TandryConfirmationButton>(loctext("rst_guest_account_login")));
  tandry_spawn_confirmation(undefined, tandry_get_text("guest_account_confirmation"), undefined,
                            array_of({offline, login}));
}

}  // namespace

bool tandry_perform_back_action() {
  if (tandry_confirmation_exists()) return false;
  // Each success returns at once, so one press closes one screen: with the e-mail adder and the
  // user manager both open, the first press removes the adder and the second the manager.
  if (destroy_first("o_tandry_email_adder")) return true;
  if (destroy_first("o_tandry_account_deletion")) return true;
  if (destroy_first("o_tandry_user_manager")) return true;
  return tandry_login_perform_back_action();
}

bool tandry_login_perform_back_action() {
  o_tandry_login_menu* menu = nullptr;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&](o_tandry_login_menu& m) {
    menu = &m;
    return false;
  });
  if (!menu) return false;
  // Tested before the state, so a menu with this flag is reset whichever screen it shows.
  if (static_cast<bool>(menu->jumped_to_interface)) {
    method_call(menu->reset, {});
    return true;
  }
  const Value state = menu->ui_state;
  if (state == Value(static_cast<double>(TandryLoginUiState::method_chooser))) {
    // The question is asked only with no target user, a connection and a qualified platform user;
    // if one of these fails, the menu simply closes. Asking also counts as handled, so the result
    // is true although nothing has closed yet.
    if (TANDRY_TARGET_USER == Value("") && is_online() &&
        platform_user_is_qualified_for_tandry(true)) {
      spawn_guest_account_confirmation();
    } else {
      instance_destroy(menu->id);
    }
  } else if (state == Value(static_cast<double>(TandryLoginUiState::link_account))) {
    if (static_cast<bool>(menu->attempted_link)) {
      method_call(menu->reset, {});
    } else {
      tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::new_account));
    }
  } else if (state == Value(static_cast<double>(TandryLoginUiState::email))) {
    // The id is taken before the state changes, so the line after it need not read through the
    // menu pointer again. On Switch the menu closes instead of staying on the method chooser.
    const Value id = menu->id;
    tandry_login_menu_set_ui_state(static_cast<double>(TandryLoginUiState::method_chooser));
    if (on_switch()) instance_destroy(id);
  } else {
    method_call(menu->reset, {});
  }
  return true;
}

Value tandry_exit_room() { return room_get_index("rm_save_and_exit"); }

void tandry_perform_quit_action() {
  const Value nevermind = Value(struct_new<TandryConfirmationButton>(loctext("rst_exit_game_no"),
                                                                     undefined, undefined, "back"));
  const Value quit = Value(struct_new<TandryConfirmationButton>(
      loctext("rst_exit_game_yes"), undefined, function_value([](const Value&, Args) {
        // The room change waits for pending file work, so the dialog is dismissed first and does
        // not stay up during the wait.
        tandry_confirmation_dismiss();
        async_room_goto(tandry_exit_room());
        return Value();
      })));
  tandry_spawn_confirmation(tandry_get_text("exit_game_confirmation"), undefined, undefined,
                            array_of({nevermind, quit}));
}

}  // namespace skirmada
