/*
 * Builds the renderer definitions for panels, buttons and cells. Borderless backgrounds are plain
 * structs, whose colour may be a method; a bordered panel becomes a custom record whose draw
 * method finds its settings in self. Since hover, selection and the interface mode are looked up
 * while drawing, a frame can keep one renderer for its whole life and still change its look.
 */
#include "src/ui_kit/background_renderer.h"

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/core/data/call_if_method.h"
#include "src/startup/game_globals.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined takes the fallback, so an explicit false or 0 from the caller is kept.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

bool flag(const Value& frame, const char* name) {
  // The struct test comes first, so that a draw without a frame counts as not hovered and not
  // selected instead of indexing a value that has no fields.
  return frame.is_struct_value() && static_cast<bool>(frame[name]);
}

Value bordered_draw(const Value& self, Args args) {
  const Value frame = args.size() > 0 ? args[0] : Value();
  const double corners = real(UI_CORNERS), interior = real(UI_INTERIOR_CORNERS);
  const Value e = frame["visual"]["edge"];
  const double w = real(self["border_width"]);
  const Value border_color = self["border_color"];
  double border = 0;
  if ((flag(frame, "hover") || flag(frame, "selected")) &&
      static_cast<bool>(self["highlightable_border"])) {
    border = UI_HIGHLIGHT_COLOR;
  } else {
    border = real(call_if_method(border_color, frame));
  }
  // Comes after the highlight choice because it has to undo it. A border colour given as a method
  // can therefore run twice in one draw.
  if (!static_cast<bool>(self["border_glow_while_dragging"]) && tl_cursor_is_dragging()) {
    border = real(call_if_method(border_color, frame));
  }
  const double inside = real(call_if_method(self["main_color"], frame));
  const double l = real(e["left"]), t = real(e["top"]), r = real(e["right"]), b = real(e["bottom"]);
  // The inside is inset on all four sides: an edge box from 0 to 200 with a border width of 4 gets
  // an inside from 4 to 196.
  draw_roundrect_in_roundrect(l, t, r, b, corners, border, l + w, t + w, r - w, b - w, interior,
                              inside);
  return Value();
}

Value plain(const Value& color) {
  return struct_create({{"corners", UI_CORNERS}, {"color", color}, {"box", "edge"}});
}

}  // namespace

Value ui_kit_custom_renderer(const Value& fields, NativeFunction draw) {
  const Value renderer(make_ref<TrellaneCustomRenderer>(fields));
  // The record has to exist before the method can be bound to it; the binding is what makes self
  // in the draw function refer to this record.
  struct_set(renderer, "draw", method(renderer, std::move(draw)));
  return renderer;
}

Value background_renderer(const Value& main_color, const Value& border_color,
                          const Value& border_glow_while_dragging,
                          const Value& highlightable_border, const Value& border_width) {
  if (border_color.is_undefined()) return plain(main_color);
  return ui_kit_custom_renderer(
      struct_create({{"border_color", border_color},
                     {"border_glow_while_dragging", or_default(border_glow_while_dragging, true)},
                     {"main_color", main_color},
                     {"highlightable_border", or_default(highlightable_border, true)},
                     {"border_width", or_default(border_width, UI_GOLD_BORDER_WIDTH)}}),
      &bordered_draw);
}

Value button_background_renderer() {
  return plain(function_value([](const Value&, Args args) -> Value {
    const Value frame = args.size() > 0 ? args[0] : Value();
    // Asked before hover, so that pointing at an unusable button does not light it up.
    if (!static_cast<bool>(tl_button_is_usable(frame["id"]))) return UI_UNUSABLE_COLOR;
    if (flag(frame, "hover")) return UI_HIGHLIGHT_COLOR;
    return UI_GOLD_COLOR;
  }));
}

Value button_selectable_background_renderer() {
  return plain(function_value([](const Value&, Args args) -> Value {
    const Value frame = args.size() > 0 ? args[0] : Value();
    if (flag(frame, "hover")) return UI_HIGHLIGHT_COLOR;
    if (flag(frame, "selected")) return UI_GOLD_COLOR;
    // Colours keep red in the lowest byte: 263172 is 4 + 4 x 256 + 4 x 65536, and 74 is red alone.
    return static_cast<bool>(DARK_UI_MODE) ? 263172 : 74;
  }));
}

Value cell_background_renderer(const Value& highlighted) {
  // The highlight is a number and not a flag: 0 gives an alpha of 0.2, 0.5 gives 0.3 and 1 gives
  // 0.4.
  const double h = highlighted.is_undefined() ? 0 : real(highlighted);
  return struct_create({{"corners", 30}, {"color", 0}, {"box", "edge"}, {"alpha", 0.2 + 0.2 * h}});
}

}  // namespace skirmada
