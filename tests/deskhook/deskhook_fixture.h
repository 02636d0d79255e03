#pragma once
// deskhook loaded through the engine as the game loads it, with the system layer's stand-ins:
// what it writes to the debug console and the social events a game instance receives.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "deskhook/stand_in.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/platform/deskhook.h"
#include "engine/platform/extension.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"

namespace deskhook::testing {

// A game instance that keeps every social event it receives: "key=value" for each entry of
// async_load, in the order of its keys, reals marked with their kind.
class o_dh_listener : public engine::Instance {
 public:
  std::vector<std::string> got;
  void on_async_social() override {
    const engine::Value m = engine::async_load();
    std::string line;
    for (const std::string& key : engine::struct_get_names_list(m)) {
      if (!line.empty()) line += " ";
      const engine::Value v = m[key];
      line += key + "=" + (v.is_real() ? "real:" : "") + engine::string(v);
    }
    got.push_back(line);
  }
};

class DeskhookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::engine_reset();
    stand_in::reset();
    // The pipe thread writes too.
    engine::set_debug_message_sink([this](const std::string& text) {
      std::lock_guard lock(console_mutex);
      if (text.rfind("deskhook: loaded ", 0) == 0) {
        ++loads;
      } else {
        console.push_back(text);
      }
    });
    // Loaded afresh by the first call: the engine initialises it with its whole record.
    engine::detail::deskhook_unbind();
    static const engine::Value obj = engine::object_register<o_dh_listener>("o_dh_listener");
    engine::room_register("rm_deskhook", 64, 64);
    engine::game_start();
    listener = engine::instance_get<o_dh_listener>(engine::instance_create_depth(0, 0, 0, obj));
  }
  void TearDown() override {
    engine::detail::deskhook_unbind();
    stand_in::reset();
    engine::set_debug_message_sink({});
    engine::engine_reset();
  }
  // The extension the engine loaded for deskhook's built-ins (loading it first if need be).
  int extension() {
    engine::deskhook_loaded();
    return engine::extension_load("libdeskhook.so");
  }
  // Calls one of deskhook's exports through the engine.
  engine::Value call(const char* name, std::initializer_list<engine::Value> args = {}) {
    const engine::ExtensionCall c =
        engine::extension_function(extension(), name, static_cast<int>(args.size()));
    EXPECT_TRUE(c) << name;
    return engine::extension_call(c, args);
  }
  // The social events delivered at the next frame.
  std::vector<std::string> next_events() {
    listener->got.clear();
    engine::game_frame();
    return listener->got;
  }
  std::vector<std::string> take_console() {
    std::lock_guard lock(console_mutex);
    return std::exchange(console, {});
  }

  std::mutex console_mutex;
  std::vector<std::string> console;
  int loads = 0;
  o_dh_listener* listener = nullptr;
};

}  // namespace deskhook::testing
