/*
 * Detects a headless run from the command line, stores the test runner's callback and picks the
 * session's exit code.
 */
#include "src/core/log/vantor_internal.h"

#include <utility>

#include "engine/core/strings.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"

namespace skirmada {

using namespace engine;

namespace {

// Built at the first call, so it is ready even for a caller that runs during static
// initialisation.
std::function<void()>& resolver() {
  static std::function<void()> f;
  return f;
}

}  // namespace

void vantor_test_resolve() {
  if (resolver()) resolver()();
}

void vantor_set_test_resolver(std::function<void()> f) { resolver() = std::move(f); }

// A game that ended with 3 gives 3; one that ended with 0 before the start-up arrived still gives
// 1.
int vantor_headless_exit_code(bool start_up_arrived) {
  if (game_ended() && game_exit_code() != 0) return game_exit_code();
  return start_up_arrived ? 0 : 1;
}

void vantor_internal_unit_start() {
  vantor_headless = false;
  const double count = parameter_count();
  if (count > 0) {
    for (double i = 0; i < count; ++i) {
      if (string_count("--vantor_headless", parameter_string(i + 1)) > 0) {
        vantor_headless = true;
        break;
      }
    }
  }
}

}  // namespace skirmada
