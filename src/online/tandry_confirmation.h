#pragma once
// The online service's confirmation dialog, as other screens ask about it.

namespace skirmada {

// True while the service's confirmation dialog is open: a UI frame "tandry_confirmation" is
// registered.
bool tandry_confirmation_exists();

}  // namespace skirmada
