/*
 * Builds the row of one setting as nested frame definitions and picks its display and widget by
 * the setting's type. One record holding the setting id goes into the name, the display and the
 * widget, whose callbacks use that id when they run, so texts follow the current state. Pointer
 * changes arrive through a widget's on_change; gamepad input arrives through a step or press
 * handler that first asks whether the row is selected. A change is written to the setting first
 * and settings_interpret is called after it, an order the callbacks must keep for the new value to
 * be applied.
 */
#include "src/settings/ui/setting_changer.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/assets/sprites.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/geometry/number_helpers.h"
#include "src/graphics/color_functions.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepads.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 0xD3E9F8;
constexpr double kGold = 0x21A0E4;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

// The setting id a widget frame holds: the variables of its properties.
Value setting_of(const Value& frame) {
  // Each level is tested before it is indexed, so a frame without properties gives undefined. A
  // widget keeps the id in its variables struct; a plain frame that has the record as its
  // properties holds it one level higher. A variables struct without the id yields undefined, with
  // no second look at the properties.
  if (!frame.is_struct_value()) return Value();
  const Value props = frame["properties"];
  if (!props.is_struct_value()) return Value();
  const Value variables = props["variables"];
  return variables.is_struct_value() ? variables["setting_id"] : props["setting_id"];
}

// Gives -1 when the id has no info struct, so callers can compare the type without a check of
// their own.
double type_of(const Value& setting_id) {
  const Value info = setting_get_info(setting_id);
  return info.is_struct_value() ? info["type"].number() : -1;
}

// The pitch tells the events apart: 1.2 for switching on, 0.9 for switching off or letting go of a
// slider, 1.1 for taking hold of it, 1 for the rest.
void click(double pitch = 1) { sonavel_play("sfx_ui_click", 1, pitch); }

// A text renderer in the header font whose text and colour are functions of the frame.
Value header_text(const Value& text, const Value& alignment, const Value& color,
                  double scale_factor = 1) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE.number() * scale_factor},
                        {"alignment", alignment},
                        {"color", color}});
}

// The colour of a name or value text: from the selection of the row, the frame's grandparent.
Value row_text_color() {
  // Evaluated when the renderer asks, with the frame as argument or, failing that, as self. The
  // two parent steps lead from the text frame over the top half to the row, so another container
  // in between would make this read the wrong frame. Without a row the text counts as unselected;
  // a row without a selected member passes undefined, which counts as selected.
  return function_value([](const Value& self, Args a) {
    const Value frame = a.size() > 0 ? arg(a, 0) : self;
    Value row;
    if (frame.is_struct_value() && frame["parent"].is_struct_value())
      row = frame["parent"]["parent"];
    return Value(
        wj_settings_changer_text_color(row.is_struct_value() ? row["selected"] : Value(false)));
  });
}

// Wraps a text query so that it runs with the id from the frame's properties whenever the text is
// asked for; a changed value therefore shows without rebuilding the row. The second argument is a
// placeholder that name_text and value_text both ignore.
Value frame_setting_text(std::string (*text)(const Value&, const Value&)) {
  return function_value([text](const Value& self, Args a) {
    const Value frame = a.size() > 0 ? arg(a, 0) : self;
    return Value(text(frame["properties"]["setting_id"], Value()));
  });
}

std::string name_text(const Value& id, const Value&) { return setting_get_name(id); }
std::string value_text(const Value& id, const Value&) { return setting_get_value_text(id); }

}  // namespace

// Selection matters only while a gamepad is active: false then gives gray(200), while true or
// undefined gives cream. Without a gamepad even false gives cream.
double wj_settings_changer_text_color(const Value& selected) {
  const bool is_selected = selected.is_undefined() || static_cast<bool>(selected);
  if (static_cast<bool>(GAMEPAD_ACTIVE) && !is_selected) return gray(200);
  return kCream;
}

// The widgets' step and press handlers return early on false; without this test every row on the
// screen would answer the same pad input. It works because a row's frame id is its setting id.
bool settingui_changer_is_gamepad_interactable(const Value& setting_id) {
  if (!static_cast<bool>(GAMEPAD_ACTIVE)) return false;
  return tl_is_selected(setting_id);
}

double setting_changer_input_frame_color() { return 16777215; }

