#pragma once
// The on-screen text keyboard, as far as the pointer reads it: while an instance exists in
// gamepad mode the drawn pointer hides. Its keys, text and navigation come with the on-screen
// keyboard.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_generic_keyboard : public engine::Instance {};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_generic_keyboard_register();
// The registered object; the engine's error before o_generic_keyboard_register has run.
engine::Value o_generic_keyboard_object();

}  // namespace skirmada
