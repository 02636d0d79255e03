/*
 * Asks the desktop and mobile checks with false, bypassing the test mode.
 */
#include "src/platform/os_browser.h"

#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

bool os_has_browser() { return on_desktop(false) || on_mobile(false); }

}  // namespace skirmada
