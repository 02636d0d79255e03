#include "src/online/tandry_login_menu.h"

#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/core/log/echo.h"
#include "src/core/text/string_utils.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/online/o_tandry_account_deletion.h"
#include "src/online/o_tandry_email_adder.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_login_chooser.h"
#include "src/online/tandry_login_jump_to.h"
#include "src/online/tandry_login_prompts.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/screens/background_renderer.h"
#include "src/screens/mainmenu.h"
#include "src/screens/skd_confirmation.h"
#include "src/screens/skd_infostream.h"
#include "src/startup/init_qlory.h"
#include "src/startup/wrappers.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kRoot = "tandry_login_menu";
constexpr const char* kBody = "tandry_login_menu_body";

Value pair(double a, double b) { return array_of({a, b}); }

Value text_cell(const std::string& name, const std::string& text, double width) {
  return struct_create(
      {{"name", name},
       {"size", pair(width, -1)},
       {"renderers", array_of({struct_create({{"text", text},
                                              {"font", FONT_REGULAR},
                                              {"scale", font_get_scale_for_pt(TANDRY_FONT_PT)},
                                              {"alignment", pair(1, 1)},
                                              {"color", 16777215},
                                              {"multi_line", true}})})}});
}

Value resize_root(const Value&, Args) {
  tl_set_size(kRoot, GUIWIDTH, GUIHEIGHT);
  tl_set_position(kRoot, GUI_XCENTER, GUI_YCENTER);
  return undefined;
}

Value spinner_draw(const Value&, Args args) {
  const Trellane* f = args.empty() ? nullptr : struct_cast<Trellane>(args[0]);
  if (!f) return undefined;
  const TrellaneBox* e = nullptr;
  if (const TrellaneVisual* v = struct_cast<TrellaneVisual>(f->visual)) {
    e = struct_cast<TrellaneBox>(v->edge);
  }
  if (!e) e = struct_cast<TrellaneBox>(f->edge);
  if (!e) return undefined;
  tandry_draw_logo(real(e->xcenter), real(e->ycenter), real(e->width), 1, true);
  return undefined;
}

void with_menus(const std::function<void(o_tandry_login_menu&)>& fn) {
  with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&fn](o_tandry_login_menu& m) {
    fn(m);
    return true;
  });
}

}  // namespace

void tandry_login_menu_spawn() {
  if (tl_exists(kRoot)) return;
  const Value logo = struct_create(
      {{"name", "Game Logo"},
       {"size", pair(1, 300)},
       {"renderers",
        array_of({struct_create({{"sprite", title_sprite_get()}, {"alignment", pair(1, 1)}})})}});
  const Value body = struct_create({{"name", "Tandry Login Menu Body"},
                                    {"id", kBody},
                                    {"size", pair(1, 0)},
                                    {"cells_alignment", pair(1, 1)},
                                    {"cells_type", "column"},
                                    {"cells", array_create(0)}});
  const Value column = struct_create({{"name", "Tandry Login Menu Column"},
                                      {"size", pair(1, 1)},
                                      {"cells_type", "column"},
                                      {"cells_gap", 30},
                                      {"cells_alignment", pair(1, 0)},
                                      {"cells", array_of({logo, body})}});
  tl_parse(struct_create(
      {{"id", kRoot},
       {"size", pair(GUIWIDTH, GUIHEIGHT)},
       {"position", pair(GUI_XCENTER, GUI_YCENTER)},
       {"padding", pair(real(IPHONEX_INSET) + 40, 40)},
       {"callbacks", array_of({struct_create({{"event", "resolution_change"},
                                              {"callback", function_value(&resize_root)}})})},
       {"cells", array_of({column})}}));
  tandry_login_menu_spawn_body();
  Value back = button_tandry_back();
  tl_attach(kRoot, back);
  tandry_login_spawn_jump_to_interface_buttons();
}

void tandry_login_menu_despawn() {
  if (tl_exists(kRoot)) tl_destroy(kRoot);
}

