/*
 * Overwrites the global switch at each refresh, so a value set by hand lasts only until the next
 * one.
 */
#include "src/startup/developer_mode.h"

#include "src/online/tandry_client.h"
#include "src/startup/game_globals.h"

namespace skirmada {

void developer_mode_refresh() { DEVELOPER_MODE = tandry_user_is_staff(); }

}  // namespace skirmada
