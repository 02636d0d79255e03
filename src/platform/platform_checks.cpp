#include "src/platform/platform_checks.h"

#include <optional>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/platform/steam_layer.h"

namespace skirmada {

using namespace engine;

namespace {

std::optional<double>& os_stand_in() {
  static std::optional<double> os;
  return os;
}

// The test mode that stands for an operating-system type; 0 for a type without one.
double test_mode_of(double os) {
  struct Tag {
    double os, mode;
  };
  static constexpr Tag tags[] = {{0, 1},  {1, 2},  {6, 3},  {4, 4},  {3, 5},
                                 {21, 6}, {15, 7}, {23, 7}, {14, 8}, {18, 9}};
  for (const Tag& t : tags) {
    if (Value(t.os) == Value(os)) return t.mode;
  }
  return 0;
}

bool honours(const Value& flag) { return flag.is_undefined() || static_cast<bool>(flag); }

}  // namespace

double platform_os_type() { return os_stand_in().value_or(engine::os_type); }

void platform_set_os_type(const Value& os) {
  if (os.is_undefined()) {
    os_stand_in().reset();
  } else {
    os_stand_in() = real(os);
  }
}

bool check_on_platform(const Value& os, const Value& test_mode) {
  if (honours(test_mode) && PLATFORM_TEST_MODE != Value(0)) {
    return Value(test_mode_of(real(os))) == PLATFORM_TEST_MODE;
  }
  return Value(platform_os_type()) == os;
}

void init_platform_checks() {
  PLATFORM_TEST_MODE = 0;
  PLATFORMTEST_NAMES = array_of({"Off", "Windows", "Mac", "Linux", "Android", "iOS",
                                 "Nintendo Switch", "Xbox", "PS4", "UWP"});
  PLATFORM_TEST_SYSTEMS = struct_create({{"1", 0},
                                         {"2", 1},
                                         {"3", 6},
                                         {"4", 4},
                                         {"5", 3},
                                         {"6", 21},
                                         {"7", 15},
                                         {"8", 14},
                                         {"9", 18}});
}

bool on_ios(const Value& test_mode) { return check_on_platform(os_ios, test_mode); }

bool on_switch(const Value& test_mode) { return check_on_platform(os_switch, test_mode); }

bool on_ps4(const Value& test_mode) { return check_on_platform(os_ps4, test_mode); }

bool on_xbox(const Value& test_mode) {
  return check_on_platform(os_xboxone, test_mode) || check_on_platform(os_xboxseriesxs, test_mode);
}

bool on_desktop(const Value& test_mode) {
  if (check_on_platform(os_windows, test_mode)) return !on_steam_deck();
  return check_on_platform(os_macosx, test_mode) || check_on_platform(os_linux, test_mode) ||
         check_on_platform(os_uwp, test_mode);
}

bool on_steam(const Value& test_mode) { return on_desktop(test_mode) || on_steam_deck(); }

bool on_steam_deck() { return steam_layer_on_steam_deck(); }

bool on_android(const Value& test_mode) { return check_on_platform(os_android, test_mode); }

}  // namespace skirmada
