// The order of the sign-in methods offered when the rows of a platform name a method twice: the
// first of each stays, so the methods of every configuration keep their place ahead of the
// configuration's own. From the real start-up, for platforms of the test's own rows.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_login_methods.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kTestPlatform = 91;  // an OS type no shipped row names

class LoginMethodsOrder : public skirmada::testing::OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    platform_set_os_type(kTestPlatform);
    BUILD_CONFIGURATION = "test_rows";
  }
  void TearDown() override {
    platform_set_os_type(Value());
    BUILD_CONFIGURATION = "steam";
    OnlineStartup::TearDown();
  }
  // The methods offered now, in order, with the console lines of the query.
  static std::vector<double> offered(std::vector<std::string>* lines = nullptr) {
    skirmada::testing::DebugCapture capture;
    const double list = tandry_get_login_methods(false);
    std::vector<double> out;
    for (double i = 0; i < ds_list_size(list); ++i) {
      out.push_back(real(ds_list_find_value(list, i)));
    }
    ds_list_destroy(list);
    if (lines) *lines = skirmada::testing::echo_messages(capture.lines);
    return out;
  }
};

}  // namespace

TEST_F(LoginMethodsOrder, TheFirstOfRepeatedMethodsStays) {
  // With the platform's Google controller present, Google Sign-In (2) and e-mail (0) are
  // offered; Steam (3) is not running.
  instance_create_depth(0, 0, 0, o_google_controller_object());
  const struct {
    std::vector<std::vector<double>> all, own;  // rows registered for "" and the configuration
    std::vector<double> want;
  } cases[] = {
      {{{0}}, {{2, 0}}, {0, 2}},            // e-mail for every configuration leads
      {{{2, 0}}, {{0, 2}}, {2, 0}},         // the shared order wins over the configuration's
      {{}, {{2, 0}, {0}}, {2, 0}},          // a second registration appends: its repeat goes
      {{{0}, {2}}, {{0}, {2, 0}}, {0, 2}},  // every row appends to its list
      {{{2}}, {{3, 0, 2}}, {2, 0}},         // a method filtered out leaves the others in order
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    const auto& c = cases[n];
    const double os = kTestPlatform + 1 + n;  // fresh rows for every case
    platform_set_os_type(os);
    auto register_rows = [os](const char* configuration, const auto& rows) {
      for (const auto& row : rows) {
        const std::vector<Value> methods(row.begin(), row.end());
        tandry_set_login_methods(os, configuration, Args(methods.data(), methods.size()));
      }
    };
    register_rows("", c.all);
    register_rows("test_rows", c.own);
    std::vector<std::string> lines;
    EXPECT_EQ(offered(&lines), c.want) << n;
    ASSERT_FALSE(lines.empty());
    std::string listed;
    for (double m : c.want) listed += (listed.empty() ? "" : ", ") + std::to_string(int(m));
    EXPECT_EQ(lines.back(), "Got login methods: " + listed) << n;
  }
}
