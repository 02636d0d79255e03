#pragma once
// deskhook, the game's desktop helper library, loaded as an engine extension
// (engine/platform/extension.h).
//
// The library is looked for once, at the first call of any of its functions: libdeskhook.so
// in the program's own folder, then by that name on the library path. Loading it hands it the
// engine's interface record; its functions are then bound by name and called in the
// extension-function form:
//
//   deskhook_start_listening_for_touch_input(window handle)   real 1 or 0
//   deskhook_is_running_under_wine()                          real 1 or 0
//   deskhook_get_current_keyboard_klid()                      text
//
// What the library reports arrives as social asynchronous events. Without the library (or
// without one of the functions) the calls answer as a system without it: 0, false and "", and
// nothing happens.

#include <functional>
#include <string>

#include "engine/core/value.h"

namespace engine {

// Starts deskhook's touch listener on the game window; 1 when it runs, else 0.
double deskhook_start_listening_for_touch_input(const Value& window_handle);
bool deskhook_is_running_under_wine();
// The system's keyboard layout id ("00000409"), or "" when unknown.
std::string deskhook_get_current_keyboard_klid();
// Whether a deskhook library is bound.
bool deskhook_loaded();

namespace detail {
// Binds the functions through a resolver from export name to address (nullptr: absent), an
// extension in place of the library (its initialiser, if it resolves one, is called at once);
// tests use it. An empty resolver leaves deskhook absent.
void deskhook_bind(std::function<void*(const char* symbol)> resolver);
// Binds the library at this path; false when it cannot be opened (deskhook stays absent).
bool deskhook_load(const std::string& path);
// Unbinds (and closes) whatever is bound; the next call looks for the library again.
void deskhook_unbind();
}  // namespace detail

}  // namespace engine
