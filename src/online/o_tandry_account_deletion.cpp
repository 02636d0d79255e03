/*
 * Builds the account deletion screen and drives it from the outcome of one DELETE request. The
 * confirm button sends the request, stores its id in deletion_http_id and moves to waiting; the
 * step handler then polls that id and ends in deleted, email pending or back at the explanation
 * with an error. After creation, state changes go through tandry_account_deletion_set_ui_state,
 * which redraws the body when the state differs. The surrounding frame is built once, and only the
 * cells of its body are swapped.
 */
#include "src/online/o_tandry_account_deletion.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/online/http_queries.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/os_browser.h"
#include "src/startup/init_qlory.h"
#include "src/startup/wrappers.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

// Lets the free functions and button callbacks reach the object without holding a pointer to it:
// the instance is looked up at the moment of the call.
template <class F>
void each_deletion(F&& body) {
  with<o_tandry_account_deletion>(o_tandry_account_deletion_object(),
                                  [&](o_tandry_account_deletion& d) { body(d); });
}

Value instructions(const char* key) { return tandry_ui_instructions_frame(loctext(key)); }

}  // namespace

Value o_tandry_account_deletion_register() {
  return object_register<o_tandry_account_deletion, o_tandry_http_object>(
      "o_tandry_account_deletion",
      {.vars = {ENGINE_VAR(o_tandry_account_deletion, ui_state),
                ENGINE_VAR(o_tandry_account_deletion, deletion_http_id)}});
}
Value o_tandry_account_deletion_object() { return object_of<o_tandry_account_deletion>(); }

// The id is escaped to stay one segment of the path; a slash inside it would otherwise make the
// DELETE address a different resource.
std::string tandry_account_deletion_path(const Value& user_id) {
  return "/api/auth/accounts/" + uri_encode_path_segment(user_id);
}

void o_tandry_account_deletion::on_create() {
  o_tandry_http_object::on_create();
  deletion_http_id = -1;
  ui_state = kDeletionExplanation;
  // Has to come last: filling the body reads ui_state to choose its cells.
  tandry_account_deletion_ui_spawn();
}

// Polls only while waiting. A request still in flight matches none of the branches, so the screen
// stays as it is until a later step.
void o_tandry_account_deletion::on_step() {
  bool failed = false;
  Value code = -1;
  const std::string message = tandry_get_text("email_add_fail");
  if (ui_state == Value(kDeletionWaiting)) {
    if (deletion_http_id == Value(-1)) {
      failed = true;
      code = 28;
    } else if (http_request_succeeded(deletion_http_id)) {
      const Value response = http_parse_response(deletion_http_id);
      const auto* r = struct_cast<HTTPResponse>(response);
      // An answer that is not an HTTPResponse gets -1, which matches neither accepted status and
      // so ends as a failure with code -1.
      const Value status = r ? r->http_code : Value(-1);
      // Only 202 and 204 are accepted. Any other status, even a 200, is reported as an error with
      // that number as its code.
      if (status == Value(202)) {
        echo("Got a 202. Still need email confirmation!");
        tandry_account_deletion_set_ui_state(kDeletionEmailPending);
      } else if (status == Value(204)) {
        echo("Got a 204. Account is deleted!");
        tandry_account_deletion_set_ui_state(kDeletionDeleted);
      } else {
        failed = true;
        code = status;
      }
    } else if (http_request_failed(deletion_http_id)) {
      failed = true;
      code = 27;
    }
  }
  if (failed) {
    // With an empty text no message appears, but the screen still goes back to the explanation,
    // where the player can confirm again.
    if (!message.empty()) tandry_show_error_message(Value(message), code);
    // The old deletion_http_id may stay: it is read only in the waiting state, which the confirm
    // button enters after storing a new one.
    tandry_account_deletion_set_ui_state(kDeletionExplanation);
  }
}

void o_tandry_account_deletion::on_destroy() { tandry_user_manager_return(); }

void o_tandry_account_deletion::on_clean_up() { tandry_account_deletion_ui_despawn(); }

