#pragma once
// Names of the framework's input events: "input_press", "input_hold" and "input_release",
// joined by "_" with an input action and a player, from the most specific name to the plainest;
// and of the cursor events, "cursor_press", "cursor_hold" and "cursor_release" joined with a
// player and a touch index.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Joins the parts that are not undefined, each as its text, with "_".
std::string _tl_event_name(engine::Args parts);

// "input_press" (hold, release) joined with the action and the player, leaving out the parts
// that are undefined.
std::string tl_event_input_press(const engine::Value& action = engine::undefined,
                                 const engine::Value& player = engine::undefined);
std::string tl_event_input_hold(const engine::Value& action = engine::undefined,
                                const engine::Value& player = engine::undefined);
std::string tl_event_input_release(const engine::Value& action = engine::undefined,
                                   const engine::Value& player = engine::undefined);

// "cursor_press" (hold, release) joined with the player and the touch index, leaving out the
// parts that are undefined: cursor_press_0_0 for player 0's cursor, cursor_press_0_2 for its
// second touch cursor, cursor_press_1 for player 1's cursor.
std::string tl_event_cursor_press(const engine::Value& player = engine::undefined,
                                  const engine::Value& touch = engine::undefined);
std::string tl_event_cursor_hold(const engine::Value& player = engine::undefined,
                                 const engine::Value& touch = engine::undefined);
std::string tl_event_cursor_release(const engine::Value& player = engine::undefined,
                                    const engine::Value& touch = engine::undefined);

// What the event-name functions above have in common, for callers that take one of them.
using TrellaneEventNameFn = std::string (*)(const engine::Value& action,
                                            const engine::Value& player);

}  // namespace skirmada
