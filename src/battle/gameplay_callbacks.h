#pragma once
// The gameplay callback bus: content hooks by event name, fired by name.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Event name -> array of callables, in firing order. Rebuilt (replaced) whenever the roster,
// relics, trinkets or food change; empty when the program loads.
inline engine::Value GAMEPLAY_CALLBACKS = engine::struct_create();

// Calls every callback listed under the event name, in list order, with the one value (the list
// length is read again before each call, so entries added during the emission are called too).
// Nothing happens when no list is registered under the name. Results are ignored.
void gameplay_callback_emit(engine::StrArg event_name,
                            const engine::Value& data = engine::undefined);

}  // namespace skirmada
