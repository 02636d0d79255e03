#pragma once
// deskhook, the game's desktop helper library, bound as an engine extension.
//
// The library is looked for once, at the first call of any of its functions: libdeskhook.so
// in the program's own folder, then by that name on the library path. Its functions are found
// by name, with the extension's plain C interface:
//
//   double      deskhook_is_running_under_wine(void);
//   const char* deskhook_get_current_keyboard_klid(void);   // copied at once, never freed
//   double      deskhook_start_listening_for_touch_input(void* window_handle);
//
// Without the library (or without one of the functions) the calls answer as a system without
// it: false, "" and 0, and nothing happens.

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
// Binds the functions through a resolver from symbol name to address (nullptr: absent);
// tests use it in place of the library. An empty resolver leaves deskhook absent.
void deskhook_bind(std::function<void*(const char* symbol)> resolver);
// Binds the library at this path; false when it cannot be opened (deskhook stays absent).
bool deskhook_load(const std::string& path);
// Unbinds (and closes) whatever is bound; the next call looks for the library again.
void deskhook_unbind();
}  // namespace detail

}  // namespace engine
