#pragma once
// The real start-up, headless, against a stand-in of the service on loopback: the client's
// development address points at the stand-in, the network stand-in reports a connection, and a
// fixture user can be signed in.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/io/http.h"
#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/files/async_manager_save.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/o_init.h"
#include "tests/online/client_at_stand_in.h"
#include "tests/online/stand_in_service.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

inline constexpr const char* kFixtureUser = "u123";
inline constexpr const char* kFixtureToken = "login7-s3cr3t-extra";

class OnlineStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ =
        std::make_unique<StandInService>(std::map<std::string, std::string>{{"login7", "s3cr3t"}});
    saved_ = client_at_stand_in(*service_);
    engine::date_set_clock([] { return 1740830400.0; });
    // An empty game folder of its own per test: profiles saved by one test must not be loaded
    // by the next.
    std::filesystem::remove_all(save_area());
    std::filesystem::create_directories(save_area());
    engine::file_set_save_area(save_area().string());
    fresh_launch();
  }
  void TearDown() override {
    engine::detail::os_set_network_stand_in(false);
    engine::detail::http_reset();
    engine::engine_reset();
    engine::date_set_clock({});
    engine::file_set_save_area("");
    std::filesystem::remove_all(save_area());
    tandry_config() = saved_;
    service_.reset();
  }
  // Runs the start-up into the user-transition room.
  static bool enter_user_transition() {
    return engine::game_run_until([] { return engine::room() == room_user_transition(); }, 10);
  }
  // Runs the start-up into the user-transition room and through its transition, as the guest.
  bool start() {
    return enter_user_transition() &&
           frames_until([] { return engine::room() != room_user_transition(); });
  }
  // Signs the fixture user in as the current and target user, without a transition; the master
  // file written at once keeps the sign-in for the next transition.
  static void sign_in_fixture_user() {
    engine::struct_set(TANDRY_USERS, kFixtureUser,
                       engine::struct_create({{"token", kFixtureToken}, {"usertype", "player"}}));
    TANDRY_CURRENT_USER = kFixtureUser;
    TANDRY_TARGET_USER = kFixtureUser;
    tandry_save_master(true);
    async_manager_force_save_all();
  }
  // Runs frames (with real time passing for the HTTP worker) until done, at most 60 seconds.
  static bool frames_until(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::game_frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  static std::filesystem::path save_area() {
    return std::filesystem::temp_directory_path() /
           ("skirmada_online_" + std::to_string(::getpid()));
  }

  std::unique_ptr<StandInService> service_;
  TandryConfig saved_;
};

}  // namespace skirmada::testing
