#pragma once
// The on-screen text keyboard and the input method (IME) switch, as text entry uses them.
//
// Two keyboards serve: Steam's floating gamepad text input (on a Steam Deck, and on a desktop
// system while Steam runs in Big Picture mode and a gamepad is in use) and the engine's virtual
// keyboard (on Android and iOS). The IME switch is the engine's virtual keyboard too, on every
// system but the Steam Deck. The registry keeps two flags: virtual_keyboard_active (a keyboard
// summoned here shows; written only by tl_virtual_keyboard_set_state, which emits
// "tl_virtual_keyboard_change" on each change) and ime_enabled (text entry wants the IME; written
// only by tl_ime_enable and tl_ime_disable). The driver updates the IME every step, dismisses
// the keyboard when the input mode returns to keyboard and mouse, and turns the platform's
// keyboard notices into tl_virtual_keyboard_set_state and tl_virtual_keyboard_dismiss.

#include "engine/core/value.h"

namespace skirmada {

// virtual_keyboard_active (false before the registry exists).
bool tl_virtual_keyboard_showing();
// Stores the state when it differs from virtual_keyboard_active and then emits
// "tl_virtual_keyboard_change" with undefined as its data; the same state does nothing.
void tl_virtual_keyboard_set_state(const engine::Value& state);
// Whether a keyboard can be summoned now: on a Steam Deck and on mobile systems always; under
// Steam on a desktop only in Big Picture mode with a gamepad in use; elsewhere never. The real
// system counts, never a developer's simulated platform.
bool tl_virtual_keyboard_can_summon();
// Enables the IME, then summons a keyboard of the type (0 when undefined) unless one shows or
// none can be summoned: Steam's where Steam runs (the state follows Steam's answer), else the
// engine's. True when this call summoned one (also when Steam declined).
bool tl_virtual_keyboard_show(const engine::Value& type = engine::undefined);
// Disables the IME, then, when a keyboard shows, records that none does and hides it. True when
// a keyboard was showing.
bool tl_virtual_keyboard_dismiss();
// GUI pixels covered by the keyboard: 0 when none shows; 0.4 of GUIHEIGHT under Steam (a
// simulated platform counts here); else the engine keyboard's height scaled from the display to
// the GUI, rounded half to even.
double tl_virtual_keyboard_get_height();

// True unless on a Steam Deck.
bool tl_ime_usable();
// Sets ime_enabled (where the IME is usable) and updates the switch; nothing when already set.
void tl_ime_enable();
// Clears ime_enabled and updates the switch; nothing when already clear.
void tl_ime_disable();
// Where the IME is usable: the engine keyboard is on (numbers type) while the Steam overlay is
// open or ime_enabled is set, and off otherwise.
void tl_ime_update();
// ime_enabled (false before the registry exists).
bool tl_ime_is_enabled();

}  // namespace skirmada
