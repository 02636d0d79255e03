#pragma once
// The headless-test switch: a run started with an argument that contains "--vantor_headless"
// is an automated test run. The start-up code, the online client and the platform controllers
// read the flag to run without platform services and prompts.

#include <functional>

namespace skirmada {

// True when the command line carries the switch; set once at start-up.
inline bool vantor_headless = false;

// The test runner's completion hook: a harness that ends an automated test (the file manager's
// self-test) calls it once all its checks have passed. It calls the runner's function when one
// was set, and does nothing otherwise.
void vantor_test_resolve();
// The runner's function (an empty one takes it away).
void vantor_set_test_resolver(std::function<void()> resolver);

// What a headless session exits with: the game's own exit code when the game ended with one
// other than 0 (the report of an uncaught error ends it with 1), else 0 when the start-up reached
// where the session waits for it and 1 when it did not.
int vantor_headless_exit_code(bool start_up_arrived);

// The unit's start-up, run once before the first room (after the command line has been handed
// to the engine): looks at parameters 1 to parameter_count() in order and stops at the first
// that contains "--vantor_headless" (letters compared exactly). Parameter 0, the program, is
// never looked at.
void vantor_internal_unit_start();

}  // namespace skirmada
