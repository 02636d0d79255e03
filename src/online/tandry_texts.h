#pragma once
// The service's own texts, registered under the "tandry_" key prefix, and its named UI sounds.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Name -> sound of the service screens.
inline engine::Value TANDRY_SOUNDS;

// Registers the service texts the client core shows (English defaults).
void tandry_init_text();
// Names the service screens' UI sounds.
void tandry_init_sounds();
// The service text of the key (its full key is "tandry_" + key) in the current language.
std::string tandry_get_text(engine::StrArg key);

}  // namespace skirmada
