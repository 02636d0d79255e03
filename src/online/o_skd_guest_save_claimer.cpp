#include "src/online/o_skd_guest_save_claimer.h"

#include <string>

#include "engine/core/json.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/online/o_user_transitioner.h"
#include "src/online/tandry_user_key.h"
#include "src/run/global_save.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"

namespace skirmada {

using namespace engine;

namespace {

void copy_save(const std::string& from, const std::string& to) {
  const Value data = skd_json_load(from);
  if (!is_struct(data) || to.empty()) return;
  skd_save(to, json_stringify(data));
}

}  // namespace

Value o_skd_guest_save_claimer_register() {
  return object_register<o_skd_guest_save_claimer>("o_skd_guest_save_claimer", {});
}
Value o_skd_guest_save_claimer_object() { return object_of<o_skd_guest_save_claimer>(); }

void o_skd_guest_save_claimer::on_step() {
  const Value user = TANDRY_CURRENT_USER;
  if (!string(user).empty()) {
    copy_save(global_save_file_location(false, ""), global_save_file_location(false, user));
    copy_save(save_file_location(""), save_file_location(user));
    load_global_progress(user);
    load_progress(user);
    CHECKED_GUEST_SAVE = true;
    save_progress();
  }
  with<o_user_transitioner>(o_user_transitioner_object(),
                            [](o_user_transitioner& t) { t.state = real(t.state) + 1; });
  echo("Finished claiming guest save");
  instance_destroy(id.value());
}

}  // namespace skirmada
