#include "src/online/tandry_back_actions.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/world/room.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_texts.h"

namespace skirmada {

using namespace engine;

// The least form the shared back and quit buttons need until the sign-in menu is built: back
// holds off while the service dialog is open and has no menu to step; quit asks first.

void tandry_perform_back_action() {
  if (tandry_confirmation_exists()) return;
  tandry_login_perform_back_action();
}

void tandry_login_perform_back_action() {}

void tandry_perform_quit_action() {
  const Value quit = function_value([](const Value&, Args) {
    tandry_confirmation_dismiss();
    room_goto(tandry_exit_room());
    return Value();
  });
  tandry_spawn_confirmation(
      Value(tandry_get_text("exit_game_confirmation")), undefined, undefined,
      array_of({Value(struct_new<TandryConfirmationButton>(Value(tandry_get_text("exit_game_no")),
                                                           undefined, undefined, "back")),
                Value(struct_new<TandryConfirmationButton>(Value(tandry_get_text("exit_game_yes")),
                                                           undefined, quit))}));
}

Value tandry_exit_room() { return room_get_index("rm_save_and_exit"); }

}  // namespace skirmada