Value settingui_gamepad_input_display(const Value&) { return Value(); }

// 13887992 is 0xD3E9F8, the value of kCream, so slider lines and hovered arrows match the row's
// texts. Change both together to keep that.
double setting_changer_slider_color() { return 13887992; }

// --- Toggle ----------------------------------------------------------------------------------

Value setting_changer_toggler(const Value& variables, const Value& enabled_mode) {
  // The mode decides only which state the scale shows. The change handlers look at the type
  // instead; the row passes true for SLIDER_TOGGLE alone, which keeps the two in step.
  const bool enabled = static_cast<bool>(enabled_mode);
  const Value id = variables["setting_id"];
  // Mirrors the sprite: on gives {1, 1}, off gives {-1, 1}, a horizontal flip. The state is
  // queried at each call, so a change made elsewhere shows too.
  const Value scale = function_value([id, enabled](const Value&, Args) {
    const bool on = enabled ? setting_is_enabled(id) : setting_toggle_is_checked(id);
    return array_of({on ? 1 : -1, 1});
  });
  const Value on_change = function_value([id](const Value& self, Args a) {
    // With the pad as the active input a press on the switch is the pad's confirm, which the
    // selected row answers itself: taken here as well, it would flip the setting there and back.
    if (static_cast<bool>(GAMEPAD_ACTIVE)) {
      // The argument is the state the press has just produced, so its inverse restores the old
      // one: true puts checked back to false. The return then leaves the setting itself untouched.
      if (self.is_struct_value()) self.set("checked", !static_cast<bool>(arg(a, 0)));
      return Value();
    }
    // The value of a SLIDER_TOGGLE belongs to its slider, so the switch flips the enabled flag and
    // leaves the level alone.
    if (type_of(id) == SettingType::SLIDER_TOGGLE) {
      setting_toggle_enabled(id);
    } else {
      setting_toggle_value(id);
    }
    settings_interpret();
    click(static_cast<bool>(arg(a, 0)) ? 1.2 : 0.9);
    return Value();
  });
  // The pad's counterpart of on_change, registered below for the cursor_press event. It tests the
  // selection and the input again before acting, then changes the setting, applies it and brings
  // the frame's checked property into line.
  const Value gamepad = function_value([](const Value& self, Args) {
    const Value frame = self;
    const Value setting_id = setting_of(frame);
    if (!settingui_changer_is_gamepad_interactable(setting_id)) return Value();
    if (!input_pressed("cursor_press")) return Value();
    tl_play_animator(frame["id"]);
    if (type_of(setting_id) == SettingType::SLIDER_TOGGLE) {
      setting_toggle_enabled(setting_id);
    } else {
      const Value low = setting_get_min_value(setting_id);
      const Value high = setting_get_max_value(setting_id);
      // Switches between the bounds: with 0 and 1, a value of 0 becomes 1 and 1 becomes 0.
      // Whatever differs from the low bound goes to the low bound.
      setting_set_value(setting_id, setting_get_value(setting_id) == low ? high : low);
    }
    settings_interpret();
    click();
    if (frame["properties"].is_struct_value()) {
      // on_change undoes the widget's own flip while the pad is active, so checked, which picks
      // the subimage, is flipped here to match the new setting.
      frame["properties"].set("checked", !static_cast<bool>(frame["properties"]["checked"]));
    }
    return Value();
  });
  const Value format = struct_create(
      {{"type", "checkbox"},
       {"variables", variables},
       {"sprite", assets_sprite_find("sp_ui_toggle")},
       {"subimage", function_value([](const Value& self, Args a) {
          // Subimage 1 stands for checked and 0 for the rest, including a frame that has no
          // properties struct.
          const Value frame = a.size() > 0 ? arg(a, 0) : self;
          const Value props = frame.is_struct_value() ? frame["properties"] : Value();
          return Value(props.is_struct_value() && static_cast<bool>(props["checked"]) ? 1 : 0);
        })},
       {"scale", scale},
       {"checked", setting_toggle_is_checked(id)},
       {"color", setting_changer_input_frame_color()},
       {"on_change", on_change}});
  return struct_create(
      {{"name", "Checkbox"},
       {"size", array_of({-1, 1})},
       {"format", format},
       {"callbacks", array_of({struct_create({{"events", tl_event_input_press("cursor_press")},
                                              {"callback", gamepad}})})}});
}

