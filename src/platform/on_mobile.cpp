/*
 * Tests for iOS and then Android, handing the caller's flag unchanged to both checks.
 */
#include "src/platform/on_mobile.h"

#include "engine/io/environment.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

bool on_mobile(const Value& test_mode) {
  return check_on_platform(os_ios, test_mode) || check_on_platform(os_android, test_mode);
}

}  // namespace skirmada
