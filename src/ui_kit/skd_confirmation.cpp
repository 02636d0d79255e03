/*
 * Describes a whole dialog as one nested struct and hands it to tl_parse, after which the frame
 * system draws it and runs its buttons. spawn_skd_confirmation dismisses the open dialog, turns
 * each button record into a frame definition through skd_confirmation_button and lays header, body
 * and button row out in a column. The functions find the window by its fixed id, so no handle is
 * kept here. The colours chosen here are read from DARK_UI_MODE while the dialog is built and do
 * not follow a later change of the mode.
 */
#include "src/ui_kit/skd_confirmation.h"

#include <algorithm>
#include <limits>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kWindow = "skd_confirmation_window";
constexpr double kGold = 2203876, kCream = 13887992;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double dark_mode_color() { return dark() ? 1513239 : 458873; }

// Wraps the dismissal as a callable value, so that it can stand where a button expects its action.
Value dismiss_function() {
  return function_value([](const Value&, Args) {
    skd_confirmation_dismiss();
    return Value();
  });
}

// Fills the GUI with black, fading in with the renderer's own timer up to 70 %.
Value backdrop_draw(const Value& self, Args) {
  // The time is kept in the renderer's own struct, which is new for each dialog, so each fade
  // starts from 0. At 0.1 s the alpha is 0.3, and the limit is reached after about 0.23 s.
  const double timer = real(self["timer"]) + real(TRELLANEFRAMES->seconds_delta);
  struct_set(self, "timer", timer);
  draw_fullscreen_color(std::min(0.7, 3 * timer), 0);
  return Value();
}

// The window's position is a pair of numbers taken when it opens. This reads the GUI centre again
// when the event arrives, so the dialog does not stay at the old centre after a change of
// resolution.
Value recentre() {
  return function_value([](const Value&, Args) {
    tl_set_position(kWindow, GUI_XCENTER, GUI_YCENTER);
    return Value();
  });
}

