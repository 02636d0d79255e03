#pragma once
// The client's side of the feedback tool: the feedback page of this game, opened in the browser
// with tags for the version, the platform and the language (or, where no browser opens, e-mailed
// to the signed-in user), and a prefilled issue link for the tool's tracker.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Opens the feedback page with the six standard tags and the extra ones (an array of texts).
engine::Value tandry_cribnote_open_browser(const engine::Value& extra_tags = engine::undefined);
// A new record describing this game, build, system, language, user and server.
engine::Value tandry_cribnote_get_metadata();
// "dev", "www" or "local" for servers 0, 2 and 3; "beta" otherwise.
std::string tandry_get_server_string();
// The new-issue link of a report of the type (0 crash, 1 slowdown, 2 bug), with the payload
// (a record; left out when empty) and the tags (texts) in its metadata.
std::string tandry_cribnote_compose_github_url(const engine::Value& report_type,
                                               const engine::Value& payload = engine::undefined,
                                               const engine::Value& tags = engine::undefined);
// The system's display name by the operating-system type.
std::string tandry_cribnote_get_os_name();

}  // namespace skirmada