// --- Slider ----------------------------------------------------------------------------------

Value setting_changer_slider(const Value& variables, const Value& paired) {
  const Value id = variables["setting_id"];
  const Value format = struct_create({{"type", "slider"},
                                      {"line_color", setting_changer_slider_color()},
                                      {"value", setting_get_value(id)},
                                      {"value_update", function_value([id](const Value&, Args) {
                                         // Hands the slider the stored value again, which is how a
                                         // level changed by the step handler below reaches the
                                         // knob.
                                         return setting_get_value(id, false);
                                       })},
                                      {"snap", 1},
                                      {"line_width", 10},
                                      {"min_value", setting_get_min_value(id)},
                                      {"max_value", setting_get_max_value(id)},
                                      {"sprite", assets_sprite_find("sp_ui_slider_knob")},
                                      {"sprite_color", 16777215},
                                      {"variables", variables},
                                      {"on_start", function_value([](const Value&, Args) {
                                         click(1.1);
                                         return Value();
                                       })},
                                      {"on_end", function_value([](const Value&, Args) {
                                         click(0.9);
                                         return Value();
                                       })},
                                      {"on_change", function_value([id](const Value&, Args a) {
                                         // on_end writes nothing, so the value has to be stored
                                         // and applied here with each change.
                                         setting_set_value(id, arg(a, 0));
                                         settings_interpret();
                                         return Value();
                                       })}});
  // Moves the level by one interval when the pad navigates left or right. It writes the setting
  // and not the slider, whose value_update supplies the new number.
  const Value step = function_value([](const Value& self, Args) {
    const Value setting_id = setting_of(self);
    if (!settingui_changer_is_gamepad_interactable(setting_id)) return Value();
    double direction = 0;
    // Right is asked first and left only if right gave nothing, so both at once count as right.
    if (ui_navigate("ui_right", 0, "ui_right", 0, 0.02)) {
      direction = 1;
    } else if (ui_navigate("ui_left", 180, "ui_left", 0, 0.02)) {
      direction = -1;
    }
    if (direction == 0) return Value();
    const double low = setting_get_min_value(setting_id).number();
    const double high = setting_get_max_value(setting_id).number();
    // std::clamp needs a lower limit that is not above the upper one, hence the min and max of the
    // two bounds. With bounds 0 and 100 and an interval of 5, a step right from 98 makes 103 and
    // stores 100. At a bound the same number is stored again and the click still sounds.
    const double next = std::clamp(setting_get_value(setting_id, false).number() +
                                       setting_get_interval(setting_id).number() * direction,
                                   std::min(low, high), std::max(low, high));
    setting_set_value(setting_id, next);
    click();
    settings_interpret();
    return Value();
  });
  return struct_create({{"name", "Slider"},
                        {"size", static_cast<bool>(paired) ? array_of({0, 1}) : array_of({0.4, 1})},
                        {"padding", array_of({0, 5})},
                        {"format", format},
                        {"on_step", step}});
}

// --- Cycler ----------------------------------------------------------------------------------

