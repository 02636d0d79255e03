/*
 * Builds a dropdown as a frame with one attached expansion root, which holds the row of the
 * current choice and, while unfolded, a column of option rows. A single properties record carries
 * the options, the chosen id, the open flag, the ids of the inner frames and the operations on
 * them. Clicks, outside presses, deactivation and value pulls find that record through the frame
 * tree and call its operations by name. Unfolding creates the column and picks a direction by the
 * frame's place on the screen; folding destroys the column again. The shown text and colour are
 * computed from the record when asked for, so a new choice needs no change to the frames.
 */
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

// The dropdown's state and operations, read and written by name, so that the dropdown works on
// its own record and on a definition's own `properties` record alike.
Value props_of(const Value& frame) { return format_fields(frame, "_toggle"); }

// The frame a renderer setting is evaluated for: its argument, else self.
Value frame_arg(const Value& self, Args a) { return a.size() > 0 ? arg(a, 0) : self; }

// A value that is no frame gives undefined, so a chain of these calls ends in undefined when a
// link is missing, and props_of then finds no record.
Value parent_of(const Value& frame) {
  const Trellane* f = struct_cast<Trellane>(frame);
  return f ? f->parent : Value();
}

// Calls the operation `key` of the record with its own receiver.
void call_op(const Value& p, const char* key, std::initializer_list<Value> args) {
  // The operation is read from the record at call time, so an operation replaced on the record is
  // the one that runs, also when _toggle leads to _set_state and that to _spawn_options.
  method_call(p[key], Args(args));
}

Value text_renderer(const Value& text, const Value& color, const Value& font) {
  return struct_create(
      {{"text", text}, {"font", font}, {"color", color}, {"alignment", array_of({0, 1})}});
}

// Stands in for an absent on_change, so that set_option_id can call the field without testing it.
const Value& ignore_function() {
  static const Value f =
      function_create("_trellane_dropdown_no_change", [](const Value&, Args) { return Value(); });
  return f;
}

// The option record under the record's current id, or nullptr. Any id is looked up by its text,
// as the lookup record was filled: a plain number is an id.
const TrellaneDropdownOption* current_option(const Value& p) {
  const Value options = p["options"];
  const Value id = p["current_option_id"];
  if (!options.is_struct_value() || id.is_undefined()) return nullptr;
  if (!struct_exists(options, string(id))) return nullptr;
  return struct_cast<TrellaneDropdownOption>(struct_get(options, string(id)));
}

// Chooses the option of the id and reports it, unless it is the current one, undefined, or no
// option's.
void set_option_id(const Value& p, const Value& id, const Value& frame) {
  // Re-choosing the current option reports nothing, so a value_update that returns the same id at
  // every step does not call on_change every time.
  if (id == p["current_option_id"] || id.is_undefined()) return;
  const Value options = p["options"];
  if (!options.is_struct_value() || !struct_exists(options, string(id))) return;
  // The new id is in place before the report, so on_change can read it from the record.
  p.set("current_option_id", id);
  const Value args[] = {id, frame};
  method_call(p["on_change"], Args(args, 2));
}

const Value& option_click_function();
const Value& outside_press_function();
const Value& row_text_function();
const Value& row_color_function();

// Adds a fresh column of option rows to the expansion root.
void spawn_options(const Value& p) {
  // The column hangs in the expansion root; a caller that destroyed the root gets none, and the
  // unfolding goes on without it.
  const Value root_id = p["expansion_root_id"];
  if (!tl_exists(root_id)) return;
  const Value option_height = p["option_height"], option_padding = p["option_padding"];
  const Value highlight = p["background_highlight"], font = p["font"];
  Value rows = array_create(0);
  const Value list = p["options_array"];
  for (double i = 0; i < array_length_safe(list); ++i) {
    const Value option = list.at(i);
    const auto* o = struct_cast<TrellaneDropdownOption>(option);
    const std::string label = "Option Frame: " + (o ? string(o->_get_name()) : std::string());
    // The option kept in the row's properties is what the row's text, colour and click functions
    // read; the row has no other link to its option.
    array_push(rows,
               struct_create({{"name", label},
                              {"size", array_of({1, option_height})},
                              {"padding", option_padding},
                              {"interactive", true},
                              {"properties", struct_create({{"option", option}})},
                              {"on_click", option_click_function()},
                              {"renderers",
                               array_of({highlight, text_renderer(row_text_function(),
                                                                  row_color_function(), font)})}}));
  }
  // The column takes the id prepared in the record, by which folding destroys it and the divider
  // tests for it. The id is the same at every unfolding, so the earlier column has to be gone
  // before this runs; the open check in set_state sees to that. Its sort_index of 1 sets it
  // against the 0 of the selection row when the root's cells are sorted.
  const Value column = struct_create(
      {{"id", p["options_container_id"]},
       {"name", "Dropdown Options"},
       {"size", array_of({1, -1})},
       {"properties", struct_create({{"sort_index", 1}})},
       {"callbacks", struct_create({{"events", array_of({"cursor_press", "input_press"})},
                                    {"call_if_overtaken", true},
                                    {"callback", outside_press_function()}})},
       {"cells_type", "column"},
       {"cells_alignment", array_of({1, 0})},
       {"cells", rows}});
  tl_add_cell(root_id, column);
}

