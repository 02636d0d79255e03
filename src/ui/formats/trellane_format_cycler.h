#pragma once
// The cycler widget: a frame whose definition carries a "cycler" format holds a number between
// a minimum and a maximum and two arrow buttons, "Cycler Decrement" and "Cycler Increment",
// that step it by an interval and wrap to the opposite bound past either end.
//
// The frame draws nothing itself: callers show the value from the properties or keep their own
// copy through on_change. With a value_update function the value is pulled from outside at
// creation and at every value_update_event ("step" by default).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The cycler's settings and state, kept as the frame's properties. Every function-valued field
// is bound to the record itself.
class TrellaneCyclerProperties : public engine::Struct {
 public:
  engine::Value style = "flip";
  engine::Value vertical = false;
  engine::Value sprite;
  engine::Value min_value = 0.0;
  engine::Value max_value = 1.0;
  engine::Value interval = 1.0;
  engine::Value value = 1.0;
  engine::Value on_change;
  engine::Value variables;
  engine::Value value_update;
  engine::Value value_update_event = "step";
  engine::Value click_cycler;       // (frame, direction): presses an arrow as a click would
  engine::Value _cycler_increment;  // (direction): one step, then on_change

  TrellaneCyclerProperties() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// The widget record of a cycler: its properties, the two arrow cells and, with a value_update,
// the refresh callback and on_create.
class TrellaneCycler : public engine::Struct {
 public:
  explicit TrellaneCycler(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
