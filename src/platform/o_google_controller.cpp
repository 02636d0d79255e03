/*
 * Drives Google Play updates, Play Games and Google Sign-In from answer events. Creation asks for
 * update information; its answer leads either to the update prompt or to the silent Play Games
 * check, and a "not signed in" answer to that check leads to the interactive sign-in. The flag
 * can_check_gpgs_sign_in holds the check back while a prompt is open. Google Sign-In runs apart
 * from this chain: a menu starts it and polls the result that the event handler stores. Saved-game
 * commits go straight to the layer and need no controller.
 */
#include "src/platform/o_google_controller.h"

#include <algorithm>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/object.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/platform/google_play_layer.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kImmediate = 1;
constexpr double kFlexible = 0;
constexpr double kUpdateAvailable = 2;

o_google_controller* controller() {
  // Reads the first instance only, which is why google_spawn_controller avoids creating a second
  // one.
  return instance_get<o_google_controller>(instance_find(o_google_controller_object(), 0));
}

void console(const std::string& line) { show_debug_message(Value(line)); }

std::string bool_text(bool b) { return string(Value(b ? 1 : 0)); }

// Undefined is tested first, so an undefined event member counts as false and is never converted
// to a boolean.
bool truthy(const Value& v) { return !v.is_undefined() && static_cast<bool>(v); }

// The event map as indented JSON, the id token's value left out.
std::string event_text(const Value& load) {
  // Copies into a new struct instead of removing the token from the event, because on_async_social
  // still reads idToken from it after logging.
  Value shown = struct_create();
  for (const std::string& key : struct_get_names_list(load)) {
    if (key != "idToken") struct_set(shown, key, struct_get(load, key));
  }
  return json_stringify(shown, true);
}

void request_gpgs_authentication(const o_google_controller& c) {
  // Every path that goes on to Play Games passes this gate, so clearing the flag is enough to hold
  // the check back.
  if (static_cast<bool>(c.can_check_gpgs_sign_in)) google_play_layer_gpgs_is_authenticated();
}

void update_info_answer(o_google_controller& c, const Value& load) {
  // Failed or invalid update information must not block Play Games, so both early exits still ask
  // for the authentication check.
  if (!truthy(load["success"])) return request_gpgs_authentication(c);
  if (!google_play_layer_inappupdate_info_is_valid()) {
    console("Could not check update availability");
    return request_gpgs_authentication(c);
  }
  // Taken as text because it is compared with the text kept in the history file.
  const std::string available = string(google_play_layer_inappupdate_available_version_code());
  const double availability = google_play_layer_inappupdate_update_availability();
  const bool immediate = google_play_layer_inappupdate_is_update_type_allowed(kImmediate);
  console("AvailableVersionCode: " + available);
  console("PackageName: " + google_play_layer_inappupdate_package_name());
  console("Priority: " + string(Value(google_play_layer_inappupdate_update_priority())));
  console("inappupdate_UpdateAvailability(): " + string(Value(availability)));
  console("inappupdate_IsUpdateTypeAllowed(inappupdate_IMMEDIATE): " + bool_text(immediate));
  console("inappupdate_IsUpdateTypeAllowed(inappupdate_FLEXIBLE): " +
          bool_text(google_play_layer_inappupdate_is_update_type_allowed(kFlexible)));
  // An update is offered only when availability is 2 and the immediate type is allowed.
  // Availability 1 stops here; 2 without the immediate type stops at the next branch, even if the
  // flexible type is allowed.
  if (availability != kUpdateAvailable) {
    console("Checked and there are no updates available.");
  } else if (!immediate) {
    console("The update is not able to be triggered from inside the app.");
  } else {
    // Without a history file this is empty, which means no version was declined.
    const std::string declined =
        async_manager_file_exists(kGoogleVersionCodeHistoryFile)
            ? string(async_manager_load_sync(kGoogleVersionCodeHistoryFile, true))
            : std::string();
    // With version "42" available, a stored "41" leads to the prompt and a stored "42" does not.
    // An empty version is never offered, since a refusal of it could not be told from having no
    // history.
    if (!available.empty() && declined != available) {
      console(
          "User has not dismissed this version update before. Need to show user the update "
          "prompt. Not prompting GPGS sign-in for now.");
      google_play_layer_inappupdate_show_update_flow(kImmediate);
      // Must be cleared before the request at the end of this function, or the Play Games check
      // would start while the update prompt is open.
      c.can_check_gpgs_sign_in = false;
    } else {
      console("User has dismissed this version update before. Will not prompt for update");
    }
  }
  request_gpgs_authentication(c);
}

