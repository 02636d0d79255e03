#include "src/ui/formats/trellane_format_dropdown.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/paths.h"
#include "src/core/log/assertions.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/formats/trellane_format_common.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

namespace {

TrellaneDropdownProperties* props_of(const Value& frame) {
  return format_properties<TrellaneDropdownProperties>(frame);
}

// The frame a renderer setting is evaluated for: its argument, else self.
Value frame_arg(const Value& self, Args a) { return a.size() > 0 ? arg(a, 0) : self; }

Value parent_of(const Value& frame) {
  const Trellane* f = struct_cast<Trellane>(frame);
  return f ? f->parent : Value();
}

Value text_renderer(const Value& text, const Value& color, const Value& font) {
  return struct_create(
      {{"text", text}, {"font", font}, {"color", color}, {"alignment", array_of({0, 1})}});
}

const Value& ignore_function() {
  static const Value f =
      function_create("_trellane_dropdown_no_change", [](const Value&, Args) { return Value(); });
  return f;
}

// The value pull: value_update with the dropdown frame, offered to set_option_id.
const Value& pull_function() {
  static const Value f = function_create("_trellane_dropdown_pull", [](const Value& self, Args) {
    if (auto* p = props_of(self)) {
      const Value keep(p);
      p->_set_option_id(method_call(p->value_update, Args(&self, 1)), self);
    }
    return Value();
  });
  return f;
}

const Value& on_create_function() {
  static const Value f =
      function_create("_trellane_dropdown_on_create", [](const Value& self, Args) {
        const Trellane* frame = struct_cast<Trellane>(self);
        assert(!(frame && frame->size_style.value(1) == Value(-1)),
               "Dropdown menus must have a fixed height.");
        auto* p = props_of(self);
        if (p && !p->value_update.is_undefined()) pull_function()(self);
        return Value();
      });
  return f;
}

const Value& on_deactivate_function() {
  static const Value f =
      function_create("_trellane_dropdown_on_deactivate", [](const Value& self, Args) {
        if (auto* p = props_of(self)) {
          const Value keep(p);
          p->_set_state_of(self, false);
        }
        return Value();
      });
  return f;
}

// A click on the expansion root folds or unfolds its parent, the dropdown frame.
const Value& root_click_function() {
  static const Value f =
      function_create("_trellane_dropdown_root_click", [](const Value& self, Args) {
        const Value dropdown = parent_of(self);
        if (auto* p = props_of(dropdown)) {
          const Value keep(p);
          p->_toggle_of(dropdown);
        }
        return Value();
      });
  return f;
}

// A click on an option row chooses the option and folds the dropdown.
const Value& option_click_function() {
  static const Value f =
      function_create("_trellane_dropdown_option_click", [](const Value& self, Args) {
        const Value option = self["properties"]["option"];
        const Value dropdown = parent_of(parent_of(parent_of(self)));
        auto* p = props_of(dropdown);
        if (!p) return Value();
        const Value keep(p);
        p->_set_option_id(option["id"], dropdown);
        p->_toggle_of(dropdown);
        return Value();
      });
  return f;
}

// Any press while the UI cursor lies outside the expansion root folds the dropdown.
const Value& outside_press_function() {
  static const Value f =
      function_create("_trellane_dropdown_outside_press", [](const Value& self, Args) {
        const Value root = parent_of(self);
        const Trellane* r = struct_cast<Trellane>(root);
        if (!r || tl_point_is_inside_frame(r->id, tl_cursor_x(), tl_cursor_y())) return Value();
        const Value dropdown = parent_of(root);
        if (auto* p = props_of(dropdown)) {
          const Value keep(p);
          p->_set_state_of(dropdown, false);
        }
        return Value();
      });
  return f;
}

// The text and colour of an option row, and of the shown choice.
const Value& row_text_function() {
  static const Value f = function_create("_trellane_dropdown_row_text", [](const Value& s, Args a) {
    const auto* o = struct_cast<TrellaneDropdownOption>(frame_arg(s, a)["properties"]["option"]);
    return o ? o->_get_name() : Value("");
  });
  return f;
}
const Value& row_color_function() {
  static const Value f =
      function_create("_trellane_dropdown_row_color", [](const Value& s, Args a) {
        const auto* o =
            struct_cast<TrellaneDropdownOption>(frame_arg(s, a)["properties"]["option"]);
        return o ? o->_get_color() : Value(16777215);
      });
  return f;
}
const Value& current_text_function() {
  static const Value f =
      function_create("_trellane_dropdown_current_text", [](const Value& s, Args a) {
        const auto* p = props_of(frame_arg(s, a));
        const TrellaneDropdownOption* o = p ? p->current_option() : nullptr;
        return o ? o->_get_name() : Value("");
      });
  return f;
}
const Value& current_color_function() {
  static const Value f =
      function_create("_trellane_dropdown_current_color", [](const Value& s, Args a) {
        const auto* p = props_of(frame_arg(s, a));
        const TrellaneDropdownOption* o = p ? p->current_option() : nullptr;
        return o ? o->_get_color() : Value(16777215);
      });
  return f;
}
// The divider shows only while the option column exists.
const Value& divider_alpha_function() {
  static const Value f =
      function_create("_trellane_dropdown_divider_alpha", [](const Value& s, Args a) {
        const auto* p = props_of(parent_of(parent_of(frame_arg(s, a))));
        return Value(p && tl_exists(p->options_container_id));
      });
  return f;
}

Value default_background() {
  return array_of({struct_create({{"color", 0}, {"box", "edge"}}),
                   struct_create({{"color", 16777215},
                                  {"box", "edge"},
                                  {"alpha", function_value([](const Value& s, Args a) {
                                     const Value frame = frame_arg(s, a);
                                     return Value(frame.is_struct_value() &&
                                                  static_cast<bool>(frame["hover"]));
                                   })},
                                  {"outline", true}})});
}

Value default_highlight() {
  return struct_create({{"color", 16777215},
                        {"alpha", function_value([](const Value& s, Args a) {
                           const Value frame = frame_arg(s, a);
                           const bool hover =
                               frame.is_struct_value() && static_cast<bool>(frame["hover"]);
                           return Value(hover ? 0.2 : 0.0);
                         })},
                        {"box", "edge"}});
}

Value make_id() { return Value("dd_" + generate_consonumeric_string(12, true)); }

}  // namespace

