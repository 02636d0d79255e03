#pragma once
// The shared vocabulary of request objects: failure codes with their debug texts, the user
// text of a failure, marking self failed, the kill timer that ends a finished request object
// and taking over another request object's status.

#include <string>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Failure code (int64) -> English debug text, an engine map.
inline engine::Value TANDRY_FAILURE_DEBUG_TEXT;

// The status of a request object's operation, one numbering for all of them (64-bit integers).
inline const engine::Value TANDRY_STATUS_WORKING = engine::Value::int64(13);
inline const engine::Value TANDRY_STATUS_PROCESSING = engine::Value::int64(12);
inline const engine::Value TANDRY_STATUS_SUCCEEDED = engine::Value::int64(7);
inline const engine::Value TANDRY_STATUS_FAILED = engine::Value::int64(8);

// o_tandry_http_object: the parent of every request object, which carries one operation on the
// service: its request in flight (-1 none), the failure code after a failure (-1 none), the
// operation's status (working at creation) and the seconds counted once it has ended.
class o_tandry_http_object : public engine::Instance {
 public:
  engine::Value http_id = -1;
  engine::Value failure_code = -1;
  engine::Value status;
  engine::Value kill_timer = 0;
  void on_create() override;
};

void tandry_init_failures();
// "Code <code>: <text>" for a code of at least 0 outside the Switch; the text alone otherwise.
std::string tandry_get_error_text(const engine::Value& code, engine::StrArg text);
// On self: status 8, failure_code the code (-1 by default), one echo line.
void tandry_object_set_failure(const engine::Value& code = -1);
// On self: adds one nominal frame to kill_timer; at 0.25 s echoes the message (when not empty),
// destroys self and returns true.
bool tandry_run_kill_timer(engine::StrArg message = "");
// On self: takes over the other instance's status when it is one of the values (and its
// failure code when that status is 8); failure 906 when the other instance is gone.
void tandry_instance_mirror_status_change(const engine::Value& other, engine::Args statuses);
template <class... A>
void tandry_instance_mirror_status_change(const engine::Value& other, const A&... statuses) {
  const engine::Value values[] = {engine::Value(statuses)..., engine::Value()};
  tandry_instance_mirror_status_change(other, engine::Args(values, sizeof...(statuses)));
}

engine::Value o_tandry_http_object_register();
engine::Value o_tandry_http_object_object();

}  // namespace skirmada
