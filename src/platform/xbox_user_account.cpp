/*
 * Guards and starts the request for the main user's account. One flag admits a single request at a
 * time, and the pad in slot 0 of ACTIVE_GAMEPADS is made a connected one before the picker is
 * counted as opened.
 */
#include "src/platform/xbox_user_account.h"

#include "engine/core/ds.h"
#include "engine/input/gamepad.h"
#include "src/core/log/echo.h"
#include "src/input/gamepad/gamepads.h"

namespace skirmada {

using namespace engine;

bool xbox_is_checking_identity() { return static_cast<bool>(XBOX_CHECKING_IDENTITY); }

void xbox_request_user_account(const Value& reason) {
  if (XBOX_CHECKING_IDENTITY) {
    echo("Game is checking identity currently.");
    return;
  }
  XBOX_CHECKING_IDENTITY = true;
  echo("Xbox controller: checking identity.", reason);
  const double slots = ds_list_size(ACTIVE_GAMEPADS);
  const Value main = slots > 0 ? ds_list_find_value(ACTIVE_GAMEPADS, 0) : Value(-1);
  if (main == Value(-1) || !gamepad_is_connected(real(main))) {
    echo("The main pad is no longer connected. Searching for a new pad to be main.");
    double found = -1;
    // Stops at the first connected device, so the lowest index wins: with 2 and 3 connected, 2 is
    // taken.
    for (double slot = 0; slot < gamepad_get_device_count() && found < 0; ++slot) {
      if (gamepad_is_connected(slot)) found = slot;
    }
    if (found < 0) {
      // Lowering the flag lets a later request try again.
      XBOX_CHECKING_IDENTITY = false;
      echo("Xbox controller: identity check ended.",
           "There are no gamepad connected. Cannot continue the request.");
      return;
    }
    // Only slot 0 changes; other pads in the list keep their places.
    if (slots > 0) {
      ds_list_replace(ACTIVE_GAMEPADS, 0, found);
    } else {
      ds_list_add(ACTIVE_GAMEPADS, found);
    }
  }
  XBOX_ACCOUNT_PICKER_OPENED += 1;
}

}  // namespace skirmada
