#pragma once
// The slider widget: a frame whose definition carries a "slider" format draws a track across its
// canvas and a handle on it, and holds a number between a minimum and a maximum. The handle's
// place along the track shows the value; a press on the frame starts a drag by the pressing
// cursor, relative to where the handle was (snap off) or with the handle under the cursor
// (snap on). Vertical sliders grow upwards.
//
// Outside code ties the slider to a value it owns through value_update (pulled at creation and
// at every value_update_event while no drag runs) and on_change (called with each new value a
// drag makes). The slider plays no sounds and takes no keys of its own.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Everything a slider knows: the settings of its format, then its own drag state.
class TrellaneSliderProperties : public engine::Struct {
 public:
  engine::Value min_value = 0.0;
  engine::Value max_value = 1.0;
  engine::Value value = 1.0;
  engine::Value snap = false;
  engine::Value interval;
  engine::Value precision = 1.0;
  engine::Value doubling_percentage = 0.0;
  engine::Value value_update;
  engine::Value value_update_event = "step";
  engine::Value sprite;
  engine::Value sprite_color = 16777215.0;
  engine::Value sprite_subimage = 0.0;
  engine::Value sprite_scale = 1.0;
  engine::Value sprite_slide_scale_multiplier = 1.1;
  engine::Value line_sprite;
  engine::Value line_rectangle = false;
  engine::Value line_width = 3.0;
  engine::Value vertical = false;
  engine::Value line_color = 16777215.0;
  engine::Value on_change;
  engine::Value on_start;
  engine::Value on_end;
  engine::Value variables;
  engine::Value slide_callback_id = "";
  engine::Value sliding = false;
  engine::Value trellane;
  engine::Value cursor_snapshot;
  engine::Value cursor_pos_variable = "x";
  engine::Value cursor_change_variable = "x_change";
  engine::Value line_padding = 0.0;
  engine::Value slide_dimension = 0;
  engine::Value range = 1.0;
  engine::Value _set_value;
  engine::Value _get_proportion_from_value;
  engine::Value proportion = 1.0;
  engine::Value _get_value_from_proportion;
  engine::Value proportion_snapshot;
  engine::Value hold_event_id;
  engine::Value release_event_id;

  // Reads the format's settings with their defaults; fails on a setting of the wrong kind
  // ("Expected real, got", "Expected boolish, got") and on an empty range ("Slider range must
  // be > 0").
  explicit TrellaneSliderProperties(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
  // Binds _set_value and the two conversions to the record (once it lives on the heap).
  void bind_methods();

  // Stores the value as it is (no clamp, no rounding) and places the handle for it.
  void set_value(const engine::Value& v);
  // The handle's place, 0 to 1, for a value.
  double proportion_of(double v) const;
  // The value for a place, rounded to the interval when one is set (not clamped).
  engine::Value value_of(double p) const;

  // Draws track and handle on the frame's canvas.
  void draw(const engine::Value& frame);
};

// The widget record of a slider: properties, interactive, scroll_intercept, the refresh callback
// (only with a value_update), on_create, on_click and the drawing renderer.
class TrellaneSlider : public engine::Struct {
 public:
  explicit TrellaneSlider(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
