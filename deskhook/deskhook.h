#pragma once
// deskhook's exports: what the engine's extension loader looks up by name. The initialiser
// takes the engine's interface record; every other export has the extension-function form
// and answers in its result.
//
//   deskhook_get_init_status()                               real 1
//   deskhook_is_running_under_wine()                         real 1 under Wine, else 0
//   deskhook_get_current_keyboard_klid()                     text: the keyboard layout, or ""
//   deskhook_start_listening_for_touch_input(window handle)  real 1 or 0
//   SimulateTouch(x, y)                                      nothing written
//   deskhook_start_listening_for_launch_args(identifier, window handle)
//                                                            real 1 or 0; a later instance of
//                                                            the program ends instead
//   deskhook_register_url_protocol(scheme, executable path)  real 1 or 0
//
// Everything deskhook reports goes to the engine's debug console as fixed texts, and what it
// sees of the touch window and of later instances as social asynchronous events (70).

#include <cstdint>

#include "deskhook/system.h"
#include "engine/platform/extension_interface.h"

#define DESKHOOK_EXPORT __attribute__((visibility("default")))

namespace deskhook {

using engine::CInstance;
using engine::RValue;
using engine::YYRunnerInterface;

extern "C" {

DESKHOOK_EXPORT void YYExtensionInitialise(const YYRunnerInterface* record, uint64_t size);

DESKHOOK_EXPORT void deskhook_get_init_status(RValue& result, CInstance* self, CInstance* other,
                                              int argc, RValue* args);
DESKHOOK_EXPORT void deskhook_is_running_under_wine(RValue& result, CInstance* self,
                                                    CInstance* other, int argc, RValue* args);
DESKHOOK_EXPORT void deskhook_get_current_keyboard_klid(RValue& result, CInstance* self,
                                                        CInstance* other, int argc, RValue* args);

DESKHOOK_EXPORT void deskhook_start_listening_for_touch_input(RValue& result, CInstance* self,
                                                              CInstance* other, int argc,
                                                              RValue* args);
// The window procedure that replaces the touch window's own.
DESKHOOK_EXPORT int64_t touch_input_window_procedure(system::Window window, uint32_t message,
                                                     uint64_t wparam, int64_t lparam);
DESKHOOK_EXPORT void SimulateTouch(RValue& result, CInstance* self, CInstance* other, int argc,
                                   RValue* args);

DESKHOOK_EXPORT void deskhook_start_listening_for_launch_args(RValue& result, CInstance* self,
                                                              CInstance* other, int argc,
                                                              RValue* args);
DESKHOOK_EXPORT void deskhook_register_url_protocol(RValue& result, CInstance* self,
                                                    CInstance* other, int argc, RValue* args);

}  // extern "C"

}  // namespace deskhook
