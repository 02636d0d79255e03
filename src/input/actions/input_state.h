#pragma once
// The per-player state of input actions and the press buffer, and the three queries through
// which game and UI code asks about actions.
//
// A normal press reads none, then pressed for one frame, held while a binding stays down,
// released for one frame, then none. A press starts a press buffer of 0.2 seconds that the
// input object runs down by the raw frame time; a buffered input_pressed is also true while it
// runs. The buffer ends early at the release; a press and release within one frame gives
// pressed and then none, and its buffer runs down on its own.

#include "engine/core/value.h"

namespace skirmada {

// The values of an action's (or a game cursor's) state.
struct InputState {
  static constexpr double none = 0;      // not down
  static constexpr double pressed = 1;   // went down in this frame
  static constexpr double held = 2;      // down since an earlier frame
  static constexpr double released = 3;  // came up in this frame
};

// The length of the press buffer, in seconds.
inline constexpr double INPUT_PRESS_BUFFER_SECONDS = 0.2;

// Player defaults to 0 where it comes last. An unregistered action, or a player outside
// 0 .. MAX_PLAYERS - 1, is logged and reads none, 0 and false; the setters then do nothing.
engine::Value input_get_state(const engine::Value& input_id,
                              const engine::Value& player = engine::undefined);
void input_set_state(const engine::Value& input_id, const engine::Value& player,
                     const engine::Value& state);
engine::Value input_get_press_timer(const engine::Value& input_id,
                                    const engine::Value& player = engine::undefined);
void input_set_press_timer(const engine::Value& input_id, const engine::Value& player,
                           const engine::Value& seconds);
// State pressed and a press buffer of 0.2 seconds.
void input_set_pressed(const engine::Value& input_id,
                       const engine::Value& player = engine::undefined);
// State released and the press buffer ended.
void input_set_released(const engine::Value& input_id,
                        const engine::Value& player = engine::undefined);
// True when the state is pressed; with buffered true (default false) also while the press
// buffer runs (above 0).
bool input_pressed(const engine::Value& input_id, const engine::Value& buffered = engine::undefined,
                   const engine::Value& player = engine::undefined);
// True when the state is released.
bool input_released(const engine::Value& input_id, const engine::Value& player = engine::undefined);
// True when the state is held or pressed.
bool input_held(const engine::Value& input_id, const engine::Value& player = engine::undefined);
// Ends the press buffer.
void input_consume_timer(const engine::Value& input_id,
                         const engine::Value& player = engine::undefined);
// input_clear on every active action, first to last.
void input_clear_all();

}  // namespace skirmada
