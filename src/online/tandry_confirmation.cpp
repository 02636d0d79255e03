/*
 * Opens, finds and closes one modal dialog that is built as a description of nested frames and
 * handed to the UI framework. Opening turns each button record into a frame, adds the optional
 * title and body, and registers the whole under a fixed id. The other functions work through that
 * id, so they need no handle from the caller. Colours are picked from DARK_UI_MODE during the
 * build, so an open dialog keeps its look when the mode changes.
 */
#include "src/online/tandry_confirmation.h"

#include <algorithm>
#include <limits>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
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

// Spawning, testing, closing and reading properties must use this one id; with a different id in
// one of them, that call would miss the open dialog.
constexpr const char* kDialog = "tandry_confirmation";
constexpr double kGold = 2203876, kCream = 13887992;

// The colours of one dialog, read from DARK_UI_MODE when it is built.
struct Palette {
  double main, filigree, body, label;
};
Palette palette() {
  if (static_cast<bool>(DARK_UI_MODE)) return {2565927, 1513239, 263172, 1513239};
  return {2624925, 458873, 74, 458873};
}

// Wraps the dismissal as a function value so that it can stand where a caller's own button action
// would. It ignores the arguments it is called with.
Value dismiss_action() {
  return function_value([](const Value&, Args) {
    tandry_confirmation_dismiss();
    return Value();
  });
}

// Darkens the whole GUI from clear to 70 % black, by the UI clock, over about 0.23 s.
Value dim_draw(const Value& self, Args) {
  // The time is kept in the renderer's own struct, so the fade goes on from frame to frame. At 0.1
  // s the opacity is 0.3; from about 0.233 s on, the minimum holds it at 0.7.
  const double timer = real(self["timer"]) + real(TRELLANEFRAMES->seconds_delta);
  struct_set(self, "timer", timer);
  draw_fullscreen_color(std::min(0.7, timer * 3), 0, true);
  return Value();
}

// The centre is read when the callback runs, not when the dialog is built, so the dialog lands in
// the middle of the new resolution.
Value recentre() {
  return function_value([](const Value& self, Args) {
    tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
    return Value();
  });
}

Value label_renderer(const Value& text, double colour) {
  return struct_create({{"font", FONT_HEADER},
                        {"scale", real(FONT_HEADER_BASE_SCALE) * 0.8},
                        {"text", text},
                        {"color", colour},
                        {"alignment", array_of({1, 1})}});
}

}  // namespace

// The descriptor is a function-local static, built on the first call and shared by later ones. The
// field names listed here match the keys that _tandry_confirmation_button reads, so a renamed
// field must change in both places.
const StructType& TandryConfirmationButton::type_info() {
  static const StructType t("TandryConfirmationButton", nullptr,
                            {ENGINE_FIELD(TandryConfirmationButton, text),
                             ENGINE_FIELD(TandryConfirmationButton, variables),
                             ENGINE_FIELD(TandryConfirmationButton, action),
                             ENGINE_FIELD(TandryConfirmationButton, sound),
                             ENGINE_FIELD(TandryConfirmationButton, input_action)},
                            struct_factory<TandryConfirmationButton>);
  return t;
}

// Runs the default constructor first, so sound, which has no parameter here, keeps its default
// value.
TandryConfirmationButton::TandryConfirmationButton(const Value& text_, const Value& variables_,
                                                   const Value& action_, const Value& input)
    : TandryConfirmationButton() {
  text = text_;
  variables = variables_;
  // An undefined or null action becomes the dismissal, which makes a plain "cancel" button need
  // only a text. A given action replaces the dismissal, so it has to close the dialog itself if
  // that is wanted.
  action = action_.is_undefined() || (action_.is_ptr() && action_ == pointer_null)
               ? dismiss_action()
               : action_;
  input_action = input;
}

// Turns one button record into a frame description. Variables, sound, action and input action are
// passed on unchanged, while the label colour comes from the palette in force at this moment.
Value _tandry_confirmation_button(const Value& button) {
  echo("Making button for confirmation:", button);
  const Value format = struct_create({{"type", "button"},
                                      {"variables", button["variables"]},
                                      {"sound", button["sound"]},
                                      {"action", button["action"]},
                                      {"input_action", button["input_action"]},
                                      {"cooldown", 0.25}});
  return struct_create(
      {{"size", array_of({0, -1})},
       {"size_max", array_of({0.5, std::numeric_limits<double>::infinity()})},
       {"padding", array_of({40, 20})},
       {"format", format},
       {"renderers", array_of({button_background_renderer(),
                               label_renderer(button["text"], palette().label)})}});
}