// Unfolds (true) or folds the dropdown frame; nothing when it is in that state already.
void set_state(const Value& p, const Value& frame, const Value& state) {
  const bool s = static_cast<bool>(state);
  // Several events may ask for the same state, such as a deactivation after the dropdown was
  // folded by a press. Without this return, a repeated unfold would add a second column under the
  // same id.
  if (s == static_cast<bool>(p["open"])) return;
  p.set("open", s);
  if (s) {
    call_op(p, "_spawn_options", {frame});
  } else {
    tl_destroy(p["options_container_id"]);
  }
  // The flag and the column have changed by now; a value that is no frame skips just the
  // animation, the direction and the spillover below.
  Trellane* f = struct_cast<Trellane>(frame);
  if (!f) return;
  const Value frame_id = f->id;
  tl_play_animator(frame_id);
  tl_set_top_level(frame_id, s);
  const TrellaneBox* edge = struct_cast<TrellaneBox>(f->edge);
  // A frame without an edge box counts as centred at 0 and therefore unfolds downwards.
  const double centre = edge ? edge->ycenter.number() : 0;
  const Value root_id = p["expansion_root_id"];
  const Value arrow_id = p["dropdown_arrow_id"];
  Trellane* root = struct_cast<Trellane>(tl_get_frame(root_id));
  if (root) {
    const Value root_value(root);
    if (s) {
      // The half of the screen decides the direction: with a GUI height of 1080, a centre at 300
      // unfolds downwards and one at 800 upwards. Origin and anchor move to the matching end, y 0
      // or 1, so the root grows away from the selection row.
      const bool downwards = centre <= display_get_gui_height() * 0.5;
      const double oy = downwards ? 0 : 1;
      root->origin = array_of({0.5, oy});
      root->anchor = array_of({0.5, oy});
      const double d = downwards ? 1 : -1;
      // Downwards puts the selection row (sort_index 0) ahead of the options (1); upwards reverses
      // them, so the row stays at the end the root is anchored to. The column has to be in the
      // root already, which is why it is spawned first.
      tl_sort_cells(root_id, "properties/sort_index", downwards);
      if (const Trellane* arrow = struct_cast<Trellane>(tl_get_frame(arrow_id))) {
        // The second entry of the scale is the vertical one: 1 for downwards, and -1 turns the
        // arrow over for upwards.
        array_set(arrow->renderers.at(0)["scale"], 1, d);
      }
      if (const Trellane* row =
              struct_cast<Trellane>(tl_get_frame(p["current_selection_frame_id"]))) {
        // Places the divider on the side of the row that faces the options: d = 1 gives y = 1, d =
        // -1 gives y = 0. The points go to renderer 0, so the divider must stay first in the row's
        // list.
        const double y = 0.5 + 0.5 * d;
        row->renderers.at(0).set("points", array_of({array_of({0.03, y}), array_of({0.97, y})}));
      }
    } else if (const Trellane* arrow = struct_cast<Trellane>(tl_get_frame(arrow_id))) {
      // Folding resets just the arrow. Origin, anchor and divider keep the last direction until
      // the next unfolding sets them again, and the divider is hidden meanwhile because the column
      // is gone.
      array_set(arrow->renderers.at(0)["scale"], 1, 1);
    }
    root->spillover = s;
    // Comes after the changes to origin, anchor and spillover, so that the update works from the
    // new values.
    tl_update(root_id);
  }
  f->spillover = s;
}