void tandry_login_menu_set_ui_state(const Value& state) {
  bool changed = false;
  with_menus([&](o_tandry_login_menu& m) {
    if (m.ui_state == state) return;
    echo("Changing Tandry login menu state from", m.ui_state, state);
    m.ui_state = state;
    if (state == Value(0)) {
      m.login_method = -1;
      m.nonce_http_id = -1;
      m.login_http_id = -1;
      m.nonce_consume_http_id = -1;
      m.user_email_address = "";
      m.nonce = "";
      m.confirmation_attempts = 0;
      m.confirmation_timer = -1;
    } else if (state == Value(2)) {
      m.nonce = "";
      m.user_email_address = "";
      m.nonce_http_id = -1;
      m.login_http_id = -1;
    }
    changed = true;
  });
  if (changed) tandry_login_menu_spawn_body();
}

void tandry_login_menu_spawn_body() {
  if (!tl_exists(kBody)) return;
  tl_destroy_cells(kBody);
  with_menus([](o_tandry_login_menu& m) {
    switch (static_cast<int>(real(m.ui_state))) {
      case 0:
        tandry_login_method_chooser_spawn();
        break;
      case 2:
        tandry_login_email_ui_spawn();
        break;
      case 5:
        tandry_login_account_link_ui_spawn();
        break;
      case 6:
        tandry_login_new_account_ui_spawn();
        break;
      case 4:
      case 7:
      case 8:
      case 9:
        tandry_login_spinner_spawn();
        break;
      default:
        break;
    }
  });
}

bool tandry_login_perform_back_action() {
  bool handled = false;
  with_menus([&handled](o_tandry_login_menu& m) {
    handled = true;
    const Value me = m.id.value();
    if (static_cast<bool>(m.jumped_to_interface)) {
      m.do_reset();
      return;
    }
    switch (static_cast<int>(real(m.ui_state))) {
      case 0:
        if (string(TANDRY_TARGET_USER).empty() && is_online(false) &&
            platform_user_is_qualified_for_tandry()) {
          const Value leave = function_value([](const Value& self, Args args) {
            instance_destroy(tandry_button_variable(self, args, "menu"));
            tandry_confirmation_dismiss();
            return Value();
          });
          tandry_spawn_confirmation(tandry_get_text("guest_account_confirmation"), "", undefined,
                                    array_of({Value(struct_new<SKDConfirmationButton>(
                                                  Value(loctext("rst_guest_account_offline")),
                                                  struct_create({{"menu", me}}), leave, undefined)),
                                              Value(struct_new<SKDConfirmationButton>(
                                                  Value(loctext("rst_guest_account_login")),
                                                  undefined, undefined, Value("back")))}));
        } else {
          instance_destroy(me);
        }
        break;
      case 2:
        tandry_login_menu_set_ui_state(0);
        if (on_switch()) instance_destroy(me);
        break;
      case 5:
        if (!static_cast<bool>(m.attempted_link)) {
          tandry_login_menu_set_ui_state(6);
        } else {
          m.do_reset();
        }
        break;
      default:
        m.do_reset();
        break;
    }
  });
  return handled;
}

Value tandry_perform_back_action() {
  if (tandry_confirmation_exists()) return undefined;
  for (const Value& object : {o_tandry_email_adder_object(), o_tandry_account_deletion_object(),
                              o_tandry_user_manager_object()}) {
    if (instance_exists(object)) {
      instance_destroy(object);
      return true;
    }
  }
  return tandry_login_perform_back_action();
}

std::string tandry_login_account_link_url() {
  return tandry_get_base_url() + "/account?" + tandry_language_get_query_parameter();
}

