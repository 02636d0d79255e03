#pragma once
// The developer bug report: while an instance lives it asks the signed-in user for a report
// title in the engine's text prompt, posts the title with the platform, the user's service id
// and this build's versions as one JSON object to the bug-report webhook, shows whether it was
// sent as an info-stream message and ends itself. Nothing in the game makes one; a developer
// spawns it. Each instance files at most one report.
//
// The webhook's address is a setting, never part of the program: SKIRMADA_BUG_REPORT_WEBHOOK
// in the environment (read on first use), or bug_report_webhook_url() set directly. The address
// is itself the channel's secret, so the HTTP log shows only its host.

#include <string>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_hookpost_bug_report : public engine::Instance {
 public:
  engine::Value this_platform = "dev";
  engine::Value request_id = -1;           // the text prompt's id
  engine::Value confirmation_prompt;       // method (request id, HTTP status code)
  engine::Value send_request_to_hookpost;  // method (title)

  void on_create() override;
  void on_async_dialog() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_hookpost_bug_report_register();
// The registered object.
engine::Value o_hookpost_bug_report_object();

// The webhook's address ("" when none is set: a report then fails without being sent).
std::string& bug_report_webhook_url();
// The JSON object that a report of the title posts, read from its sources now.
engine::Value bug_report_body(const engine::Value& platform, const engine::Value& title);
// Whether a completed request's status code counts as sent: a number from 200 to 299.
bool bug_report_status_is_sent(const engine::Value& http_code);

}  // namespace skirmada
