/*
 * Answers platform questions by reducing them to check_on_platform, which compares either a test
 * mode from the table or the real system type. The named checks combine that base test and pass
 * their flag through. The Steam Deck is the exception: its answer comes from the Steam layer. The
 * tables are built at start-up, or by the first check that needs them.
 */
#include "src/platform/platform_checks.h"

#include <optional>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/lists/exists.h"
#include "src/graphics/view.h"
#include "src/platform/on_console.h"
#include "src/platform/on_mobile.h"
#include "src/platform/steam_layer.h"

namespace skirmada {

using namespace engine;

namespace {

std::optional<double>& os_stand_in() {
  static std::optional<double> os;
  return os;
}

// Operating-system type -> test mode, in the order the table is built.
struct OsTag {
  double os, mode;
};
// Order matters for mode 7: {15, 7} must stay ahead of {23, 7}, or the reverse table would give
// type 23 for Xbox.
constexpr OsTag kOsTags[] = {{0, 1},  {1, 2},  {6, 3},  {4, 4},  {3, 5},
                             {21, 6}, {15, 7}, {23, 7}, {14, 8}, {18, 9}};

void build_os_tags() {
  // Engine maps are freed by hand, so a rebuild destroys the old map before the variable takes the
  // new one.
  if (ds_exists_safe(PLATFORMTEST_OS_TAGS, ds_type_map)) ds_map_destroy(PLATFORMTEST_OS_TAGS);
  PLATFORMTEST_OS_TAGS = ds_map_create();
  for (const OsTag& t : kOsTags) ds_map_add(PLATFORMTEST_OS_TAGS, t.os, t.mode);
  // The same pairs the other way round; the first type of a mode (Xbox One for 7) is kept.
  PLATFORM_TEST_SYSTEMS = struct_create();
  for (const OsTag& t : kOsTags) {
    const std::string mode = string(Value(t.mode));
    if (!struct_exists(PLATFORM_TEST_SYSTEMS, mode)) struct_set(PLATFORM_TEST_SYSTEMS, mode, t.os);
  }
}

// Undefined counts as true, so only a flag that is passed and converts to false turns the test
// mode off.
bool honours(const Value& flag) { return flag.is_undefined() || static_cast<bool>(flag); }

// Compares as Value's == does, numbers straight as doubles (the checks run every frame).
bool same(const Value& a, const Value& b) {
  // Only reals and integers take the direct route; if either side is anything else, such as
  // undefined, Value's own comparison decides.
  const bool plain_a = a.is_real() || a.is_int32() || a.is_int64();
  const bool plain_b = b.is_real() || b.is_int32() || b.is_int64();
  return plain_a && plain_b ? real_eq(a.number(), b.number()) : a == b;
}

}  // namespace

double platform_os_type() { return os_stand_in().value_or(engine::os_type); }

void platform_set_os_type(const Value& os) {
  if (os.is_undefined()) {
    os_stand_in().reset();
  } else {
    os_stand_in() = real(os);
  }
}

void init_platform_checks() {
  build_os_tags();
  PLATFORM_TEST_MODE = 0;
  PLATFORMTEST_NAMES = array_create(0);
  const char* const names[] = {"Off", "Windows",         "Mac",  "Linux", "Android",
                               "iOS", "Nintendo Switch", "Xbox", "PS4",   "UWP"};
  // The index is the mode number, so the order of names must follow the modes: index 6 is
  // "Nintendo Switch".
  for (int i = 0; i < 10; ++i) array_set(PLATFORMTEST_NAMES, i, names[i]);
}

bool check_on_platform(const Value& os, const Value& test_mode) {
  // With mode 7 and the flag left out, type 23 maps to 7 and holds, while type 0 maps to 1 and
  // fails, whatever the real system is.
  if (honours(test_mode) && !same(PLATFORM_TEST_MODE, 0)) {
    if (!ds_exists_safe(PLATFORMTEST_OS_TAGS, ds_type_map)) build_os_tags();
    // A type missing from the table counts as 0, which can never match here because mode 0 was
    // excluded above.
    return same(undefined_default(ds_map_find_value(PLATFORMTEST_OS_TAGS, os), 0),
                PLATFORM_TEST_MODE);
  }
  return same(os, platform_os_type());
}

bool on_xbox(const Value& test_mode) {
  // Under the test mode both types map to 7, so the second test matters only for the real system.
  return check_on_platform(os_xboxone, test_mode) || check_on_platform(os_xboxseriesxs, test_mode);
}

bool on_switch(const Value& test_mode) { return check_on_platform(os_switch, test_mode); }

bool on_ios(const Value& test_mode) { return check_on_platform(os_ios, test_mode); }

bool on_android(const Value& test_mode) { return check_on_platform(os_android, test_mode); }

bool on_ps4(const Value& test_mode) { return check_on_platform(os_ps4, test_mode); }

bool on_google_play(const Value& test_mode) { return check_on_platform(os_android, test_mode); }

bool is_using_google_play(const Value& test_mode) { return on_google_play(test_mode); }

bool using_cloudkit(const Value& test_mode) { return check_on_platform(os_ios, test_mode); }

bool on_desktop(const Value& test_mode) {
  // Once Windows matches, the Deck answer decides alone. Since that answer ignores the test mode,
  // emulating Windows on a Steam Deck still gives false.
  if (check_on_platform(os_windows, test_mode)) return !on_steam_deck();
  return check_on_platform(os_macosx, test_mode) || check_on_platform(os_linux, test_mode) ||
         check_on_platform(os_uwp, test_mode);
}

// The Deck is added back here because on_desktop leaves it out when the system type is Windows.
bool on_steam(const Value& test_mode) { return on_desktop(test_mode) || on_steam_deck(); }

bool on_small_screen(const Value& test_mode) { return on_mobile(test_mode) || on_steam_deck(); }

bool on_steam_deck() { return steam_layer_on_steam_deck(); }

bool os_has_clipboard(const Value& test_mode) {
  // Tests Windows directly and not through on_desktop, so a Steam Deck with the Windows type still
  // counts.
  return check_on_platform(os_windows, test_mode) || check_on_platform(os_android, test_mode) ||
         check_on_platform(os_ios, test_mode);
}

bool os_can_exit_game() { return on_desktop(false) || on_steam_deck(); }

bool os_has_touchscreen() { return on_switch() || on_mobile(); }

bool on_iphone_x() { return on_ios() && on_widescreen(); }

bool support_multi_user_profile() { return on_console(); }

}  // namespace skirmada
