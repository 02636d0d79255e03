#include "src/online/tandry_tl.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_cribnote.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/screens/background_renderer.h"
#include "src/startup/wrappers.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui/trellane_virtual_keyboard.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876;
constexpr double kWhite = 16777215;

Value hover_colour(const Value&, Args args) {
  return !args.empty() && static_cast<bool>(args[0]["hover"]) ? kWhite : kGold;
}

Value link_button(const char* key, Value (*action)(const Value&, Args)) {
  return button_tandry_text(loctext(key), 0.85, undefined, function_value(action), undefined, true,
                            false);
}

Value feedback_action(const Value&, Args) {
  if (tl_virtual_keyboard_showing()) return undefined;
  tandry_spawn_confirmation(
      loctext("rst_report_bug"), loctext("report_bug_prompt"), undefined,
      array_of({Value(struct_new<TandryConfirmationButton>(loctext("rst_nevermind"), undefined,
                                                           undefined, "back")),
                Value(struct_new<TandryConfirmationButton>(loctext("rst_open_browser"), undefined,
                                                           function_value([](const Value&, Args) {
                                                             tandry_cribnote_open_browser();
                                                             tandry_confirmation_dismiss();
                                                             return Value();
                                                           })))}));
  return undefined;
}

Value terms_action(const Value&, Args) {
  if (!tl_virtual_keyboard_showing()) scr_open_url(tandry_maker_web_address() + "/terms");
  return undefined;
}

Value privacy_action(const Value&, Args) {
  if (!tl_virtual_keyboard_showing()) scr_open_url(tandry_maker_web_address() + "/privacy");
  return undefined;
}

Value help_action(const Value&, Args) {
  if (tl_virtual_keyboard_showing()) return undefined;
  const std::string address = tandry_get_base_url() + "/support/";
  echo("Opening URL: " + address);
  scr_open_url(address);
  return undefined;
}

// The back arrow points left: the arrow sprite mirrored.
Value icon_button(const char* name_or_id, bool is_id, const char* sprite, const Value& format,
                  double x_scale = 1) {
  return struct_create(
      {{is_id ? "id" : "name", name_or_id},
       {"size", 130},
       {"format", format},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index(sprite)},
                                              {"scale", array_of({x_scale, 1})},
                                              {"color", function_value(&hover_colour)}})})}});
}

}  // namespace

Value button_tandry_text(const Value& text, const Value& scale_arg, const Value& variables,
                         const Value& action, const Value& size_arg, const Value& icon_arg,
                         const Value& background_arg) {
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const Value size = size_arg.is_undefined() ? array_of({1, -1}) : size_arg;
  const bool icon = !icon_arg.is_undefined() && static_cast<bool>(icon_arg);
  const bool background = background_arg.is_undefined() || static_cast<bool>(background_arg);
  const bool fit_w = size.at(0) == Value(-1);
  const bool fit_h = size.at(1) == Value(-1);
  const Value text_cell = struct_create(
      {{"size", array_of({fit_w ? -1 : 0, fit_h ? -1 : 1})},
       {"renderers",
        array_of({struct_create(
            {{"text", text},
             {"font", FONT_HEADER},
             {"scale", font_get_scale_for_pt(real(TANDRY_FONT_BASE_PT) * scale, FONT_HEADER)},
             {"color", function_value(&hover_colour)},
             {"alignment", background ? array_of({1, 1}) : array_of({2, 1})}})})}});
  const Value icon_cell =
      icon
          ? struct_create({{"size", array_of({-1, fit_h ? 80 * scale : 1})},
                           {"renderers",
                            array_of({struct_create({{"sprite", asset_get_index("sp_ui_arrow")},
                                                     {"color", function_value(&hover_colour)}})})}})
          : Value();
  return struct_create(
      {{"size", size},
       {"padding", array_of({30 * scale, 20 * scale})},
       {"format",
        struct_create({{"type", "button"},
                       {"sound", "sfx_ui_click"},
                       {"variables", variables.is_undefined() ? struct_create() : variables},
                       {"action", action.is_undefined()
                                      ? function_value([](const Value&, Args) { return Value(); })
                                      : action}})},
       {"renderers", array_of({background ? background_renderer(0, kGold) : Value()})},
       {"cells_gap", 20},
       {"cells", array_of({text_cell, icon_cell})}});
}

Value button_tandry_cribnote() { return link_button("rst_report_bug", &feedback_action); }
Value button_tandry_terms() { return link_button("rst_button_terms", &terms_action); }
Value button_tandry_privacy() { return link_button("rst_button_privacy", &privacy_action); }
Value button_tandry_help() { return link_button("rst_get_help", &help_action); }

Value button_tandry_back() {
  return icon_button("Back Button", false, "sp_ui_arrow",
                     struct_create({{"type", "button"},
                                    {"sound", "sfx_ui_click"},
                                    {"input_action", "back"},
                                    {"action", function_value([](const Value&, Args) {
                                       echo("Clicked back button");
                                       tandry_perform_back_action();
                                       return Value();
                                     })}}),
                     -1);
}

Value button_tandry_quit() {
  return icon_button("button_tandry_quit", true, "sp_ui_exit",
                     struct_create({{"type", "button"},
                                    {"sound", "sfx_ui_click"},
                                    {"action", function_value([](const Value&, Args) {
                                       tandry_perform_quit_action();
                                       return Value();
                                     })}}));
}

Value tandry_spinner_frame(const Value& size) {
  return struct_create(
      {{"name", "Spinner"},
       {"size", size},
       {"padding", 0.1},
       {"renderers", array_of({struct_create({{"draw", function_value([](const Value&, Args args) {
                                                 if (args.empty()) return Value();
                                                 const Value visual = args[0]["visual"];
                                                 const Value canvas = visual.is_undefined()
                                                                          ? Value()
                                                                          : visual["canvas"];
                                                 if (!canvas.is_struct_value()) return Value();
                                                 tandry_draw_logo(real(canvas["xcenter"]),
                                                                  real(canvas["ycenter"]),
                                                                  real(canvas["width"]), 1, true);
                                                 return Value();
                                               })}})})}});
}

}  // namespace skirmada