void tandry_account_deletion_ui_spawn() {
  // The body starts empty under a fixed id, so that a state change can replace its cells and leave
  // the logo, the back button and the bottom text alone.
  const Value body = struct_create({{"id", "tandry_account_deletion_body"},
                                    {"padding", pair(0, 150)},
                                    {"size", pair(2400, 0)},
                                    {"cells_gap", 30},
                                    {"cells_type", "column"},
                                    {"cells_alignment", pair(1, 1)},
                                    {"cells", array_create(0)}});
  const Value back = struct_create(
      {{"origin", pair(0, 0)}, {"anchor", pair(0, 0)}, {"template", button_tandry_back()}});
  tl_parse(struct_create({{"id", "tandry_account_deletion_ui"},
                          {"size", pair(RESOLUTION_SAFE_WIDTH, GUIHEIGHT)},
                          {"position", pair(GUI_XCENTER, GUI_YCENTER)},
                          {"padding", 60},
                          {"cells_type", "column"},
                          {"cells_gap", 20},
                          {"callbacks", array_of({tandry_ui_root_resize_callback()})},
                          {"cells", array_of({tandry_login_ui_game_logo(), body,
                                              tandry_login_ui_bottom_text_frame_with_logo()})},
                          {"attachments", array_of({back})}}));
  // Must follow tl_parse, because the body is left unfilled while no element with its id exists.
  tandry_account_deletion_spawn_body();
}

void tandry_account_deletion_ui_despawn() { tl_destroy("tandry_account_deletion_ui"); }

void tandry_account_deletion_spawn_body() {
  each_deletion([](o_tandry_account_deletion& d) {
    // The state can change while the interface is not there. Nothing is drawn then, but ui_state
    // is kept and the next spawn shows it.
    if (!tl_exists("tandry_account_deletion_body")) return;
    tl_destroy_cells("tandry_account_deletion_body");
    Value cells;
    switch (static_cast<int>(real(d.ui_state))) {
      case kDeletionExplanation:
        cells = array_of({instructions("rst_account_delete_explanation"),
                          _button_tandry_account_deletion_confirm(),
                          _button_tandry_account_deletion_learn_more()});
        break;
      case kDeletionWaiting:
        cells = array_of({instructions("rst_oauth_waiting"), tandry_spinner_frame(500)});
        break;
      case kDeletionDeleted:
        cells = array_of({instructions("rst_account_delete_confirmation_success"),
                          _button_tandry_account_deletion_ok()});
        break;
      case kDeletionEmailPending:
        cells = array_of({instructions("rst_account_delete_confirmation_pending_email"),
                          _button_tandry_account_deletion_ok()});
        break;
      // The old cells are already gone here, so a state without a case leaves the body empty; a
      // new state needs its own case above.
      default:
        return;
    }
    tl_add_cells("tandry_account_deletion_body", cells);
  });
}

void tandry_account_deletion_set_ui_state(const Value& state) {
  each_deletion([&](o_tandry_account_deletion& d) {
    // Setting the current state again does nothing, which spares the body a needless rebuild.
    if (d.ui_state == state) return;
    // Stored before the rebuild, since tandry_account_deletion_spawn_body takes no argument and
    // reads the state from the object.
    d.ui_state = state;
    tandry_account_deletion_spawn_body();
  });
}

Value _button_tandry_account_deletion_confirm() {
  const Value confirm = function_value([](const Value&, Args) {
    each_deletion([](o_tandry_account_deletion& d) {
      const Value sent = tandry_http_request(
          Value(tandry_account_deletion_path(TANDRY_CURRENT_USER)), TANDRY_CURRENT_USER, "DELETE");
      // A request the client refused to send is no request: undefined, which the HTTP layer
      // reports as failed (code 27), where -1 means the confirm has not sent one (code 28).
      d.deletion_http_id = sent == Value(-1) ? undefined : sent;
      // Comes after the id is stored, as the step handler takes waiting with -1 for a failure. The
      // rebuild also removes the confirm button, so a second press cannot send another DELETE
      // meanwhile.
      tandry_account_deletion_set_ui_state(kDeletionWaiting);
    });
    return Value();
  });
  return button_tandry_text(loctext("rst_account_delete_confirmation_button"), undefined, undefined,
                            confirm, pair(0.75, -1));
}

Value _button_tandry_account_deletion_learn_more() {
  // Without a browser the link would lead nowhere, so undefined takes the button's place; the
  // explanation's cell array still has three entries.
  if (!os_has_browser()) return undefined;
  const Value open = function_value([](const Value&, Args) {
    scr_open_url(Value(tandry_maker_web_address() + "/support/tandry/account-deletion"));
    return Value();
  });
  return button_tandry_text(loctext("rst_account_delete_learn_more_button"), undefined, undefined,
                            open, pair(0.4, -1), true);
}

// Shared by the deleted and the email pending screens: pressing it signs the current user out in
// both cases, even though a pending deletion still awaits its confirmation.
Value _button_tandry_account_deletion_ok() {
  const Value ok = function_value([](const Value&, Args) {
    each_deletion([](o_tandry_account_deletion&) { tandry_logout(TANDRY_CURRENT_USER); });
    return Value();
  });
  return button_tandry_text(loctext("rst_okay"), undefined, undefined, ok, pair(0.4, -1));
}

}  // namespace skirmada
