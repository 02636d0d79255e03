#pragma once
// The online service's confirmation dialog, as other screens ask about it.

#include "engine/core/value.h"

namespace skirmada {

// Opens the service's modal confirmation dialog: the header (upper-cased), the body and the
// buttons (an array of confirmation button records). For now it is the game's own dialog; the
// third value is accepted and not used.
void tandry_spawn_confirmation(const engine::Value& header, const engine::Value& body,
                               const engine::Value& extra = engine::undefined,
                               const engine::Value& buttons = engine::undefined);

// True while the service's confirmation dialog is open: a UI frame "tandry_confirmation" is
// registered, or the game's dialog opened by tandry_spawn_confirmation is still open.
bool tandry_confirmation_exists();
// Closes the service's confirmation dialog if it is open.
void tandry_confirmation_dismiss();

}  // namespace skirmada
