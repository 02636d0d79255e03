/*
 * Carries one report from prompt to verdict through callbacks. on_create checks the sign-in, picks
 * the platform name, opens the text prompt and builds two methods. on_async_dialog hands a usable
 * title to send_request_to_hookpost, whose HTTP request ends in confirmation_prompt. The instance
 * has to stay alive between these steps, and it ends when the prompt is cancelled or the result
 * has been shown.
 */
#include "src/tools/o_hookpost_bug_report.h"

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/dialog.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/online/http_send.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/startup/init_qlory.h"
#include "src/startup/version.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// No content-schema record is built into this program: the commit member carries the game
// version's build number instead, the closest commit-like identifier it has.
Value schema_commit_number() { return Value(game_get_build_version()); }

}  // namespace

std::string& bug_report_webhook_url() {
  // The environment is read once, on the first call; later changes to the variable have no effect,
  // while an assignment through the returned reference does.
  static std::string url = environment_get_variable("SKIRMADA_BUG_REPORT_WEBHOOK");
  return url;
}

Value bug_report_body(const Value& platform, const Value& title) {
  return struct_create({{"platform", platform},
                        {"tandry_id", TANDRY_CURRENT_USER},
                        {"project", GAME_NAME},
                        {"loomwright_commit_number", schema_commit_number()},
                        {"runtime", ql_runtime_version},
                        {"version", game_get_version()},
                        {"name", title}});
}

bool bug_report_status_is_sent(const Value& http_code) {
  if (!http_code.is_numeric()) return false;
  const double code = real(http_code);
  return code >= 200 && code < 300;
}

Value o_hookpost_bug_report_register() {
  return object_register<o_hookpost_bug_report>(
      "o_hookpost_bug_report",
      {.vars = {ENGINE_VAR(o_hookpost_bug_report, this_platform),
                ENGINE_VAR(o_hookpost_bug_report, request_id),
                ENGINE_VAR(o_hookpost_bug_report, confirmation_prompt),
                ENGINE_VAR(o_hookpost_bug_report, send_request_to_hookpost)}});
}

Value o_hookpost_bug_report_object() { return object_of<o_hookpost_bug_report>(); }

void o_hookpost_bug_report::on_create() {
  if (!tandry_is_logged_in()) {
    tandry_show_message("Please log in to Tandry first!", -1);
    instance_destroy(id.value());
    return;
  }
  // Stays "dev" when no platform check below holds; otherwise the first match wins.
  this_platform = "dev";
  if (on_steam()) {
    this_platform = "steam";
  } else if (on_ios()) {
    this_platform = "ios";
  } else if (on_google_play()) {
    this_platform = "android";
  } else if (on_switch()) {
    this_platform = "switch";
  } else if (on_xbox()) {
    this_platform = "xbox";
  }
  request_id = get_string_async("Bug report title", "");
  // The methods capture the id, not this, because an answer can arrive after the instance is gone.
  const Value self = id.value();
  confirmation_prompt = function_value([self](const Value&, Args args) {
    const Value code = args.size() > 1 ? args[1] : Value();
    if (bug_report_status_is_sent(code)) {
      tandry_show_message("Bug report sent", 1);
    } else {
      tandry_show_message("Error: could not send bug report", -1);
    }
    if (instance_exists(self)) instance_destroy(self);
    return Value();
  });
  send_request_to_hookpost = function_value([self](const Value&, Args args) {
    auto* me = instance_get<o_hookpost_bug_report>(self);
    if (!me) return Value();
    const Value title = args.size() > 0 ? args[0] : Value("");
    const std::string& url = bug_report_webhook_url();
    if (url.empty()) {
      // No channel is set up: nothing can be sent, and the user is told so.
      echo("Bug report: no webhook address is set.");
      // Takes the same path as a failed request: status 0 lies outside 200 to 299, so the error is
      // shown and the instance destroyed.
      const Value none[] = {Value(-1), Value(0)};
      method_call(me->confirmation_prompt, none);
      return Value();
    }
    // Has to come before the request, which would otherwise be logged with the full address.
    http_url_keep_from_log(url);
    const std::string body = json_stringify(bug_report_body(me->this_platform, title));
    http_send_request(Value(url), "POST", "application/json", Value(body), "", array_create(0),
                      me->confirmation_prompt);
    return Value();
  });
}

void o_hookpost_bug_report::on_async_dialog() {
  const Value answer = async_load();
  // Answers that belong to another prompt are ignored, and the instance keeps waiting for its own.
  if (!answer.is_struct_value() || answer["id"] != request_id) return;
  const Value result = answer["result"];
  // A cancelled prompt, a result that is not a string and an empty title all fall through to the
  // cancellation below.
  if (static_cast<bool>(answer["status"]) && result.is_string() && !result.str().empty()) {
    const Value title[] = {result};
    // The instance is not destroyed here: confirmation_prompt does that once the outcome is known.
    method_call(send_request_to_hookpost, title);
    return;
  }
  tandry_show_message("Bug report cancelled");
  instance_destroy(id.value());
}

}  // namespace skirmada