// --- Options -----------------------------------------------------------------------------------

const StructType& TrellaneDropdownOption::type_info() {
  using O = TrellaneDropdownOption;
  static const StructType t("_TrellaneDropdownOption", nullptr,
                            {ENGINE_FIELD(O, id), ENGINE_FIELD(O, name), ENGINE_FIELD(O, color),
                             ENGINE_FIELD(O, sort_index)},
                            struct_factory<O>);
  return t;
}

TrellaneDropdownOption::TrellaneDropdownOption(const Value& entry) : Struct(type_info()) {
  const bool record = entry.is_struct_value();
  id = record ? entry["id"] : entry;
  name = record ? struct_get_safe(entry, "name", id) : id;
  color = record ? struct_get_safe(entry, "color", 16777215) : Value(16777215);
  sort_index = record ? struct_get_safe(entry, "sort_index", Value()) : Value();
  if (sort_index.is_undefined()) sort_index = Value(string_lower(string(_get_name())));
  assert(!id.is_undefined(), "ID of trellane dropdown option is undefined:", entry);
}

Value TrellaneDropdownOption::_get_name() const {
  return name.is_method() ? method_call(name, Args(&id, 1)) : name;
}

Value TrellaneDropdownOption::_get_color() const {
  return color.is_method() ? method_call(color, Args(&id, 1)) : color;
}

// --- Properties --------------------------------------------------------------------------------

const StructType& TrellaneDropdownProperties::type_info() {
  using P = TrellaneDropdownProperties;
  static const StructType t("TrellaneDropdownProperties", nullptr,
                            {ENGINE_FIELD(P, on_change),
                             ENGINE_FIELD(P, options),
                             ENGINE_FIELD(P, variables),
                             ENGINE_FIELD(P, value_update),
                             ENGINE_FIELD(P, value_update_event),
                             ENGINE_FIELD(P, current_option_id),
                             ENGINE_FIELD(P, open),
                             ENGINE_FIELD(P, option_height),
                             ENGINE_FIELD(P, background_highlight),
                             ENGINE_FIELD(P, option_padding),
                             ENGINE_FIELD(P, font),
                             ENGINE_FIELD(P, options_container_id),
                             ENGINE_FIELD(P, expansion_root_id),
                             ENGINE_FIELD(P, dropdown_arrow_id),
                             ENGINE_FIELD(P, current_selection_frame_id),
                             ENGINE_FIELD(P, options_array),
                             ENGINE_FIELD(P, set_option_id),
                             ENGINE_FIELD(P, _spawn_options),
                             ENGINE_FIELD(P, _set_state),
                             ENGINE_FIELD(P, _toggle)},
                            struct_factory<P>);
  return t;
}

TrellaneDropdownProperties::TrellaneDropdownProperties() : Struct(type_info()) {}

const TrellaneDropdownOption* TrellaneDropdownProperties::current_option() const {
  // Any id is looked up by its text, as the lookup record was filled: a plain number is an id.
  if (!options.is_struct_value() || current_option_id.is_undefined()) return nullptr;
  if (!struct_exists(options, string(current_option_id))) return nullptr;
  return struct_cast<TrellaneDropdownOption>(struct_get(options, string(current_option_id)));
}