// The record's operations: each runs with its receiver as the dropdown's record, so that the
// template merge can hand them to a definition's own `properties` record.
using RecordOp = void (*)(const Value& p, Args a);
// Wraps an operation as an engine function whose receiver is the record it works on; a receiver
// that is no struct makes the call do nothing.
Value record_operation(const char* name, RecordOp op) {
  return function_create(name, [op](const Value& self, Args a) {
    // Holds the record for the length of the call, since an operation can destroy frames or run a
    // caller's function that drops the last other reference to it.
    const Value keep = self;
    if (self.is_struct_value()) op(self, a);
    return Value();
  });
}
const Value& set_option_id_function() {
  static const Value f =
      record_operation("_trellane_dropdown_set_option_id",
                       [](const Value& p, Args a) { set_option_id(p, arg(a, 0), arg(a, 1)); });
  return f;
}
const Value& spawn_options_function() {
  static const Value f = record_operation("_trellane_dropdown_spawn_options",
                                          [](const Value& p, Args) { spawn_options(p); });
  return f;
}
const Value& set_state_function() {
  static const Value f =
      record_operation("_trellane_dropdown_set_state",
                       [](const Value& p, Args a) { set_state(p, arg(a, 0), arg(a, 1)); });
  return f;
}
const Value& toggle_function() {
  static const Value f = record_operation("_trellane_dropdown_toggle", [](const Value& p, Args a) {
    // Goes through the record's _set_state with the opposite of the current flag, so folding and
    // unfolding share one path.
    call_op(p, "_set_state", {arg(a, 0), !static_cast<bool>(p["open"])});
  });
  return f;
}

// The value pull: value_update with the dropdown frame, offered to set_option_id.
void pull(const Value& p, const Value& frame) {
  // value_update is the caller's code and may release the record; this copy keeps it until
  // set_option_id has run.
  const Value keep = p;
  const Value chosen = format_value_pull(p["value_update"], frame);
  // A pulled id passes the same checks as a clicked one: undefined, unknown or current ids change
  // nothing, and a real change is reported through on_change.
  call_op(p, "set_option_id", {chosen, frame});
}

const Value& pull_function() {
  static const Value f = function_create("_trellane_dropdown_pull", [](const Value& self, Args) {
    const Value p = props_of(self);
    if (!p.is_undefined()) pull(p, self);
    return Value();
  });
  return f;
}

const Value& on_create_function() {
  static const Value f =
      function_create("_trellane_dropdown_on_create", [](const Value& self, Args) {
        const Trellane* frame = struct_cast<Trellane>(self);
        // The second entry of the size style is the height, and -1 is the value refused here. The
        // test waits for on_create because it reads the finished frame, not the format.
        assert(!(frame && frame->size_style.value(1) == Value(-1)),
               "Dropdown menus must have a fixed height.");
        const Value p = props_of(self);
        // The first pull happens at creation, so the choice does not have to wait for the first
        // value_update_event.
        if (!p.is_undefined() && !p["value_update"].is_undefined()) pull(p, self);
        return Value();
      });
  return f;
}

const Value& on_deactivate_function() {
  static const Value f =
      function_create("_trellane_dropdown_on_deactivate", [](const Value& self, Args) {
        const Value p = props_of(self);
        // Folds through the record, which also destroys the column and clears the flag, so the
        // dropdown is folded when it becomes active again. An already folded one is left as it is.
        if (!p.is_undefined()) call_op(p, "_set_state", {self, false});
        return Value();
      });
  return f;
}

// A click on the expansion root folds or unfolds its parent, the dropdown frame.
const Value& root_click_function() {
  static const Value f =
      function_create("_trellane_dropdown_root_click", [](const Value& self, Args) {
        const Value dropdown = parent_of(self);
        // The record comes from the dropdown frame, though the root carries one too: a definition
        // with its own properties record keeps the live state on the dropdown frame.
        const Value p = props_of(dropdown);
        if (!p.is_undefined()) call_op(p, "_toggle", {dropdown});
        return Value();
      });
  return f;
}