// The steps run in a fixed order: close the old dialog, convert the buttons, build the optional
// title and body, then register the finished tree in one call.
bool tandry_spawn_confirmation(const Value& title_arg, const Value& text, const Value& properties,
                               const Value& buttons) {
  // An undefined title stays undefined, which later leaves out the header. Converting it to text
  // here would produce a header for a dialog that asked for none.
  const Value title =
      title_arg.is_undefined() ? title_arg : Value(turkish_uppercase(engine::string(title_arg)));
  // The old dialog has to go before tl_parse registers the new one, because both carry the same
  // id.
  tandry_confirmation_dismiss();
  sonavel_play("sfx_ui_hover");
  const Value row = array_create(0);
  const Value list = buttons.is_undefined() ? array_create(0) : to_array(buttons);
  for (const Value& b : array_items(list)) {
    // Undefined entries are skipped, so a caller can leave a slot empty for a button that does not
    // apply: [a, undefined, b] gives a row of two. An entry of another kind that is no struct
    // fails the assertion below.
    if (b.is_undefined()) continue;
    assert(is_struct(b));
    array_push(row, _tandry_confirmation_button(b));
  }
  const Palette colours = palette();
  // Stays undefined without a title and is still placed in the column's cells, as is the body; the
  // layout relies on tl_parse accepting undefined cells.
  Value title_frame;
  if (!title.is_undefined()) {
    title_frame = header_with_filigree_backing(title, 1, colours.filigree, kCream, colours.filigree,
                                               colours.main, 1.3);
  }
  Value body;
  if (!text.is_undefined()) {
    body = struct_create(
        {{"name", "Body Frame"},
         {"size", array_of({1, -1})},
         {"padding", array_of({40, 25})},
         {"renderers", array_of({background_renderer(colours.body),
                                 struct_create({{"text", text},
                                                {"multi_line", true},
                                                {"font", FONT_HEADER},
                                                {"scale", real(FONT_HEADER_BASE_SCALE) * 0.8},
                                                {"color", kGold},
                                                {"alignment", array_of({0, 1})}})})}});
  }
  // A new struct with its timer at 0 for each dialog makes the darkening start from clear every
  // time.
  const Value dim = ui_kit_custom_renderer(struct_create({{"timer", 0}}), &dim_draw);
  // The caller's properties are attached to the frame here, and tandry_confirmation_get_properties
  // reads them back by the dialog's id. The dimming renderer is listed ahead of the panel's
  // background.
  tl_parse(struct_create(
      {{"id", kDialog},
       {"takeover", true},
       {"priority", 100},
       {"padding", 40},
       {"properties", properties},
       {"size", array_of({2200, -1})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"callbacks",
        struct_create(
            {{"event", "resolution_change"}, {"persistent", true}, {"callback", recentre()}})},
       {"animators", struct_create({{"id", "spawn"},
                                    {"start_value", 0.8},
                                    {"end_value", 1},
                                    {"seconds", 0.5},
                                    {"type", "ease_out_elastic"},
                                    {"play_immediately", POPUP_ANIMATIONS_ENABLED},
                                    {"fields", "scale"}})},
       {"renderers", array_of({dim, background_renderer(colours.main, kGold, undefined, false)})},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({title_frame, body,
                           struct_create({{"name", "Button Row"},
                                          {"size", array_of({1, -1})},
                                          {"cells", row},
                                          {"cells_gap", 30},
                                          // The framework starts a row at its left edge.
                                          {"cells_alignment", array_of({1, 1})}})})}}));
  return true;
}

bool tandry_confirmation_exists() { return tl_exists(kDialog); }

// Also called at the start of every spawn, without a test whether a dialog is open.
void tandry_confirmation_dismiss() { tl_destroy(kDialog); }

Value tandry_confirmation_get_properties() { return tl_get_frame_properties(kDialog); }

}  // namespace skirmada
