#pragma once
// The act transition's timeline. The screen keeps one controller in its root frame's properties
// and calls `update` once per UI step; the controller reveals the act icons one by one, marks the
// act just finished, moves the act marker and lights the new act's icon, reveals the main frames,
// waits while the roster runs across (the screen advances it when every runner is gone), then
// lays a black overlay over everything that removes the screen when fully black and fades away.
//
// States (seconds on the game clock; -1 waits for advance): 0 wait 0.5, 1 icons 0.6, 2 pause 0.5,
// 3 completed 1 (left at once for the first act), 4 marker 1, 5 reveal 2, 6 run -1, 7 fade 10,
// 8 end -1.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class ActTransitionController : public engine::Struct {
 public:
  engine::Value new_act_number = 0;  // the act being entered, 0 for the first
  engine::Value num_acts = 0;        // acts with an icon in the row: every act but the last
  engine::Value dude_sounds_played;  // dude types whose crossing sound has played
  engine::Value states;              // StateManager
  engine::Value update;              // bound _update

  ActTransitionController() : ActTransitionController(engine::Value(0)) {}
  explicit ActTransitionController(const engine::Value& new_act_number);
  static const engine::StructType& type_info();

  engine::Value _update(engine::Args args);
};

// The overlay frame's definition ("transition_fadeout"): 0.5 s to black, the screen destroyed
// when fully black, 0.5 s back to clear, then the overlay destroys itself.
engine::Value act_transition_fadeout_frame();

}  // namespace skirmada
