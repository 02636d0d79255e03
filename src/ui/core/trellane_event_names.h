#pragma once
// Names of the framework's events, and the codes that the framework's core shares.
//
// Input and cursor events are named by composition: a prefix and up to two further parts (an
// input action and a player, or a cursor's player and a touch id), each as its text, joined by
// "_" with every undefined part left out. So a callback can listen to one action of one player
// (input_press_back_1), to one action of any player (input_press_back) or to every press
// (input_press). Parts are not escaped: an action id with "_" in it adds its own underscores.
//
// The driver also emits four fixed names, all without data: "input_mode_change", "os_paused",
// "os_resumed" and "step" (once per frame, after timers and scrollers and before layout).

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The UI input modes (the registry's input_mode).
inline constexpr double TL_INPUT_MODE_UNSET = -1;
inline constexpr double TL_INPUT_MODE_KEYBOARD_MOUSE = 0;
inline constexpr double TL_INPUT_MODE_GAMEPAD = 1;
inline constexpr double TL_INPUT_MODE_TOUCH = 2;
// The most the UI clock advances in one driver frame, in seconds.
inline constexpr double TL_SECONDS_DELTA_MAX = 0.1;

// Removes every undefined element from the array, in place, and joins the rest with "_".
std::string _tl_event_name(const engine::Value& parts);

// "input_press" (hold, release) joined with the input action and the player (channel).
std::string tl_event_input_press(const engine::Value& action = engine::undefined,
                                 const engine::Value& player = engine::undefined);
std::string tl_event_input_hold(const engine::Value& action = engine::undefined,
                                const engine::Value& player = engine::undefined);
std::string tl_event_input_release(const engine::Value& action = engine::undefined,
                                   const engine::Value& player = engine::undefined);
// "cursor_press" (release, hold) joined with the cursor's player and its touch id.
std::string tl_event_cursor_press(const engine::Value& player = engine::undefined,
                                  const engine::Value& touch = engine::undefined);
std::string tl_event_cursor_release(const engine::Value& player = engine::undefined,
                                    const engine::Value& touch = engine::undefined);
std::string tl_event_cursor_hold(const engine::Value& player = engine::undefined,
                                 const engine::Value& touch = engine::undefined);

// What the builders above have in common, for callers that take one of them.
using TrellaneEventNameFn = std::string (*)(const engine::Value& first,
                                            const engine::Value& second);

}  // namespace skirmada
