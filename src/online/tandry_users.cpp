#include "src/online/tandry_users.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

void tandry_users_init() {
  TANDRY_USERS = struct_create();
  TANDRY_CURRENT_USER = "";
  TANDRY_TARGET_USER = "";
  TANDRY_USER_LEVELS = struct_create({{"player", 0}, {"staff", 1}});
}

void tandry_users_clear() { TANDRY_USERS = struct_create(); }

bool tandry_user_has_credentials(const Value& user_id) {
  const std::string id = string(user_id);
  if (id.empty() || !is_struct(TANDRY_USERS)) return false;
  return is_struct(struct_get(TANDRY_USERS, id));
}

Value tandry_user_get_info(const Value& user_id, StrArg field) {
  if (field.view() == "userId") return user_id;
  if (tandry_user_has_credentials(user_id)) {
    const Value record = struct_get(TANDRY_USERS, string(user_id));
    if (struct_exists(record, field.view())) return struct_get(record, field.view());
  }
  if (field.view() == "emcount") return 0;
  if (field.view() == "telegrams") return array_create(0);
  return "";
}

bool tandry_is_logged_in() { return tandry_user_has_credentials(TANDRY_CURRENT_USER); }

Value tandry_get_logged_in_userids() {
  Value ids = array_create(0);
  if (is_struct(TANDRY_USERS)) {
    const Value names = struct_get_names(TANDRY_USERS);
    array_copy(ids, 0, names, 0, array_length(names));
  }
  return ids;
}

void tandry_set_login_methods(const Value& os_type, const Value& configuration, Args methods) {
  if (methods.empty()) runtime_error("Need at least one login method per platform.");
  if (!is_numeric(TANDRY_LOGIN_METHODS) || !ds_exists(TANDRY_LOGIN_METHODS, ds_type_map)) {
    TANDRY_LOGIN_METHODS = ds_map_create();
  }
  const Value os_key = string(os_type);
  Value per_os = ds_map_find_value(TANDRY_LOGIN_METHODS, os_key);
  if (!is_numeric(per_os) || !ds_exists(per_os, ds_type_map)) {
    per_os = ds_map_create();
    ds_map_add_map(TANDRY_LOGIN_METHODS, os_key, per_os);
  }
  const std::string config = string(configuration).empty() ? "all" : string(configuration);
  Value list = ds_map_find_value(per_os, config);
  if (!is_numeric(list) || !ds_exists(list, ds_type_list)) {
    list = ds_list_create();
    ds_map_add_list(per_os, Value(config), list);
  }
  for (const Value& m : methods) {
    if (m == Value(2)) {
      echo(
          "WARNING: Did not find any instance of o_google_controller that is needed for the "
          "Google sign-in method");
    }
    ds_list_add(list, m);
  }
}

void tandry_init_random_aliases() {
  TANDRY_RANDOM_ALIAS_WORDS = struct_create(
      {{"adjectives",
        array_of({"Brave", "Swift", "Quiet", "Lucky", "Mighty", "Clever", "Sunny", "Bold"})},
       {"nouns", array_of({"Fox", "Otter", "Falcon", "Badger", "Lynx", "Heron", "Wolf", "Moth"})}});
}

}  // namespace skirmada
