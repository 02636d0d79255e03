#pragma once
// Timed state machines: states numbered 0, 1, 2 ..., each with a maximum time in seconds. A
// timer advances by the frame's seconds; when it reaches the current state's time the machine
// moves to the next state and the timer starts again from 0, after the last state comes state 0.
// A state whose time is negative never ends by time: it waits until its owner calls advance.
// At most one state changes per update, and the time by which a frame overshoots a state's end
// is dropped.
//
// Two forms: the StateManager struct (its update counts real seconds unless told otherwise), and
// the variables state, state_timer and state_maxtimes of the calling instance (init_states,
// state_change and update_state_timer; update_state_timer counts gameplay seconds unless told
// otherwise).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class StateManager : public engine::Struct {
 public:
  // Time spent in the current state, in seconds.
  engine::Value timer = 0;
  // The state that was current before the latest advance.
  engine::Value state_prior = 0;
  engine::Value state = 0;
  // The maximum time of each state by index; a negative entry means no time limit.
  engine::Value maxtimes;
  // The current state's entry of maxtimes, refreshed by update and advance.
  engine::Value maxtime = 0;
  // timer / maxtime, at most 1; 0 when maxtime is not above 0.
  engine::Value progress = 0;

  StateManager();
  static const engine::StructType& type_info();

  // Advances the timer by SECONDS_SINCE_UPDATE, or by SLOMO_SECONDS with slomo true, then moves
  // to the next state when the current one's time is reached. True exactly when this call
  // changed the state.
  bool update(const engine::Value& slomo = engine::undefined);
  // Moves to the next state, or to the given one (at least 0); past the table's end, state 0.
  void advance(const engine::Value& target = engine::undefined);
  // Sets the maximum time of one state; missing states below it get -1 (no time limit).
  void set_maxtime(const engine::Value& index, const engine::Value& seconds = engine::undefined);
};

// On the calling instance: state_timer 0, state 0, state_maxtimes a new empty array.
void init_states();
// On the calling instance: state becomes the argument and state_timer 0.
void state_change(const engine::Value& new_state);
// On the calling instance, once per frame: state_timer grows by SLOMO_SECONDS (by
// SECONDS_SINCE_UPDATE with slomo false), then the state moves on when its time is reached. True
// exactly when this call changed the state.
bool update_state_timer(const engine::Value& slomo = engine::undefined);

}  // namespace skirmada
