// A save name the platform refuses ends the game with the platform's message: the run's and the
// profile's savers catch only a snapshot that cannot be written as JSON.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/ds.h"
#include "src/files/async_manager_operation.h"
#include "src/online/tandry_user_key.h"
#include "src/run/global_save.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using RefusedSaveName = ManagerTest;

TEST_F(RefusedSaveName, ASpaceInTheNameOnTheConsoleEndsTheGameFromEitherSaver) {
  struct Case {
    const char* saver;
    std::function<void()> save;
  };
  const Case cases[] = {
      {"save_global_progress", [] { save_global_progress(); }},
      {"save_progress", [] { save_progress(); }},
  };
  for (const Case& c : cases) {
    TANDRY_CURRENT_USER = "a b";
    save_files_mark_loaded(SaveKind::global);
    save_files_mark_loaded(SaveKind::run);
    PLATFORM_TEST_MODE = 8;
    const std::string error = thrown(c.save);
    PLATFORM_TEST_MODE = 0;
    EXPECT_EQ(error.rfind("Attempted to save or load a file name with a space in it.", 0), 0u)
        << c.saver << " threw \"" << error << "\"";
    TANDRY_CURRENT_USER = "";
    save_files_marks_clear();
    m().num_current_save_operations = static_cast<double>(ds_map_size(m().operations_lookup));
  }
}

}  // namespace
