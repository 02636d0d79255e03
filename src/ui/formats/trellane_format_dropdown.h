#pragma once
// The dropdown widget: a frame whose definition carries a "dropdown" format shows its current
// choice (the option's name in its colour) with an arrow beside it; a click unfolds a column of
// every option, above the row when the frame's centre lies in the lower half of the GUI and
// below it otherwise; a click on an option chooses it and folds the column again, as does a
// press anywhere outside the widget and the frame's deactivation.
//
// Format fields: options (records {id, name, color, sort_index}, plain values, or a function
// giving either, called once), current_option_id, on_change (called with the new id and the
// frame after every change), value_update and value_update_event (an outside choice pulled at
// creation and at every emission of the event), variables, option_height (36), option_padding
// ([8, 4]), font, divider_color, arrow_icon, arrow_color, background and background_highlight.
// Options are listed by sort_index (by default the lower-case name).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One option: its id, name and colour (each of the last two a value or a function of the id),
// and its sort key.
class TrellaneDropdownOption : public engine::Struct {
 public:
  engine::Value id, name, color, sort_index;

  explicit TrellaneDropdownOption(const engine::Value& entry = engine::undefined);
  static const engine::StructType& type_info();
  engine::Value _get_name() const;
  engine::Value _get_color() const;
};

// The dropdown's state and settings, shared by the dropdown frame, its expansion root and the
// shown text.
class TrellaneDropdownProperties : public engine::Struct {
 public:
  engine::Value on_change, options, variables, value_update, value_update_event, current_option_id;
  engine::Value open = false;
  engine::Value option_height, background_highlight, option_padding, font;
  engine::Value options_container_id, expansion_root_id, dropdown_arrow_id,
      current_selection_frame_id;
  engine::Value options_array;
  // The operations, bound to the record; each reads and writes the fields of its receiver, so a
  // definition's own `properties` record that the template merge gives them works as this one.
  engine::Value set_option_id, _spawn_options, _set_state, _toggle;

  TrellaneDropdownProperties();
  static const engine::StructType& type_info();
};

// The widget record: properties, the pop animator, the value-pull callback (with a
// value_update), the expansion root as the one attachment, on_create and on_deactivate.
class TrellaneDropdown : public engine::Struct {
 public:
  explicit TrellaneDropdown(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