// A click on an option row chooses the option and folds the dropdown.
const Value& option_click_function() {
  static const Value f =
      function_create("_trellane_dropdown_option_click", [](const Value& self, Args) {
        const Value option = self["properties"]["option"];
        // Climbs from the row to the column, the expansion root and the dropdown frame. The number
        // of steps matches the nesting made by spawn_options and the constructor, and has to
        // change with it.
        const Value dropdown = parent_of(parent_of(parent_of(self)));
        const Value p = props_of(dropdown);
        if (p.is_undefined()) return Value();
        // The choice is made before the fold, because folding destroys the column this row belongs
        // to. Clicking the current option changes nothing here, but the toggle below still runs.
        call_op(p, "set_option_id", {option["id"], dropdown});
        call_op(p, "_toggle", {dropdown});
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
        // A press inside the root is left to the click functions of the root and the rows. If it
        // folded the dropdown here, the root's own click would toggle it open again. The callback
        // belongs to the column, so it listens just while the dropdown is unfolded.
        if (!r || tl_point_is_inside_frame(r->id, tl_cursor_x(), tl_cursor_y())) return Value();
        const Value dropdown = parent_of(root);
        const Value p = props_of(dropdown);
        if (!p.is_undefined()) call_op(p, "_set_state", {dropdown, false});
        return Value();
      });
  return f;
}