void TrellaneDropdownProperties::_set_option_id(const Value& id, const Value& frame) {
  if (id == current_option_id || id.is_undefined()) return;
  if (!options.is_struct_value() || !struct_exists(options, string(id))) return;
  const Value keep(this);
  current_option_id = id;
  const Value args[] = {id, frame};
  method_call(on_change, Args(args, 2));
}

void TrellaneDropdownProperties::_toggle_of(const Value& frame) {
  _set_state_of(frame, !static_cast<bool>(open));
}

void TrellaneDropdownProperties::_spawn_options_of(const Value&) {
  // The column hangs in the expansion root; a caller that destroyed the root gets none, and the
  // unfolding goes on without it.
  if (!tl_exists(expansion_root_id)) return;
  Value rows = array_create(0);
  const Value list = options_array;
  for (double i = 0; i < array_length_safe(list); ++i) {
    const Value option = list.at(i);
    const auto* o = struct_cast<TrellaneDropdownOption>(option);
    const std::string label = "Option Frame: " + (o ? string(o->_get_name()) : std::string());
    array_push(rows,
               struct_create(
                   {{"name", label},
                    {"size", array_of({1, option_height})},
                    {"padding", option_padding},
                    {"interactive", true},
                    {"properties", struct_create({{"option", option}})},
                    {"on_click", option_click_function()},
                    {"renderers",
                     array_of({background_highlight,
                               text_renderer(row_text_function(), row_color_function(), font)})}}));
  }
  const Value column = struct_create(
      {{"id", options_container_id},
       {"name", "Dropdown Options"},
       {"size", array_of({1, -1})},
       {"properties", struct_create({{"sort_index", 1}})},
       {"callbacks", struct_create({{"events", array_of({"cursor_press", "input_press"})},
                                    {"call_if_overtaken", true},
                                    {"callback", outside_press_function()}})},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 0})},
       {"cells", rows}});
  tl_add_cell(expansion_root_id, column);
}

void TrellaneDropdownProperties::_set_state_of(const Value& frame, const Value& state) {
  const bool s = static_cast<bool>(state);
  if (s == static_cast<bool>(open)) return;
  const Value keep(this);
  open = s;
  if (s) {
    _spawn_options_of(frame);
  } else {
    tl_destroy(options_container_id);
  }
  Trellane* f = struct_cast<Trellane>(frame);
  if (!f) return;
  const Value frame_id = f->id;
  tl_play_animator(frame_id);
  tl_set_top_level(frame_id, s);
  const TrellaneBox* edge = struct_cast<TrellaneBox>(f->edge);
  const double centre = edge ? edge->ycenter.number() : 0;
  Trellane* root = struct_cast<Trellane>(tl_get_frame(expansion_root_id));
  if (root) {
    const Value root_value(root);
    if (s) {
      const bool downwards = centre <= display_get_gui_height() * 0.5;
      const double oy = downwards ? 0 : 1;
      root->origin = array_of({0.5, oy});
      root->anchor = array_of({0.5, oy});
      const double d = downwards ? 1 : -1;
      tl_sort_cells(expansion_root_id, "properties/sort_index", downwards);
      if (const Trellane* arrow = struct_cast<Trellane>(tl_get_frame(dropdown_arrow_id))) {
        array_set(arrow->renderers.at(0)["scale"], 1, d);
      }
      if (const Trellane* row = struct_cast<Trellane>(tl_get_frame(current_selection_frame_id))) {
        const double y = 0.5 + 0.5 * d;
        row->renderers.at(0).set("points", array_of({array_of({0.03, y}), array_of({0.97, y})}));
      }
    } else if (const Trellane* arrow = struct_cast<Trellane>(tl_get_frame(dropdown_arrow_id))) {
      array_set(arrow->renderers.at(0)["scale"], 1, 1);
    }
    root->spillover = s;
    tl_update(expansion_root_id);
  }
  f->spillover = s;
}

// --- Widget ------------------------------------------------------------------------------------

const StructType& TrellaneDropdown::type_info() {
  static const StructType t("TrellaneDropdown", nullptr, {}, struct_factory<TrellaneDropdown>);
  return t;
}

