/*
 * Counts each request to fill the settings list, nothing more.
 */
#include "src/settings/ui/settings_list.h"

namespace skirmada {

void settings_body_populate() { ++SETTINGS_BODY_POPULATE_COUNT; }

}  // namespace skirmada
