#include "src/platform/os_browser.h"

#include "src/platform/platform_checks.h"

namespace skirmada {

bool os_has_browser() { return on_desktop(false) || on_ios(false) || on_android(false); }

}  // namespace skirmada
