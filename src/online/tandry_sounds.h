#pragma once
// The service's interface sounds by service sound id ("click", "back"), so that the service
// code asks for a role and the game decides which of its sound assets answers.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Service sound id (field name) -> engine sound asset.
inline engine::Value TANDRY_SOUNDS;

// Sets TANDRY_SOUNDS to the defaults: "click" the interface click (the button objects' default
// sound), "back" the interface back sound; replacements made before are dropped.
void tandry_init_sounds();
// The id's sound; for an id without one, the interface click asset itself (not the current
// "click" entry).
engine::Value tandry_get_sound(const engine::Value& id);
// Adds the id or replaces its sound.
void tandry_set_sound(const engine::Value& id, const engine::Value& sound);
// Plays the id's sound once through aud_play_sound at its defaults: not looped, a playing copy
// stopped first, nothing at volume 0.
void tandry_play_sound(const engine::Value& id);

}  // namespace skirmada
