#pragma once
// The choice among the service's four servers (0 development, 1 beta, 2 live, 3 local): the
// installation's server file "root/Tandry/sv" (secured, one body line, the index) left by an
// explicit choice that differs from the default, else the default of the build and start mode,
// and in a release-candidate build a draw between beta and live. Staff switch servers through
// tandry_change_server, which forgets the client's data in memory and re-enters the user
// transition.

#include "engine/core/value.h"

namespace skirmada {

inline constexpr const char* kTandryServerFile = "root/Tandry/sv";

// 0 (development) for a developer build or a headless test run, else 1 (beta).
double tandry_get_default_server();
// The server to use: the default; in a release-candidate build beta for a draw of 0.1 or less
// (only when allowed) and live otherwise; a valid server file's index above all.
double tandry_check_server_to_connect(const engine::Value& allow_beta = true);
void tandry_write_server_file(const engine::Value& index);
void tandry_delete_server_file();
// Switches to the server and goes to the user-transition room; the server in use does nothing.
void tandry_change_server(const engine::Value& index);

}  // namespace skirmada
