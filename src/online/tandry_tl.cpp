#include "src/online/tandry_tl.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "src/core/instances/switch_set.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_cribnote.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_users.h"
#include "src/startup/dev_config.h"
#include "src/startup/init_qlory.h"
#include "src/startup/wrappers.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

Value does_nothing() {
  return function_value([](const Value&, Args) { return Value(); });
}

Value hover_color_draw(const Value&, Args args) {
  const bool hover = !args.empty() && static_cast<bool>(args[0]["hover"]);
  return hover ? Value(c_white) : Value(TANDRY_GOLD);
}

// A link button's action: nothing while the on-screen keyboard is shown.
Value link_action(void (*open)()) {
  return function_value([open](const Value&, Args) {
    if (!tl_virtual_keyboard_showing()) open();
    return Value();
  });
}

Value link_button(const char* key, void (*open)()) {
  return button_tandry_text(Value(loctext(key)), 0.85, undefined, link_action(open), undefined,
                            true, false);
}

Value icon_button(std::initializer_list<std::pair<std::string_view, Value>> fields,
                  const char* sprite) {
  Value def = struct_create(fields);
  struct_set(
      def, "renderers",
      struct_create({{"sprite", asset_get_index(sprite)}, {"color", tandry_tl_hover_color()}}));
  return def;
}

}  // namespace

Value tandry_tl_hover_color() { return function_value(&hover_color_draw); }

Value button_tandry_text(const Value& text, const Value& scale_arg, const Value& variables_arg,
                         const Value& action_arg, const Value& size_arg, const Value& icon_arg,
                         const Value& background_arg) {
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const Value variables = variables_arg.is_undefined() ? struct_create() : variables_arg;
  const Value action = action_arg.is_undefined() ? does_nothing() : action_arg;
  const Value size = size_arg.is_undefined() ? array_of({1, -1}) : size_arg;
  const bool icon = !icon_arg.is_undefined() && static_cast<bool>(icon_arg);
  const bool background = background_arg.is_undefined() || static_cast<bool>(background_arg);
  const bool content_wide = size.at(0) == Value(-1);
  const bool content_high = size.at(1) == Value(-1);
  const Value text_cell = struct_create(
      {{"size", array_of({content_wide ? -1 : 0, content_high ? -1 : 1})},
       {"renderers",
        struct_create(
            {{"text", text},
             {"font", FONT_HEADER},
             {"scale", font_get_scale_for_pt(real(TANDRY_FONT_BASE_PT) * scale, FONT_HEADER)},
             {"color", tandry_tl_hover_color()},
             {"alignment", background ? array_of({1, 1}) : array_of({2, 1})}})}});
  Value icon_cell;
  if (icon) {
    icon_cell =
        struct_create({{"size", array_of({-1, content_high ? 80 * scale : 1})},
                       {"renderers", struct_create({{"sprite", asset_get_index("sp_tandry_link")},
                                                    {"color", tandry_tl_hover_color()}})}});
  }
  return struct_create(
      {{"size", size},
       {"padding", array_of({30 * scale, 20 * scale})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", variables},
                                 {"action", action}})},
       {"renderers", array_of({background ? background_renderer(0, TANDRY_GOLD) : Value()})},
       {"cells_gap", 20},
       {"cells", array_of({text_cell, icon_cell})}});
}

std::string tandry_terms_page_address() { return tandry_maker_web_address() + "/terms"; }
std::string tandry_privacy_page_address() { return tandry_maker_web_address() + "/privacy"; }
std::string tandry_support_page_address() { return tandry_get_base_url() + "/support/"; }

void tandry_cribnote_prompt() {
  const Value open = function_value([](const Value&, Args) {
    tandry_cribnote_open_browser();
    tandry_confirmation_dismiss();
    return Value();
  });
  tandry_spawn_confirmation(
      Value(loctext("rst_report_bug")), Value(loctext("report_bug_prompt")), undefined,
      array_of({Value(struct_new<TandryConfirmationButton>(Value(loctext("rst_nevermind")),
                                                           undefined, undefined, "back")),
                Value(struct_new<TandryConfirmationButton>(Value(loctext("rst_open_browser")),
                                                           undefined, open))}));
}

void tandry_open_terms_page() { scr_open_url(Value(tandry_terms_page_address())); }