void update_flow_answer(o_google_controller& c, const Value& load) {
  // With -1 the flag is left as it was. After a prompt it is false, so the request below sends
  // nothing while the update proceeds.
  if (load["result"] == Value(-1)) {
    console("Should start downloading and restarting the app.");
  } else {
    console(
        "User chose to not download  the update. Record this version so we don't re-prompt user "
        "in the future");
    // Saved in the same text form that update_info_answer compares, so the declined version
    // matches at the next start.
    const Value available = Value(string(google_play_layer_inappupdate_available_version_code()));
    async_manager_save_string(available, kGoogleVersionCodeHistoryFile, 0);
    // The prompt is over, so the gate opens again and the request below starts the check that was
    // held back.
    c.can_check_gpgs_sign_in = true;
  }
  request_gpgs_authentication(c);
}

void achievement_status_answer(const Value& load) {
  // This answer serves logging only, so it is dropped before any parsing when echo is off.
  if (!ECHO_ENABLED || !truthy(load["success"])) return;
  const Value records = json_parse_safe(load["data"]);
  if (!is_array(records)) return;
  std::vector<Value> sorted;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(records)); ++i) {
    // The elements are gathered in a vector so that sorting does not reorder the parsed array.
    sorted.push_back(records.at(i));
  }
  // Names are compared as text, so "Level 10" comes before "Level 2"; records with equal names
  // keep the order in which they arrived.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
    return string(a["name"]) < string(b["name"]);
  });
  for (const Value& r : sorted) echo(r);
}

// Shared by both saved-game functions, which differ only in the layer function passed as
// operation.
double commit(double (*operation)(const std::string&), const Value& name, const Value& desc,
              const Value& data, const Value& cover, const Value& played, const Value& progress) {
  const Value record = struct_create();
  // The name has no default: an undefined one goes into the record as it is.
  struct_set(record, "name", name);
  struct_set(record, "desc", desc.is_undefined() ? Value("") : desc);
  struct_set(record, "data", data.is_undefined() ? Value("") : data);
  struct_set(record, "coverImagePath", cover.is_undefined() ? Value("") : cover);
  // Only undefined is replaced: a played time of 0 is sent as 0, while one left out is sent as -4.
  struct_set(record, "playedTimeMillis", played.is_undefined() ? Value(-4) : played);
  struct_set(record, "progressValue", progress.is_undefined() ? Value(-4) : progress);
  return operation(json_stringify(record));
}

}  // namespace

Value o_google_controller_register() {
  using G = o_google_controller;
  return object_register<G>(
      "o_google_controller",
      {.persistent = true,
       .vars = {ENGINE_VAR(G, google_sign_in_result_available), ENGINE_VAR(G, google_sign_in_token),
                ENGINE_VAR(G, google_sign_in_success), ENGINE_VAR(G, gpgs_signed_in),
                ENGINE_VAR(G, gpgs_is_processing_signing_in), ENGINE_VAR(G, google_sign_in_active),
                ENGINE_VAR(G, can_check_gpgs_sign_in)}});
}

Value o_google_controller_object() { return object_of<o_google_controller>(); }

void o_google_controller::on_create() {
  google_sign_in_result_available = false;
  google_sign_in_token = "";
  google_sign_in_success = false;
  gpgs_signed_in = false;
  gpgs_is_processing_signing_in = false;
  google_sign_in_active = false;
  can_check_gpgs_sign_in = true;
  // Sent last, once the flags have their starting values. A headless run sends no request, so the
  // chain from update information to Play Games sign-in does not start from here.
  if (!vantor_headless) google_play_layer_inappupdate_request_info();
}

