/*
 * Builds frame definitions as plain structs and creates no frame itself; the caller puts the
 * result into a frame tree. button_with_filigree_backing joins the other two factories:
 * button_with_text makes the cell and filigree_button_container houses it. The label's colour is a
 * function that asks the live button for its state, whereas the strip's colour is settled when the
 * definition is built.
 */
#include "src/ui_kit/skd_text_buttons.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kDarkLabel = 1513239;  // RGB (23, 23, 23)
constexpr double kLightLabel = 458873;  // RGB (121, 0, 7)
constexpr double kUnusable = 10331831;  // RGB (183, 166, 157)

// Tests for undefined, not for falseness, so an explicit false or 0 reaches the definition.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// Returns a function, not a colour. It is created once and shared by all labels, so it holds
// nothing about a particular button and learns which one it serves from its argument, or from self
// when there is none.
const Value& label_color() {
  static const Value f =
      function_create("_button_with_text_label_color", [](const Value& self, Args a) {
        const Value frame = a.size() > 0 ? arg(a, 0) : self;
        const Value usable = frame.is_struct_value() ? tl_button_is_usable(frame["id"]) : Value();
        // Only a definite false greys the label. Without a frame struct usable stays undefined,
        // and the label takes its normal colour.
        if (!usable.is_undefined() && !static_cast<bool>(usable)) return Value(kUnusable);
        // The mode is read on each call, so labels already on screen follow a change of
        // DARK_UI_MODE.
        return Value(static_cast<bool>(DARK_UI_MODE) ? kDarkLabel : kLightLabel);
      });
  return f;
}

}  // namespace

Value button_with_text(const Value& text, const Value& action, const Value& selectable,
                       const Value& cooldown, const Value& width, const Value& variables,
                       const Value& usable) {
  // Stands in when the caller gives no usable: a function that answers true, so the button can be
  // pressed at any time.
  const Value always = function_value([](const Value&, Args) { return Value(true); });
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"fail_sound", "sfx_ui_click"},
                                      {"usable", or_default(usable, always)},
                                      {"cooldown", or_default(cooldown, 0)},
                                      {"variables", or_default(variables, struct_create())},
                                      {"action", action}});
  const Value label = struct_create({{"font", FONT_HEADER},
                                     {"text", text},
                                     {"scale", FONT_HEADER_BASE_SCALE.number() * 0.7},
                                     {"color", label_color()},
                                     {"alignment", array_of({1, 1})}});
  // The plate comes before the label in the renderers; the other way round it would cover the
  // text.
  return struct_create({{"name", "Button"},
                        {"priority", 1},
                        {"size", array_of({or_default(width, 0), 100})},
                        {"selectable", or_default(selectable, false)},
                        {"padding", array_of({20, 10})},
                        {"format", format},
                        {"renderers", array_of({button_background_renderer(), label})}});
}

Value filigree_button_container(const Value& filigree_color, const Value& width,
                                const Value& cells) {
  return struct_create({{"name", "Housing"},
                        {"size", array_of({or_default(width, 0), -1})},
                        {"attachments", array_of({horizontal_filigree_frame(1, filigree_color)})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 20},
                        {"cells", cells}});
}

Value button_with_filigree_backing(const Value& text, const Value& filigree_color,
                                   const Value& action, const Value& selectable,
                                   const Value& cooldown, const Value& width,
                                   const Value& variables, const Value& usable) {
  // Picks a number here and now. A strip already built keeps it when the mode changes or the
  // button becomes unusable, unlike the label.
  const Value colour = filigree_color.is_undefined()
                           ? Value(static_cast<bool>(DARK_UI_MODE) ? kDarkLabel : kLightLabel)
                           : filigree_color;
  // The caller's width goes to the housing, while the button gets 0.5. Other parameters left
  // undefined pass straight through, and button_with_text fills in their defaults.
  return filigree_button_container(
      colour, width,
      array_of({button_with_text(text, action, selectable, cooldown, 0.5, variables, usable)}));
}

}  // namespace skirmada
