// The user transition's console account set-up from the real start-up, with the console layers
// played by their stand-ins: on a Switch the new user's save data takes the old one's place, on
// an Xbox each listed privilege is asked for the new user without the system's prompt.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/online/o_tandry_user_transitioner.h"
#include "src/platform/device_users.h"
#include "src/platform/platform_checks.h"
#include "src/platform/switch_layer.h"
#include "src/platform/xbox_layer.h"
#include "src/startup/init_qlory.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;

bool has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::string joined(const std::vector<std::string>& calls) {
  std::string all;
  for (const auto& c : calls) all += c + "; ";
  return all;
}

class ConsoleAccountSetUp : public skirmada::testing::OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    saved_ = {NO_PLATFORM_ACCOUNT, DEVICE_TARGET_USER, DEVICE_CURRENT_USER, SWITCH_MAINID,
              XBOX_MAIN_ID};
  }
  void TearDown() override {
    switch_layer_stand_in(std::nullopt);
    xbox_layer_stand_in(std::nullopt);
    platform_set_os_type(undefined);
    XBOX_PRIVILEGES_TO_CHECK = array_create(0);
    XBOX_PRIVILEGE_CHECK_RESULTS = struct_create();
    NO_PLATFORM_ACCOUNT = saved_[0];
    DEVICE_TARGET_USER = saved_[1];
    DEVICE_CURRENT_USER = saved_[2];
    SWITCH_MAINID = saved_[3];
    XBOX_MAIN_ID = saved_[4];
    OnlineStartup::TearDown();
  }
  // A transitioner made on a console's first boot, stepped once in its account set-up.
  static void step_account_set_up() {
    NO_PLATFORM_ACCOUNT = true;
    const Value id = instance_create_depth(0, 0, 0, o_tandry_user_transitioner_object());
    with<o_tandry_user_transitioner>(id, [](o_tandry_user_transitioner& t) {
      ASSERT_EQ(real(t.state), 2);
      t.on_step();
    });
    instance_destroy(id);
  }
  std::vector<Value> saved_;
};

TEST_F(ConsoleAccountSetUp, OnASwitchTheNewUsersSaveDataIsMountedInPlaceOfTheOld) {
  platform_set_os_type(os_switch);
  switch_layer_stand_in(SwitchStandIn{});
  SWITCH_MAINID = 7;  // the account the player chose
  DEVICE_CURRENT_USER = 3;
  DEVICE_TARGET_USER = 7;
  step_account_set_up();
  const std::vector<std::string> calls = switch_layer_stand_in_get()->calls;
  EXPECT_EQ(real(DEVICE_CURRENT_USER), 7);
  EXPECT_EQ(real(SWITCH_MAINID), 7);
  const auto unmount = std::find(calls.begin(), calls.end(), "save_data_unmount");
  const auto mount = std::find(calls.begin(), calls.end(), "save_data_mount 7");
  ASSERT_NE(unmount, calls.end()) << joined(calls);
  ASSERT_NE(mount, calls.end()) << joined(calls);
  EXPECT_LT(unmount, mount);
}

TEST_F(ConsoleAccountSetUp, OnAnXboxEachListedPrivilegeIsAskedWithoutThePrompt) {
  platform_set_os_type(os_xboxone);
  xbox_layer_stand_in(XboxStandIn{});
  XBOX_MAIN_ID = Value::int64(2535);
  XBOX_PRIVILEGES_TO_CHECK = array_of({254, 247});
  step_account_set_up();
  const std::vector<std::string> calls = xbox_layer_stand_in_get()->calls;
  EXPECT_TRUE(has(calls, "check_privilege 2535 254 false")) << joined(calls);
  EXPECT_TRUE(has(calls, "check_privilege 2535 247 false")) << joined(calls);
}

}  // namespace
}  // namespace skirmada
