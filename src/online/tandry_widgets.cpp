/*
 * Assembles nested structs of sizes, renderers and cells that describe the shared pieces of the
 * service screens, and handles their error toast and back input. The link buttons all go through
 * one helper, which adds the keyboard check and then relies on the general text button for layout
 * and defaults. Text and font scales are worked out while a definition is being built, whereas
 * hover colours, web addresses and the back action are resolved later inside function values. The
 * back action closes at most one kind of screen per call and falls through to the sign-in menu.
 */
#include "src/online/tandry_widgets.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/core/text/string_utils.h"
#include "src/graphics/resolution.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/screens/background_renderer.h"
#include "src/screens/skd_infostream.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/wrappers.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/trellane_virtual_keyboard.h"

namespace skirmada {

using namespace engine;

namespace {

// Colours are stored with red in the low byte: 2203876 is hex 21A0E4, so blue is 21, green A0 and
// red E4. A new colour written in the usual red-first order would come out with red and blue
// swapped.
constexpr double kGold = 2203876;  // RGB E4 A0 21
constexpr double kWhite = 16777215;

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }
// Only undefined selects the fallback; 0, false and an empty string count as given values and are
// kept.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// One centred line or paragraph of the bottom notice. The caller passes a finished font scale, not
// a point size, so that several cells can share one calculation.
Value text_cell(const Value& text, const Value& scale) {
  return struct_create({{"size", pair(1, -1)},
                        {"renderers", array_of({struct_create({{"text", text},
                                                               {"font", FONT_HEADER},
                                                               {"scale", scale},
                                                               {"color", kWhite},
                                                               {"multi_line", true},
                                                               {"alignment", pair(1, 1)}})})}});
}

// Wraps the opening function so that a click does nothing while the virtual keyboard is showing.
// The closure holds its own copy of the function pointer because it runs long after this call has
// returned. The label is looked up here, once, so a button that already exists keeps the language
// it was built in.
Value link_button(const char* key, NativeFunction open) {
  return button_tandry_text(loctext(key), 0.85, undefined,
                            function_value([open](const Value& self, Args a) {
                              if (tl_virtual_keyboard_showing()) return Value();
                              return open(self, a);
                            }),
                            undefined, true, false);
}

// Reports whether something was there to destroy, which lets the back action stop at the first
// screen it closes. An object name that is not registered gives -1 and is treated like a screen
// that is not open.
bool destroy_first(const char* object_name) {
  const Value object = object_get_index(object_name);
  if (object == Value(-1) || !instance_exists(object)) return false;
  instance_destroy(object);
  return true;
}

}  // namespace

// Returns a function, not a colour, so that a renderer can follow the hover state after the
// definition is built. The function value is created once and shared by every caller; it therefore
// keeps no state and reads the frame it is handed, or self when called without arguments. A frame
// that is not a struct counts as not hovered.
Value tandry_hover_color() {
  static const Value f = function_create("tandry_hover_color", [](const Value& self, Args a) {
    const Value frame = a.empty() ? self : arg(a, 0);
    const bool hover = frame.is_struct_value() && static_cast<bool>(frame["hover"]);
    return Value(hover ? kWhite : kGold);
  });
  return f;
}

Value button_tandry_text(const Value& text, const Value& scale_in, const Value& variables,
                         const Value& action, const Value& size_in, const Value& icon_in,
                         const Value& background_in) {
  const double scale = scale_in.is_undefined() ? 1.0 : real(scale_in);
  const Value size = or_default(size_in, pair(1, -1));
  const bool icon = !icon_in.is_undefined() && static_cast<bool>(icon_in);
  const bool background = background_in.is_undefined() || static_cast<bool>(background_in);
  const double w = real(size.at(0)), h = real(size.at(1));
  const Value text_renderer = struct_create(
      {{"text", text},
       {"font", FONT_HEADER},
       {"scale", font_get_scale_for_pt(real(TANDRY_FONT_BASE_PT) * scale, FONT_HEADER)},
       {"color", tandry_hover_color()},
       {"alignment", background ? pair(1, 1) : pair(2, 1)}});
  // The text cell follows the button's own size mode. With the default size of 1 and -1 it gets 0
  // and -1; with a width of -1 it gets -1 as well. The height is 1 unless the button's height is
  // -1.
  const Value text_frame = struct_create({{"size", pair(w == -1 ? -1 : 0, h == -1 ? -1 : 1)},
                                          {"renderers", array_of({text_renderer})}});
  // Without an icon this stays undefined but still takes its place in the cells array below, just
  // as a missing background does in the renderers array.
  const Value icon_frame =
      icon ? struct_create(
                 {{"size", pair(-1, h == -1 ? 80 * scale : 1)},
                  {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_ui_arrow")},
                                                         {"color", tandry_hover_color()}})})}})
           : Value();
  // Gives the button something callable when no action was passed, so the action field holds a
  // function in either case.
  const Value noop_action = function_value([](const Value&, Args) { return Value(); });
  return struct_create(
      {{"size", size},
       {"padding", pair(30 * scale, 20 * scale)},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", or_default(variables, struct_create())},
                                 {"action", or_default(action, noop_action)}})},
       {"renderers", array_of({background ? background_renderer(0, kGold) : Value()})},
       {"cells_gap", 20},
       {"cells", array_of({text_frame, icon_frame})}});
}

// Clicks and the "back" input share this one action. The result of the back action is dropped, so
// the button behaves the same whether or not a screen was closed. The negative horizontal scale
// mirrors the arrow sprite that the link buttons use unmirrored.
Value button_tandry_back() {
  return struct_create(
      {{"name", "Back Button"},
       {"size", 130},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"input_action", "back"},
                                 {"action", function_value([](const Value&, Args) {
                                    echo("Clicked back button");
                                    tandry_perform_back_action();
                                    return Value();
                                  })}})},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_ui_arrow")},
                                              {"scale", pair(-1, 1)},
                                              {"color", tandry_hover_color()}})})}});
}