Value header_text_renderer(const Value& text, const Value& color) {
  return struct_create({{"font", FONT_HEADER},
                        {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                        {"text", text},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

}  // namespace

// The static is built on the first call and shared by all records, the constructors included,
// which pass it to Struct.
const StructType& SKDConfirmationButton::type_info() {
  static const StructType t(
      "SKDConfirmationButton", nullptr,
      {ENGINE_FIELD(SKDConfirmationButton, text), ENGINE_FIELD(SKDConfirmationButton, variables),
       ENGINE_FIELD(SKDConfirmationButton, action), ENGINE_FIELD(SKDConfirmationButton, sound),
       ENGINE_FIELD(SKDConfirmationButton, input_action)},
      struct_factory<SKDConfirmationButton>);
  return t;
}

// Delegates to the default constructor, which leaves sound at its click. There is no parameter for
// it, so another sound has to be set on the finished record.
SKDConfirmationButton::SKDConfirmationButton(const Value& text_, const Value& variables_,
                                             const Value& action_, const Value& input)
    : SKDConfirmationButton() {
  text = text_;
  variables = variables_;
  // Undefined and a null pointer both become the dismissal; the pointer test comes first so that
  // only a pointer is compared with pointer_null. An action given by the caller replaces the
  // dismissal, and nothing in these functions closes the dialog after it.
  action = action_.is_undefined() || (action_.is_ptr() && action_ == pointer_null)
               ? dismiss_function()
               : action_;
  input_action = input;
}

Value skd_confirmation_button(const Value& button) {
  const Value format = struct_create({{"type", "button"},
                                      {"variables", button["variables"]},
                                      {"sound", button["sound"]},
                                      {"action", button["action"]},
                                      {"input_action", button["input_action"]},
                                      {"cooldown", 0.25}});
  // The infinity leaves the second dimension without an upper limit, while the first is capped at
  // 0.5. The background stands before the label in the renderers, so the label ends up on top.
  return struct_create(
      {{"size", array_of({0, -1})},
       {"size_max", array_of({0.5, std::numeric_limits<double>::infinity()})},
       {"padding", array_of({40, 20})},
       {"format", format},
       {"renderers", array_of({button_background_renderer(),
                               header_text_renderer(button["text"], dark_mode_color())})}});
}

bool spawn_skd_confirmation(const Value& header_arg, const Value& text, const Value& properties,
                            const Value& buttons) {
  // An undefined header is passed on as it is, because string() would make a text of it.
  const Value header =
      header_arg.is_undefined() ? header_arg : Value(turkish_uppercase(engine::string(header_arg)));
  // Has to run before tl_parse, since the new window takes the same id as the old one.
  skd_confirmation_dismiss();
  sonavel_play("sfx_ui_hover");
  // Without buttons the row is still made, only empty, and the dialog then offers nothing to
  // press.
  const Value list = buttons.is_undefined() ? array_create(0) : to_array(buttons);
  const Value row = array_create(0);
  for (const Value& b : array_items(list)) {
    // Lets a caller write an optional button in the list, as in a condition that yields either a
    // record or undefined.
    if (b.is_undefined()) continue;
    assert(is_struct(b));
    array_push(row, skd_confirmation_button(b));
  }
  const double window_color = dark() ? 2565927 : 2624925;
  const double body_color = dark() ? 263172 : 74;
  // The darkening is a renderer of the window itself, not a frame of its own, so it goes when the
  // window is destroyed. It comes first in the window's renderers; after the window's background
  // it would darken that too.
  const Value backdrop = ui_kit_custom_renderer(struct_create({{"timer", 0}}), &backdrop_draw);
  // Stays undefined when there is no text, and the cells array below then carries undefined
  // between the header and the button row.
  Value body;
  if (!text.is_undefined()) {
    body = struct_create(
        {{"name", "Body Frame"},
         {"size", array_of({1, -1})},
         {"padding", array_of({40, 25})},
         {"renderers", array_of({background_renderer(body_color),
                                 struct_create({{"text", text},
                                                {"multi_line", true},
                                                {"font", FONT_HEADER},
                                                {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                                {"color", kGold},
                                                {"alignment", array_of({0, 1})}})})}});
  }
  // The resolution callback is persistent so that it is heard even while a takeover frame is up,
  // and this window is one itself. The spawn animator takes the scale from 0.8 to 1 in half a
  // second, and POPUP_ANIMATIONS_ENABLED decides whether it plays at once.
  const Value window = struct_create(
      {{"id", kWindow},
       {"takeover", true},
       {"priority", 100},
       {"padding", 40},
       {"properties", properties},
       {"size", array_of({2200, -1})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"callbacks",
        array_of({struct_create(
            {{"event", "resolution_change"}, {"persistent", true}, {"callback", recentre()}})})},
       {"animators", array_of({struct_create({{"id", "spawn"},
                                              {"start_value", 0.8},
                                              {"end_value", 1},
                                              {"seconds", 0.5},
                                              {"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"renderers",
        array_of({backdrop, background_renderer(window_color, kGold, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({header_with_filigree_backing(header, 1, dark_mode_color(), kCream,
                                                        dark_mode_color(), window_color, 1.3),
                           body,
                           struct_create({{"name", "Button Row"},
                                          {"size", array_of({1, -1})},
                                          {"cells_gap", 30},
                                          {"cells_alignment", array_of({1, 1})},
                                          {"cells", row}})})}});
  // Up to here the definition is only data; the frame comes from this call. The result below is
  // true in each case and says nothing about how the parse went.
  tl_parse(window);
  return true;
}

bool skd_confirmation_exists() { return tl_exists(kWindow); }

// Also called by each spawn, whether or not a dialog is open, so tl_destroy has to accept an id
// that has no frame.
void skd_confirmation_dismiss() { tl_destroy(kWindow); }

Value skd_confirmation_get_properties() { return tl_get_frame_properties(kWindow); }

}  // namespace skirmada
