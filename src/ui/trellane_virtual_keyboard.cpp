#include "src/ui/trellane_virtual_keyboard.h"

#include "engine/input/keyboard.h"
#include "engine/platform/steam.h"
#include "src/platform/steam_layer.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

void tl_ime_update() {
  if (!TRELLANEFRAMES) return;
  const bool wanted = static_cast<bool>(TRELLANEFRAMES->ime_enabled);
  const bool shown = keyboard_virtual_status();
  if (wanted && !shown) {
    keyboard_virtual_show();
  } else if (!wanted && shown) {
    keyboard_virtual_hide();
  }
}

void tl_virtual_keyboard_show(const Value& type) {
  keyboard_virtual_show(type.is_undefined() ? kbv_type_default : type.number());
}

void tl_virtual_keyboard_dismiss() {
  if (!TRELLANEFRAMES) return;
  TRELLANEFRAMES->ime_enabled = false;
  if (!static_cast<bool>(TRELLANEFRAMES->virtual_keyboard_active)) return;
  tl_virtual_keyboard_set_state(false);
  if (steam_layer_initialised()) {
    steam_dismiss_floating_gamepad_text_input();
  } else {
    keyboard_virtual_hide();
  }
}

bool tl_virtual_keyboard_showing() {
  return TRELLANEFRAMES && static_cast<bool>(TRELLANEFRAMES->virtual_keyboard_active);
}

void tl_virtual_keyboard_set_state(const Value& state) {
  if (!TRELLANEFRAMES || TRELLANEFRAMES->virtual_keyboard_active == state) return;
  TRELLANEFRAMES->virtual_keyboard_active = state;
  tl_event_emit("tl_virtual_keyboard_change");
}

}  // namespace skirmada