void o_google_controller::on_async_social() {
  const Value load = async_load();
  if (!load.is_struct_value()) return;
  // Logged before the type is looked at, so events that no branch below handles still show up in
  // the log.
  if (ECHO_ENABLED) echo(event_text(load));
  const Value type = load["type"];
  if (type == Value("inappupdate_request_info")) {
    update_info_answer(*this, load);
  } else if (type == Value("inappupdate_show")) {
    update_flow_answer(*this, load);
  } else if (type == Value("GooglePlayServices_IsAuthenticated")) {
    // Both members are needed: success says that the query worked, isAuthenticated what it found.
    // A query that failed is treated like a player who is not signed in.
    if (truthy(load["success"]) && truthy(load["isAuthenticated"])) {
      echo("GPGS is signed in.");
      gpgs_signed_in = true;
    } else {
      echo("GPGS not signed in.");
      // Allows one interactive attempt at a time: a second "not signed in" answer during the
      // attempt only logs that it is waiting.
      if (!static_cast<bool>(gpgs_is_processing_signing_in)) {
        echo("Attempting to sign in");
        google_play_layer_gpgs_sign_in();
        gpgs_is_processing_signing_in = true;
      } else {
        echo("Waiting for sign in attempt to resolve");
      }
    }
  } else if (type == Value("GooglePlayServices_SignIn")) {
    if (truthy(load["success"]) && truthy(load["isAuthenticated"])) gpgs_signed_in = true;
    // Cleared whether the attempt worked or not, so a later "not signed in" answer may start a new
    // one. A failed attempt leaves gpgs_signed_in unchanged.
    gpgs_is_processing_signing_in = false;
  } else if (type == Value("GoogleSignIn_Show")) {
    if (truthy(load["success"])) {
      google_sign_in_success = true;
      google_sign_in_result_available = true;
      google_sign_in_token = load["idToken"];
    } else {
      google_sign_in_success = false;
      // A failure is also a result: a menu that waits for one stops waiting and then learns from
      // google_sign_in_succeeded that it failed.
      google_sign_in_result_available = true;
      echo("Google Sign In Failed");
    }
  } else if (type == Value("GoogleSignIn_SignOut")) {
    // google_sign_in_log_out has already reset once; doing it again here drops any sign-in result
    // that arrived between the request and this answer.
    google_sign_in_reset();
    echo("Logged out of google");
  } else if (type == Value("GooglePlayServices_Achievements_SetSteps")) {
    if (ECHO_ENABLED) echo(event_text(load));
  } else if (type == Value("GooglePlayServices_Achievements_GetStatus")) {
    achievement_status_answer(load);
  }
}

void google_spawn_controller() {
  if (!on_google_play()) return;
  const bool usable = google_play_layer_services_init();
  echo("Initializing Google Play result:", usable ? 1 : 0);  // the extension's number
  if (usable) {
    // Calling this again starts the services again but keeps the existing controller and its
    // state.
    if (!instance_exists(o_google_controller_object())) {
      instance_create_depth(0, 0, 0, o_google_controller_object());
    }
  } else {
    echo("Google controller initialization failed.");
  }
}

void google_sign_in_start() {
  o_google_controller* c = controller();
  if (!c) return;
  c->google_sign_in_active = true;
  google_play_layer_signin_show();
  // Only availability is cleared. The token and success flag keep their earlier values until the
  // answer arrives, so callers should ask google_sign_in_result_is_available first.
  c->google_sign_in_result_available = false;
}

void google_sign_in_reset() {
  o_google_controller* c = controller();
  if (!c) return;
  c->google_sign_in_result_available = false;
  c->google_sign_in_token = "";
  c->google_sign_in_success = false;
}

bool google_sign_in_succeeded() {
  const o_google_controller* c = controller();
  return c && static_cast<bool>(c->google_sign_in_success);
}

bool google_sign_in_result_is_available() {
  const o_google_controller* c = controller();
  // True after a failed sign-in as well, so it tells that an answer came and not that it was good.
  return c && static_cast<bool>(c->google_sign_in_result_available);
}

Value google_sign_in_get_token() {
  const o_google_controller* c = controller();
  return c ? c->google_sign_in_token : Value("");
}

void google_sign_in_disable() {
  if (o_google_controller* c = controller()) c->google_sign_in_active = false;
}

void google_sign_in_log_out() {
  if (!on_google_play()) return;
  // Needs the Google Play build but no controller: without one the sign-out is still sent, and the
  // reset below does nothing.
  google_play_layer_signin_sign_out();
  google_sign_in_reset();
}

bool google_gpgs_is_signed_in() {
  const o_google_controller* c = controller();
  return c && static_cast<bool>(c->gpgs_signed_in);
}

void google_gpgs_show_achievements() {
  // Without a controller the request is dropped silently.
  if (controller()) google_play_layer_gpgs_show_achievements();
}

double GooglePlayServices_SavedGames_CommitAndClose(const Value& name, const Value& desc,
                                                    const Value& data, const Value& coverImagePath,
                                                    const Value& playedTimeMillis,
                                                    const Value& progressValue) {
  // The result goes back to the caller directly; no controller state records the commit.
  return commit(google_play_layer_gpgs_commit_and_close, name, desc, data, coverImagePath,
                playedTimeMillis, progressValue);
}

double GooglePlayServices_SavedGames_CommitNew(const Value& name, const Value& desc,
                                               const Value& data, const Value& coverImagePath,
                                               const Value& playedTimeMillis,
                                               const Value& progressValue) {
  // Builds the same record with the same defaults as the function above, and hands it to the
  // commit-new operation.
  return commit(google_play_layer_gpgs_commit_new, name, desc, data, coverImagePath,
                playedTimeMillis, progressValue);
}

}  // namespace skirmada