void tandry_open_privacy_page() { scr_open_url(Value(tandry_privacy_page_address())); }

void tandry_open_support_page() {
  const std::string url = tandry_support_page_address();
  echo("Opening URL: " + url);
  scr_open_url(Value(url));
}

Value button_tandry_cribnote() { return link_button("rst_report_bug", &tandry_cribnote_prompt); }
Value button_tandry_terms() { return link_button("rst_button_terms", &tandry_open_terms_page); }
Value button_tandry_privacy() {
  return link_button("rst_button_privacy", &tandry_open_privacy_page);
}
Value button_tandry_help() { return link_button("rst_get_help", &tandry_open_support_page); }

Value button_tandry_back() {
  const Value action = function_value([](const Value&, Args) {
    echo("Clicked back button");
    tandry_perform_back_action();
    return Value();
  });
  return icon_button({{"name", "Back Button"},
                      {"size", 130},
                      {"format", struct_create({{"type", "button"},
                                                {"sound", "sfx_ui_click"},
                                                {"input_action", "back"},
                                                {"action", action}})}},
                     "sp_tandry_back");
}

Value button_tandry_quit() {
  const Value action = function_value([](const Value&, Args) {
    tandry_perform_quit_action();
    return Value();
  });
  return icon_button(
      {{"id", "button_tandry_quit"},
       {"size", 130},
       {"format",
        struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}})}},
      "sp_tandry_quit");
}

namespace {

Value spinner_draw(const Value&, Args args) {
  if (args.empty()) return Value();
  const Value canvas = args[0]["visual"]["canvas"];
  tandry_draw_logo(real(canvas["xcenter"]), real(canvas["ycenter"]), real(canvas["width"]), 1,
                   true);
  return Value();
}

}  // namespace

Value tandry_spinner_frame(const Value& size) {
  return struct_create(
      {{"name", "Spinner"},
       {"size", size},
       {"padding", 0.1},
       {"renderers", array_of({ui_kit_custom_renderer(struct_create(), &spinner_draw)})}});
}

Value tandry_ui_instructions_frame(const Value& text) {
  return struct_create(
      {{"size", array_of({1, -1})},
       {"renderers", struct_create({{"font", FONT_HEADER},
                                    {"scale", font_get_scale_for_pt(TANDRY_FONT_BASE_PT)},
                                    {"text", text},
                                    {"color", c_white},
                                    {"multi_line", true},
                                    {"alignment", array_of({1, 1})}})}});
}

Value tandry_tl_server_frame() {
  if (!(TANDRY_SERVER == Value(0)) && !tandry_user_is_staff() && !dev_config()) return undefined;
  const Value colour = switch_set(TANDRY_SERVER, 839167, 1, 3229183, 2, 6946617);
  const Value text = switch_set(TANDRY_SERVER, "DEV SERVER", 1, "BETA SERVER", 2, "PROD SERVER");
  return struct_create(
      {{"size", array_of({250, 50})},
       {"origin", array_of({0.5, 0})},
       {"padding", 8},
       {"renderers",
        array_of({struct_create(
                      {{"type", "roundRectangle"}, {"corners", 1}, {"color", 0}, {"alpha", 0.8}}),
                  struct_create({{"type", "roundRectangle"},
                                 {"corners", 1},
                                 {"color", colour},
                                 {"outline", true}}),
                  struct_create({{"text", text},
                                 {"color", colour},
                                 {"font", FONT_HEADER},
                                 {"alignment", array_of({1, 1})}})})}});
}

Value tandry_button_variable(const Value& self, Args args, const char* name) {
  Value variables = self.is_struct_value() ? self.get("variables") : Value();
  if (!variables.is_struct_value() && !args.empty() && args[0].is_struct_value()) {
    const Value properties = args[0].get("properties");
    if (properties.is_struct_value()) variables = properties.get("variables");
  }
  return variables.is_struct_value() ? variables.get(name) : Value();
}

Value tandry_ui_root_resize_callback() {
  return struct_create({{"event", "resolution_change"},
                        {"persistent", true},
                        {"callback", function_value([](const Value& self, Args) {
                           tl_set_size(self["id"], RESOLUTION_SAFE_WIDTH, GUIHEIGHT);
                           tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
                           return Value();
                         })}});
}

}  // namespace skirmada
