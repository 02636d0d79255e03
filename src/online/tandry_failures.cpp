/*
 * Gives request objects a common life cycle: they start as working, are marked failed with a code
 * or copy another object's outcome, and are destroyed shortly after they end. The functions that
 * change an object act on self and do nothing when self is not a request object. The debug map,
 * filled at start-up, serves only the log line.
 */
#include "src/online/tandry_failures.h"

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/core/log/echo.h"
#include "src/core/text/string_utils.h"
#include "src/online/tandry_texts.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

struct Failure {
  int64_t code;
  const char* text;
};
// There is no entry for 911. A code without an entry can still be set as a failure; the log then
// shows the number instead of a text.
constexpr Failure kFailures[] = {
    {900, "Missing Data"},
    {901, "Wrong Content Type"},
    {902, "Unhandled HTTP Status"},
    {903, "HTTP Request Failure"},
    {904, "Missing HTTP id"},
    {905, "Timed Out"},
    {906, "Requesting Instance Destroyed"},
    {907, "Missing File Hash"},
    {908, "Missing Metadata"},
    {909, "File Save Failed"},
    {910, "Insufficient Permissions"},
    {912, "Failed to load file."},
    {913, "Item not found."},
    {914, "Too many search results."},
    {915, "Failed to merge."},
    {916, "On cooldown"},
};

}  // namespace

Value o_tandry_http_object_register() {
  return object_register<o_tandry_http_object>(
      "o_tandry_http_object", {.vars = {ENGINE_VAR(o_tandry_http_object, http_id),
                                        ENGINE_VAR(o_tandry_http_object, failure_code),
                                        ENGINE_VAR(o_tandry_http_object, status),
                                        ENGINE_VAR(o_tandry_http_object, kill_timer)}});
}
Value o_tandry_http_object_object() { return object_of<o_tandry_http_object>(); }

void o_tandry_http_object::on_create() {
  http_id = -1;
  failure_code = -1;
  status = TANDRY_STATUS_WORKING;
  kill_timer = 0;
}

void tandry_init_failures() {
  TANDRY_FAILURE_DEBUG_TEXT = ds_map_create();
  for (const Failure& f : kFailures) {
    ds_map_add(TANDRY_FAILURE_DEBUG_TEXT, Value::int64(f.code), f.text);
  }
}

// A negative code such as -1, the mark for no failure code, is never shown to the user.
std::string tandry_get_error_text(const Value& code, StrArg text) {
  if (code.is_numeric() && code.number() >= 0 && !on_switch()) {
    return string(string_interpolate(Value(tandry_get_text("issue_code")), code)) + " " +
           std::string(text.view());
  }
  return std::string(text.view());
}

void tandry_object_set_failure(const Value& code) {
  auto* self = self_instance_as<o_tandry_http_object>("tandry_object_set_failure");
  if (!self) return;
  self->status = TANDRY_STATUS_FAILED;
  self->failure_code = code.is_undefined() ? Value(-1) : code;
  Value debug = undefined;
  // Before the map has been created the lookup is skipped, so a failure can be recorded at any
  // time and is logged by its code.
  if (is_numeric(TANDRY_FAILURE_DEBUG_TEXT) && ds_exists(TANDRY_FAILURE_DEBUG_TEXT, ds_type_map)) {
    debug = ds_map_find_value(TANDRY_FAILURE_DEBUG_TEXT, self->failure_code);
  }
  echo("Tandry object failed:", debug.is_undefined() ? self->failure_code : debug, "-- Instance ID",
       self->id.value());
}

bool tandry_run_kill_timer(StrArg message) {
  auto* self = self_instance_as<o_tandry_http_object>("tandry_run_kill_timer");
  if (!self) return false;
  // Time is counted in nominal frames, so this must be called once per frame: at 60 frames a
  // second each call adds 1/60, and the limit is reached after about 15 calls.
  self->kill_timer = real(self->kill_timer) + 1.0 / game_get_speed(gamespeed_fps);
  if (self->kill_timer >= Value(0.25)) {
    if (!message.view().empty()) echo(std::string(message.view()));
    // Once this returns true the calling instance has been destroyed, so the caller should do no
    // further work on it.
    instance_destroy(self->id.value());
    return true;
  }
  return false;
}

void tandry_instance_mirror_status_change(const Value& other, Args statuses) {
  auto* self = self_instance_as<o_tandry_http_object>("tandry_instance_mirror_status_change");
  if (!self) return;
  auto* o = instance_exists(other) ? instance_get<o_tandry_http_object>(other) : nullptr;
  if (!o) {
    // Without the other object its result can never arrive, so self fails instead of waiting
    // forever.
    tandry_object_set_failure(906);
    return;
  }
  for (const Value& s : statuses) {
    // A status that is not listed leaves self as it was, so this can be called every frame until
    // one matches.
    if (o->status == s) {
      self->status = o->status;
      // The code is copied directly, not through the failure function, so a mirrored failure adds
      // no second log line.
      if (self->status == Value(8)) self->failure_code = o->failure_code;
    }
  }
}

}  // namespace skirmada
