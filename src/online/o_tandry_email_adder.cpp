#include "src/online/o_tandry_email_adder.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/resolution.h"
#include "src/online/http_queries.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876;  // RGB E4 A0 21
constexpr double kWhite = 16777215;

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

template <class F>
void each_adder(F&& body) {
  with<o_tandry_email_adder>(o_tandry_email_adder_object(),
                             [&](o_tandry_email_adder& a) { body(a); });
}

// The frame a renderer function is called for: its argument, else its receiver.
Value frame_of(const Value& self, Args a, size_t index) {
  return a.size() > index ? a[index] : self;
}

}  // namespace

Value o_tandry_email_adder_register() {
  return object_register<o_tandry_email_adder>(
      "o_tandry_email_adder", {.vars = {ENGINE_VAR(o_tandry_email_adder, user_email_address),
                                        ENGINE_VAR(o_tandry_email_adder, sending_http_id),
                                        ENGINE_VAR(o_tandry_email_adder, state)}});
}
Value o_tandry_email_adder_object() { return object_of<o_tandry_email_adder>(); }

std::string tandry_email_adder_path(const Value& user_id, const Value& address) {
  return "/api/auth/accounts/" + uri_encode_path_segment(user_id) + "/emails/" +
         uri_encode_path_segment(address);
}

void o_tandry_email_adder::on_create() {
  user_email_address = "";
  sending_http_id = -1;
  state = kEmailAdderInput;
  tandry_email_adder_spawn();
}

void o_tandry_email_adder::submit_email_address_for_addition(const Value& address) {
  user_email_address = address;
  if (tandry_email_is_allowed(address, true)) tandry_email_adder_set_state(kEmailAdderSending);
}

void o_tandry_email_adder::on_step() {
  switch (static_cast<int>(real(state))) {
    case kEmailAdderSending: {
      if (sending_http_id == Value(-1)) {
        sending_http_id = tandry_http_request(
            Value(tandry_email_adder_path(TANDRY_CURRENT_USER, user_email_address)),
            TANDRY_CURRENT_USER, "PUT", "application/json");
        // A request the client refused to send ends as one that failed, rather than being
        // sent again every step.
        if (sending_http_id == Value(-1)) {
          tandry_show_message(Value(tandry_get_text("email_add_fail")), -1);
          tandry_email_adder_set_state(kEmailAdderFailed);
        }
        return;
      }
      if (http_request_succeeded(sending_http_id)) {
        const Value response = http_parse_response(sending_http_id);
        const auto* r = struct_cast<HTTPResponse>(response);
        const double code = r && r->http_code.is_numeric() ? real(r->http_code) : -1;
        double next = kEmailAdderInput;
        if (code == 200) {
          tandry_show_message(Value(tandry_get_text("email_add_redundant")), -1);
        } else if (code == 202) {
          TANDRY_EMAIL_RECENTLY_ADDED = true;
          tandry_spawn_confirmation(
              undefined, Value(tandry_get_text("email_add_verification")), undefined,
              array_of({Value(struct_new<TandryConfirmationButton>(loctext("rst_okay")))}));
          next = kEmailAdderVerificationSent;
        } else if (code == 409) {
          tandry_show_message(Value(tandry_get_text("email_add_fail_other")), -1);
        } else {
          tandry_show_message(Value(tandry_get_text("email_send_failed")), -1);
        }
        tandry_email_adder_set_state(next);
        sending_http_id = -1;
      } else if (http_request_failed(sending_http_id)) {
        sending_http_id = -1;
        tandry_show_message(Value(tandry_get_text("email_add_fail")), -1);
        tandry_email_adder_set_state(kEmailAdderFailed);
      }
      break;
    }
    case kEmailAdderFailed:
      instance_destroy(id.value());
      break;
    case kEmailAdderVerificationSent:
      if (!tandry_confirmation_exists()) instance_destroy(id.value());
      break;
    default:
      break;
  }
}

void o_tandry_email_adder::on_destroy() { tandry_user_manager_return(); }

void o_tandry_email_adder::on_clean_up() { tandry_email_adder_despawn(); }

