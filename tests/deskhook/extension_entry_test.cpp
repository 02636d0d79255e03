// deskhook's entry through the engine's extension mechanism, its status probe, the Wine check
// and the keyboard layout query.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deskhook/deskhook.h"
#include "tests/deskhook/deskhook_fixture.h"

using namespace engine;
using namespace deskhook;
using namespace deskhook::testing;

namespace {

using Lines = std::vector<std::string>;

const char* const configured = "YYExtensionInitialise CONFIGURED \n ";
const char* const mismatch = "ERROR : runner interface mismatch in extension DLL\n ";

int64_t own_procedure(system::Window, uint32_t, uint64_t, int64_t) { return 0; }

TEST_F(DeskhookTest, TheEngineLoadsItAndInitialisesItOnceBeforeItsFirstCall) {
  EXPECT_TRUE(console.empty());
  EXPECT_FALSE(deskhook_is_running_under_wine());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(take_console(), Lines{configured});  // the whole record: no mismatch
  // This system as it is: no Wine, no layout name, no window.
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "");
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(nullptr)), 0);
  EXPECT_FALSE(deskhook_is_running_under_wine());
  EXPECT_EQ(take_console(), (Lines{"Starting touch input listener. \n",
                                   "Cannot listen for touch input: invalid window handle.\n"}));
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(deskhook_loaded());
  EXPECT_TRUE(next_events().empty());
}

TEST_F(DeskhookTest, TheStatusProbeWritesItsLineAtEveryCall) {
  for (int i = 0; i < 2; ++i) {
    const Value status = call("deskhook_get_init_status");
    EXPECT_TRUE(status.is_real());
    EXPECT_EQ(status, Value(1));
  }
  EXPECT_EQ(take_console(), (Lines{configured, "Extension initialized successfully. \n",
                                   "Extension initialized successfully. \n"}));
}

TEST_F(DeskhookTest, TheWineCheckAsksTheLoadedSystemModuleForItsExport) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> exports;
    double answer;
  };
  const std::vector<Case> cases = {
      {"no system module", {}, 0},
      {"the module without it", {{"ntdll.dll", "NtClose"}, {"ntdll.dll", "wine_get_host"}}, 0},
      {"another module exporting it", {{"kernel32.dll", "wine_get_version"}}, 0},
      {"Wine's module", {{"ntdll.dll", "NtClose"}, {"ntdll.dll", "wine_get_version"}}, 1},
  };
  extension();
  take_console();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stand_in::reset();
    for (const auto& [module, name] : c.exports) stand_in::add_module_export(module, name);
    const Value answer = call("deskhook_is_running_under_wine");
    EXPECT_TRUE(answer.is_real());
    EXPECT_EQ(answer, Value(c.answer));
    EXPECT_EQ(deskhook_is_running_under_wine(), c.answer == 1);
  }
  EXPECT_TRUE(take_console().empty());
}

TEST_F(DeskhookTest, TheKeyboardLayoutComesBackAsATextInEveryCase) {
  extension();
  take_console();
  for (const char* name : {"00000409", "0000040C", "", "00010409"}) {
    SCOPED_TRACE(name);
    stand_in::set_keyboard_layout_name(name);
    const Value answer = call("deskhook_get_current_keyboard_klid");
    EXPECT_TRUE(answer.is_string());
    EXPECT_EQ(answer, Value(name));
    EXPECT_EQ(deskhook_get_current_keyboard_klid(), name);
  }
  EXPECT_TRUE(take_console().empty());
}

// A record shorter than the module knows: the warning, and every export whose members the copy
// lacks answers its failure value without calling into the engine.
TEST_F(DeskhookTest, AShortRecordWarnsAndNothingCallsAMissingMember) {
  extension();
  take_console();
  const YYRunnerInterface& record = detail::extension_runner_interface();
  int window = 0;
  stand_in::register_window(&window, own_procedure);
  stand_in::set_keyboard_layout_name("00000409");
  stand_in::add_module_export("ntdll.dll", "wine_get_version");

  // A size that ends inside a member: that member is missing, not half a pointer. Four bytes
  // leave even the console out; twenty members and a half keep the console and the argument
  // readers and lose the text maker that follows them.
  YYExtensionInitialise(&record, 4);
  EXPECT_TRUE(take_console().empty());
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "");
  YYExtensionInitialise(&record, 20 * sizeof(void*) + 4);
  EXPECT_EQ(take_console(), (Lines{mismatch, configured}));
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "");

  // The console and the argument readers, but neither texts nor maps.
  YYExtensionInitialise(&record, 20 * sizeof(void*));
  EXPECT_EQ(take_console(), (Lines{mismatch, configured}));
  EXPECT_TRUE(call("deskhook_get_current_keyboard_klid").is_undefined());
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "");
  // The listener needs only the handle to go through its steps (its procedure posts nothing
  // without the maps; installed once per process, so a handle that is no window here).
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(nullptr)), 0);
  EXPECT_EQ(take_console(), (Lines{"Starting touch input listener. \n",
                                   "Cannot listen for touch input: invalid window handle.\n"}));
  EXPECT_EQ(stand_in::window_procedure(&window), &own_procedure);
  EXPECT_EQ(call("deskhook_get_init_status"), Value(1));
  EXPECT_TRUE(deskhook_is_running_under_wine());  // needs nothing of the engine
  EXPECT_EQ(take_console(), Lines{"Extension initialized successfully. \n"});

  // Nothing at all: not even the warning can be written; the status probe still answers 1.
  YYExtensionInitialise(&record, 0);
  EXPECT_TRUE(take_console().empty());
  EXPECT_EQ(call("deskhook_get_init_status"), Value(1));
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&window)), 0);
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "");
  EXPECT_TRUE(call("SimulateTouch", {Value(1), Value(2)}).is_undefined());
  EXPECT_TRUE(take_console().empty());

  // The size this module knows gives no warning, and the module works again.
  YYExtensionInitialise(&record, sizeof(YYRunnerInterface));
  EXPECT_EQ(take_console(), Lines{configured});
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "00000409");
  EXPECT_TRUE(next_events().empty());
}

}  // namespace
