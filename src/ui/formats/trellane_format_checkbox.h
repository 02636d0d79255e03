#pragma once
// The checkbox widget: a frame whose definition carries a "checkbox" format shows its sprite
// with sub-image 0 while unchecked and 1 while checked, and toggles on a click.
//
// Format fields: `checked` (the initial state, false when absent; a bool or 0 or 1); `on_change`
// (called with the new state after a click has toggled it); `variables` (the caller's record,
// kept in the properties); `value_update` (a function of the frame whose result becomes the state
// when the checkbox is made and again at every `value_update_event`, "step" by default);
// `sprite`, `color`, `scale` and `subimage` of the drawn sprite (color and subimage may be
// functions of the frame; the sub-image follows the state unless the caller gives one).
//
// The click is the frame's own: a press flips the state at once, with the button widget's
// "click" animator, and then reports it.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The checkbox's state and settings, kept as the frame's properties.
class TrellaneCheckboxProperties : public engine::Struct {
 public:
  engine::Value checked = false;
  engine::Value on_change;
  engine::Value variables;
  engine::Value value_update;
  engine::Value value_update_event = "step";

  TrellaneCheckboxProperties() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// The widget record of a checkbox: interactive, its properties, the sprite renderer, the
// refresh callback (with a value_update) and the click handler.
class TrellaneCheckbox : public engine::Struct {
 public:
  explicit TrellaneCheckbox(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