// The text and colour of an option row, and of the shown choice.
const Value& row_text_function() {
  static const Value f = function_create("_trellane_dropdown_row_text", [](const Value& s, Args a) {
    // Reads the option from the frame being drawn, so one shared function serves all the rows. A
    // frame without an option record gets a blank text.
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
// The shown choice follows the record of the dropdown frame (the text's parent's grandparent):
// a definition with its own `properties` record keeps the choice there. The text's own record
// serves while the text hangs in no dropdown.
Value shown_props(const Value& text) {
  const Value p = props_of(parent_of(parent_of(parent_of(text))));
  return p.is_undefined() ? props_of(text) : p;
}
const Value& current_text_function() {
  static const Value f =
      function_create("_trellane_dropdown_current_text", [](const Value& s, Args a) {
        // Looked up anew at each call, so a choice made by click, pull or a direct set_option_id
        // shows without the text frame being touched.
        const Value p = shown_props(frame_arg(s, a));
        const TrellaneDropdownOption* o = p.is_undefined() ? nullptr : current_option(p);
        return o ? o->_get_name() : Value("");
      });
  return f;
}
const Value& current_color_function() {
  static const Value f =
      function_create("_trellane_dropdown_current_color", [](const Value& s, Args a) {
        const Value p = shown_props(frame_arg(s, a));
        const TrellaneDropdownOption* o = p.is_undefined() ? nullptr : current_option(p);
        return o ? o->_get_color() : Value(16777215);
      });
  return f;
}
// The divider shows only while the option column exists.
const Value& divider_alpha_function() {
  static const Value f =
      function_create("_trellane_dropdown_divider_alpha", [](const Value& s, Args a) {
        // The renderer sits on the selection row, so two steps up reach the dropdown frame; the
        // text functions start one level deeper and take three.
        const Value p = props_of(parent_of(parent_of(frame_arg(s, a))));
        return Value(!p.is_undefined() && tl_exists(p["options_container_id"]));
      });
  return f;
}

// Two layers on the same box: a fill, and an outline whose alpha is the hover flag of the frame
// being drawn, so it shows only under the cursor.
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

// One definition is shared by all the option rows. The alpha is computed from the frame it is
// asked for, so just the hovered row gets 0.2 while the others stay at 0.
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

// Each inner frame gets a generated id before it exists, so the record can refer to it from the
// start and several dropdowns do not address each other's frames.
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

// An entry is a record or a bare id. The bare id "small" becomes an option with both id and name
// "small" and the default colour; a record without a name also falls back to its id.
TrellaneDropdownOption::TrellaneDropdownOption(const Value& entry) : Struct(type_info()) {
  const bool record = entry.is_struct_value();
  id = record ? entry["id"] : entry;
  name = record ? struct_get_safe(entry, "name", id) : id;
  color = record ? struct_get_safe(entry, "color", 16777215) : Value(16777215);
  sort_index = record ? struct_get_safe(entry, "sort_index", Value()) : Value();
  // Without a given sort_index the options sort by lower-cased name, so "apple" comes before
  // "Banana". The key is taken once here: a name function that later returns another text changes
  // the label but not the order.
  if (sort_index.is_undefined()) sort_index = Value(string_lower(string(_get_name())));
  assert(!id.is_undefined(), "ID of trellane dropdown option is undefined:", entry);
}

Value TrellaneDropdownOption::_get_name() const {
  // A function is called with the id each time the name is needed, so the label can change while
  // the dropdown is in use.
  return name.is_method() ? method_call(name, Args(&id, 1)) : name;
}

Value TrellaneDropdownOption::_get_color() const {
  return color.is_method() ? method_call(color, Args(&id, 1)) : color;
}

// --- Properties --------------------------------------------------------------------------------

const StructType& TrellaneDropdownProperties::type_info() {
  using P = TrellaneDropdownProperties;
  // The list must keep _toggle, because props_of recognises a dropdown's record by that name. The
  // operations are called by their names here too.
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

// --- Widget ------------------------------------------------------------------------------------

const StructType& TrellaneDropdown::type_info() {
  static const StructType t("TrellaneDropdown", nullptr, {}, struct_factory<TrellaneDropdown>);
  return t;
}

// Fills the record first and builds the frames after it, because the frame definitions use the
// record's ids and the record itself.
TrellaneDropdown::TrellaneDropdown(const Value& format) : Struct(type_info()) {
  const Ref<TrellaneDropdownProperties> props = make_ref<TrellaneDropdownProperties>();
  const Value pv(props);
  auto& p = *props;
  p.on_change = struct_get_safe(format, "on_change", ignore_function());
  Value raw = struct_get_safe(format, "options", array_create(0));
  // A function is asked for the options once, with a single undefined argument, and its result is
  // treated like a given value; later changes to its answer are not seen.
  if (raw.is_method()) {
    const Value nothing;
    raw = method_call(raw, Args(&nothing, 1));
  }
  // A lone option may be given without an array: "a" becomes an array that holds "a".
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
  // The loop below overwrites each entry with an option record, so it works on a copy and leaves
  // the caller's array as it was.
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
    // The id's text is the key, so 1 and "1" share one entry. Of two options with the same key the
    // later one is found by lookup, while both keep their rows.
    lookup.set(string(option["id"]), option);
  }
  // Sorted before the defaults are picked, so the fallback choice is the first option in display
  // order, not the first one given.
  sort_by(copy, "sort_index");
  if (p.current_option_id.is_undefined()) {
    p.current_option_id = array_length(copy) == 0 ? Value("") : copy.at(0)["id"];
  }
  // An id that names no option gives way to the first one, without a call to on_change. With an
  // empty list a given id is kept as it is.
  if (!struct_exists(lookup, string(p.current_option_id)) && array_length(copy) > 0) {
    p.current_option_id = copy.at(0)["id"];
  }
  // Replaces the caller's raw options: from here on, options is the lookup by id text and
  // options_array the sorted list the rows are made from.
  p.options = lookup;
  p.options_array = copy;
  p.set_option_id = method(pv, set_option_id_function());
  p._spawn_options = method(pv, spawn_options_function());
  p._set_state = method(pv, set_state_function());
  p._toggle = method(pv, toggle_function());
  // A caller's functions run with the record as their receiver, so they can read the current
  // choice or call the operations through it.
  for (Value* field : {&p.on_change, &p.value_update}) {
    if (field->is_method()) *field = method(pv, *field);
  }
  set("properties", pv);
  // The event callback exists just for a dropdown with a value_update, while on_create is set in
  // any case because it also checks the height.
  if (!p.value_update.is_undefined()) {
    set("callbacks",
        array_of({format_value_update_callback(p.value_update_event, pull_function())}));
  }
  // The record is attached to the text as well, for shown_props to fall back on when no dropdown
  // frame is above it.
  const Value text = struct_create(
      {{"name", "Current Selection Text"},
       {"size", array_of({0, 1})},
       {"properties", pv},
       {"renderers",
        array_of({text_renderer(current_text_function(), current_color_function(), font)})}});
  // The id lets set_state find the arrow; it flips the scale of renderer 0, so the sprite has to
  // stay first in this list.
  const Value arrow = struct_create(
      {{"id", p.dropdown_arrow_id},
       {"name", "Dropdown Arrow"},
       {"size", array_of({-1, 1})},
       {"renderers", array_of({struct_create({{"sprite", arrow_icon}, {"color", arrow_color}})})}});
  // Starts along the row's edge at y = 1, inset by 0.03 at both ends, as for a downward unfolding;
  // set_state replaces the points when the dropdown opens.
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
  // The click functions count on this nesting: text and arrow in the row, the row in the root, the
  // root attached to the dropdown frame. A level added in between would make their climbs end on
  // the wrong frame.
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