void tandry_login_account_link_ui_spawn() {
  tl_destroy_cells(kBody);
  bool retry = false;
  with_menus([&retry](o_tandry_login_menu& m) { retry = static_cast<bool>(m.attempted_link); });
  const std::string text =
      retry ? tandry_get_text("tandry_link_retry")
            : string(string_interpolate(tandry_get_text("tandry_link_account_message"),
                                        tandry_login_account_link_url()));
  const Value open = function_value([](const Value&, Args) {
    scr_open_url(tandry_login_account_link_url());
    return Value();
  });
  const Value proceed = function_value([](const Value&, Args) {
    with_menus([](o_tandry_login_menu& m) { m.attempted_link = true; });
    tandry_login_menu_set_ui_state(0);
    return Value();
  });
  tl_add_cell(
      kBody,
      struct_create(
          {{"name", "Link Account UI"},
           {"size", pair(1, -1)},
           {"cells_type", "column"},
           {"cells_gap", 30},
           {"cells_alignment", pair(1, 1)},
           {"cells", array_of({text_cell("Instructions Text", text, 2000),
                               button_tandry_text(loctext("rst_tandry_link_account_url"), 1,
                                                  undefined, open),
                               button_tandry_text(loctext("rst_tandry_link_account_button_proceed"),
                                                  1, undefined, proceed)})}}));
}

void tandry_login_email_ui_spawn() {
  tl_destroy_cells(kBody);
  tl_add_cell(kBody,
              struct_create(
                  {{"name", "Email Login UI"},
                   {"size", pair(1, -1)},
                   {"cells_type", "column"},
                   {"cells_gap", 30},
                   {"cells_alignment", pair(1, 1)},
                   {"cells", array_of({text_cell("Instructions Text",
                                                 tandry_get_text("login_input_email"), 2000)})}}));
}

Value button_tandry_text(const Value& text, const Value& scale_arg, const Value& variables,
                         const Value& action, const Value& size, const Value& icon,
                         const Value& backdrop) {
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const Value act =
      action.is_undefined() ? function_value([](const Value&, Args) { return Value(); }) : action;
  const Value format =
      struct_create({{"type", "button"},
                     {"sound", "sfx_ui_click"},
                     {"variables", variables.is_undefined() ? struct_create() : variables},
                     {"action", act}});
  const Value renderers = array_create(0);
  if (backdrop.is_undefined() || static_cast<bool>(backdrop)) {
    array_push(renderers, button_background_renderer());
  }
  array_push(renderers,
             struct_create({{"text", text},
                            {"font", FONT_HEADER},
                            {"scale", font_get_scale_for_pt(real(TANDRY_FONT_BASE_PT) * scale)},
                            {"alignment", pair(1, 1)},
                            {"color", 16777215}}));
  (void)icon;
  return struct_create({{"name", "Tandry Text Button"},
                        {"size", size.is_undefined() ? pair(1, -1) : size},
                        {"padding", pair(30 * scale, 20 * scale)},
                        {"format", format},
                        {"renderers", renderers}});
}

Value button_tandry_back() {
  return struct_create(
      {{"name", "Back Button"},
       {"size", 100},
       {"anchor", pair(0, 0)},
       {"origin", pair(0, 0)},
       {"offset", pair(40, 40)},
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
                                              {"color", 2203876}})})}});
}

Value tandry_spinner_frame(const Value& size) {
  return struct_create(
      {{"name", "Spinner"},
       {"size", size},
       {"padding", 0.1},
       {"renderers", array_of({ui_kit_custom_renderer(struct_create(), &spinner_draw)})}});
}

Value tandry_button_variable(const Value& self, Args args, const char* name) {
  Value variables = self.is_struct_value() ? self.get("variables") : Value();
  if (!variables.is_struct_value() && !args.empty() && args[0].is_struct_value()) {
    const Value properties = args[0].get("properties");
    if (properties.is_struct_value()) variables = properties.get("variables");
  }
  return variables.is_struct_value() ? variables.get(name) : Value();
}

void tandry_show_error_message(const Value& message, const Value& code) {
  tandry_show_message(
      tandry_get_error_text(code.is_undefined() ? Value(-1) : code, string(message)), -1);
}

}  // namespace skirmada