// The address is put together inside the click function, so it reflects the web address in force
// at the click and not the one when the button was built. The privacy and help buttons work the
// same way.
Value button_tandry_terms() {
  return link_button("rst_button_terms", [](const Value&, Args) {
    scr_open_url(Value(tandry_maker_web_address() + "/terms"));
    return Value();
  });
}

Value button_tandry_privacy() {
  return link_button("rst_button_privacy", [](const Value&, Args) {
    scr_open_url(Value(tandry_maker_web_address() + "/privacy"));
    return Value();
  });
}

Value button_tandry_help() {
  return link_button("rst_get_help", [](const Value&, Args) {
    // Built once and kept in a local so that the logged address is exactly the one opened.
    const std::string address = tandry_get_base_url() + "/support/";
    echo("Opening URL: " + address);
    scr_open_url(Value(address));
    return Value();
  });
}

// The draw function takes its frame from the argument or, failing that, from self, and reads the
// position and width from that frame's canvas on each draw. The logo therefore follows a frame
// that moves or is resized.
Value tandry_spinner_frame(const Value& size) {
  const Value draw = function_value([](const Value& self, Args a) {
    const Value frame = a.empty() ? self : arg(a, 0);
    const Value canvas = frame["visual"]["canvas"];
    // A frame whose canvas is not a struct has no position to draw at, so that draw is skipped.
    if (!canvas.is_struct_value()) return Value();
    tandry_draw_logo(real(canvas["xcenter"]), real(canvas["ycenter"]), real(canvas["width"]), 1,
                     true);
    return Value();
  });
  return struct_create({{"name", "Spinner"},
                        {"size", size},
                        {"padding", 0.1},
                        {"renderers", array_of({struct_create({{"draw", draw}})})}});
}

// Uses the full base point size, twice that of the bottom notice, and allows several lines so that
// long translated instructions can wrap or hold line breaks.
Value tandry_ui_instructions_frame(const Value& text) {
  return struct_create(
      {{"size", pair(1, -1)},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"scale", font_get_scale_for_pt(TANDRY_FONT_BASE_PT)},
                                              {"text", text},
                                              {"color", kWhite},
                                              {"multi_line", true},
                                              {"alignment", pair(1, 1)}})})}});
}

Value tandry_login_ui_game_logo() {
  return struct_create(
      {{"name", "Game Logo"},
       {"size", pair(-1, real(RESOLUTION_SAFE_HEIGHT) * 0.2)},
       {"renderers", array_of({struct_create({{"sprite", TANDRY_GAME_TITLE_SPRITE}})})}});
}

// All three cells share one scale at half the base point size. The first line has the game title
// inserted into the service's text; the other two are used as they come.
Value tandry_login_ui_bottom_text_frame() {
  const double scale = font_get_scale_for_pt(real(TANDRY_FONT_BASE_PT) * 0.5);
  const Value powered =
      string_interpolate(tandry_get_text("tandry_powered"), loctext("game_title"));
  return struct_create({{"name", "Bottom Text"},
                        {"size", pair(1, -1)},
                        {"cells_type", "column"},
                        {"cells_alignment", pair(1, 1)},
                        {"cells_gap", 6},
                        {"cells", array_of({text_cell(powered, scale),
                                            text_cell(Value(tandry_get_text("terms")), scale),
                                            text_cell(Value(tandry_get_text("unlink")), scale)})}});
}

// The logo has a fixed size of 120, while the text column beside it is the same frame that is used
// without a logo, so a change to the notice shows in both variants.
Value tandry_login_ui_bottom_text_frame_with_logo() {
  const Value logo = struct_create(
      {{"size", 120},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_tandry_logo")}})})}});
  return struct_create({{"name", "Bottom Text With Logo"},
                        {"size", pair(1, -1)},
                        {"cells_alignment", pair(1, 1)},
                        {"cells_gap", 30},
                        {"cells", array_of({logo, tandry_login_ui_bottom_text_frame()})}});
}

// In the origin and anchor, 1 means the far edge, which puts the block in the bottom-right corner.
// In an alignment, 1 is the centre and 2 the end, so the buttons line up on the right, matching
// the end-aligned text of buttons without a background.
Value tandry_login_menu_help_buttons() {
  return struct_create({{"name", "Help Buttons"},
                        {"origin", pair(1, 1)},
                        {"anchor", pair(1, 1)},
                        {"size", pair(500, -1)},
                        {"cells_type", "column"},
                        {"cells_alignment", pair(2, 1)},
                        {"cells", array_of({button_tandry_terms(), button_tandry_privacy(),
                                            button_tandry_help()})}});
}

// The text is converted to a string first, so values of other types can be passed; the code is
// then combined with it by the shared error text function.
void tandry_show_error_message(const Value& text, const Value& code) {
  tandry_show_message(Value(tandry_get_error_text(code, string(text))), -1);
}

// The order decides what one press closes. If the e-mail adder and the user manager are both open,
// the first press destroys the adder and returns, and the manager waits for the next press. The
// confirmation check has to come first, or back would close a screen underneath an open dialog.
bool tandry_perform_back_action() {
  if (tandry_confirmation_exists()) return false;
  if (destroy_first("o_tandry_email_adder")) return true;
  if (destroy_first("o_tandry_account_deletion")) return true;
  if (destroy_first("o_tandry_user_manager")) return true;
  return tandry_login_perform_back_action();
}

}  // namespace skirmada
