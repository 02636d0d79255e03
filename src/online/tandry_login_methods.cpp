/*
 * Files login method ids under an OS type and a configuration, and works out from that table which
 * ids can be offered at the moment. Registration appends to rows that TANDRY_LOGIN_METHODS keeps;
 * a query copies the matching rows into a new list, takes out ids whose service object, Steam
 * layer or browser is absent, falls back to id 0 and then drops repeats. Rows must be registered
 * before the query, since outside the "dev" configuration an empty table yields e-mail alone.
 */
#include "src/online/tandry_login_methods.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/lists/ds_list.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_client.h"
#include "src/platform/os_browser.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/platform/steam_layer.h"

namespace skirmada {

using namespace engine;

namespace {

bool map_exists(const Value& id) { return id.is_numeric() && ds_exists(id, ds_type_map); }
bool list_exists(const Value& id) { return id.is_numeric() && ds_exists(id, ds_type_list); }

// Deletes at most one entry, the first match; ds_list_find_index gives -1 for an id that is not
// there, and the list then stays as it is.
void remove_first(double list, double method, bool when) {
  if (!when) return;
  const double at = ds_list_find_index(list, method);
  if (at >= 0) ds_list_delete(list, at);
}

// Leaves one entry of each method, its first: the methods every configuration offers keep their
// place ahead of the configuration's own. (The list helper keeps the last of each instead.)
void delete_later_repeats(double list) {
  const double seen = ds_map_create();
  for (double i = 0; i < ds_list_size(list);) {
    const Value method = ds_list_find_value(list, i);
    if (ds_map_exists(seen, method)) {
      // The index stays put after a deletion because the next entry slides into it: 0, 1, 3, 0
      // loses index 3 and ends as 0, 1, 3.
      ds_list_delete(list, i);
    } else {
      ds_map_set(seen, method, true);
      ++i;
    }
  }
  ds_map_destroy(seen);
}

}  // namespace

void tandry_set_login_methods(const Value& os_type, const Value& configuration_in, Args methods) {
  // 1-3.
  const std::string configuration =
      string(configuration_in).empty() ? "all" : string(configuration_in);
  if (!map_exists(TANDRY_LOGIN_METHODS)) TANDRY_LOGIN_METHODS = ds_map_create();
  Value per_os = ds_map_find_value(TANDRY_LOGIN_METHODS, os_type);
  if (!map_exists(per_os)) {
    per_os = ds_map_create();
    // Added as a nested map, so the outer map owns it and frees it when destroyed; the list below
    // is tied to its map in the same way.
    ds_map_add_map(TANDRY_LOGIN_METHODS, os_type, per_os);
  }
  Value list = ds_map_find_value(per_os, configuration);
  if (!list_exists(list)) {
    list = ds_list_create();
    ds_map_add_list(per_os, Value(configuration), list);
  }
  // 4-5.
  for (const Value& m : methods) {
    // A missing controller only logs: the id is registered all the same, and the query looks for
    // the object again.
    if (m == Value(2) && !instance_exists(o_google_controller_object())) {
      echo(
          "WARNING: Did not find any instance of o_google_controller that is needed for the "
          "Google sign-in method");
    }
    ds_list_add(list, m);
  }
  if (methods.empty()) runtime_error("Need at least one login method per platform.");
}

double tandry_get_login_methods(const Value& use_test_mode_in) {
  const bool use_test_mode = use_test_mode_in.is_undefined() || static_cast<bool>(use_test_mode_in);
  // 1.
  const double list = ds_list_create();
  double os = platform_os_type();
  const std::string configuration = string(BUILD_CONFIGURATION);
  if (configuration == "dev") {
    // 2.
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(TANDRY_LOGIN_SPRITES)); ++i) {
      // One id per sprite, so 8 sprites give 0 to 7; the registered rows are not consulted.
      ds_list_add(list, static_cast<double>(i));
    }
  } else {
    // 3. The test mode names a system of its own list; its OS type looks up the rows.
    if (use_test_mode && real(PLATFORM_TEST_MODE) != 0 && is_struct(PLATFORM_TEST_SYSTEMS)) {
      const Value stands_for = struct_get(PLATFORM_TEST_SYSTEMS, string(PLATFORM_TEST_MODE));
      if (stands_for.is_numeric()) os = real(stands_for);
    }
    // 4-5.
    if (map_exists(TANDRY_LOGIN_METHODS)) {
      const Value per_os = ds_map_find_value(TANDRY_LOGIN_METHODS, os);
      if (map_exists(per_os)) {
        const Value all = ds_map_find_value(per_os, "all");
        if (list_exists(all)) ds_list_copy(list, all);
        const Value own = ds_map_find_value(per_os, configuration);
        if (list_exists(own)) ds_list_merge(list, own);
      }
    }
  }
  // 6.
  remove_first(list, 4, !instance_exists(o_switch_controller_object()));
  remove_first(list, 6, !instance_exists(o_apple_controller_object()));
  if (!steam_layer_initialised()) {
    echo("Steam is not initialized.");
    remove_first(list, 3, true);
  }
  remove_first(list, 2, !instance_exists(o_google_controller_object()));
  remove_first(list, 7, !instance_exists(o_xbox_controller_object()));
  remove_first(list, 1, !os_has_browser());
  // Id 5 is taken out unconditionally, which also covers the dev list, where each sprite index is
  // an id.
  remove_first(list, 5, true);
  // 7.
  if (ds_list_size(list) == 0) {
    // Tested after the removals, so that a platform whose services are all absent still gets one
    // method.
    echo("Had no login methods for platform. Defaulting to email.");
    ds_list_add(list, 0);
  }
  // 8-9.
  delete_later_repeats(list);
  echo("Got login methods:", ds_list_to_string(list));
  return list;
}

}  // namespace skirmada