Value setting_changer_cycler(const Value& variables) {
  const Value id = variables["setting_id"];
  // INCREMENT settings are stepped by value; the others, PRESET_COLORS included, by position in
  // their lookup list. The handler, the start value, the interval and the bounds must all use the
  // same unit, since a position stored as a value would corrupt the setting.
  const bool increment = type_of(id) == SettingType::INCREMENT;
  const Value on_change = increment ? function_value([id](const Value&, Args a) {
    click();
    setting_set_value(id, arg(a, 0));
    settings_interpret();
    return Value();
  })
                                    : function_value([id](const Value&, Args a) {
                                        click();
                                        // The argument is a position in the list, not a value, so
                                        // it goes through the lookup setter.
                                        setting_set_lookup_position(id, arg(a, 0));
                                        settings_interpret();
                                        return Value();
                                      });
  // Reports in the unit that on_change receives: the value for INCREMENT, the list position
  // otherwise.
  const Value value_update = function_value([id](const Value&, Args) {
    return type_of(id) == SettingType::INCREMENT ? setting_get_value(id)
                                                 : Value(setting_get_lookup_position(id));
  });
  // Judges by the hover flag of the arrow button passed in, not of the whole cycler, so one arrow
  // can light up without the other.
  const Value arrow_color = function_value([](const Value& self, Args a) {
    const Value button = a.size() > 0 ? arg(a, 0) : self;
    const bool hover = button.is_struct_value() && static_cast<bool>(button["hover"]);
    return Value(hover ? setting_changer_slider_color() : kGold);
  });
  // Lookup settings run from position 0 to their last position in steps of 1, while INCREMENT
  // settings bring their own interval and bounds.
  const Value format = struct_create(
      {{"type", "cycler"},
       {"variables", variables},
       {"sprite", assets_sprite_find("sp_ui_arrow")},
       {"sprite_color", arrow_color},
       {"button_size", array_of({-1, 1})},
       {"button_gap", 10},
       {"value", increment ? setting_get_value(id) : Value(setting_get_lookup_position(id))},
       {"interval", increment ? setting_get_interval(id) : Value(1)},
       {"min_value", increment ? setting_get_min_value(id) : Value(0)},
       {"max_value",
        increment ? setting_get_max_value(id) : Value(setting_get_lookup_max_position(id))},
       {"style", "flip"},
       {"on_change", on_change},
       {"value_update", value_update}});
  const Value step = function_value([](const Value& self, Args) {
    const Value setting_id = setting_of(self);
    if (!settingui_changer_is_gamepad_interactable(setting_id)) return Value();
    const Value props = self["properties"];
    double direction = 0;
    if (ui_navigate("ui_left", 180, "ui_navigate")) {
      direction = -1;
    } else if (ui_navigate("ui_right", 0, "ui_navigate")) {
      direction = 1;
    }
    // click_cycler is read from the properties, so the handler gives up without them even when a
    // direction was pressed.
    if (direction == 0 || !props.is_struct_value()) return Value();
    const Value args[] = {self, Value(direction)};
    // Goes through the cycler's own click method, with the frame and -1 or 1, instead of writing
    // the setting as the slider's step does. The click sound and settings_interpret stay in
    // on_change; repeating them here would double them.
    method_call(props["click_cycler"], Args(args, 2));
    return Value();
  });
  return struct_create({{"name", increment ? "Increment Cycler" : "Increment Lookup Cycler"},
                        {"padding", 4},
                        {"size", array_of({-1, 1})},
                        {"format", format},
                        {"on_step", step}});
}

// --- Row -------------------------------------------------------------------------------------

