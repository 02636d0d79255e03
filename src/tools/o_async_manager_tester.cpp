#include "src/tools/o_async_manager_tester.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_debug.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_private.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_manager.h"

namespace skirmada {

using namespace engine;

Value o_async_manager_tester_register() {
  return object_register<o_async_manager_tester>(
      "o_async_manager_tester",
      {.vars = {ENGINE_VAR(o_async_manager_tester, starting_debug_display),
                ENGINE_VAR(o_async_manager_tester, state),
                ENGINE_VAR(o_async_manager_tester, state_timer),
                ENGINE_VAR(o_async_manager_tester, state_triggers),
                ENGINE_VAR(o_async_manager_tester, reference_files),
                ENGINE_VAR(o_async_manager_tester, all_reference_files)}});
}

Value o_async_manager_tester_object() { return object_of<o_async_manager_tester>(); }

void o_async_manager_tester::on_create() {
  starting_debug_display = false;
  if (o_async_manager* m = async_manager_get()) starting_debug_display = m->debug_display_active;
  async_manager_debug_display(true);
  state = "initialize";
  state_timer = 0;
  state_triggers = struct_create();
  reference_files = struct_create();
  struct_set(reference_files, "AsyncTester/bigstring_test", generate_consonumeric_string(1000));
  struct_set(reference_files, "AsyncTester/smallstring_test", generate_consonumeric_string(10));
  all_reference_files = struct_get_names(reference_files);
}

void o_async_manager_tester::state_set(const Value& next) {
  state_timer = 0;
  state = next;
  state_triggers = struct_create();
  echo("Beginning state", next);
}

bool o_async_manager_tester::state_trigger(const Value& name) {
  const std::string key = string(name);
  if (struct_exists(state_triggers, key)) return false;
  struct_set(state_triggers, key, true);
  return true;
}

void o_async_manager_tester::on_step() {
  state_timer = state_timer + Value(async_manager_backend().frame_seconds());
  const Value names = all_reference_files;
  auto each = [&](auto&& f) {
    for (double i = 0; i < array_length(names); ++i) f(array_get(names, i));
  };
  if (state == Value("initialize")) {
    each([](const Value& n) { async_manager_delete_file(n); });
    each([](const Value& n) { assert(!async_manager_file_exists(n)); });
    _async_manager_cachefile_clear_all();
    async_manager_reset_counters();
    state_set("saving_async");
  } else if (state == Value("saving_async")) {
    if (state_trigger("saving")) {
      each([&](const Value& n) {
        async_manager_save_string(struct_get(reference_files, n.str()), n, 5);
      });
      assert(async_manager_has_save_operations());
    }
    if (state_timer >= Value(2)) {
      assert(!async_manager_has_save_operations());
      each([](const Value& n) {
        assert(async_manager_backend().exists(async_manager_storage_name(n)),
               "File did not get written to disk.");
      });
      _async_manager_cachefile_clear_all();
      state_set("loading_saved_files");
    }
  } else if (state == Value("loading_saved_files")) {
    if (state_trigger("load")) {
      each([](const Value& n) { async_manager_load(n, true); });
      assert(async_manager_has_load_operations());
    } else if (!async_manager_has_load_operations()) {
      each([&](const Value& n) {
        assert(async_manager_get_string_from_ram(n) == struct_get(reference_files, n.str()).str(),
               "String contents do not match.");
      });
      state_set("cleanup");
    }
  } else if (state == Value("cleanup")) {
    each([](const Value& n) { async_manager_delete_file(n); });
    async_manager_reset_counters();
    state_set("finished");
  } else {
    echo("Async tester: All tests passed.");
    instance_destroy();
  }
}

void o_async_manager_tester::on_destroy() { async_manager_debug_display(starting_debug_display); }

}  // namespace skirmada