TrellaneDropdown::TrellaneDropdown(const Value& format) : Struct(type_info()) {
  const Ref<TrellaneDropdownProperties> props = make_ref<TrellaneDropdownProperties>();
  const Value pv(props);
  auto& p = *props;
  p.on_change = struct_get_safe(format, "on_change", ignore_function());
  Value raw = struct_get_safe(format, "options", array_create(0));
  if (raw.is_method()) {
    const Value nothing;
    raw = method_call(raw, Args(&nothing, 1));
  }
  if (!raw.is_array()) raw = array_of({raw});
  p.options = raw;
  p.variables = struct_get_safe(format, "variables", Value());
  p.value_update = struct_get_safe(format, "value_update", Value());
  p.value_update_event = struct_get_safe(format, "value_update_event", "step");
  p.current_option_id = struct_get_safe(format, "current_option_id", Value());
  const Value option_height = struct_get_safe(format, "option_height", 36);
  assert_real(option_height);
  const Value option_padding = struct_get_safe(format, "option_padding", array_of({8, 4}));
  const Value font = struct_get_safe(format, "font", FONT_REGULAR);
  const Value divider_color = struct_get_safe(format, "divider_color", 16777215);
  const Value arrow_icon =
      struct_get_safe(format, "arrow_icon", asset_get_index("sp_ui_dropdown_arrow"));
  const Value arrow_color = struct_get_safe(format, "arrow_color", 16777215);
  const Value background = struct_get_safe(format, "background", default_background());
  const Value highlight = struct_get_safe(format, "background_highlight", default_highlight());
  set("animators", struct_create({{"type", "ease_out_elastic"},
                                  {"start_value", 0.97},
                                  {"end_value", 1},
                                  {"fields", "scale"},
                                  {"seconds", 0.6}}));
  const Value copy = variable_clone(raw);
  p.open = false;
  p.option_height = option_height;
  p.background_highlight = highlight;
  p.option_padding = option_padding;
  p.font = font;
  p.options_container_id = make_id();
  p.expansion_root_id = make_id();
  p.dropdown_arrow_id = make_id();
  p.current_selection_frame_id = make_id();
  const Value lookup = struct_create();
  for (double i = 0; i < array_length(copy); ++i) {
    const Value option(make_ref<TrellaneDropdownOption>(copy.at(i)));
    array_set(copy, i, option);
    lookup.set(string(option["id"]), option);
  }
  sort_by(copy, "sort_index");
  if (p.current_option_id.is_undefined()) {
    p.current_option_id = array_length(copy) == 0 ? Value("") : copy.at(0)["id"];
  }
  if (!struct_exists(lookup, string(p.current_option_id)) && array_length(copy) > 0) {
    p.current_option_id = copy.at(0)["id"];
  }
  p.options = lookup;
  p.options_array = copy;
  p.set_option_id = bind_method<&TrellaneDropdownProperties::_set_option_id>(props.get());
  p._spawn_options = bind_method<&TrellaneDropdownProperties::_spawn_options_of>(props.get());
  p._set_state = bind_method<&TrellaneDropdownProperties::_set_state_of>(props.get());
  p._toggle = bind_method<&TrellaneDropdownProperties::_toggle_of>(props.get());
  for (Value* field : {&p.on_change, &p.value_update}) {
    if (field->is_method()) *field = method(pv, *field);
  }
  set("properties", pv);
  if (!p.value_update.is_undefined()) {
    set("callbacks",
        array_of({format_value_update_callback(p.value_update_event, pull_function())}));
  }
  const Value text = struct_create(
      {{"name", "Current Selection Text"},
       {"size", array_of({0, 1})},
       {"properties", pv},
       {"renderers",
        array_of({text_renderer(current_text_function(), current_color_function(), font)})}});
  const Value arrow = struct_create(
      {{"id", p.dropdown_arrow_id},
       {"name", "Dropdown Arrow"},
       {"size", array_of({-1, 1})},
       {"renderers", array_of({struct_create({{"sprite", arrow_icon}, {"color", arrow_color}})})}});
  const Value divider =
      struct_create({{"type", "line"},
                     {"color", divider_color},
                     {"box", "edge"},
                     {"points", array_of({array_of({0.03, 1}), array_of({0.97, 1})})},
                     {"alpha", divider_alpha_function()}});
  const Value row = struct_create({{"id", p.current_selection_frame_id},
                                   {"name", "Current Selection"},
                                   {"properties", struct_create({{"sort_index", 0}})},
                                   {"size", array_of({1, option_height})},
                                   {"padding", option_padding},
                                   {"cells_gap", 5},
                                   {"cells", array_of({text, arrow})},
                                   {"renderers", array_of({divider})}});
  const Value root = struct_create({{"id", p.expansion_root_id},
                                    {"name", "Expansion Root"},
                                    {"size", array_of({1, -1})},
                                    {"origin", array_of({0.5, 0})},
                                    {"interactive", true},
                                    {"properties", pv},
                                    {"on_click", root_click_function()},
                                    {"renderers", background},
                                    {"cells_type", "column"},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells_gap", 4},
                                    {"cells", array_of({row})}});
  set("attachments", array_of({root}));
  set("on_create", on_create_function());
  set("on_deactivate", on_deactivate_function());
}

}  // namespace skirmada