Value skd_settings_changer(const Value& setting_id, const Value& width_arg) {
  // An undefined width becomes 1; other values pass through untouched, so the framework's special
  // size codes still work.
  const Value width = width_arg.is_undefined() ? Value(1) : width_arg;
  // The row, its name, its display and its widget all receive this record. setting_of and the text
  // functions look the id up under the key setting_id, so the key must keep that name.
  const Value record =
      struct_create({{"setting_id", setting_id}, {"dev_only", setting_is_dev_only(setting_id)}});
  // Stays undefined for every setting but lang. The cells arrays below can hold such undefined
  // entries, as display, widget and description may be undefined too, and rely on the framework to
  // pass over them.
  Value language_icon;
  if (setting_id == Value("lang")) {
    language_icon = struct_create(
        {{"name", "Language Icon Frame"},
         {"size", array_of({-1, 1})},
         {"renderers", struct_create({{"sprite", assets_sprite_find("sp_ui_language")}})}});
  }
  const double type = setting_get_type(setting_id).number();
  // SLIDER and SLIDER_TOGGLE rows leave this undefined, as the slider itself shows the level.
  Value display;
  if (type == SettingType::TOGGLE || type == SettingType::INCREMENT ||
      type == SettingType::INCREMENT_LOOKUP) {
    display = struct_create({{"name", "Setting Text Frame"},
                             {"size", array_of({0, 0})},
                             {"properties", record},
                             {"renderers", header_text(frame_setting_text(value_text),
                                                       array_of({2, 1}), row_text_color())}});
  } else if (type == SettingType::PRESET_COLORS) {
    display = struct_create(
        {{"name", "Preset Color Frame"},
         {"size", array_of({200, 0})},
         {"properties", record},
         {"padding", 2},
         {"renderers",
          array_of({struct_create({{"box", "edge"}, {"corners", 20}, {"color", 0}}),
                    struct_create({{"corners", 20},
                                   {"color", function_value([](const Value& self, Args a) {
                                      // The setting's value is itself the colour, read anew at
                                      // each call so that cycling through the presets recolours
                                      // the swatch.
                                      const Value frame = a.size() > 0 ? arg(a, 0) : self;
                                      return setting_get_value(frame["properties"]["setting_id"]);
                                    })}})})}});
  }
  // A type outside these branches leaves the widget undefined, and the row then has a name but no
  // control.
  Value widget;
  if (type == SettingType::INCREMENT || type == SettingType::INCREMENT_LOOKUP ||
      type == SettingType::PRESET_COLORS) {
    widget = setting_changer_cycler(record);
  } else if (type == SettingType::TOGGLE) {
    widget = setting_changer_toggler(record);
  } else if (type == SettingType::SLIDER) {
    widget = setting_changer_slider(record);
  } else if (type == SettingType::SLIDER_TOGGLE) {
    // Both halves get the same record: the slider writes the level and the switch the enabled flag
    // of one setting. The two true arguments select the paired width and the enabled state.
    const Value slider = setting_changer_slider(record, true);
    const Value toggle = setting_changer_toggler(record, true);
    widget = struct_create({{"name", "Toggle+Slider Combo"},
                            {"size", array_of({0, 1})},
                            {"cells_gap", 20},
                            {"cells", array_of({slider, toggle})}});
  }
  // Worked out once, so a change of DARK_UI_MODE reaches the background only when the row is built
  // again, unlike the text colours, which are functions.
  const Value background = background_renderer(dark() ? 0x272727 : 0x280D9D,
                                               dark() ? 0x040404 : 0x00004A, Value(), false);
  const Value name =
      struct_create({{"name", "Setting Name Frame"},
                     {"size", array_of({0, 0})},
                     {"properties", record},
                     {"renderers", header_text(frame_setting_text(name_text), array_of({0, 1}),
                                               row_text_color())}});
  const Value top =
      struct_create({{"name", "Setting Top Half"},
                     {"size", array_of({1, 90})},
                     {"cells_gap", 20},
                     {"cells", array_of({language_icon, name, display, widget})},
                     {"attachments", array_of({settingui_gamepad_input_display(setting_id)})}});
  Value description;
  // Whether there is a body is decided here once, while its text is fetched at each call. A
  // description that is empty now leaves no frame that could show a later one.
  if (!setting_get_description(setting_id).empty()) {
    // The body is a direct child of the row, so one parent step is enough where row_text_color
    // takes two. The row's id is the setting id and serves both this selection test and the
    // description lookup below.
    const Value description_color = function_value([](const Value& self, Args a) {
      const Value frame = a.size() > 0 ? arg(a, 0) : self;
      const Value row = frame.is_struct_value() ? frame["parent"] : Value();
      const Value id = row.is_struct_value() ? row["id"] : Value();
      if (static_cast<bool>(GAMEPAD_ACTIVE) && !tl_is_selected(id))
        return Value(color_change(kGold, 0.6));
      return Value(kGold);
    });
    const Value text = function_value([](const Value& self, Args a) {
      const Value frame = a.size() > 0 ? arg(a, 0) : self;
      const Value row = frame.is_struct_value() ? frame["parent"] : Value();
      return Value(setting_get_description(row.is_struct_value() ? row["id"] : Value()));
    });
    Value words = struct_create({{"text", text},
                                 {"alignment", array_of({0, 1})},
                                 {"color", description_color},
                                 {"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE.number() * 0.6},
                                 {"multi_line", true}});
    description = struct_create(
        {{"name", "Setting Description Body"},
         {"padding", 20},
         {"properties", struct_create({{"setting_id", setting_id}})},
         {"size", array_of({1, -1})},
         {"renderers", array_of({background_renderer(dark() ? 0x171717 : 0x070079), words})}});
  }
  // The frame id must be the setting id: the widgets' selection test, the description lookup and
  // the first selection on the settings screen all depend on it. Two rows for one setting at the
  // same time would share an id.
  return struct_create({{"id", setting_id},
                        {"size", array_of({width, -1})},
                        {"selectable", true},
                        {"properties", record},
                        {"padding", array_of({30, 30})},
                        {"renderers", array_of({background})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", array_of({top, description})}});
}

}  // namespace skirmada