void tandry_email_adder_spawn() {
  const Value body = struct_create({{"id", "tandry_email_adder_body"},
                                    {"padding", pair(0, 150)},
                                    {"size", pair(2400, 0)},
                                    {"cells_gap", 30},
                                    {"cells_type", "column"},
                                    {"cells_alignment", pair(1, 1)},
                                    {"cells", array_create(0)}});
  const Value back = struct_create(
      {{"origin", pair(0, 0)}, {"anchor", pair(0, 0)}, {"template", button_tandry_back()}});
  tl_parse(struct_create({{"id", "tandry_email_adder_ui"},
                          {"size", pair(RESOLUTION_SAFE_WIDTH, GUIHEIGHT)},
                          {"position", pair(GUI_XCENTER, GUI_YCENTER)},
                          {"callbacks", array_of({tandry_ui_root_resize_callback()})},
                          {"padding", 60},
                          {"cells_type", "column"},
                          {"cells_gap", 20},
                          {"cells", array_of({tandry_login_ui_game_logo(), body,
                                              tandry_login_ui_bottom_text_frame_with_logo()})},
                          {"attachments", array_of({back})}}));
  tandry_email_adder_spawn_body();
}

void tandry_email_adder_despawn() { tl_destroy("tandry_email_adder_ui"); }

void tandry_email_adder_set_state(const Value& new_state) {
  each_adder([&](o_tandry_email_adder& a) {
    if (a.state == new_state) return;
    a.state = new_state;
    if (new_state == Value(kEmailAdderInput)) a.sending_http_id = -1;
    tandry_email_adder_spawn_body();
  });
}

void tandry_email_adder_spawn_body() {
  if (!tl_exists("tandry_email_adder_body")) return;
  tl_destroy_cells("tandry_email_adder_body");
  each_adder([](o_tandry_email_adder& a) {
    const int s = static_cast<int>(real(a.state));
    if (s == kEmailAdderInput) {
      const Value row = struct_create({{"name", "Email Submission Input"},
                                       {"size", pair(2000, 150)},
                                       {"cells_gap", 20},
                                       {"cells_alignment", pair(1, 1)},
                                       {"cells", array_of({_tandry_email_adder_textbox(),
                                                           _button_tandry_email_adder_submit()})}});
      tl_add_cells("tandry_email_adder_body",
                   array_of({tandry_ui_instructions_frame(loctext("rst_email_add_instructions")),
                             row, struct_create({{"name", "Padding"}, {"size", 200}})}));
    } else if (s == kEmailAdderSending) {
      tl_add_cells("tandry_email_adder_body",
                   array_of({tandry_ui_instructions_frame(loctext("rst_email_add_pending")),
                             tandry_spinner_frame(500)}));
    }
  });
}

Value _tandry_email_adder_textbox() {
  const Value text = function_value([](const Value& self, Args a) {
    const Value frame = frame_of(self, a, 0);
    return Value(frame["properties"]["email_address"]);
  });
  const Value set_text = function_value([](const Value& self, Args a) {
    const Value frame = frame_of(self, a, 1);
    const Value properties = frame["properties"];
    if (properties.is_struct_value()) struct_set(properties, "email_address", arg(a, 0));
    return Value();
  });
  return struct_create(
      {{"size", pair(0, 1)},
       {"id", "tandry_email_adder_textbox"},
       {"padding", pair(30, 20)},
       {"properties", struct_create({{"email_address", ""}})},
       {"interactive", true},
       {"focusable", true},
       {"renderers", array_of({background_renderer(0, kGold),
                               struct_create({{"text", text},
                                              {"set_text", set_text},
                                              {"font", FONT_HEADER},
                                              {"scale", font_get_scale_for_pt(TANDRY_FONT_BASE_PT)},
                                              {"alignment", pair(0, 1)},
                                              {"color", kWhite}})})}});
}

Value _button_tandry_email_adder_submit() {
  const Value click = function_value([](const Value&, Args) {
    each_adder([](o_tandry_email_adder& a) {
      const Value box = tl_get_frame("tandry_email_adder_textbox");
      const Value address = box.is_struct_value() ? box["properties"]["email_address"] : Value("");
      a.submit_email_address_for_addition(address.is_undefined() ? Value("") : address);
    });
    return Value();
  });
  const Value enter = function_value([](const Value& frame, Args) {
    if (keyboard_check_pressed(vk_enter)) tl_button_click(frame["id"]);
    return Value();
  });
  return struct_create(
      {{"template",
        button_tandry_text(loctext("rst_submit"), undefined, undefined, click, pair(0.25, 1))},
       {"callbacks", array_of({struct_create({{"event", "step"}, {"callback", enter}})})}});
}

}  // namespace skirmada
