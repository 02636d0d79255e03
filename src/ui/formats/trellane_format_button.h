#pragma once
// The button widget: any frame whose definition carries a "button" format becomes a button.
//
// TrellaneButton builds the widget record that the definition inheritance applies to the
// definition as a template: the frame becomes interactive, is tagged "button", gets a springy
// "click" and a shrinking "hold" scale animator, a TrellaneButtonProperties record with every
// setting and the run-time state, the click handler and, when asked for, an input-action
// handler and a per-step usability refresh.
//
// A press (a UI cursor's click, or the press of the button's input action) runs the usable
// test, then the cooldown counted from the button's creation on the UI clock, then either
// clicks at once (sound, "click" animator, the action queued under the frame id + "_action"
// after the activation delay) or, for a hold button, starts a hold: a callback on the event
// "step" under the frame id + "_hold" that fills the hold and activates when it is full, again
// and again for a repeating button, with an interval that changes by hold_change_seconds after
// each repeat and never drops below hold_min_seconds (nor below 0.01 s). An unusable button
// answers with its fail sound and its fail action queued under the frame id + "_fail". Queued
// work under a name that is still pending is not queued twice.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The state and settings of one button frame, shared by reference between the frame, its
// handlers and the widget record. Every function-valued field is bound to the record itself, so
// the caller's action, fail action, usable function and sound functions run with it as their
// receiver and get the frame as their argument. The press, hold and hold-stop methods and the
// handlers reach the fields by name: a definition that brings a `properties` record of its own
// gets the button's fields and methods merged into it, and that record works the button then.
class TrellaneButtonProperties : public engine::Struct {
 public:
  engine::Value trellane;              // the frame, set by each press
  engine::Value button_cursor;         // the UI cursor of the accepted press, or undefined
  engine::Value variables;             // free data of the caller
  engine::Value button_creation_time;  // UI clock at construction: the cooldown's basis
  engine::Value button_input_struct;   // {input_action, player_id} of the accepted press
  engine::Value button_click_cooldown;
  engine::Value button_activation_seconds;
  engine::Value button_click_sound;
  engine::Value button_action;
  engine::Value button_hold_sound;
  engine::Value button_hold_end_sound;
  engine::Value button_repeating;
  engine::Value button_hold_seconds;
  engine::Value button_first_hold_instant;
  engine::Value button_hold_current_seconds;  // interval of the hold in progress, else 0
  engine::Value button_hold_change;
  engine::Value button_hold_min_seconds;
  engine::Value button_action_post_render;
  engine::Value button_usable_function;
  engine::Value button_fail_action;
  engine::Value button_fail_sound;
  engine::Value button_fail_action_post_render;
  engine::Value button_usable;         // refreshed every UI step when a usable function is set
  engine::Value button_hold_progress;  // 0 to 1 of the current interval
  engine::Value button_holding;
  engine::Value button_hold_timer;  // seconds counted in the current interval
  engine::Value button_hold_stop;   // the three operations below, bound to the record
  engine::Value button_click_begin;
  engine::Value button_hold;

  // The settings of the format record (an undefined one counts as empty), each with its
  // default, in field order: hold_end_sound falls back on the defaulted sound, hold_seconds is
  // 0.1 for a repeating button, hold_min_seconds the smaller of hold_seconds and 0.1. Numbers
  // and flags are checked ("Expected real, got", "Expected boolish, got").
  explicit TrellaneButtonProperties(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();

  // Starts a press of the frame; true when a click was made or a hold began.
  bool _click_begin(const engine::Value& frame);
  // One step of a hold, called from the event "step" with the event's data and the
  // registration, whose `trellane` is the frame.
  void _hold(const engine::Value& data, const engine::Value& registration);
  // Ends the hold: its step callback leaves the event, the hold state returns to idle.
  void _hold_stop();

 protected:
  // The same settings in a record of a type derived from this one: the properties of a widget
  // that is itself a button, which a nested button format finds already in place. The derived
  // constructor binds the function-valued fields once its own are set.
  TrellaneButtonProperties(const engine::StructType& derived, const engine::Value& format);

 private:
  // Reads the format's settings into the fields.
  void _settings(const engine::Value& format);
};

// The widget record of a button: a plain partial frame definition with the keys input_action,
// tags, interactive, animators, properties, scroll_intercept, then callbacks (only with a usable
// function), on_input_press (only with an input action other than -1) and on_click. The
// handlers are bound to the record.
class TrellaneButton : public engine::Struct {
 public:
  explicit TrellaneButton(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

// The handlers a button installs on its frame; the framework runs them with the frame as self.
// The click handler takes the clicking UI cursor, the input handler the input record
// {input_action, player_id}; each starts a press and, when it is accepted, keeps what pressed.
engine::Value _trellane_button_on_click(const engine::Value& frame, const engine::Value& cursor);
engine::Value _trellane_button_on_input_press(const engine::Value& frame,
                                              const engine::Value& input);

// The button's usable flag, or undefined when the id names no button frame.
engine::Value tl_button_is_usable(const engine::Value& frame_id);
// Runs the button's action with the frame now (no sound, animator, delay or test); false when
// the id names no button frame.
bool tl_button_execute(const engine::Value& frame_id);
// Clicks the button on the player's behalf: the "click" animator, the click sound unless
// play_sound is false, and the action queued as a click queues it. No usable, cooldown or hold
// test, and the hold state is left alone. Nothing for an id that names no button frame.
void tl_button_click(const engine::Value& frame_id,
                     const engine::Value& play_sound = engine::undefined);

}  // namespace skirmada
