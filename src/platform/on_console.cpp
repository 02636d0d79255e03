/*
 * Combines the three console checks, stopping at the first that holds.
 */
#include "src/platform/on_console.h"

#include "src/platform/platform_checks.h"

namespace skirmada {

bool on_console(const engine::Value& test_mode) {
  return on_switch(test_mode) || on_xbox(test_mode) || on_ps4(test_mode);
}

}  // namespace skirmada
