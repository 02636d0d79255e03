#include "src/online/tandry_client.h"

#include "src/core/log/vantor_internal.h"
#include "src/startup/dev_config.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

void tandry_init_skd() {
  TANDRY = struct_create({{"game_name", GAME_NAME}, {"build_version", BUILD_VERSION}});
}

void skd_telemetry_init() {
  TANDRY_TELEMETRY_BATCH_SIZES = struct_create();
  struct_set(TANDRY_TELEMETRY_BATCH_SIZES, "skd_round_end", 5);
}

bool is_online(const Value& /*check_enabled*/) { return false; }

bool tandry_user_is_staff() { return false; }

double tandry_get_default_server() { return vantor_headless || dev_config() ? 0 : 1; }

void tandry_save_all() {}

}  // namespace skirmada
