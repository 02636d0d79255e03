// The invitation to sign in for cloud saves, shown from the main menu.

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/online/save_slots.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui_kit/skd_confirmation.h"

namespace skirmada {

using namespace engine;

bool user_needs_to_view_cloud_ui(const Value& minutes) {
  return !tandry_is_logged_in() && real(MINUTES_PLAYED) > real(minutes) &&
         !static_cast<bool>(SAVES_MANAGER_VIEWED);
}

void skd_cloud_check_show_prompt() {
  if (static_cast<bool>(CLOUD_SAVING_PROMPT_SHOWN)) return;
  if (!user_needs_to_view_cloud_ui(CLOUD_SAVING_PROMPT_PLAYTIME_MINUTES)) return;
  CLOUD_SAVING_PROMPT_SHOWN = true;
  save_global_progress();
  spawn_skd_confirmation(
      Value(loctext("tandry_signin_prompt_header")), Value(loctext("tandry_signin_prompt_body")),
      undefined,
      array_of({Value(struct_new<SKDConfirmationButton>(Value(loctext("button_nah")))),
                Value(struct_new<SKDConfirmationButton>(
                    Value(loctext("tandry_signin_prompt_button_yes")), undefined,
                    function_value([](const Value&, Args) {
                      // A button with an action of its own does not close the dialog, and the
                      // dialog outlives the room: left open, it would keep the sign-in screen
                      // under its backdrop and hold its input.
                      skd_confirmation_dismiss();
                      saves_manager_goto_account_room();
                      return Value();
                    })))}));
}

}  // namespace skirmada
