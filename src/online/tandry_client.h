#pragma once
// The online-service client, as far as the start-up and the developer mode use it before the
// client exists: its binding to the game, the telemetry settings, the connectivity test and the
// signed-in user's staff level. Requests, accounts and storage come with the client; until then
// the service is not available.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The client's binding: the game's name and identifier and the build version.
inline engine::Value TANDRY = engine::struct_create();
// Telemetry event -> how many events are sent in one batch.
inline engine::Value TANDRY_TELEMETRY_BATCH_SIZES = engine::struct_create();

// While false the client is switched off: it is not online and sends no service requests.
inline engine::Value TANDRY_WEB_FUNCTION_ENABLED = true;

// The telemetry cohort sent with every request: the version that began the loaded profile.
inline engine::Value TANDRY_COHORT_STRING = "";
// Writes the client's crate metadata caches, its master file and the current user's file. The
// caches come with the client; until then there is nothing of its own to write.
void tandry_save_all();
// Binds the game to the client (reads BUILD_VERSION).
void tandry_init_skd();
// The telemetry event "skd_round_end" is sent in batches of 5.
void skd_telemetry_init();
// True when the service is available and enabled and the network is connected; never, until
// the client exists.
bool is_online(const engine::Value& check_enabled = engine::undefined);
// True when the current user holds the "staff" permission level; there is no signed-in user
// until the client exists.
bool tandry_user_is_staff();
// The index of the service's default server: 0 (development) for a headless test run or a
// developer build, else 1 (beta).
double tandry_get_default_server();

}  // namespace skirmada
