/*
 * Shows and hides the on-screen keyboard, through Steam's floating keyboard or the engine's own,
 * and keeps two registry flags: one for the keyboard, one for text input (IME). Showing and
 * dismissing switch the IME flag first, so it changes even when they then return false. A change
 * of the keyboard flag emits an event, and tl_ime_update brings the engine's keyboard into line
 * with the IME flag.
 */
#include "src/ui/trellane_virtual_keyboard.h"

#include "engine/core/math.h"
#include "engine/graphics/display.h"
#include "engine/input/keyboard.h"
#include "engine/platform/steam.h"
#include "src/graphics/resolution.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

bool tl_virtual_keyboard_showing() {
  return TRELLANEFRAMES && static_cast<bool>(TRELLANEFRAMES->virtual_keyboard_active);
}

void tl_virtual_keyboard_set_state(const Value& state) {
  // An unchanged state stops here, so the event marks real changes only. The flag is stored before
  // the event, so a listener that asks gets the new state.
  if (!TRELLANEFRAMES || TRELLANEFRAMES->virtual_keyboard_active == state) return;
  TRELLANEFRAMES->virtual_keyboard_active = state;
  tl_event_emit("tl_virtual_keyboard_change");
}

bool tl_virtual_keyboard_can_summon() {
  if (on_steam_deck()) return true;
  if (on_mobile(false)) return true;
  if (on_steam(false)) {
    // On other Steam machines both conditions must hold: Big Picture mode and an active gamepad.
    return steam_utils_is_steam_in_big_picture_mode() && static_cast<bool>(GAMEPAD_ACTIVE);
  }
  return false;
}

bool tl_virtual_keyboard_show(const Value& type) {
  tl_ime_enable();
  if (tl_virtual_keyboard_showing()) return false;
  if (!tl_virtual_keyboard_can_summon()) return false;
  if (on_steam(false)) {
    // The flag takes the result of Steam's call, so a keyboard that did not open is not recorded
    // as showing.
    tl_virtual_keyboard_set_state(steam_show_floating_gamepad_text_input(0, 0, 0, 0, 0));
  } else {
    tl_virtual_keyboard_set_state(true);
    keyboard_virtual_show(type.is_undefined() ? kbv_type_default : type.number(),
                          kbv_returnkey_default, kbv_autocapitalize_none, false);
  }
  return true;
}

bool tl_virtual_keyboard_dismiss() {
  tl_ime_disable();
  if (!tl_virtual_keyboard_showing()) return false;
  tl_virtual_keyboard_set_state(false);
  if (on_steam(false)) {
    steam_dismiss_floating_gamepad_text_input();
  } else {
    keyboard_virtual_hide();
  }
  return true;
}

// The result is in GUI units: a keyboard 600 high on a display 1200 high, with GUIHEIGHT 720,
// gives 360. On Steam a fixed share of the GUI height is used instead.
double tl_virtual_keyboard_get_height() {
  if (!tl_virtual_keyboard_showing()) return 0;
  if (on_steam()) return GUIHEIGHT * 0.4;
  const double display_height = display_get_height();
  // Guards the division below.
  if (display_height <= 0) return 0;
  return engine::round(keyboard_virtual_height() / display_height * GUIHEIGHT);
}

bool tl_ime_usable() { return !on_steam_deck(); }

bool tl_ime_is_enabled() {
  return TRELLANEFRAMES && static_cast<bool>(TRELLANEFRAMES->ime_enabled);
}

void tl_ime_enable() {
  if (!TRELLANEFRAMES || static_cast<bool>(TRELLANEFRAMES->ime_enabled) || !tl_ime_usable()) {
    return;
  }
  TRELLANEFRAMES->ime_enabled = true;
  tl_ime_update();
}

void tl_ime_disable() {
  if (!TRELLANEFRAMES || !static_cast<bool>(TRELLANEFRAMES->ime_enabled)) return;
  TRELLANEFRAMES->ime_enabled = false;
  tl_ime_update();
}

// Compares the wanted state with the keyboard's real status and acts only on a difference, so
// repeated calls are harmless. An open Steam overlay keeps the keyboard up even while the IME flag
// is off.
void tl_ime_update() {
  if (!tl_ime_usable()) return;
  if (steam_is_overlay_activated() || tl_ime_is_enabled()) {
    if (!keyboard_virtual_status()) {
      keyboard_virtual_show(kbv_type_numbers, kbv_returnkey_default, kbv_autocapitalize_none,
                            false);
    }
  } else if (keyboard_virtual_status()) {
    keyboard_virtual_hide();
  }
}

}  // namespace skirmada
