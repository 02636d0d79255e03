#pragma once
// The checkbox widget: a frame whose definition carries a "checkbox" format shows its sprite
// with sub-image 0 while unchecked and 1 while checked, and is a button whose every activation
// flips the state and reports it.
//
// Format fields: `checked` (the initial state, false when absent; a bool or 0 or 1, kept as
// given); `on_change` (called with the new state after each toggle); `variables` (the caller's
// record, kept in the properties); `value_update` (a function of the frame whose result becomes
// the state when the checkbox is made and again at every `value_update_event`, "step" by
// default); `sprite`, `color`, `scale` and `subimage` of the drawn sprite (color and subimage may
// be functions of the frame; the sub-image follows the state unless the caller gives one).
//
// The press is the button's: the widget record carries a nested button format with no
// activation delay whose action is the toggle, so clicks, input presses, sounds, cooldown and
// the "click" animator are the button widget's. The checkbox's properties are at the same time
// the button's, one record that the frame, the toggle and the state function share; its
// function-valued fields run with it as their receiver.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/formats/trellane_format_button.h"

namespace skirmada {

// The checkbox's state and settings, kept as the frame's properties, with the settings and state
// of the button it is.
class TrellaneCheckboxProperties : public TrellaneButtonProperties {
 public:
  engine::Value checked = false;
  engine::Value on_change;
  engine::Value value_update;
  engine::Value value_update_event = "step";

  // The button part from the nested button format.
  explicit TrellaneCheckboxProperties(const engine::Value& button_format = engine::undefined);
  static const engine::StructType& type_info();
};

// The widget record of a checkbox: its properties, the refresh callback and on_create (with a
// value_update), the sprite renderer and the nested button format.
class TrellaneCheckbox : public engine::Struct {
 public:
  explicit TrellaneCheckbox(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
